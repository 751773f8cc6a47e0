#ifndef VX_TEXT_LAYOUT_H
#define VX_TEXT_LAYOUT_H

#include <string>
#include <vector>

#include "VxTypes.h"

class VxFont;

enum VxTextAlignment {
    kVxTextAlignmentLeft,
    kVxTextAlignmentCenter,
    kVxTextAlignmentRight,
};

enum VxVerticalTextAlignment {
    kVxVerticalTextAlignmentTop,
    kVxVerticalTextAlignmentCenter,
    kVxVerticalTextAlignmentBottom,
};

// One laid-out line. Pixels; the origin is the lower left corner of the line's box in the text
// area, whose origin is its lower left corner.
struct VxTextLine {
    std::string szText;   // UTF-8, without the spaces at a wrap
    float fWidth = 0.0f;
    VxPoint ptOrigin;
};

// Lays a UTF-8 text out in lines, in pixels:
//  - "\n" ends a line (a "\r" before it is dropped); a trailing "\n" leaves an empty last line.
//  - With a box width above 0, lines wrap greedily where the next character would pass it: after a
//    run of spaces, or before or after a CJK character; a word wider than the box breaks between
//    characters. The spaces at a wrap belong to no line. Widths include kerning.
//  - Line height is the face's (ascender - descender + line gap); the text's size is the box, or
//    where the box is 0 the widest line and the lines' height, rounded up to whole pixels. An empty
//    text has no lines.
//  - Lines are aligned horizontally in the text's width and as a block vertically in its height.
// Bytes that are no valid UTF-8 read as U+FFFD, one per byte.
class VxTextLayout {
public:
    void layout(VxFont* font, const char* text, float pixelSize, const VxSize& box, VxTextAlignment hAlign,
                VxVerticalTextAlignment vAlign);

    const std::vector<VxTextLine>& getLines() const { return m_vcLines; }
    const VxSize& getSize() const { return m_sizeText; }
    float getLineHeight() const { return m_fLineHeight; }

    static std::vector<unsigned int> decodeUtf8(const char* text);
    static std::string encodeUtf8(const unsigned int* codePoints, size_t count);
    static bool isCJK(unsigned int codePoint);
    static bool isSpace(unsigned int codePoint) { return codePoint == ' ' || codePoint == '\t'; }
    // Width in pixels of a run of characters, kerning included.
    static float measure(VxFont* font, const unsigned int* codePoints, size_t count, float pixelSize);

private:
    void wrapParagraph(VxFont* font, const unsigned int* cps, size_t count, float pixelSize, float maxWidth);
    void addLine(VxFont* font, const unsigned int* cps, size_t count, float pixelSize);

    std::vector<VxTextLine> m_vcLines;
    VxSize m_sizeText;
    float m_fLineHeight = 0.0f;
};

#endif
