/*
 * Drives text fields by taps and typed text and compares three strings of a field: the real text
 * from GetInputString, the shown one from getInputText, which may be masked, and the label's
 * getString, which falls back to the placeholder. A tap on a field attaches the keyboard to it and
 * a tap outside the fields detaches it, so a TapAt on an empty spot closes a typing session.
 * InputOwner is the owner that hears the callbacks, can refuse text and slides up when the
 * keyboard covers a field.
 */
#include <string>
#include <vector>

#include "RvButton.h"
#include "RvGameLayerTestSupport.h"
#include "RvTextInput.h"
#include "VxIMEDispatcher.h"
#include "VxLabelTTF.h"
#include "VxSprite.h"

namespace {

const char* const kChinese = "\xe4\xb8\xad";   // one character, three bytes

// Owner of the fields: notes the keyboard callbacks and refuses typed text on demand.
class InputOwner : public RvGameLayer {
public:
    int CallBackTextInputChar(VxObject* pSender, const char* szText, int iLen) override {
        (void)pSender;
        // Noted before the verdict, so refused text is on the list as well; the length bounds the
        // copy instead of a terminator.
        m_vcAsked.emplace_back(szText, static_cast<size_t>(iLen));
        return m_bRefuse ? 1 : 0;
    }
    void CallBackKeyboardWillShow(RvTextInput* pInput) override { m_log.add("show:" + Name(pInput)); }
    void CallBackKeyboardWillHide(RvTextInput* pInput) override { m_log.add("hide:" + Name(pInput)); }
    void OnBtn(VxObject*) {}
    // Compares addresses without reading the field, so it does not depend on the field behind m_pA
    // or m_pB being alive; a field stored in neither logs as "?".
    std::string Name(RvTextInput* p) const { return p == m_pA ? "A" : p == m_pB ? "B" : "?"; }

    bool m_bRefuse = false;
    std::vector<std::string> m_vcAsked;
    EventLog m_log;
    RvTextInput* m_pA = nullptr;
    RvTextInput* m_pB = nullptr;
};

class RvTextInputTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(UseFixtureAtlas("textinput", "textinput.plist"));
        m_pOwner = Show(new InputOwner());
    }
    // A left-aligned 300x40 field centred at pt, on the owner.
    RvTextInput* AddField(const char* szHolder, const VxPoint& pt, bool bSingleLine = true,
                          VxTextAlignment eAlign = kVxTextAlignmentLeft, VxSize size = VxSize(300, 40)) {
        RvTextInput* p = RvTextInput::textInputWithDefaultText(szHolder, size, "cursor.png", m_pOwner, bSingleLine,
                                                               eAlign, "Arial", 20);
        EXPECT_NE(p, nullptr);
        p->SetTextInputPosition(pt);
        m_pOwner->addChild(p);
        return p;
    }
    static void Type(const char* sz) { VxDriver::typeText(sz); }
    static std::string Shown(RvTextInput* p) { return p->GetTextField()->getInputText(); }
    // Uses the same font and size as AddField, so the expected cursor positions follow from the
    // measured text and not from fixed numbers.
    static VxSize Measure(const char* sz) {
        return VxLabelTTF::create(sz, "Arial", 20)->getContentSizeInPixels();
    }

    InputOwner* m_pOwner = nullptr;
};

TEST_F(RvTextInputTest, LimitCountsUtf8CharactersOfTheShownTextAndRefusedTextChangesNothing) {
    struct Case {
        const char* name;
        bool password;
        int limit;
        std::vector<const char*> typed;
        const char* real;
    };
    // The limit counts 10 letters plus one Chinese character as 11, so "k" is refused; 9 letters
    // plus "jkl" would be 12, so none of it enters, while "jk" makes exactly 11. Limit 0 means no
    // limit. In the password row the three-byte character is already three stars when "a" arrives,
    // 3 + 1 = 4, and "b" would be the fifth.
    const Case cases[] = {
        {"eleventh character is a three-byte one", false, 11, {"abcdefghij", kChinese, "k"}, "abcdefghij\xe4\xb8\xad"},
        {"a paste past the limit is refused whole", false, 11, {"abcdefghi", "jkl", "jk"}, "abcdefghijk"},
        {"no limit", false, 0, {"abcdefghijkl", kChinese}, "abcdefghijkl\xe4\xb8\xad"},
        // masked before each insert: one star per byte counts
        {"password counts masked bytes", true, 4, {kChinese, "a", "b"}, "\xe4\xb8\xad" "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RvTextInput* p = AddField("name", VxPoint(480, 320));
        p->SetCharCountLimit(c.limit);
        p->SetPasswordInput(c.password);
        TapAt(480, 320);
        for (const char* sz : c.typed) Type(sz);
        EXPECT_EQ(std::string(p->GetInputString()), c.real);
        if (!c.password) {
            EXPECT_EQ(Shown(p), c.real);
        }
        // Closes the keyboard before the field goes, so the next row starts with no keyboard
        // owner.
        TapAt(10, 10);
        p->removeFromParent();
    }

    // the owner refuses: neither text changes
    RvTextInput* p = AddField("name", VxPoint(480, 320));
    TapAt(480, 320);
    Type("ab");
    m_pOwner->m_bRefuse = true;
    Type("c");
    EXPECT_STREQ(p->GetInputString(), "ab");
    EXPECT_EQ(Shown(p), "ab");
    EXPECT_EQ(m_pOwner->m_vcAsked.back(), "c");
}

TEST_F(RvTextInputTest, PasswordShowsTheLastPieceForAMomentAndKeepsTheRealText) {
    VxRecord::clear();
    RvTextInput* p = AddField("password", VxPoint(480, 320));
    p->SetPasswordInput(true);
    TapAt(480, 320);
    Type("s");
    Type("e");
    EXPECT_EQ(Shown(p), "*e");
    // 17 steps of 0.05 s are 0.85 s, past the moment the last piece stays readable; further down
    // it is still readable after 15 steps (0.75 s) and masked after two more.
    Steps(17, 0.05f);
    EXPECT_EQ(Shown(p), "**");
    Type("k");
    EXPECT_EQ(Shown(p), "**k");
    EXPECT_STREQ(p->GetInputString(), "sek");
    EXPECT_STREQ(p->GetTextField()->getContentText(), "sek");   // the keyboard edits the real text
    Steps(15, 0.05f);
    EXPECT_EQ(Shown(p), "**k");
    Steps(2, 0.05f);
    EXPECT_EQ(Shown(p), "***");
    EXPECT_EQ(p->GetTextField()->getString(), std::string("***"));

    // delete: one byte of both texts; a masked multi-byte character goes whole
    VxDriver::deleteBackward();
    EXPECT_EQ(Shown(p), "**");
    EXPECT_STREQ(p->GetInputString(), "se");
    Type(kChinese);
    EXPECT_EQ(Shown(p), std::string("**") + kChinese);
    Steps(17, 0.05f);
    EXPECT_EQ(Shown(p), "*****");
    // Five stars stand for "se" plus three bytes, and one delete must take three stars and three
    // real bytes together, or the real text would end in part of a character.
    VxDriver::deleteBackward();
    EXPECT_EQ(Shown(p), "**");
    EXPECT_STREQ(p->GetInputString(), "se");
    Type(kChinese);
    VxDriver::deleteBackward();   // still shown: the engine deletes the character itself
    EXPECT_EQ(Shown(p), "**");
    EXPECT_STREQ(p->GetInputString(), "se");

    // The typed password must not reach the log; a failure prints the line that holds it.
    for (const std::string& line : VxRecord::logLines()) EXPECT_EQ(line.find("sek"), std::string::npos) << line;
}

TEST_F(RvTextInputTest, SwitchingPasswordModeKeepsTheRealText) {
    RvTextInput* p = AddField("password", VxPoint(480, 320));
    p->SetInputString("abc");
    p->SetPasswordInput(true);
    EXPECT_EQ(Shown(p), "***");
    EXPECT_STREQ(p->GetInputString(), "abc");
    // Setting text in password mode masks all of it at once, with no readable last piece as after
    // typing.
    p->SetInputString("wxyz");
    EXPECT_EQ(Shown(p), "****");
    EXPECT_STREQ(p->GetInputString(), "wxyz");
    p->SetPasswordInput(false);
    EXPECT_EQ(Shown(p), "wxyz");
    EXPECT_STREQ(p->GetInputString(), "wxyz");
}

TEST_F(RvTextInputTest, KeyboardMovesBetweenFieldsAndButtonsStayOffWhileItIsUp) {
    RvButton* pButton = RvButton::buttonWithSpriteFrame("btn.png", "btn.png", nullptr, m_pOwner,
                                                        menu_selector(InputOwner::OnBtn));
    ASSERT_NE(pButton, nullptr);
    pButton->setPosition(VxPoint(800, 600));
    m_pOwner->addChild(pButton);
    ASSERT_TRUE(pButton->isTouchEnabled());
    RvTextInput* pA = m_pOwner->m_pA = AddField("account", VxPoint(480, 400));
    RvTextInput* pB = m_pOwner->m_pB = AddField("password", VxPoint(480, 300));
    VxIMEDispatcher* pIME = VxIMEDispatcher::sharedDispatcher();

    TapAt(480, 418);   // inside the 30 higher hit box
    EXPECT_EQ(RvTextInput::GetKeyboardOwner(), pA);
    EXPECT_EQ(pIME->getAttachedDelegate(), pA->GetTextField());
    // An empty field shows its placeholder only without the keyboard: it clears here and comes
    // back as "account" once the keyboard moves to the other field.
    EXPECT_STREQ(pA->GetTextField()->getString(), "");
    EXPECT_TRUE(pA->GetCursor()->isVisible());
    EXPECT_FALSE(pButton->isTouchEnabled());
    Steps(10, 0.05f);   // blinks
    EXPECT_TRUE(pA->IsCursorOn());

    // Moving straight from A to B ends A's session before B's begins, as the log below shows, and
    // the button must still be off afterwards.
    TapAt(480, 300);
    EXPECT_EQ(RvTextInput::GetKeyboardOwner(), pB);
    EXPECT_EQ(pIME->getAttachedDelegate(), pB->GetTextField());
    EXPECT_STREQ(pA->GetTextField()->getString(), "account");
    EXPECT_FALSE(pA->GetCursor()->isVisible());
    EXPECT_FALSE(pA->IsCursorOn());
    EXPECT_STREQ(pB->GetTextField()->getString(), "");
    EXPECT_FALSE(pButton->isTouchEnabled());

    TapAt(480, 100);   // outside every field
    EXPECT_EQ(RvTextInput::GetKeyboardOwner(), nullptr);
    EXPECT_FALSE(pIME->isKeyboardOpen());
    EXPECT_STREQ(pB->GetTextField()->getString(), "password");
    EXPECT_FALSE(pB->GetCursor()->isVisible());
    EXPECT_TRUE(pButton->isTouchEnabled());
    VxDriver::keyboardHidden(VxRect(0, 0, 960, 300));   // the platform's late notice changes nothing
    EXPECT_TRUE(pButton->isTouchEnabled());
    // The disabling is counted, so the late notice must leave the depth at zero and not recover
    // the button a second time.
    EXPECT_EQ(pButton->GetDisableDepth(), 0);
    EXPECT_EQ(m_pOwner->m_log.joined(), "show:A hide:A show:B hide:B");

    // a field destroyed while it has the keyboard gives the buttons back
    TapAt(480, 400);
    EXPECT_FALSE(pButton->isTouchEnabled());
    pA->removeFromParent();
    EXPECT_EQ(RvTextInput::GetKeyboardOwner(), nullptr);
    EXPECT_TRUE(pButton->isTouchEnabled());
    TapAt(480, 300);
    EXPECT_FALSE(pButton->isTouchEnabled());
    TapAt(480, 100);
    EXPECT_TRUE(pButton->isTouchEnabled());
}

TEST_F(RvTextInputTest, KeyboardOverTheFieldSlidesTheOwnerUpByTheOverlapAndBack) {
    const float fHeight = 40 + 30;   // the field's box, 30 higher
    struct Case {
        const char* name;
        float fieldY;
        VxSize window;
        float raised;
    };
    // The field's box spans 100 - 35 = 65 to 135, so a keyboard 300 high overlaps it by 235 and
    // the owner rises by that. With the half-sized window the bottom edge counts as 130, the
    // overlap is 170, and the rise is 85.
    const Case cases[] = {
        {"covered", 100, VxSize(960, 640), 300 - (100 - fHeight / 2)},
        // k = 640 / 320: the field's rectangle doubles, the overlap is halved back
        {"design window of half the pixels", 100, VxSize(480, 320), (300 - (100 - fHeight / 2) * 2) / 2},
        {"above the keyboard", 500, VxSize(960, 640), 0},
        {"no window size", 100, VxSize(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RvTextInput* p = AddField("name", VxPoint(480, c.fieldY));
        p->SetInputString("Ag");
        p->SetMainWindowSize(c.window);
        TapAt(480, c.fieldY);
        VxDriver::keyboardShown(VxRect(0, 0, 960, 300));
        Steps(5, 0.05f);
        EXPECT_NEAR(m_pOwner->getPositionY(), c.raised, 1e-3);
        EXPECT_EQ(m_pOwner->getPositionX(), 0);
        // The tap must miss the field where it now stands: raised by 235 its box ends at 370, and
        // the tap goes to 385.
        TapAt(480, 620 - c.raised);
        Steps(5, 0.05f);
        EXPECT_EQ(m_pOwner->getPosition(), VxPoint(0, 0));
        p->removeFromParent();
    }
}

TEST_F(RvTextInputTest, CursorFollowsTheTextOnOneOrSeveralLines) {
    float fLine = Measure("i").height;
    // single line: after the text, on the field's middle line
    RvTextInput* pSingle = AddField("name", VxPoint(400, 300));
    EXPECT_EQ(pSingle->UpdateCursorPos(), VxPoint(250, 300));
    TapAt(400, 300);
    Type("abc");
    EXPECT_EQ(pSingle->GetCursor()->getPositionInPixels(), VxPoint(250 + Measure("abc").width, 300));
    VxDriver::deleteBackward();
    EXPECT_EQ(pSingle->GetCursor()->getPositionInPixels(), VxPoint(250 + Measure("ab").width, 300));
    TapAt(10, 10);

    // several lines: an empty field puts it half an "i" below the top at the left edge
    RvTextInput* pMulti = AddField("note", VxPoint(400, 200), false, kVxTextAlignmentLeft, VxSize(100, 80));
    EXPECT_EQ(pMulti->UpdateCursorPos(), VxPoint(350, 240 - fLine / 2));
    // one break: the last line holds what did not fit on the first
    std::string strFits = "m";
    while (Measure((strFits + "m").c_str()).width <= 100) strFits += "m";
    // strFits is the longest run of "m" that fits the width of 100, so two more letters put
    // exactly "mm" on the second line; the cursor then sits one and a half line heights below the
    // top edge, 200 + 40 = 240.
    pMulti->SetInputString((strFits + "mm").c_str());
    EXPECT_EQ(pMulti->GetCursor()->getPositionInPixels(),
              VxPoint(350 + Measure("mm").width, 240 - Measure("mm").height / 2 - Measure("mm").height));

    // a centred field has no box: its left edge is the text's
    RvTextInput* pCentred = AddField("", VxPoint(400, 100), true, kVxTextAlignmentCenter);
    pCentred->SetInputString("abc");
    VxSize sizeAbc = Measure("abc");
    EXPECT_NEAR(pCentred->GetCursor()->getPositionInPixels().x, 400 + sizeAbc.width / 2, 1e-3);
}

}  // namespace
