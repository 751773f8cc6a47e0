/*
 * Turns a font name into a Liberation file path and hands out one shared face per path. A name is
 * normalised, matched by prefix and given a regular or bold stem, with a fallback for unknown
 * names. The faces belong to the registry, which opens them on first request.
 */
#include "VxFontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>

#include "VxCommon.h"
#include "VxFont.h"

#ifndef VX_DEFAULT_FONT_DIR
#define VX_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/liberation"
#endif

namespace {
const char* const kFallbackStem = "LiberationSans";

struct Family {
    const char* prefix;   // normalised
    const char* stem;
};
// Longer prefixes before their shorter forms.
const Family kFamilies[] = {
    {"arial", "LiberationSans"},        {"helvetica", "LiberationSans"},    {"timesnewroman", "LiberationSerif"},
    {"times", "LiberationSerif"},       {"couriernew", "LiberationMono"},   {"courier", "LiberationMono"},
};

// The name must not be null. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF.
std::string normalise(const char* name) {
    std::string out;
    for (const char* p = name; *p; ++p) {
        if (*p == ' ' || *p == '-' || *p == '_') continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    }
    return out;
}
}  // namespace

VxFontRegistry* VxFontRegistry::sharedRegistry() {
    static VxFontRegistry* s_pRegistry = new VxFontRegistry();
    return s_pRegistry;
}

VxFontRegistry::VxFontRegistry() : m_szDirectory(VX_DEFAULT_FONT_DIR) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        VxLog("VxFontRegistry FT_Init_FreeType failed");
        lib = nullptr;
    }
    m_pLibrary = lib;
}

std::string VxFontRegistry::stemForName(const char* name) {
    if (!name) return std::string();
    std::string n = normalise(name);
    for (const Family& f : kFamilies) {
        std::string prefix(f.prefix);
        if (n.compare(0, prefix.size(), prefix) != 0) continue;
        // "Arial-BoldMT" is normalised to "arialboldmt", matches "arial", and "bold" is found
        // after the prefix, giving LiberationSans-Bold. Other words in the rest, such as "italic",
        // are ignored.
        bool bold = n.find("bold", prefix.size()) != std::string::npos;
        return std::string(f.stem) + (bold ? "-Bold" : "-Regular");
    }
    return std::string();
}

bool VxFontRegistry::isKnownName(const char* name) const { return !stemForName(name).empty(); }

std::string VxFontRegistry::fileForName(const char* name) {
    std::string stem = stemForName(name);
    if (stem.empty()) {
        std::string key = name ? name : "";
        // insert reports true only for a new key, which limits the log to once per name.
        if (m_setReported.insert(key).second) {
            VxLog("VxFontRegistry unknown font [%s], using %s", key.c_str(), kFallbackStem);
        }
        stem = std::string(kFallbackStem) + "-Regular";
    }
    return m_szDirectory + "/" + stem + ".ttf";
}

VxFont* VxFontRegistry::fontForName(const char* name) {
    std::string path = fileForName(name);
    // The key is the path, so "Arial" and "Helvetica" share one face.
    auto it = m_mapFaces.find(path);
    if (it != m_mapFaces.end()) return it->second;
    VxFont* font = m_pLibrary ? VxFont::open(m_pLibrary, path) : nullptr;
    // A null result is stored as well, so a file that failed to open is not tried again until the
    // directory changes.
    m_mapFaces[path] = font;
    return font;
}

void VxFontRegistry::forgetFaces() {
    for (auto& entry : m_mapFaces) delete entry.second;
    m_mapFaces.clear();
}

// Changing the directory deletes the faces, so pointers obtained earlier from fontForName must not
// be used afterwards. Setting the same directory keeps them.
void VxFontRegistry::setFontDirectory(const std::string& dir) {
    if (dir == m_szDirectory) return;
    forgetFaces();
    m_szDirectory = dir;
}
