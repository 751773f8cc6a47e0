#ifndef VX_LABEL_TTF_H
#define VX_LABEL_TTF_H

#include <string>

#include "IVxTextSource.h"
#include "VxNode.h"
#include "VxTextLayout.h"

// A text label drawn with a TrueType font (see VxFontRegistry for the names). The font size and the
// box are in points; the text is measured in pixels at size x content scale (VxTextLayout) and the
// content size is the measured size back in points: the box where it is given (a box height of 0
// takes the lines' height), else the text's own size. Anchor at the centre. Engine thread only.
class VxLabelTTF : public VxNode, public IVxTextSource {
public:
    VxLabelTTF();

    // Autoreleased; null when the label cannot be initialised.
    static VxLabelTTF* create(const char* text, const char* fontName, float fontSize);
    static VxLabelTTF* create(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                              VxTextAlignment hAlignment);
    static VxLabelTTF* create(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                              VxTextAlignment hAlignment, VxVerticalTextAlignment vAlignment);

    // False (logged) for a null text or font name, a size not above 0, or a font whose file cannot be
    // opened. May be called again to re-initialise the label.
    bool initWithString(const char* text, const char* fontName, float fontSize);
    bool initWithString(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                        VxTextAlignment hAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize, const VxSize& dimensions,
                        VxTextAlignment hAlignment, VxVerticalTextAlignment vAlignment);

    // Null shows an empty text.
    void setString(const char* text);
    const char* getString() const override { return m_szString.c_str(); }

    void setFontName(const char* fontName);
    const char* getFontName() const { return m_szFontName.c_str(); }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fFontSize; }
    void setDimensions(const VxSize& dimensions);
    const VxSize& getDimensions() const { return m_sizeDimensions; }
    void setHorizontalAlignment(VxTextAlignment alignment);
    VxTextAlignment getHorizontalAlignment() const { return m_eHAlignment; }
    void setVerticalAlignment(VxVerticalTextAlignment alignment);
    VxVerticalTextAlignment getVerticalAlignment() const { return m_eVAlignment; }

    // The laid-out lines, in points in the label's own space (origin at its lower left corner).
    unsigned int getLineCount() const { return static_cast<unsigned int>(m_layout.getLines().size()); }
    VxTextLine getLine(unsigned int index) const;
    float getLineHeight() const;

private:
    void relayout();

    std::string m_szString;
    std::string m_szFontName;
    float m_fFontSize = 0.0f;
    VxSize m_sizeDimensions;
    VxTextAlignment m_eHAlignment = kVxTextAlignmentCenter;
    VxVerticalTextAlignment m_eVAlignment = kVxVerticalTextAlignmentTop;
    VxTextLayout m_layout;
};

#endif
