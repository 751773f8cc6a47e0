/*
 * Keeps the text, font, box and alignment of a label and measures them again whenever one changes.
 * The shorter create and initWithString overloads fill in defaults and end in the longest
 * initWithString, which checks its arguments, stores them and calls relayout. The setters store
 * one value and call relayout too. The layout is held in pixels, so getLine and getLineHeight
 * divide by the content scale on the way out.
 */
#include "VxLabelTTF.h"

#include "VxCommon.h"
#include "VxDirector.h"
#include "VxFontRegistry.h"

VxLabelTTF::VxLabelTTF() { setAnchorPoint(VxPoint(0.5f, 0.5f)); }

VxLabelTTF* VxLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, VxSize(), kVxTextAlignmentCenter, kVxVerticalTextAlignmentTop);
}

VxLabelTTF* VxLabelTTF::create(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                               VxTextAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, kVxVerticalTextAlignmentTop);
}

VxLabelTTF* VxLabelTTF::create(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                               VxTextAlignment hAlignment, VxVerticalTextAlignment vAlignment) {
    VxLabelTTF* label = new VxLabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        // A failed label was not autoreleased, so it is deleted here.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool VxLabelTTF::initWithString(const char* text, const char* fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, VxSize(), kVxTextAlignmentCenter, kVxVerticalTextAlignmentTop);
}

bool VxLabelTTF::initWithString(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                                VxTextAlignment hAlignment) {
    return initWithString(text, fontName, fontSize, dimensions, hAlignment, kVxVerticalTextAlignmentTop);
}

bool VxLabelTTF::initWithString(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                                VxTextAlignment hAlignment, VxVerticalTextAlignment vAlignment) {
    // Written as a negated comparison so that NaN is refused as well; fontSize <= 0 would let it
    // through.
    if (!text || !fontName || !(fontSize > 0.0f)) {
        VxLog("VxLabelTTF initWithString: bad arguments (text %s, font %s, size %g)", text ? "set" : "null",
              fontName ? fontName : "null", static_cast<double>(fontSize));
        return false;
    }
    // Checked before any member is written, so a failed second initialisation leaves the old text
    // and layout in place.
    if (!VxFontRegistry::sharedRegistry()->fontForName(fontName)) {
        VxLog("VxLabelTTF initWithString: no font for [%s]", fontName);
        return false;
    }
    m_szString = text;
    m_szFontName = fontName;
    m_fFontSize = fontSize;
    m_sizeDimensions = dimensions;
    m_eHAlignment = hAlignment;
    m_eVAlignment = vAlignment;
    // Must come last, as it reads all the members set above.
    relayout();
    return true;
}

void VxLabelTTF::relayout() {
    float scale = VxDirector::sharedDirector()->getContentScaleFactor();
    // Looked up by name on every layout; the label keeps no font pointer of its own.
    VxFont* font = VxFontRegistry::sharedRegistry()->fontForName(m_szFontName.c_str());
    VxSize box(m_sizeDimensions.width * scale, m_sizeDimensions.height * scale);
    // At scale 2, size 12 with a box of 100 by 0 points is laid out at 24 in 200 by 0 pixels. The
    // measured size is then set in pixels, which gives the content size in points.
    m_layout.layout(font, m_szString.c_str(), m_fFontSize * scale, box, m_eHAlignment, m_eVAlignment);
    setContentSizeInPixels(m_layout.getSize());
}

void VxLabelTTF::setString(const char* text) {
    std::string s = text ? text : "";
    // Equal text keeps the current layout and saves a measurement; the other setters do the same.
    if (s == m_szString) return;
    m_szString = s;
    relayout();
}

void VxLabelTTF::setFontName(const char* fontName) {
    // Null is ignored here, while setString takes it as an empty text.
    if (!fontName || m_szFontName == fontName) return;
    m_szFontName = fontName;
    relayout();
}

void VxLabelTTF::setFontSize(float fontSize) {
    // A size that is zero, negative or NaN is ignored and the old one stays.
    if (!(fontSize > 0.0f) || fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    relayout();
}

void VxLabelTTF::setDimensions(const VxSize& dimensions) {
    if (dimensions == m_sizeDimensions) return;
    m_sizeDimensions = dimensions;
    relayout();
}

void VxLabelTTF::setHorizontalAlignment(VxTextAlignment alignment) {
    if (alignment == m_eHAlignment) return;
    m_eHAlignment = alignment;
    relayout();
}

void VxLabelTTF::setVerticalAlignment(VxVerticalTextAlignment alignment) {
    if (alignment == m_eVAlignment) return;
    m_eVAlignment = alignment;
    relayout();
}

VxTextLine VxLabelTTF::getLine(unsigned int index) const {
    const std::vector<VxTextLine>& lines = m_layout.getLines();
    // Past the last line the result is a default line, not an error.
    if (index >= lines.size()) return VxTextLine();
    // A copy, so the division below does not alter the pixel values in m_layout. At scale 2, a
    // width of 90 pixels comes out as 45 points.
    VxTextLine line = lines[index];
    float scale = VxDirector::sharedDirector()->getContentScaleFactor();
    line.fWidth /= scale;
    line.ptOrigin = line.ptOrigin * (1.0f / scale);
    return line;
}

float VxLabelTTF::getLineHeight() const { return m_layout.getLineHeight() / VxDirector::sharedDirector()->getContentScaleFactor(); }
