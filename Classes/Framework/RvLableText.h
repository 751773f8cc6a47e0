#ifndef RV_LABLE_TEXT_H
#define RV_LABLE_TEXT_H

#include "VxLabelTTF.h"

// A TTF text label that remembers its text, font, size, box and alignment, so that its text can be
// changed in place.
class RvLableText : public VxLabelTTF {
public:
    // A box size of zero means no box. Autoreleased; null when the label cannot be initialised.
    static RvLableText* lableTextWithString(const char* szText, float fFontSize, const char* szFontName,
                                            const VxSize& sizeBox, VxTextAlignment eAlignment);

    // Stores the text (cut to 1023 bytes; null: empty) and shows it.
    void SetLableString(const char* szText);
    // Re-initialises the label with the stored text, box and alignment; a null font keeps the stored one.
    void SetFontInfo(float fFontSize, const char* szFontName);
    void SetLableFormatSize(const VxSize& sizeBox, VxTextAlignment eAlignment);

    const char* GetLableString() const { return m_szText; }
    const char* GetFontName() const { return m_szFontName; }
    float GetFontSize() const { return m_fFontSize; }
    const VxSize& GetBoxSize() const { return m_sizeBox; }
    VxTextAlignment GetAlignment() const { return m_eAlignment; }

private:
    RvLableText() = default;
    void StoreText(const char* szText);
    void StoreFontName(const char* szFontName);
    bool InitFromStored();

    char m_szText[1024] = {};
    float m_fFontSize = 0.0f;
    char m_szFontName[16] = {};
    VxTextAlignment m_eAlignment = kVxTextAlignmentCenter;
    VxSize m_sizeBox;
};

#endif
