/*
 * Drives a placeholder text field with simulated typing and checks its input text, its displayed
 * string and what its delegate was asked. The fixture builds a new field for each test and gives
 * it one recording delegate, whose flags make it refuse attaching, text or a line feed. The typing
 * tests attach the field first, since typed text goes to the attached field. The last test needs
 * no attachment, as it only asks which text the field would hand to the keyboard.
 */
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "RvTextInputInterface.h"
#include "VxIMEDispatcher.h"
#include "VxTextFieldTTF.h"

namespace {

// Notes the delegate calls and refuses what it is told to.
class ProbeFieldDelegate : public VxTextFieldDelegate {
public:
    // True means refusal in these callbacks, so the default false lets the field attach.
    bool onTextFieldAttachWithIME(VxTextFieldTTF*) override { return m_bRefuseAttach; }
    bool onTextFieldInsertText(VxTextFieldTTF*, const char* text, int len) override {
        // Takes exactly len bytes, so the entry does not rely on a terminator.
        m_vcInserted.emplace_back(text, static_cast<size_t>(len));
        // The text is recorded before the answer is given, so refused text is in the list too.
        // With m_bRefuseFeed alone, "ab" passes and an entry that is exactly a line feed is
        // refused.
        return m_bRefuseInsert || (m_bRefuseFeed && m_vcInserted.back() == "\n");
    }
    bool onTextFieldDeleteBackward(VxTextFieldTTF*, const char* text, int len) override {
        m_vcDeleted.emplace_back(text, static_cast<size_t>(len));
        // False lets the deletion go ahead.
        return false;
    }
    bool m_bRefuseAttach = false;
    bool m_bRefuseInsert = false;
    bool m_bRefuseFeed = false;
    std::vector<std::string> m_vcInserted;
    std::vector<std::string> m_vcDeleted;
};

class VxTextFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_pField = VxTextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 20);
        ASSERT_NE(m_pField, nullptr);
        // The fixture holds its own reference for the length of the test and gives it back in
        // TearDown.
        m_pField->retain();
        m_pField->setDelegate(&m_delegate);
    }
    void TearDown() override {
        m_pField->release();
        EngineTest::TearDown();
    }
    VxTextFieldTTF* m_pField = nullptr;
    ProbeFieldDelegate m_delegate;
};

TEST_F(VxTextFieldTest, TypingAndDeletingEditTheInputAndThePlaceholderShowsWhenEmpty) {
    EXPECT_STREQ(m_pField->getString(), "name");
    float fPlaceholderWidth = m_pField->getContentSize().width;
    ASSERT_TRUE(m_pField->attachWithIME());
    EXPECT_EQ(VxIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), m_pField);

    EXPECT_TRUE(VxDriver::typeText("a\xe4\xb8\xad"));   // "a" and a three-byte character
    EXPECT_STREQ(m_pField->getInputText(), "a\xe4\xb8\xad");
    EXPECT_STREQ(m_pField->getString(), "a\xe4\xb8\xad");
    // The width was taken while "name" was showing, so a difference proves the label is laid out
    // again on input.
    EXPECT_NE(m_pField->getContentSize().width, fPlaceholderWidth);

    // One backspace takes the whole three-byte character, not its last byte.
    EXPECT_TRUE(VxDriver::deleteBackward());
    EXPECT_STREQ(m_pField->getInputText(), "a");
    VxDriver::deleteBackward();
    EXPECT_STREQ(m_pField->getInputText(), "");
    EXPECT_STREQ(m_pField->getString(), "name");
    VxDriver::deleteBackward();   // nothing left: no call
    EXPECT_EQ(m_delegate.m_vcDeleted, (std::vector<std::string>{"\xe4\xb8\xad", "a"}));

    m_pField->setPlaceHolder("");
    EXPECT_STREQ(m_pField->getString(), "");
}

TEST_F(VxTextFieldTest, DelegateRefusalsAndTheLineFeed) {
    m_delegate.m_bRefuseAttach = true;
    EXPECT_FALSE(m_pField->attachWithIME());
    m_delegate.m_bRefuseAttach = false;
    ASSERT_TRUE(m_pField->attachWithIME());

    m_delegate.m_bRefuseInsert = true;
    VxDriver::typeText("x");
    EXPECT_STREQ(m_pField->getInputText(), "");
    m_delegate.m_bRefuseInsert = false;

    // text before a line feed is inserted; a refused feed keeps the keyboard, an accepted one ends editing
    m_delegate.m_bRefuseFeed = true;
    // The delegate is asked about "ab" and then about the feed; "cd" after the feed is neither
    // offered nor inserted.
    VxDriver::typeText("ab\ncd");
    EXPECT_STREQ(m_pField->getInputText(), "ab");
    EXPECT_TRUE(VxIMEDispatcher::sharedDispatcher()->isKeyboardOpen());
    m_delegate.m_bRefuseFeed = false;
    VxDriver::typeText("\n");
    EXPECT_FALSE(VxIMEDispatcher::sharedDispatcher()->isKeyboardOpen());
    // The refused "x" is listed as well. The first feed is the refused one, the second the one
    // that closed the keyboard.
    EXPECT_EQ(m_delegate.m_vcInserted, (std::vector<std::string>{"x", "ab", "\n", "\n"}));
}

TEST_F(VxTextFieldTest, KeyboardIsHandedTheRealTextOnlyInPasswordMode) {
    m_pField->setInputText("***");
    EXPECT_STREQ(m_pField->getContentText(), "***");
    RvTextInputInterface record;
    record.m_strRealText = "abc";
    m_pField->setTextInputInterface(&record);
    EXPECT_STREQ(m_pField->getContentText(), "***");
    // The record was handed over before this change, so the field must read the flag through its
    // pointer at each call.
    record.m_bPassword = true;
    EXPECT_STREQ(m_pField->getContentText(), "abc");
    m_pField->setKeyboardType(5);
    EXPECT_EQ(m_pField->getKeyboardType(), 5);
    // The record is a local that dies before the field, so the pointer is cleared while it is
    // still valid.
    m_pField->setTextInputInterface(nullptr);
    EXPECT_STREQ(m_pField->getContentText(), "***");
}

}  // namespace
