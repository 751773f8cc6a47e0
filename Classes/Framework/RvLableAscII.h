#ifndef RV_LABLE_ASCII_H
#define RV_LABLE_ASCII_H

#include <vector>

#include "RvGameLayer.h"

class RvImageSprite;

// A number label drawn from a strip of equal glyph cells: one sprite per character, cut out of the
// strip at the cell of its character (cell k shows the character first + k). A strip that starts
// with "+" has sign glyphs. Positions are in pixels.
class RvLableAscII : public RvGameLayer {
public:
    enum { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

    // Autoreleased. Alignment relative to the anchor point: ALIGN_LEFT, ALIGN_CENTER or ALIGN_RIGHT.
    static RvLableAscII* lableAscIIWithFile(const char* szStripFile, const VxSize& sizeCell, char cFirstChar,
                                            int iAlignment, bool bHidePlus);

    // Shows the number; a format given (printf style, one int) replaces the stored one ("%d").
    void setNum(int iNum, const char* szFormat = nullptr);
    int getNum() const { return m_iNum; }
    // Shows the text (at most 31 characters) directly.
    void setLableString(const char* szText);
    const char* getLableString() const { return m_szShowText; }
    // The spacing factor between glyphs (the glyphs keep their size).
    void SetLableScale(float fScale);
    void SetLablePosition(const VxPoint& pt);
    void ResetPosition();

    // Shows iStart and counts to iTarget in steps every iInterval ms, over iDuration ms.
    void ShowRollingNum(int iStart, int iTarget, int iInterval, int iDuration, const char* szFormat);
    // Advances the count by one step once a full interval has passed since the last (the first call
    // starts the clock); 1 once the target is shown, else 0.
    int UpdateRolling(unsigned int uNow);

    void onEnter() override;
    void onExit() override;

private:
    RvLableAscII();
    bool IsStripRegistered() const;

    char m_szStripFile[128] = {};
    char m_cFirstChar = '0';
    int m_iAlignment = ALIGN_LEFT;
    bool m_bHidePlus = false;
    int m_iNum = 0;
    float m_fScale = 1.0f;
    VxPoint m_ptAnchor;
    char m_szFormat[32] = "%d";
    int m_iRollingStep = 0;
    int m_iRollingInterval = 0;
    int m_iRollingTarget = 0;
    int m_iRollingClock = 0;
    bool m_bRollingClockOn = false;
    VxSize m_sizeCell;
    std::vector<RvImageSprite*> m_vcGlyphs;   // children
    char m_szShowText[32] = {};
};

#endif
