/*
 * Keeps the text, font, size, box and alignment in the label's own fields and builds the TTF label
 * from them through InitFromStored. The factory and the setters for font and box store first and
 * then initialise again, so one changed setting carries the others along, while a new text goes
 * through setString alone.
 */
#include "RvLableText.h"

#include <cstdio>

RvLableText* RvLableText::lableTextWithString(const char* szText, float fFontSize, const char* szFontName,
                                              const VxSize& sizeBox, VxTextAlignment eAlignment) {
    RvLableText* pLable = new RvLableText();
    pLable->StoreText(szText);
    pLable->StoreFontName(szFontName);
    pLable->m_fFontSize = fFontSize;
    pLable->m_sizeBox = sizeBox;
    pLable->m_eAlignment = eAlignment;
    // The stores above accept null, so all refusals meet here, before autorelease, where a plain
    // delete is still right.
    if (!szText || !szFontName || !pLable->InitFromStored()) {
        delete pLable;
        return nullptr;
    }
    pLable->autorelease();
    return pLable;
}

void RvLableText::StoreText(const char* szText) { snprintf(m_szText, sizeof(m_szText), "%s", szText ? szText : ""); }

void RvLableText::StoreFontName(const char* szFontName) {
    if (szFontName) snprintf(m_szFontName, sizeof(m_szFontName), "%s", szFontName);
}

bool RvLableText::InitFromStored() { return initWithString(m_szText, m_szFontName, m_fFontSize, m_sizeBox, m_eAlignment); }

void RvLableText::SetLableString(const char* szText) {
    StoreText(szText);
    setString(m_szText);
}

void RvLableText::SetFontInfo(float fFontSize, const char* szFontName) {
    m_fFontSize = fFontSize;
    StoreFontName(szFontName);
    InitFromStored();
}

void RvLableText::SetLableFormatSize(const VxSize& sizeBox, VxTextAlignment eAlignment) {
    m_sizeBox = sizeBox;
    m_eAlignment = eAlignment;
    InitFromStored();
}
