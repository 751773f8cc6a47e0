/*
 * Checks how a label cut from an image strip turns an integer into glyph sprites. AddLable puts a
 * label on stage under m_pOwner, a test gives it a number, and the helpers read the result back
 * from the sprites: CellText turns texture cells into characters and GlyphX lists the x places.
 * What is drawn is thus compared as well as the string the label reports. The later tests take a
 * label off stage and back, and drive a rolling count with clock values passed in by hand, so no
 * real time is involved.
 */
#include <string>
#include <vector>

#include "RvButtonTestSupport.h"
#include "RvImageSprite.h"
#include "RvLableAscII.h"
#include "RvResourceManage.h"

namespace {

// Flattens the rect to x, y, width, height so that one EXPECT_EQ covers all four numbers.
std::vector<float> Rect(const VxRect& rect) { return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}; }

// Strips of 20 x 30 pixel cells: "+" to "9" and "0" to "9".
class RvLableAscIITest : public WidgetTest {
protected:
    // cFirst is the character of the strip's first cell and also picks the image, so the two
    // cannot disagree: '+' takes the strip with signs, anything else the digits.
    RvLableAscII* AddLable(char cFirst, int iAlignment = RvLableAscII::ALIGN_LEFT, bool bHidePlus = false) {
        RvLableAscII* pLable = RvLableAscII::lableAscIIWithFile(cFirst == '+' ? "strip_plus.png" : "strip_digits.png",
                                                                VxSize(20, 30), cFirst, iAlignment, bHidePlus);
        m_pOwner->addChild(pLable);
        return pLable;
    }
    // The tests read this list as text order, first character in front.
    static std::vector<RvImageSprite*> Glyphs(RvLableAscII* pLable) {
        return VxDriver::findAllByType<RvImageSprite>(pLable);
    }
    // The characters the glyphs' cells show.
    static std::string CellText(RvLableAscII* pLable, char cFirst) {
        std::string szText;
        for (RvImageSprite* pGlyph : Glyphs(pLable)) {
            const VxRect& rect = pGlyph->getTextureRect();
            EXPECT_EQ(rect.size, VxSize(20, 30));
            EXPECT_EQ(rect.origin.y, 0.0f);
            // The cell's column is its x divided by the cell width: with cFirst '0', x 60 is
            // column 3 and gives '3'; with '+', x 40 is column 2 and gives '-'. This holds only at
            // content scale 1, because at scale 2 the texture rect is in points and a cell is 10
            // wide.
            szText += static_cast<char>(cFirst + static_cast<int>(rect.origin.x) / 20);
        }
        return szText;
    }
    static std::vector<float> GlyphX(RvLableAscII* pLable) {
        std::vector<float> vcX;
        for (RvImageSprite* pGlyph : Glyphs(pLable)) vcX.push_back(pGlyph->getPositionInPixels().x);
        return vcX;
    }
};

TEST_F(RvLableAscIITest, NumbersWithAndWithoutSignGlyphs) {
    struct Case {
        char cFirst;
        bool bHidePlus;
        int iNum;
        const char* szFormat;
        const char* szShown;
    } cases[] = {
        {'+', false, 5, "%d", "+5"},
        {'+', false, -5, "%d", "-5"},
        {'+', false, 0, "%d", "+0"},
        {'+', true, 5, "%d", "5"},
        {'+', true, -5, "%d", "-5"},
        {'0', false, -5, "%d", "5"},
        {'0', false, 1234, nullptr, "1234"},
        {'+', false, 42, "%04d", "+0042"},
        {'0', false, 7, "%040d", "0000000000000000000000000000000"},   // cut to 31
        {'+', false, 5, "%033d", "+000000000000000000000000000000"},
    };
    // The sign is a prefix outside the format: 42 with "%04d" becomes "0042" and then "+0042". It
    // counts towards the limit of 31 characters, so "%033d" leaves '+' and 30 zeros, and the 5 at
    // the end is lost. A strip that starts at '0' has no cell for a sign, so -5 shows as "5".
    for (const Case& c : cases) {
        // A null format is replaced by a word here, since adding a null char pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::string(1, c.cFirst) + " " + std::to_string(c.iNum) + " " + (c.szFormat ? c.szFormat : "null"));
        RvLableAscII* pLable = AddLable(c.cFirst, RvLableAscII::ALIGN_LEFT, c.bHidePlus);
        pLable->setNum(c.iNum, c.szFormat);
        // The number is kept whole even where the text loses its sign or its last digits.
        EXPECT_EQ(pLable->getNum(), c.iNum);
        EXPECT_STREQ(pLable->getLableString(), c.szShown);
        EXPECT_EQ(CellText(pLable, c.cFirst), c.szShown);
        pLable->removeFromParent();
    }
}

TEST_F(RvLableAscIITest, FormatIsKeptUntilReplaced) {
    RvLableAscII* pLable = AddLable('0');
    pLable->setNum(3, "%02d");
    // No format is passed, so the "%02d" of the call before still applies and 4 becomes "04".
    pLable->setNum(4);
    EXPECT_STREQ(pLable->getLableString(), "04");
}

// The first glyph's x is the label's x, less none, half or all of the scaled text width, plus a
// fixed 8 that does not scale. Two digits at scale 1.5 are 60 wide, so centred on 100 they start
// at 100 - 30 + 8 = 78, and the next one follows 20 * 1.5 = 30 further on.
TEST_F(RvLableAscIITest, GlyphsArePlacedByAlignmentScaleAndAnchor) {
    struct Case {
        int iAlignment;
        float fScale;
        std::vector<float> vcX;
    } cases[] = {
        {RvLableAscII::ALIGN_LEFT, 1.0f, {108, 128}},
        {RvLableAscII::ALIGN_CENTER, 1.0f, {88, 108}},
        {RvLableAscII::ALIGN_RIGHT, 1.0f, {68, 88}},
        {RvLableAscII::ALIGN_CENTER, 1.5f, {78, 108}},
        {RvLableAscII::ALIGN_RIGHT, 0.5f, {88, 98}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iAlignment) + " " + std::to_string(c.fScale));
        RvLableAscII* pLable = AddLable('0', c.iAlignment);
        pLable->setNum(12);
        // Place and scale are set after the number, so both have to reach glyphs that already
        // exist.
        pLable->SetLablePosition(VxPoint(100, 50));
        pLable->SetLableScale(c.fScale);
        EXPECT_EQ(GlyphX(pLable), c.vcX);
        for (RvImageSprite* pGlyph : Glyphs(pLable)) {
            EXPECT_EQ(pGlyph->getPositionInPixels().y, 50.0f);
            EXPECT_EQ(pGlyph->getScale(), 1.0f);   // the glyphs keep their size
        }
        pLable->removeFromParent();
    }
}

TEST_F(RvLableAscIITest, CellsAndPlacesAreInPixelsOnAHighDensityScreen) {
    // At factor 2 a cell of 20 x 30 pixels is 10 x 15 points. Digit 3 starts at pixel 60, which is
    // point 30, and digit 7 at pixel 140, which is point 70. Places stay in pixels: 100 - 20 + 8 =
    // 88.
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    RvLableAscII* pLable = AddLable('0', RvLableAscII::ALIGN_CENTER);
    pLable->SetLablePosition(VxPoint(100, 40));
    pLable->setNum(37);
    std::vector<RvImageSprite*> vcGlyphs = Glyphs(pLable);
    ASSERT_EQ(vcGlyphs.size(), 2u);
    EXPECT_EQ(Rect(vcGlyphs[0]->getTextureRect()), (std::vector<float>{30, 0, 10, 15}));   // points
    EXPECT_EQ(Rect(vcGlyphs[1]->getTextureRect()), (std::vector<float>{70, 0, 10, 15}));
    EXPECT_EQ(vcGlyphs[0]->getPositionInPixels(), VxPoint(88, 40));
    EXPECT_EQ(vcGlyphs[1]->getPositionInPixels(), VxPoint(108, 40));
    EXPECT_EQ(vcGlyphs[1]->getContentSizeInPixels(), VxSize(20, 30));
}

TEST_F(RvLableAscIITest, SameTextKeepsTheGlyphsAndAShorterOneDropsThemFromTheFront) {
    RvLableAscII* pLable = AddLable('0');
    pLable->setNum(12);
    std::vector<RvImageSprite*> vcBefore = Glyphs(pLable);
    ASSERT_EQ(vcBefore.size(), 2u);
    vcBefore[0]->setTextureRect(VxRect(0, 0, 1, 1));   // a mark a re-cut would undo
    // Our own reference keeps the glyph readable after the label drops it, for the getParent check
    // below.
    vcBefore[0]->retain();
    pLable->setNum(12);
    EXPECT_EQ(Glyphs(pLable), vcBefore);
    EXPECT_EQ(Rect(vcBefore[0]->getTextureRect()), (std::vector<float>{0, 0, 1, 1}));

    pLable->setNum(7);
    std::vector<RvImageSprite*> vcAfter = Glyphs(pLable);
    ASSERT_EQ(vcAfter.size(), 1u);
    // The glyph that showed "2" survives, is cut again to "7" and moves to the first place: label
    // x 0 plus the fixed 8.
    EXPECT_EQ(vcAfter[0], vcBefore[1]);
    EXPECT_EQ(CellText(pLable, '0'), "7");
    EXPECT_EQ(vcBefore[0]->getParent(), nullptr);
    EXPECT_EQ(GlyphX(pLable), (std::vector<float>{8}));
    vcBefore[0]->release();

    pLable->setNum(-3051);   // grows again: new glyphs behind
    // The surviving glyph stays in front and becomes the "3"; the minus sign has no cell in this
    // strip.
    EXPECT_EQ(Glyphs(pLable).front(), vcBefore[1]);
    EXPECT_EQ(CellText(pLable, '0'), "3051");
}

TEST_F(RvLableAscIITest, ComingBackOnStageShowsTheLastNumberAgain) {
    RvResourceManage* pResource = RvResourceManage::sharedResourceManage();
    RvLableAscII* pLable = AddLable('+', RvLableAscII::ALIGN_CENTER);
    pLable->SetLablePosition(VxPoint(200, 60));
    pLable->setNum(-250);
    // A second number, longer and of the other sign, shows that the last one is rebuilt later and
    // not the first.
    pLable->setNum(1234567);
    EXPECT_EQ(pResource->GetTextureUseCount("strip_plus.png"), 1);   // once, however many glyphs

    // Holds the label while it has no parent; the release after addChild leaves it to m_pOwner
    // again.
    pLable->retain();
    pLable->removeFromParent();
    EXPECT_TRUE(Glyphs(pLable).empty());
    EXPECT_EQ(pResource->GetTextureUseCount("strip_plus.png"), 0);
    // Lets a frame end while the texture has no user, so coming back has to register it anew.
    Step();
    m_pOwner->addChild(pLable);
    pLable->release();
    EXPECT_EQ(CellText(pLable, '+'), "+1234567");
    // Eight characters are 160 wide, so the first is at 200 - 80 + 8 = 128 and the last at 128 + 7
    // * 20 = 268.
    EXPECT_EQ(GlyphX(pLable), (std::vector<float>{128, 148, 168, 188, 208, 228, 248, 268}));
    EXPECT_EQ(pResource->GetTextureUseCount("strip_plus.png"), 1);

    RvLableAscII* pFresh = RvLableAscII::lableAscIIWithFile("strip_digits.png", VxSize(20, 30), '0', 0, false);
    m_pOwner->addChild(pFresh);   // nothing shown yet: nothing to rebuild
    EXPECT_TRUE(Glyphs(pFresh).empty());
}

TEST_F(RvLableAscIITest, LabelMadeOffStageShowsItsNumberOnStage) {
    RvLableAscII* pLable = RvLableAscII::lableAscIIWithFile("strip_digits.png", VxSize(20, 30), '0', 0, false);
    // The number is set before the label has a parent and must still be there once it is added.
    pLable->setNum(90);
    m_pOwner->addChild(pLable);
    EXPECT_EQ(CellText(pLable, '0'), "90");
    EXPECT_EQ(VxDriver::displayedFrameNames(pLable), (std::vector<std::string>{"strip_digits.png", "strip_digits.png"}));
}

TEST_F(RvLableAscIITest, RollingCountStepsEveryIntervalToTheTarget) {
    RvLableAscII* pLable = AddLable('0');
    // From 0 to 100 in 1000 with a step every 100 makes ten steps of 10. The first UpdateRolling
    // call only takes the start time, and 5099 is still one short of the first step.
    pLable->ShowRollingNum(0, 100, 100, 1000, "%d");
    EXPECT_STREQ(pLable->getLableString(), "0");
    EXPECT_EQ(pLable->UpdateRolling(5000), 0);   // starts the clock
    EXPECT_EQ(pLable->UpdateRolling(5099), 0);
    EXPECT_EQ(pLable->getNum(), 0);
    int iResult = 0;
    std::vector<int> vcShown;
    // Stops at the first result of 1, so a count that ended early would leave vcShown too short.
    for (unsigned int uNow = 5100; uNow <= 6000 && !iResult; uNow += 100) {
        iResult = pLable->UpdateRolling(uNow);
        vcShown.push_back(pLable->getNum());
    }
    EXPECT_EQ(iResult, 1);
    EXPECT_EQ(vcShown, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_STREQ(pLable->getLableString(), "100");

    pLable->ShowRollingNum(100, 0, 50, 100, nullptr);   // down, past the target in the last step
    // 0 is a valid start time: the step at 50 is measured from it.
    pLable->UpdateRolling(0);
    EXPECT_EQ(pLable->UpdateRolling(50), 0);
    EXPECT_EQ(pLable->getNum(), 50);
    EXPECT_EQ(pLable->UpdateRolling(100), 1);
    EXPECT_EQ(pLable->getNum(), 0);
}

TEST_F(RvLableAscIITest, RollingWithoutTimeForOneIntervalGoesStraightToTheTarget) {
    struct Case {
        int iInterval;
        int iDuration;
    } cases[] = {{0, 1000}, {100, 50}, {100, 0}, {0, 0}, {-10, 100}, {100, -500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iInterval) + " " + std::to_string(c.iDuration));
        RvLableAscII* pLable = AddLable('0');
        pLable->ShowRollingNum(5, 80, c.iInterval, c.iDuration, "%d");
        EXPECT_EQ(pLable->UpdateRolling(1000), 0);
        // A negative interval counts as 0, so the second call comes at the same time as the first
        // and must already finish. The first call returns 0 even then, as it only starts the
        // clock.
        int iInterval = c.iInterval > 0 ? c.iInterval : 0;
        EXPECT_EQ(pLable->UpdateRolling(1000 + static_cast<unsigned int>(iInterval)), 1);
        EXPECT_STREQ(pLable->getLableString(), "80");
        pLable->removeFromParent();
    }
}

}   // namespace
