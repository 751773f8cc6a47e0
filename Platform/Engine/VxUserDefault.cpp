/*
 * Holds settings as text in a map, loaded from an XML file at construction and written back only
 * by flush. The integer and boolean setters turn their values into strings and go through
 * setStringForKey, and the getters convert back on each read. A value's type is therefore not
 * stored, and the same entry can be read as any of the three.
 */
#include "VxUserDefault.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VxCommon.h"
#include "VxFileUtils.h"

namespace {
VxUserDefault* g_pUserDefault = nullptr;
const char* kRoot = "userDefaultRoot";
}  // namespace

VxUserDefault* VxUserDefault::sharedUserDefault() {
    if (!g_pUserDefault) g_pUserDefault = new VxUserDefault();
    return g_pUserDefault;
}

void VxUserDefault::purgeSharedUserDefault() {
    // Pointers from earlier sharedUserDefault calls are invalid after this, and changes that were
    // not flushed are lost.
    delete g_pUserDefault;
    g_pUserDefault = nullptr;
}

VxUserDefault::VxUserDefault() : m_szFilePath(VxFileUtils::sharedFileUtils()->getWritablePath() + "UserDefault.xml") {
    load();
}

void VxUserDefault::load() {
    // Opened just to tell a missing file, which is normal and silent, from one that exists but
    // cannot be parsed, which is logged.
    FILE* fp = fopen(m_szFilePath.c_str(), "rb");
    if (!fp) return;   // first run
    fclose(fp);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(m_szFilePath.c_str());
    pugi::xml_node root = doc.child(kRoot);
    // A parse error rejects the whole document, even if part of the tree was built.
    if (!parsed || !root) {
        VxLog("VxUserDefault: %s unreadable (%s), starting empty", m_szFilePath.c_str(),
              parsed ? "no root" : parsed.description());
        return;
    }
    for (pugi::xml_node item = root.child("item"); item; item = item.next_sibling("item")) {
        // pugixml gives an empty string for a missing attribute, so no null check is needed. Items
        // without a key are skipped, and for a repeated key the last item wins.
        const char* key = item.attribute("key").value();
        if (key[0]) m_mapValues[key] = item.text().get();
    }
}

std::string VxUserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    auto it = key ? m_mapValues.find(key) : m_mapValues.end();
    return it == m_mapValues.end() ? defaultValue : it->second;
}

int VxUserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    auto it = key ? m_mapValues.find(key) : m_mapValues.end();
    // The default covers only a missing key. Stored text is parsed by atoi, so "12abc" gives 12
    // and "abc" gives 0.
    return it == m_mapValues.end() ? defaultValue : atoi(it->second.c_str());
}

bool VxUserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    auto it = key ? m_mapValues.find(key) : m_mapValues.end();
    // Only the exact text "true", as setBoolForKey writes it, counts as true; "1" reads as false.
    return it == m_mapValues.end() ? defaultValue : it->second == "true";
}

void VxUserDefault::setStringForKey(const char* key, const std::string& value) {
    // Empty keys are refused because load would skip them on the next start.
    if (key && key[0]) m_mapValues[key] = value;
}

void VxUserDefault::setIntegerForKey(const char* key, int value) { setStringForKey(key, std::to_string(value)); }

void VxUserDefault::setBoolForKey(const char* key, bool value) { setStringForKey(key, value ? "true" : "false"); }

bool VxUserDefault::hasKey(const char* key) const { return key && m_mapValues.count(key) > 0; }

bool VxUserDefault::flush() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& kv : m_mapValues) {
        pugi::xml_node item = root.append_child("item");
        item.append_attribute("key") = kv.first.c_str();
        item.text() = kv.second.c_str();
    }
    // The temporary file lies beside the target, so rename can replace it in one step. If saving
    // or renaming fails, the previous settings file is still there.
    std::string tmp = m_szFilePath + ".tmp";
    if (!doc.save_file(tmp.c_str(), "  ", pugi::format_default, pugi::encoding_utf8) ||
        rename(tmp.c_str(), m_szFilePath.c_str()) != 0) {
        VxLog("VxUserDefault: cannot write %s", m_szFilePath.c_str());
        remove(tmp.c_str());
        return false;
    }
    return true;
}
