#ifndef VX_FONT_REGISTRY_H
#define VX_FONT_REGISTRY_H

#include <map>
#include <set>
#include <string>

class VxFont;

// Font names to faces. The names the system asks for map to the metric-compatible Liberation fonts:
// "Arial", "Helvetica" -> LiberationSans, "Times New Roman", "Times" -> LiberationSerif,
// "Courier New", "Courier" -> LiberationMono; a name whose rest contains "Bold" ("Arial Bold",
// "Arial-BoldMT", "Helvetica-Bold") takes the bold face. Case, spaces, '-' and '_' do not matter.
// Any other name falls back to LiberationSans (logged once per name). Faces are opened once and
// kept for the process. Engine thread only.
class VxFontRegistry {
public:
    static VxFontRegistry* sharedRegistry();

    // The face for the name; null (logged) when its file cannot be opened.
    VxFont* fontForName(const char* name);
    // The file the name maps to (in the font directory).
    std::string fileForName(const char* name);
    bool isKnownName(const char* name) const;

    // Directory of the Liberation files (VX_DEFAULT_FONT_DIR at start). Changing it forgets the
    // faces opened so far.
    void setFontDirectory(const std::string& dir);
    const std::string& getFontDirectory() const { return m_szDirectory; }

private:
    VxFontRegistry();
    ~VxFontRegistry() = delete;
    // Liberation file stem for the name, or empty when the name is unknown.
    static std::string stemForName(const char* name);
    void forgetFaces();

    void* m_pLibrary = nullptr;   // FT_Library
    std::string m_szDirectory;
    std::map<std::string, VxFont*> m_mapFaces;   // path -> face (null: could not be opened)
    std::set<std::string> m_setReported;         // unknown names already logged
};

#endif
