/*
 * Opens a FreeType face and answers glyph, advance and kerning queries in font units, which the
 * header's inline methods scale to pixels. Advances are cached per code point, while kerning is
 * asked of FreeType on each call.
 */
#include "VxFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "VxCommon.h"

namespace {
FT_Face face(void* p) { return static_cast<FT_Face>(p); }
}  // namespace

VxFont::~VxFont() {
    // The FreeType library must still be alive here.
    if (m_pFace) FT_Done_Face(face(m_pFace));
}

VxFont* VxFont::open(void* library, const std::string& path) {
    FT_Face ftFace = nullptr;
    FT_Error err = FT_New_Face(static_cast<FT_Library>(library), path.c_str(), 0, &ftFace);
    if (err || !ftFace) {
        VxLog("VxFont open [%s] failed (%d)", path.c_str(), static_cast<int>(err));
        return nullptr;
    }
    // scale() divides by the units per em, so a face with 0 is refused. A rejected face has to be
    // closed by hand, as no VxFont owns it yet.
    if (!FT_IS_SCALABLE(ftFace) || ftFace->units_per_EM == 0) {
        VxLog("VxFont open [%s]: not a scalable face", path.c_str());
        FT_Done_Face(ftFace);
        return nullptr;
    }
    VxFont* font = new VxFont();
    font->m_pFace = ftFace;
    font->m_szPath = path;
    font->m_uUnitsPerEm = ftFace->units_per_EM;
    font->m_iLineHeight = ftFace->height;
    font->m_iAscender = ftFace->ascender;
    font->m_bKerning = FT_HAS_KERNING(ftFace);
    return font;
}

unsigned int VxFont::glyphIndex(unsigned int codePoint) const { return FT_Get_Char_Index(face(m_pFace), codePoint); }

bool VxFont::hasGlyph(unsigned int codePoint) const { return glyphIndex(codePoint) != 0; }

// FT_LOAD_NO_SCALE gives unhinted font units: 1024 units in a 2048-unit em make 10 pixels at size
// 20. An error counts as 0 and is cached too.
int VxFont::advanceUnits(unsigned int codePoint) {
    auto it = m_mapAdvance.find(codePoint);
    if (it != m_mapAdvance.end()) return it->second;
    FT_Fixed adv = 0;
    if (FT_Get_Advance(face(m_pFace), glyphIndex(codePoint), FT_LOAD_NO_SCALE, &adv)) adv = 0;
    int units = static_cast<int>(adv);
    m_mapAdvance[codePoint] = units;
    return units;
}

// The order of the pair matters. A failed lookup counts as no kerning.
int VxFont::kerningUnits(unsigned int left, unsigned int right) {
    if (!m_bKerning) return 0;
    FT_Vector kern = {0, 0};
    if (FT_Get_Kerning(face(m_pFace), glyphIndex(left), glyphIndex(right), FT_KERNING_UNSCALED, &kern)) return 0;
    return static_cast<int>(kern.x);
}
