#ifndef VX_FONT_H
#define VX_FONT_H

#include <string>
#include <unordered_map>

// One TrueType face, opened through FreeType, measured unhinted: advances and kerning are the
// font's own design values (font units) scaled linearly to the pixel size, as a phone's text
// renderer lays out text. A character the face lacks advances by the face's missing glyph
// (glyph 0, ".notdef"); Liberation fonts have no CJK glyphs, so Chinese text measures as a row of
// missing-glyph boxes of that width. Made and owned by VxFontRegistry.
class VxFont {
public:
    ~VxFont();
    VxFont(const VxFont&) = delete;
    VxFont& operator=(const VxFont&) = delete;

    // Null when FreeType cannot open the file as a scalable face.
    static VxFont* open(void* library, const std::string& path);

    const std::string& getPath() const { return m_szPath; }
    unsigned int getUnitsPerEm() const { return m_uUnitsPerEm; }
    bool hasGlyph(unsigned int codePoint) const;
    // Font units.
    int advanceUnits(unsigned int codePoint);
    int kerningUnits(unsigned int left, unsigned int right);
    int lineHeightUnits() const { return m_iLineHeight; }
    int ascenderUnits() const { return m_iAscender; }

    // Pixels at the given pixel size.
    float advance(unsigned int codePoint, float pixelSize) { return scale(advanceUnits(codePoint), pixelSize); }
    float kerning(unsigned int left, unsigned int right, float pixelSize) {
        return scale(kerningUnits(left, right), pixelSize);
    }
    float lineHeight(float pixelSize) const { return scale(m_iLineHeight, pixelSize); }
    float scale(int units, float pixelSize) const {
        return static_cast<float>(static_cast<double>(units) * pixelSize / m_uUnitsPerEm);
    }

private:
    VxFont() = default;
    unsigned int glyphIndex(unsigned int codePoint) const;

    void* m_pFace = nullptr;   // FT_Face
    std::string m_szPath;
    unsigned int m_uUnitsPerEm = 1;
    int m_iLineHeight = 0;
    int m_iAscender = 0;
    bool m_bKerning = false;
    std::unordered_map<unsigned int, int> m_mapAdvance;   // code point -> font units
};

#endif
