/*
 * Checks how labels measure, wrap, align and decode text, and how an atlas label cuts digits from
 * an image. The fixture points the package root at the engine fixtures before a label is made. The
 * tests then create a label, read back its lines, origins and content size, and compare them with
 * numbers worked out from the font tables. Line widths are compared unrounded within a small
 * tolerance, while content sizes are whole pixels rounded up. The content scale and the font
 * directory are shared state that reaches labels made or changed afterwards.
 */
#include <cmath>

#include "EngineTestSupport.h"
#include "VxFileUtils.h"
#include "VxFontRegistry.h"
#include "VxLabelAtlas.h"
#include "VxLabelTTF.h"
#include "VxTextLayout.h"

// Expected widths come from the fonts' own tables (advances from hmtx, pairs from kern), read by
// tests/fixtures/engine/label_metrics.py, not from FreeType.
namespace {
// Height of one line at 26 pixels. Rounded up it gives the content height of 30 for one line; two
// lines are 59.795 and give 60, because the rounding is done on the sum and not per line.
const float kSansLine26 = 29.8975f;   // (1854 + 434 + 67) * 26 / 2048

std::vector<std::string> lineTexts(const VxLabelTTF* label) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < label->getLineCount(); ++i) out.push_back(label->getLine(i).szText);
    return out;
}

class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/engine");
    }
};

// width is the exact line width and content the label size, so 141.1211 goes with a content width
// of 142.
struct WidthCase {
    const char* font;
    float size;
    const char* text;
    float width;    // pixels, from the font tables
    VxSize content;
};

TEST_F(LabelTest, MeasuredWidthsAreTheFontsOwn) {
    const WidthCase cases[] = {
        {"Arial", 26, "Hello, World", 141.1211f, VxSize(142, 30)},
        {"Arial", 26, "AV", 32.7539f, VxSize(33, 30)},         // kerned: 34.68 without the A-V pair
        {"Helvetica", 26, "To", 27.4600f, VxSize(28, 30)},     // kerned
        {"Arial Bold", 26, "Hello, World", 151.1885f, VxSize(152, 30)},
        {"Arial-BoldMT", 26, "Hello, World", 151.1885f, VxSize(152, 30)},
        {"Times New Roman", 24, "Hello, World", 124.2773f, VxSize(125, 28)},
        {"Courier New", 20, "Hello, World", 144.0234f, VxSize(145, 23)},
        {"Arial", 26, "\xE4\xBD\xA0\xE5\xA5\xBD", 18.9922f, VxSize(19, 30)},   // two missing glyphs, 748 units each
        {"Arial", 26, "", 0.0f, VxSize(0, 0)},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " [" + c.text + "]");
        VxLabelTTF* label = VxLabelTTF::create(c.text, c.font, c.size);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.content);
        if (c.text[0]) {
            ASSERT_EQ(label->getLineCount(), 1u);
            EXPECT_NEAR(label->getLine(0).fWidth, c.width, 0.002f);
        } else {
            // Empty text has no lines at all, not one empty line, which is why its height is 0 and
            // not 30.
            EXPECT_EQ(label->getLineCount(), 0u);
        }
    }
}

TEST_F(LabelTest, FontSizeAndBoxAreInPointsThroughTheContentScale) {
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    VxLabelTTF* label = VxLabelTTF::create("Hello, World", "Arial", 13);   // 26 pixels
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSizeInPixels(), VxSize(142, 30));
    // The size is rounded up in pixels first and then divided by the scale: 142 / 2 = 71 and 30 /
    // 2 = 15. The line width on the next check stays unrounded, at about 70.56.
    EXPECT_EQ(label->getContentSize(), VxSize(71, 15));
    EXPECT_NEAR(label->getLine(0).fWidth, 141.1211f / 2, 0.002f);
    EXPECT_NEAR(label->getLineHeight(), kSansLine26 / 2, 0.001f);
    label->setDimensions(VxSize(50, 0));   // 100 pixels: wraps like the 100-point box at scale 1
    EXPECT_EQ(lineTexts(label), (std::vector<std::string>{"Hello,", "World"}));
    // The box fixes the width at 50 points; two lines need 60 pixels, which is 30 points.
    EXPECT_EQ(label->getContentSize(), VxSize(50, 30));
}

TEST_F(LabelTest, UnknownFontFallsBackToSansLoggedOnce) {
    VxLabelTTF* a = VxLabelTTF::create("Hello, World", "Comic Sans MS", 26);
    // The same unknown name is asked for twice so that the count below can tell one log line per
    // name from one per label.
    VxLabelTTF* b = VxLabelTTF::create("Hello, World", "Comic Sans MS", 26);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), VxSize(142, 30));
    int logged = 0;
    for (const std::string& line : VxRecord::logLines()) logged += line.find("Comic Sans MS") != std::string::npos;
    EXPECT_EQ(logged, 1);
    EXPECT_FALSE(VxFontRegistry::sharedRegistry()->isKnownName("Comic Sans MS"));
    // The lower case spelling is accepted as well as the mixed case one looked up below.
    EXPECT_TRUE(VxFontRegistry::sharedRegistry()->isKnownName("helvetica-bold"));
    EXPECT_NE(VxFontRegistry::sharedRegistry()->fileForName("Helvetica-Bold").find("LiberationSans-Bold.ttf"),
              std::string::npos);
}

// A boxWidth of 0 means no wrapping, so lines then break at newlines alone.
struct WrapCase {
    const char* text;
    float boxWidth;   // points, scale 1
    std::vector<std::string> lines;
};

TEST_F(LabelTest, WrapsAtTheBoxWidth) {
    // The letter x is 13 wide at this size, so "xxx" needs 39: it fits a box of 39, while 38.9
    // leaves room for two. Spaces at a wrap point appear on neither line, however many there are.
    // "\r\n" counts as one break, and a newline at the end opens a last empty line, so the final
    // case has four lines.
    const WrapCase cases[] = {
        // "Hello, W" (98.24) still fits in 100, so the break falls back to the space.
        {"Hello, World", 100, {"Hello,", "World"}},
        {"Hello,   World", 100, {"Hello,", "World"}},
        {"Hello, World", 142, {"Hello, World"}},
        {"Hello, World", 0, {"Hello, World"}},
        // A word wider than the box breaks between letters: "Tomorr" is 80.89.
        {"Tomorrow", 80, {"Tomor", "row"}},
        // CJK characters break anywhere, also next to a Latin word: four missing glyphs are 37.98.
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", 40,
         {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"}},
        {"\xE4\xBD\xA0\xE5\xA5\xBDHello", 60, {"\xE4\xBD\xA0\xE5\xA5\xBD", "Hello"}},
        // Exactly the box width fits.
        {"xxx", 39, {"xxx"}},
        {"xxx", 38.9f, {"xx", "x"}},
        {"Hello,\nWorld", 0, {"Hello,", "World"}},
        {"Hello,\r\n\nWorld\n", 0, {"Hello,", "", "World", ""}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(std::string("[") + c.text + "] in " + std::to_string(c.boxWidth));
        VxLabelTTF* label = VxLabelTTF::create(c.text, "Arial", 26, VxSize(c.boxWidth, 0), kVxTextAlignmentLeft);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(lineTexts(label), c.lines);
        // The small deduction keeps floating point noise from lifting a whole number to the next
        // one. Four lines give 119.59 and so 120.
        EXPECT_EQ(label->getContentSize().height, std::ceil(kSansLine26 * c.lines.size() - 0.001f));
    }
}

// Origins are in label points with y pointing up, so the second line has the smaller y.
struct AlignCase {
    VxTextAlignment h;
    VxVerticalTextAlignment v;
    float x0, y0, x1, y1;   // line origins
};

TEST_F(LabelTest, AlignsLinesInTheBox) {
    const float w0 = 66.4727f, w1 = 67.4248f, lh = kSansLine26;   // "Hello,", "World"
    // Top edge of the two-line block when centred. The block is 59.795 high, leaving 20.1025 above
    // it, so the edge is at 79.8975. One line height lower is exactly 50, the value the last case
    // writes out.
    const float blockTop = 100 - (100 - 2 * lh) / 2;
    const AlignCase cases[] = {
        {kVxTextAlignmentLeft, kVxVerticalTextAlignmentTop, 0, 100 - lh, 0, 100 - 2 * lh},
        {kVxTextAlignmentCenter, kVxVerticalTextAlignmentTop, (200 - w0) / 2, 100 - lh, (200 - w1) / 2, 100 - 2 * lh},
        {kVxTextAlignmentRight, kVxVerticalTextAlignmentTop, 200 - w0, 100 - lh, 200 - w1, 100 - 2 * lh},
        {kVxTextAlignmentLeft, kVxVerticalTextAlignmentCenter, 0, blockTop - lh, 0, blockTop - 2 * lh},
        {kVxTextAlignmentRight, kVxVerticalTextAlignmentBottom, 200 - w0, lh, 200 - w1, 0},
        {kVxTextAlignmentCenter, kVxVerticalTextAlignmentCenter, (200 - w0) / 2, 50, (200 - w1) / 2, 50 - lh},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + "/" + std::to_string(c.v));
        VxLabelTTF* label = VxLabelTTF::create("Hello,\nWorld", "Arial", 26, VxSize(200, 100), c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), VxSize(200, 100));
        ASSERT_EQ(label->getLineCount(), 2u);
        EXPECT_NEAR(label->getLine(0).ptOrigin.x, c.x0, 0.002f);
        EXPECT_NEAR(label->getLine(0).ptOrigin.y, c.y0, 0.002f);
        EXPECT_NEAR(label->getLine(1).ptOrigin.x, c.x1, 0.002f);
        EXPECT_NEAR(label->getLine(1).ptOrigin.y, c.y1, 0.002f);
    }
    // Without a box the lines align within the widest one.
    VxLabelTTF* free = VxLabelTTF::create("Hello,\nWorld", "Arial", 26, VxSize(), kVxTextAlignmentRight);
    // The widest line, 67.4248, is rounded up to 68, and the lines align to that rounded width:
    // "World" starts at about 0.575 and not at 0.
    EXPECT_EQ(free->getContentSize(), VxSize(68, 60));
    EXPECT_NEAR(free->getLine(0).ptOrigin.x, 68 - w0, 0.002f);
    EXPECT_NEAR(free->getLine(1).ptOrigin.x, 68 - w1, 0.002f);
}

TEST_F(LabelTest, SetStringRemeasuresAndTheDriverReadsIt) {
    VxScene* scene = runScene();
    VxLabelTTF* label = VxLabelTTF::create("xx", "Arial", 26);
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), VxSize(26, 30));
    label->setString("xxx");
    EXPECT_EQ(label->getContentSize(), VxSize(39, 30));
    EXPECT_EQ(VxDriver::labelTexts(), (std::vector<std::string>{"xxx"}));
    // Null is taken as empty text: the label stays valid, reads back "" and shrinks to nothing.
    label->setString(nullptr);
    EXPECT_STREQ(label->getString(), "");
    EXPECT_EQ(label->getContentSize(), VxSize(0, 0));
    label->setString("xx");
    label->setFontSize(13);
    // Halving the font size halves the two letters from 26 to 13, so a new font size measures
    // again without a new string.
    EXPECT_EQ(label->getContentSize().width, 13);
    label->setVisible(false);
    // Hidden labels are left out of the texts the driver reports.
    EXPECT_TRUE(VxDriver::labelTexts().empty());
}

TEST_F(LabelTest, InitFailsWithoutTextSizeOrFont) {
    EXPECT_EQ(VxLabelTTF::create(nullptr, "Arial", 26), nullptr);
    EXPECT_EQ(VxLabelTTF::create("a", nullptr, 26), nullptr);
    EXPECT_EQ(VxLabelTTF::create("a", "Arial", 0), nullptr);
    VxFontRegistry* reg = VxFontRegistry::sharedRegistry();
    // The registry is shared, so the directory is saved here and put back below. The last create
    // shows that an earlier failure for the same font and size is not remembered.
    std::string dir = reg->getFontDirectory();
    reg->setFontDirectory(MJ_FIXTURES_DIR "/engine/no-fonts-here");
    EXPECT_EQ(VxLabelTTF::create("a", "Arial", 26), nullptr);
    reg->setFontDirectory(dir);
    EXPECT_NE(VxLabelTTF::create("a", "Arial", 26), nullptr);
}

TEST_F(LabelTest, DecodesUtf8WithReplacementForBadBytes) {
    struct Case {
        const char* bytes;
        std::vector<unsigned int> cps;
    };
    // A byte that cannot be decoded gives one U+FFFD and decoding resumes at the next byte, so a
    // three-byte surrogate yields three and an 'a' after a cut sequence survives. The literals
    // with an 'a' after a hex escape are split because 'a' is a hex digit and would be read as
    // part of the escape.
    const Case cases[] = {
        {"A\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x80\x84", {'A', 0xE9, 0x4F60, 0x1F004}},
        {"\xFF" "a", {0xFFFD, 'a'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},           // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xE4\xBD", {0xFFFD, 0xFFFD}},           // cut short
        {"\xE4\xBD" "a", {0xFFFD, 0xFFFD, 'a'}},
    };
    for (const Case& c : cases) EXPECT_EQ(VxTextLayout::decodeUtf8(c.bytes), c.cps) << c.bytes;
    // The round trip uses the first case, which has characters of one to four bytes and no
    // replacements; a replaced byte could not be recovered.
    std::vector<unsigned int> cps = VxTextLayout::decodeUtf8(cases[0].bytes);
    EXPECT_EQ(VxTextLayout::encodeUtf8(cps.data(), cps.size()), cases[0].bytes);
}

TEST_F(LabelTest, AtlasLabelCutsCellsFromTheCharMap) {
    VxScene* scene = runScene();
    // 45 x 44 image of 10 x 20 cells: four to a row, two rows, cells for '0' to '7'.
    VxLabelAtlas* label = VxLabelAtlas::create("0257/8", "label_charmap.png", 10, 20, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getCellCount(), 8u);
    EXPECT_EQ(label->getContentSize(), VxSize(60, 20));
    struct Glyph {
        bool shown;
        VxRect rect;
    };
    // A cell is the character's distance from '0': '5' is 5, so row 5 / 4 = 1 and column 5 % 4 =
    // 1, at (10, 20). The 5 spare pixels on the right and 4 in the height make no cell.
    const Glyph expected[] = {
        {true, VxRect(0, 0, 10, 20)},  {true, VxRect(20, 0, 10, 20)}, {true, VxRect(10, 20, 10, 20)},
        {true, VxRect(30, 20, 10, 20)}, {false, VxRect()},            {false, VxRect()},   // '/' below, '8' past
    };
    for (unsigned int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label->hasGlyph(i), expected[i].shown);
        EXPECT_EQ(label->getGlyphRect(i).origin, expected[i].rect.origin);
        // Characters without a glyph still take up a cell, so the i-th quad starts at 10 * i and
        // six characters are 60 wide.
        EXPECT_EQ(label->getGlyphQuad(i).origin, VxPoint(10.0f * i, 0));
    }
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), VxSize(20, 20));
    scene->addChild(label);
    EXPECT_EQ(VxDriver::labelTexts(), (std::vector<std::string>{"12"}));
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    label->setString("123");
    // Cells are given in pixels: three of 10 x 20 at scale 2 make 15 x 10 points.
    EXPECT_EQ(label->getContentSize(), VxSize(15, 10));
    EXPECT_EQ(VxLabelAtlas::create("1", "missing.png", 10, 20, '0'), nullptr);
    EXPECT_EQ(VxLabelAtlas::create("1", "label_charmap.png", 0, 20, '0'), nullptr);
}
}  // namespace
