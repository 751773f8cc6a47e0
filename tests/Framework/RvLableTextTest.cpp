/*
 * Checks a text label that remembers its text, font, size, box and alignment, and that can change
 * one of them without losing the others. Each test makes a label through lableTextWithString,
 * changes it through the setters and compares the getters with the measured line. Widths are
 * compared with a tolerance, since they come from the laid-out glyphs.
 */
#include <string>

#include "RvGameLayerTestSupport.h"
#include "RvLableText.h"

namespace {

using RvLableTextTest = LayerTest;

TEST_F(RvLableTextTest, RemembersWhatItWasMadeWithAndShowsNewTextInItsBox) {
    RvLableText* pLable = RvLableText::lableTextWithString("Gold", 20.0f, "Arial", VxSize(200, 0), kVxTextAlignmentRight);
    ASSERT_NE(pLable, nullptr);
    m_pScene->addChild(pLable);
    EXPECT_STREQ(pLable->getString(), "Gold");
    EXPECT_STREQ(pLable->GetLableString(), "Gold");
    EXPECT_STREQ(pLable->GetFontName(), "Arial");
    EXPECT_EQ(pLable->GetFontSize(), 20.0f);
    EXPECT_EQ(pLable->getDimensions(), VxSize(200, 0));
    EXPECT_EQ(pLable->getHorizontalAlignment(), kVxTextAlignmentRight);
    EXPECT_EQ(pLable->getContentSize().width, 200.0f);

    pLable->SetLableString("12345");
    // Searches the whole scene, so an old "Gold" label left beside the new text would show up as
    // well.
    EXPECT_EQ(VxDriver::labelTexts(m_pScene), (std::vector<std::string>{"12345"}));
    // right-aligned in the box: the line ends at the box's right edge
    VxTextLine line = pLable->getLine(0);
    EXPECT_NEAR(line.ptOrigin.x + line.fWidth, 200.0f, 1.0f);
    // Null text is accepted here and empties the label, while creating a label with null text
    // fails.
    pLable->SetLableString(nullptr);
    EXPECT_STREQ(pLable->getString(), "");
}

TEST_F(RvLableTextTest, LongTextIsCutTo1023Bytes) {
    // The limit applies both when the label is made and when its text is replaced, so each way
    // gets a longer text of its own.
    std::string szLong(2000, 'a');
    RvLableText* pLable = RvLableText::lableTextWithString(szLong.c_str(), 12.0f, "Arial", VxSize(), kVxTextAlignmentLeft);
    ASSERT_NE(pLable, nullptr);
    EXPECT_EQ(std::string(pLable->getString()).size(), 1023u);
    pLable->SetLableString(std::string(1500, 'b').c_str());
    EXPECT_EQ(std::string(pLable->getString()), std::string(1023, 'b'));
}

TEST_F(RvLableTextTest, NoLabelWhenTheEngineLabelCannotBeMade) {
    struct Case {
        const char* szText;
        float fSize;
        const char* szFont;
    } cases[] = {{nullptr, 12.0f, "Arial"}, {"x", 12.0f, nullptr}, {"x", 0.0f, "Arial"}};
    // One bad argument is enough: null text, null font or size 0 each give a null pointer, not an
    // empty label.
    for (const Case& c : cases) {
        EXPECT_EQ(RvLableText::lableTextWithString(c.szText, c.fSize, c.szFont, VxSize(), kVxTextAlignmentLeft), nullptr);
    }
}

TEST_F(RvLableTextTest, FontAndBoxChangesKeepTheRest) {
    RvLableText* pLable = RvLableText::lableTextWithString("Hello", 20.0f, "Arial", VxSize(300, 60), kVxTextAlignmentLeft);
    ASSERT_NE(pLable, nullptr);
    float fWidth20 = pLable->getLine(0).fWidth;
    // A null font name keeps "Arial" and changes only the size; twice the size gives about twice
    // the line width.
    pLable->SetFontInfo(40.0f, nullptr);
    EXPECT_STREQ(pLable->getString(), "Hello");
    EXPECT_STREQ(pLable->getFontName(), "Arial");
    EXPECT_EQ(pLable->getFontSize(), 40.0f);
    EXPECT_EQ(pLable->getDimensions(), VxSize(300, 60));
    EXPECT_NEAR(pLable->getLine(0).fWidth, 2 * fWidth20, 2.0f);

    // An empty box has no fixed width, so the content width now follows the line instead of
    // staying at 300.
    pLable->SetLableFormatSize(VxSize(), kVxTextAlignmentCenter);
    EXPECT_EQ(pLable->GetBoxSize(), VxSize());
    EXPECT_EQ(pLable->getHorizontalAlignment(), kVxTextAlignmentCenter);
    EXPECT_STREQ(pLable->getString(), "Hello");
    EXPECT_EQ(pLable->getFontSize(), 40.0f);
    EXPECT_NEAR(pLable->getContentSize().width, pLable->getLine(0).fWidth, 1.0f);
}

}   // namespace
