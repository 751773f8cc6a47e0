/*
 * Breaks a text into lines and places them in a box, using only the font's metrics. layout decodes
 * the text to code points, splits it at line feeds and hands each paragraph to wrapParagraph,
 * which gives its lines to addLine. Positions need the final text size, so they are set in a
 * second pass once all lines exist. Each call to layout replaces the earlier result.
 */
#include "VxTextLayout.h"

#include <algorithm>
#include <cmath>

#include "VxFont.h"

namespace {
const unsigned int kReplacement = 0xFFFD;
// Widths equal to the box up to rounding still fit.
const float kFitSlack = 0.001f;

// Testing the character after the gap first puts the break behind the last space of a run, never
// inside it. Between "a" and a space there is no break, between a space and "b" there is one.
bool canBreakBetween(unsigned int before, unsigned int after) {
    if (VxTextLayout::isSpace(after)) return false;
    if (VxTextLayout::isSpace(before)) return true;
    return VxTextLayout::isCJK(before) || VxTextLayout::isCJK(after);
}
}  // namespace

// Decodes up to the terminator; null gives an empty list. The lead byte sets the number of
// continuation bytes and the smallest value that length may encode. C3 A9 starts as 3, and 3 * 64
// + 0x29 gives 0xE9.
std::vector<unsigned int> VxTextLayout::decodeUtf8(const char* text) {
    std::vector<unsigned int> out;
    if (!text) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned int c = *p;
        int extra = 0;
        unsigned int min = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, c &= 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, c &= 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, c &= 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++p;
            continue;
        }
        int i = 1;
        // The terminator is no continuation byte, so a sequence cut off by the end of the text
        // stops here without reading past it.
        for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) c = (c << 6) | (p[i] & 0x3F);
        // Also turns down overlong forms, surrogates and values above the Unicode range. Only one
        // byte is skipped, so a valid character right after a broken lead byte is still found.
        if (i <= extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++p;
            continue;
        }
        out.push_back(c);
        p += extra + 1;
    }
    return out;
}

// The size of the value picks the number of bytes: 0xE9 gives C3 A9. The values are not checked
// here; those from decodeUtf8 are already valid.
std::string VxTextLayout::encodeUtf8(const unsigned int* codePoints, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        unsigned int c = codePoints[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool VxTextLayout::isCJK(unsigned int c) {
    return (c >= 0x2E80 && c <= 0x9FFF)       // radicals, CJK punctuation, kana, ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)    // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)    // full-width forms
           || (c >= 0x20000 && c <= 0x2FFFF);
}

float VxTextLayout::measure(VxFont* font, const unsigned int* cps, size_t count, float pixelSize) {
    // Summed in whole font units and scaled once at the end, so no rounding builds up from
    // character to character.
    int units = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) units += font->kerningUnits(cps[i - 1], cps[i]);
        units += font->advanceUnits(cps[i]);
    }
    return font->scale(units, pixelSize);
}

// Trailing spaces are cut before the width is taken, so they do not shift a centred or
// right-aligned line. A line of spaces alone becomes an empty line.
void VxTextLayout::addLine(VxFont* font, const unsigned int* cps, size_t count, float pixelSize) {
    while (count > 0 && isSpace(cps[count - 1])) --count;
    VxTextLine line;
    line.szText = encodeUtf8(cps, count);
    line.fWidth = measure(font, cps, count, pixelSize);
    m_vcLines.push_back(line);
}

void VxTextLayout::wrapParagraph(VxFont* font, const unsigned int* cps, size_t count, float pixelSize, float maxWidth) {
    // An empty paragraph still adds a line, which keeps blank lines in the text. Without a box
    // width nothing wraps.
    if (count == 0 || maxWidth <= 0.0f) {
        addLine(font, cps, count, pixelSize);
        return;
    }
    size_t start = 0;
    while (start < count) {
        int units = 0;
        size_t lastBreak = start;   // start: no break seen on this line
        size_t end = count;
        for (size_t i = start; i < count; ++i) {
            if (i > start) {
                if (canBreakBetween(cps[i - 1], cps[i])) lastBreak = i;
                units += font->kerningUnits(cps[i - 1], cps[i]);
            }
            units += font->advanceUnits(cps[i]);
            // Spaces may hang over the edge, as addLine cuts them. The first character stays even
            // when it is too wide, so each pass uses at least one and the loop ends.
            if (!isSpace(cps[i]) && i > start && font->scale(units, pixelSize) > maxWidth + kFitSlack) {
                // With 10 pixel characters, no kerning and a width of 35, "ab cd" overflows at "c"
                // and breaks at index 3, giving "ab" and "cd". "abcdef" has no break and is cut at
                // the overflow into "abc" and "def".
                end = lastBreak > start ? lastBreak : i;
                break;
            }
        }
        addLine(font, cps + start, end - start, pixelSize);
        start = end;
        while (start < count && isSpace(cps[start])) ++start;
    }
}

void VxTextLayout::layout(VxFont* font, const char* text, float pixelSize, const VxSize& box, VxTextAlignment hAlign,
                          VxVerticalTextAlignment vAlign) {
    m_vcLines.clear();
    m_fLineHeight = font ? font->lineHeight(pixelSize) : 0.0f;
    std::vector<unsigned int> cps = decodeUtf8(text);
    cps.erase(std::remove(cps.begin(), cps.end(), static_cast<unsigned int>('\r')), cps.end());
    if (font && !cps.empty()) {
        size_t from = 0;
        // Runs one step past the last character to close the final paragraph. For "a\n" that step
        // adds the empty last line.
        for (size_t i = 0; i <= cps.size(); ++i) {
            if (i < cps.size() && cps[i] != '\n') continue;
            wrapParagraph(font, cps.data() + from, i - from, pixelSize, box.width);
            from = i + 1;
        }
    }
    float widest = 0.0f;
    for (const VxTextLine& line : m_vcLines) widest = std::max(widest, line.fWidth);
    float blockHeight = m_fLineHeight * static_cast<float>(m_vcLines.size());
    // The slack keeps a rounding error from costing a pixel: 50.0005 gives 50, not 51.
    m_sizeText.width = box.width > 0.0f ? box.width : std::ceil(widest - kFitSlack);
    m_sizeText.height = box.height > 0.0f ? box.height : std::ceil(blockHeight - kFitSlack);

    // The upper edge of the block of lines, with y growing upwards. In a height of 100, a block of
    // 40 has its top at 100, 70 or 40 for top, centre and bottom.
    float top = m_sizeText.height;
    if (vAlign == kVxVerticalTextAlignmentCenter) top = m_sizeText.height - (m_sizeText.height - blockHeight) / 2.0f;
    if (vAlign == kVxVerticalTextAlignmentBottom) top = blockHeight;
    for (size_t k = 0; k < m_vcLines.size(); ++k) {
        VxTextLine& line = m_vcLines[k];
        float x = 0.0f;
        if (hAlign == kVxTextAlignmentCenter) x = (m_sizeText.width - line.fWidth) / 2.0f;
        if (hAlign == kVxTextAlignmentRight) x = m_sizeText.width - line.fWidth;
        // Steps down one line height for each line: from a top of 70 with lines of 20, the origins
        // are at 50 and 30.
        line.ptOrigin = VxPoint(x, top - m_fLineHeight * static_cast<float>(k + 1));
    }
}
