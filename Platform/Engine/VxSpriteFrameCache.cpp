/*
 * Reads plist atlases into frames that are looked up by name. An atlas goes through load, which
 * parses the XML, settles the texture, turns each entry into a FrameDesc with readFrame and stores
 * the result with putFrame. Three maps must stay in step: the frames, the atlas that now owns a
 * name, and the names an atlas once added. That last list may hold names since replaced or
 * removed, so the owner map decides what an atlas may take away. The maps have no lock.
 */
#include "VxSpriteFrameCache.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "VxCommon.h"
#include "VxFileUtils.h"
#include "VxSpriteFrame.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

namespace {
// Value node that follows <key>name</key> in a plist dict; empty when absent.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    // A null dict has no children, so the loop ends at once and null nodes can be passed through a
    // chain of lookups without a check at each step.
    for (pugi::xml_node n = dict.child("key"); n; n = n.next_sibling("key")) {
        if (strcmp(n.text().get(), name) == 0) {
            pugi::xml_node v = n.next_sibling();
            // A key directly followed by another key has no value, and counts as absent.
            return v && strcmp(v.name(), "key") != 0 ? v : pugi::xml_node();
        }
    }
    return pugi::xml_node();
}

// Numbers of a plist geometry text such as "{{1,2},{3,4}}"; false unless exactly count numbers.
bool parseNumbers(const char* text, float* out, int count) {
    if (!text) return false;
    int n = 0;
    const char* p = text;
    // Braces, commas and spaces are all plain separators, so nesting is not checked:
    // "{{1,2},{3,4}}" gives 1, 2, 3, 4.
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = strtof(p, &end);
        // Stops on text that is no number and on a number too many, before it could be written
        // past the end of out. The numbers read so far stay in out, so callers use it only after
        // true.
        if (end == p || n == count) return false;
        out[n++] = v;
        p = end;
    }
    return n == count;
}

bool numberValue(const pugi::xml_node& dict, const char* name, float* out) {
    pugi::xml_node v = dictValue(dict, name);
    // Another node type leaves out untouched, so a default put there beforehand survives.
    if (!v || (strcmp(v.name(), "real") != 0 && strcmp(v.name(), "integer") != 0)) return false;
    char* end = nullptr;
    *out = strtof(v.text().get(), &end);
    return end && end != v.text().get();
}

bool textNumbers(const pugi::xml_node& dict, const char* name, float* out, int count) {
    pugi::xml_node v = dictValue(dict, name);
    return v && strcmp(v.name(), "string") == 0 && parseNumbers(v.text().get(), out, count);
}

bool boolValue(const pugi::xml_node& dict, const char* name) {
    pugi::xml_node v = dictValue(dict, name);
    // A plist boolean is an element named true or false without text, so the name of the node is
    // the value. An absent key reads as false.
    return v && strcmp(v.name(), "true") == 0;
}

struct FrameDesc {
    VxRect rect;
    bool rotated = false;
    VxPoint offset;
    VxSize original;
    std::vector<std::string> aliases;
};

// Fills f from one entry. Format 0 has a key per number, while the later formats pack numbers into
// texts and differ in their key names. Only the rectangle is required; offset and original size
// have defaults.
bool readFrame(const pugi::xml_node& d, int format, FrameDesc* f) {
    float v[8];
    if (format == 0) {
        const char* keys[] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"};
        for (int i = 0; i < 8; ++i) {
            if (!numberValue(d, keys[i], &v[i])) {
                if (i < 4) return false;
                // Indexes 4 and 5 are the offset and become 0. Indexes 6 and 7 are the original
                // size and fall back to 2 and 3, the width and height already read.
                v[i] = i < 6 ? 0.0f : v[i - 4];   // optional: no offset, untrimmed
            }
        }
        f->rect = VxRect(v[0], v[1], v[2], v[3]);
        f->offset = VxPoint(v[4], v[5]);
        f->original = VxSize(std::abs(v[6]), std::abs(v[7]));
        return true;
    }
    const bool v3 = format == 3;
    if (!textNumbers(d, v3 ? "textureRect" : "frame", v, 4)) return false;
    // Must be copied out before the offset is read, because v is used again for the texts that
    // follow.
    f->rect = VxRect(v[0], v[1], v[2], v[3]);
    f->rotated = boolValue(d, v3 ? "textureRotated" : "rotated");
    f->offset = textNumbers(d, v3 ? "spriteOffset" : "offset", v, 2) ? VxPoint(v[0], v[1]) : VxPoint();
    f->original = textNumbers(d, v3 ? "spriteSourceSize" : "sourceSize", v, 2) ? VxSize(v[0], v[1]) : f->rect.size;
    if (v3) {
        pugi::xml_node aliases = dictValue(d, "aliases");
        for (pugi::xml_node a = aliases.child("string"); a; a = a.next_sibling("string")) f->aliases.push_back(a.text().get());
    }
    return f->rect.size.width >= 0 && f->rect.size.height >= 0;
}

// Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/", and a path
// without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

// Created on the first call and kept for the rest of the program.
VxSpriteFrameCache* VxSpriteFrameCache::sharedSpriteFrameCache() {
    static VxSpriteFrameCache* s_cache = new VxSpriteFrameCache();
    return s_cache;
}

bool VxSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    if (!plist || !plist[0]) return false;
    return load(plist, nullptr);
}

bool VxSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFile) {
    if (!plist || !plist[0] || !textureFile) return false;
    std::string texture(textureFile);
    return load(plist, &texture);
}

bool VxSpriteFrameCache::isAtlasLoaded(const char* plist) const { return plist && m_mapAtlasFrames.count(plist) > 0; }

// A null textureFile means the texture path is worked out from the atlas. A path given by the
// caller is used as it is, without the atlas's directory in front.
bool VxSpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    if (m_mapAtlasFrames.count(plist)) return true;
    VxFileUtils* fu = VxFileUtils::sharedFileUtils();
    unsigned long size = 0;
    unsigned char* data = fu->getFileData(fu->fullPathFromRelativePath(plist.c_str()), "rb", &size);
    if (!data) {
        VxLog("VxSpriteFrameCache: cannot read atlas %s", plist.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    // The buffer can go now because load_buffer parses its own copy; the nodes used below point
    // into doc, not into data.
    delete[] data;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!parsed || !frames || strcmp(frames.name(), "dict") != 0) {
        VxLog("VxSpriteFrameCache: malformed atlas %s (%s)", plist.c_str(), parsed ? "no frames" : parsed.description());
        return false;
    }
    pugi::xml_node meta = dictValue(root, "metadata");
    // Stays 0 when the metadata or its format number is absent, so such an atlas is read as format
    // 0.
    float format = 0.0f;
    if (meta) numberValue(meta, "format", &format);
    if (format < 0.0f || format > 3.0f) {
        VxLog("VxSpriteFrameCache: atlas %s has unknown format %d", plist.c_str(), static_cast<int>(format));
        return false;
    }
    std::string texturePath;
    if (textureFile) {
        texturePath = *textureFile;
    } else {
        pugi::xml_node name = dictValue(meta, "textureFileName");
        if (name && name.text().get()[0]) {
            // For "ui/a.plist", a textureFileName of "a.png" becomes "ui/a.png".
            texturePath = directoryOf(plist) + name.text().get();
        } else {
            size_t dot = plist.rfind(".plist");
            texturePath = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
    }
    VxTexture2D* texture = VxTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (!texture) {
        VxLog("VxSpriteFrameCache: atlas %s has no texture %s", plist.c_str(), texturePath.c_str());
        return false;
    }
    // The atlas is recorded only once its texture is there, so every failure above leaves the maps
    // unchanged and a later call tries again. The reference stays valid in the loop, as putFrame
    // does not touch this map.
    std::vector<std::string>& names = m_mapAtlasFrames[plist];
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node desc = key.next_sibling();
        FrameDesc f;
        if (!desc || strcmp(desc.name(), "dict") != 0 || !readFrame(desc, static_cast<int>(format), &f)) {
            VxLog("VxSpriteFrameCache: atlas %s: malformed frame %s skipped", plist.c_str(), key.text().get());
            continue;
        }
        VxSpriteFrame* frame = VxSpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.original);
        // The entry's own name goes in before its aliases, so that is the name the frame keeps.
        // Each name holds its own retain on the same frame.
        putFrame(frame, key.text().get(), plist);
        names.push_back(key.text().get());
        for (const std::string& alias : f.aliases) {
            putFrame(frame, alias, plist);
            names.push_back(alias);
        }
    }
    return true;
}

void VxSpriteFrameCache::putFrame(VxSpriteFrame* frame, const std::string& name, const std::string& atlas) {
    // Clears both the earlier frame and its owner record. A frame added by hand therefore leaves
    // the name without an owner, and removing the atlas that had it before will not take it away.
    dropFrame(name);
    frame->retain();
    if (frame->getName().empty()) frame->setName(name);
    m_mapFrames[name] = frame;
    if (!atlas.empty()) m_mapFrameAtlas[name] = atlas;
}

void VxSpriteFrameCache::dropFrame(const std::string& name) {
    auto it = m_mapFrames.find(name);
    if (it == m_mapFrames.end()) return;
    VxSpriteFrame* old = it->second;
    // The entries go before the release, so the maps no longer point to the frame if this was its
    // last reference.
    m_mapFrames.erase(it);
    m_mapFrameAtlas.erase(name);
    old->release();
}

void VxSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (!plist) return;
    auto it = m_mapAtlasFrames.find(plist);
    if (it == m_mapAtlasFrames.end()) return;
    std::vector<std::string> names;
    names.swap(it->second);
    m_mapAtlasFrames.erase(it);
    for (const std::string& name : names) {
        auto owner = m_mapFrameAtlas.find(name);
        // If atlas A added "hero" and atlas B replaced it, the owner is B, and removing A leaves
        // the frame alone.
        if (owner != m_mapFrameAtlas.end() && owner->second == plist) dropFrame(name);
    }
}

void VxSpriteFrameCache::addSpriteFrame(VxSpriteFrame* frame, const char* name) {
    if (frame && name) putFrame(frame, name, std::string());
}

void VxSpriteFrameCache::removeSpriteFrameByName(const char* name) {
    if (name) dropFrame(name);
}

void VxSpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, VxSpriteFrame*> old;
    // Emptying the maps first means no release runs while the cache still lists the frame.
    old.swap(m_mapFrames);
    m_mapFrameAtlas.clear();
    m_mapAtlasFrames.clear();
    for (auto& kv : old) kv.second->release();
}

void VxSpriteFrameCache::removeUnusedSpriteFrames() {
    // Names are collected first because dropFrame erases from the map, which would invalidate the
    // iterator of the loop.
    std::vector<std::string> unused;
    for (const auto& kv : m_mapFrames) {
        if (kv.second->retainCount() == 1) unused.push_back(kv.first);
    }
    for (const std::string& name : unused) dropFrame(name);
}

VxSpriteFrame* VxSpriteFrameCache::spriteFrameByName(const char* name) const {
    if (!name) return nullptr;
    auto it = m_mapFrames.find(name);
    if (it == m_mapFrames.end()) {
        VxLog("VxSpriteFrameCache: frame %s not found", name);
        return nullptr;
    }
    // Returned without an extra retain, so a caller that needs the frame after its removal from
    // the cache must retain it.
    return it->second;
}
