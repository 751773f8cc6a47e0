/*
 * Shows a number or text as a row of sprites, each cut to one cell of a strip image. setNum
 * formats the value and passes it to setLableString, which matches the glyph count to the text,
 * picks the cells and has ResetPosition lay them out. ShowRollingNum sets up a count that moves
 * only when UpdateRolling is called repeatedly with the current time.
 */
#include "RvLableAscII.h"

#include <cstdio>
#include <cstring>

#include "RvImageSprite.h"
#include "VxDirector.h"
#include "VxString.h"

RvLableAscII::RvLableAscII() = default;

RvLableAscII* RvLableAscII::lableAscIIWithFile(const char* szStripFile, const VxSize& sizeCell, char cFirstChar,
                                               int iAlignment, bool bHidePlus) {
    RvLableAscII* pLable = new RvLableAscII();
    snprintf(pLable->m_szStripFile, sizeof(pLable->m_szStripFile), "%s", szStripFile ? szStripFile : "");
    pLable->m_sizeCell = sizeCell;
    pLable->m_cFirstChar = cFirstChar;
    pLable->m_iAlignment = iAlignment;
    pLable->m_bHidePlus = bHidePlus;
    pLable->autorelease();
    return pLable;
}

// A null format keeps the previous one. On a strip starting with '+', 5 shows as "+5" (or "5" with
// m_bHidePlus) and -5 as "-5"; on other strips -5 shows as "5".
void RvLableAscII::setNum(int iNum, const char* szFormat) {
    m_iNum = iNum;
    if (szFormat) snprintf(m_szFormat, sizeof(m_szFormat), "%s", szFormat);
    bool bSignStrip = m_cFirstChar == '+';
    const char* szSign = "";
    int iShown = iNum;
    if (iNum < 0) {
        if (bSignStrip) szSign = "-";
        // wraps for INT_MIN instead of overflowing
        iShown = static_cast<int>(0u - static_cast<unsigned int>(iNum));
    } else if (bSignStrip && !m_bHidePlus) {
        szSign = "+";
    }
    // One byte longer than the format, for the sign put in front.
    char szPrintFormat[sizeof(m_szFormat) + 1];
    snprintf(szPrintFormat, sizeof(szPrintFormat), "%s%s", szSign, m_szFormat);
    char szText[sizeof(m_szShowText)];
    snprintf(szText, sizeof(szText), szPrintFormat, iShown);
    setLableString(szText);
}

void RvLableAscII::setLableString(const char* szText) {
    if (!szText) szText = "";
    // Unchanged text is skipped only while glyphs exist, since onExit drops them but keeps the
    // text. The bounded comparison treats overlong text as equal if its stored part is the same.
    if (!m_vcGlyphs.empty() && strncmp(szText, m_szShowText, sizeof(m_szShowText) - 1) == 0) return;
    snprintf(m_szShowText, sizeof(m_szShowText), "%s", szText);
    size_t uLen = strlen(m_szShowText);
    while (m_vcGlyphs.size() < uLen) {
        // the strip's texture is registered once per stay on stage
        RvImageSprite* pGlyph = RvImageSprite::spriteWithFile(m_szStripFile, IsStripRegistered() ? nullptr : this);
        // Leaves fewer glyphs than characters; the loops below therefore run over the glyphs.
        if (!pGlyph) break;
        addChild(pGlyph);
        m_vcGlyphs.push_back(pGlyph);
    }
    while (m_vcGlyphs.size() > uLen) {
        m_vcGlyphs.front()->removeFromParentAndCleanup(true);
        m_vcGlyphs.erase(m_vcGlyphs.begin());
    }
    // cells in pixels, texture rectangles in points
    float fScale = VxDirector::sharedDirector()->getContentScaleFactor();
    for (size_t i = 0; i < m_vcGlyphs.size(); ++i) {
        // Unsigned codes keep characters above 127 from turning negative. On a strip starting with
        // '0', '7' is cell 7; at width 20 it begins at pixel 140, or point 70 with a scale factor
        // of 2.
        int iCell = static_cast<unsigned char>(m_szShowText[i]) - static_cast<unsigned char>(m_cFirstChar);
        VxRect rect(iCell * m_sizeCell.width, 0, m_sizeCell.width, m_sizeCell.height);
        m_vcGlyphs[i]->setTextureRect(VxRect(rect.origin.x / fScale, 0, rect.size.width / fScale, rect.size.height / fScale));
    }
    ResetPosition();
}

bool RvLableAscII::IsStripRegistered() const {
    for (VxObject* pObj : GetTextureArray()->data()) {
        if (static_cast<VxString*>(pObj)->isEqual(m_szStripFile)) return true;
    }
    return false;
}

void RvLableAscII::SetLableScale(float fScale) {
    if (fScale == m_fScale) return;
    m_fScale = fScale;
    ResetPosition();
}

void RvLableAscII::SetLablePosition(const VxPoint& pt) {
    if (pt == m_ptAnchor) return;
    m_ptAnchor = pt;
    ResetPosition();
}

// Four glyphs of width 20 at scale 1, centred on x = 100, start at 100 - 40 + 8 = 68 and follow at
// 88, 108 and 128. The 8 pixels are added for every alignment.
void RvLableAscII::ResetPosition() {
    if (m_vcGlyphs.empty()) return;
    float fStep = m_sizeCell.width * m_fScale;
    float fWidth = static_cast<float>(m_vcGlyphs.size()) * fStep;
    float fStartX = m_ptAnchor.x;
    if (m_iAlignment == ALIGN_CENTER) fStartX -= fWidth / 2;
    if (m_iAlignment == ALIGN_RIGHT) fStartX -= fWidth;
    fStartX += 8;
    for (size_t i = 0; i < m_vcGlyphs.size(); ++i) {
        m_vcGlyphs[i]->setPositionInPixels(VxPoint(fStartX + static_cast<float>(i) * fStep, m_ptAnchor.y));
    }
}

void RvLableAscII::ShowRollingNum(int iStart, int iTarget, int iInterval, int iDuration, const char* szFormat) {
    setNum(iStart, szFormat);
    // a duration shorter than one interval (or no interval) rolls in a single step
    int iSteps = iInterval > 0 ? iDuration / iInterval : 0;
    if (iSteps <= 0) iSteps = 1;
    // The wide type keeps the difference from overflowing. From 0 to 103 in 20 steps the step is
    // 5, and the last advance is cut to the target.
    m_iRollingStep = static_cast<int>((static_cast<long long>(iTarget) - iStart) / iSteps);
    m_iRollingInterval = iInterval > 0 ? iInterval : 0;
    m_iRollingTarget = iTarget;
    m_iRollingClock = 0;
    m_bRollingClockOn = false;
}

// Returns 1 once, on the call that shows the target, else 0. The first call only starts the clock,
// so the first change comes at least one interval later.
int RvLableAscII::UpdateRolling(unsigned int uNow) {
    if (m_iRollingStep == 0) return 0;
    if (!m_bRollingClockOn) {
        m_bRollingClockOn = true;
        m_iRollingClock = static_cast<int>(uNow);
        return 0;
    }
    // Unsigned subtraction stays right when the millisecond clock wraps.
    if (uNow - static_cast<unsigned int>(m_iRollingClock) < static_cast<unsigned int>(m_iRollingInterval)) return 0;
    m_iRollingClock = static_cast<int>(uNow);
    long long llNext = static_cast<long long>(m_iNum) + m_iRollingStep;
    // The sign of the step gives the direction, so counting down ends at or below the target.
    bool bReached = m_iRollingStep > 0 ? llNext >= m_iRollingTarget : llNext <= m_iRollingTarget;
    if (!bReached) {
        setNum(static_cast<int>(llNext), nullptr);
        return 0;
    }
    setNum(m_iRollingTarget, nullptr);
    m_iRollingStep = 0;
    m_bRollingClockOn = false;
    return 1;
}

void RvLableAscII::onEnter() {
    RvGameLayer::onEnter();
    // Builds the glyphs again after a stay off stage, if text was set before.
    if (m_szShowText[0]) setNum(m_iNum, nullptr);
}

void RvLableAscII::onExit() {
    RvGameLayer::onExit();
    // the base removed the glyphs with the other children
    m_vcGlyphs.clear();
}
