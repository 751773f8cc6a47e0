/*
 * Tests the shared message box on a running scene: what each kind shows, how it closes, which
 * handler runs and how it blocks touches. A test shows a message on an owner, moves the clock with
 * Tick (0.01 s each) or Steps (0.05 s unless a length is given), and reads the calls the owner
 * recorded. A press or an automatic choice closes the box first and reaches the handler through
 * the owner's queue, while a self-closing box calls the confirm handler directly and closes
 * afterwards. The box is one object, so a new message has to clear the parent, children, timers
 * and touch block of the one before.
 */
#include "GameMsgBox.h"
#include "GameMsgBoxTestSupport.h"
#include "RvButton.h"
#include "VxLabelTTF.h"
#include "VxMenuItemSprite.h"
#include "VxSprite.h"

namespace {

class GameMsgBoxTest : public MsgBoxSceneTest {
protected:
    void SetUp() override {
        MsgBoxSceneTest::SetUp();
        m_pBox = GameMsgBox::shareMessageBox();
        // The owner gets the address of the fixture's frame counter, so each recorded call can
        // carry the frame it ran in.
        m_pOwner = Show(new MsgOwner(&m_iFrame));
    }
    // Both conditions matter: a box given to an owner off stage has a parent already but is not
    // running yet.
    bool Shown() const { return m_pBox->getParent() != nullptr && m_pBox->isRunning(); }
    // The box's buttons as "normal/pressed@x,y" (pixels), in z order.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> vc;
        for (RvButton* p : VxDriver::findAllByType<RvButton>(m_pBox)) {
            VxMenuItemSprite* pItem = p->getButtonObject();
            auto name = [](VxNode* n) { return static_cast<VxSprite*>(n)->getDisplayFrameName(); };
            VxPoint pt = p->getPositionInPixels();
            // The casts drop any fraction of a pixel, so the expected strings hold whole numbers
            // such as "@370,250".
            vc.push_back(name(pItem->getNormalImage()) + "/" + name(pItem->getSelectedImage()) + "@" +
                         std::to_string(static_cast<int>(pt.x)) + "," + std::to_string(static_cast<int>(pt.y)));
        }
        return vc;
    }
    // A box without a label reads as an empty string, so callers that must tell the two apart
    // check GetLabel() themselves.
    std::string Text() const { return m_pBox->GetLabel() ? m_pBox->GetLabel()->getString() : std::string(); }

    GameMsgBox* m_pBox = nullptr;
    MsgOwner* m_pOwner = nullptr;
};

TEST_F(GameMsgBoxTest, TheBoxIsOneObjectMadeOnFirstUse) {
    EXPECT_EQ(GameMsgBox::shareMessageBox(), m_pBox);
    // Without an owner there is nothing to attach to: the call reports false and the box stays off
    // the tree.
    EXPECT_FALSE(m_pBox->ShowMessage("x", MSGBOX_TYPE_CONFIRM, nullptr));
    EXPECT_EQ(m_pBox->getParent(), nullptr);
}

TEST_F(GameMsgBoxTest, EachKindShowsItsBackgroundAndLabel) {
    struct Case {
        MessageBoxType eType;
        const char* szBg;
        float fFontSize;
        VxPoint ptLabel;
        VxSize sizeBox;
        std::vector<std::string> vcButtons;
    };
    // The two kinds with buttons share one background and a 440 x 130 text box set above the
    // buttons (y 355 against 250). The other three centre an unbounded label, size 0 x 0, on the
    // middle of the screen.
    const Case cases[] = {
        {MSGBOX_TYPE_CONFIRM_CANCEL, "msg-box-bg-1.png", 26, VxPoint(480, 355), VxSize(440, 130),
         {"msg-confirm-1.png/msg-confirm-2.png@370,250", "msg-cancel-1.png/msg-cancel-2.png@590,250"}},
        {MSGBOX_TYPE_CONFIRM, "msg-box-bg-1.png", 26, VxPoint(480, 355), VxSize(440, 130),
         {"msg-confirm-1.png/msg-confirm-2.png@480,250"}},
        {MSGBOX_TYPE_BUSY, "msg-box-bg-0.png", 24, VxPoint(480, 320), VxSize(0, 0), {}},
        {MSGBOX_TYPE_AUTO_CLOSE, "msg-box-bg-0.png", 24, VxPoint(480, 320), VxSize(0, 0), {}},
        {MSGBOX_TYPE_COUNT_DOWN, "msg-box-bg-0.png", 24, VxPoint(480, 320), VxSize(0, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eType);
        // The box is not closed between cases, so each pass after the first also tests replacing a
        // box of another kind.
        ASSERT_TRUE(m_pBox->ShowMessage("请稍候", c.eType, m_pOwner));
        EXPECT_EQ(m_pBox->getParent(), m_pOwner);
        EXPECT_EQ(m_pBox->getZOrder(), 10000);
        EXPECT_EQ(m_pBox->GetMsgBoxType(), c.eType);
        // The button images are sprites too, so for the kinds with buttons this lookup depends on
        // the background being found first.
        VxSprite* pBg = VxDriver::findByType<VxSprite>(m_pBox);
        ASSERT_NE(pBg, nullptr);
        EXPECT_EQ(pBg->getDisplayFrameName(), c.szBg);
        EXPECT_EQ(pBg->getPositionInPixels(), VxPoint(480, 320));
        EXPECT_EQ(Buttons(), c.vcButtons);
        VxLabelTTF* pLabel = m_pBox->GetLabel();
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->getParent(), m_pBox);
        EXPECT_STREQ(pLabel->getString(), "请稍候");
        EXPECT_STREQ(pLabel->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(pLabel->getFontSize(), c.fFontSize);
        EXPECT_EQ(pLabel->getPositionInPixels(), c.ptLabel);
        EXPECT_EQ(pLabel->getDimensions(), c.sizeBox);
        EXPECT_EQ(pLabel->getHorizontalAlignment(), kVxTextAlignmentCenter);
        EXPECT_EQ(pLabel->getVerticalAlignment(), kVxVerticalTextAlignmentCenter);
        // The count must stay at 1 through all five messages. A replacement that loaded the plist
        // again without releasing it would make it climb, and the 0 expected after closing would
        // not be reached.
        EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("msg-box.plist"), 1);
    }
    m_pBox->CloseDialog(0.0f);
    EXPECT_EQ(m_pBox->getParent(), nullptr);
    EXPECT_EQ(m_pBox->getChildrenCount(), 0u);
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("msg-box.plist"), 0);
}

TEST_F(GameMsgBoxTest, LongTextWrapsInTheTextBox) {
    std::string szLong;
    // Forty copies of six characters make 240, far more than a 440 px line holds at size 26. The
    // label has to wrap, yet its content size must stay at the fixed 440 x 130.
    for (int i = 0; i < 40; ++i) szLong += "网络连接失败";
    m_pBox->ShowMessage(szLong.c_str(), MSGBOX_TYPE_CONFIRM, m_pOwner);
    EXPECT_GT(m_pBox->GetLabel()->getLineCount(), 1u);
    EXPECT_EQ(m_pBox->GetLabel()->getContentSizeInPixels(), VxSize(440, 130));
}

TEST_F(GameMsgBoxTest, LabelSizeFollowsTheContentScale) {
    // Font sizes are divided by the scale (26 / 2 = 13, 24 / 2 = 12), while positions and sizes
    // read in pixels stay as they are at scale 1.
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    m_pBox->ShowMessage("a", MSGBOX_TYPE_CONFIRM, m_pOwner);
    EXPECT_FLOAT_EQ(m_pBox->GetLabel()->getFontSize(), 13.0f);
    EXPECT_EQ(m_pBox->GetLabel()->getPositionInPixels(), VxPoint(480, 355));
    EXPECT_EQ(m_pBox->GetLabel()->getContentSizeInPixels(), VxSize(440, 130));
    m_pBox->ShowMessage("a", MSGBOX_TYPE_BUSY, m_pOwner);
    EXPECT_FLOAT_EQ(m_pBox->GetLabel()->getFontSize(), 12.0f);
    m_pBox->CloseDialog(0.0f);
    // The director is shared, so the scale goes back to 1 for the tests that follow. The checks
    // above are EXPECT and not ASSERT, so a failed one still reaches this line.
    VxDirector::sharedDirector()->setContentScaleFactor(1.0f);
}

TEST_F(GameMsgBoxTest, BusyBoxStaysUntilClosed) {
    m_pBox->ShowMessage("loading", MSGBOX_TYPE_BUSY, m_pOwner, MSG_OK, MSG_NO, 0.0f, 1, true);
    // 400 steps of 0.5 s are 200 s; with 0 seconds asked for, no automatic close may come in that
    // time.
    Steps(400, 0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
    m_pBox->CloseDialog(0.0f);
    EXPECT_FALSE(Shown());
    m_pBox->CloseDialog(0.0f);   // closed already: nothing
    Tick(10);
    EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
    EXPECT_EQ(m_pBox->GetOwner(), m_pOwner);   // kept until the next message
}

TEST_F(GameMsgBoxTest, PressClosesTheBoxThenTheOwnerRunsTheHandler) {
    m_pBox->ShowMessage("ok?", MSGBOX_TYPE_CONFIRM, m_pOwner, MSG_OK);
    TapAt(BasePT::g_ptMsgBoxCenterBtn);
    // The tap only starts the closing; the box leaves on the next tick.
    EXPECT_TRUE(Shown());
    Tick();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
    Tick(3);
    EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
    Tick();
    ASSERT_EQ(m_pOwner->Names(), "ok");
    EXPECT_EQ(m_pOwner->m_vcCalls[0].m_pArg, m_pOwner);
    // One tick closes the box, three more pass without a call and the next runs the handler: 1 + 3
    // + 1 = 5, or 0.05 s after the tap.
    EXPECT_EQ(m_pOwner->m_vcCalls[0].m_iFrame, 5);
    // The box is already gone when the handler runs, so a handler may show another message without
    // the old close taking it away.
    EXPECT_FALSE(m_pOwner->m_vcCalls[0].m_bBoxShown);
    Tick(20);
    EXPECT_EQ(m_pOwner->Names(), "ok");
}

TEST_F(GameMsgBoxTest, EachButtonPostsItsHandler) {
    struct Case {
        VxPoint pt;
        bool bCancel;
        const char* szCalled;
    };
    const Case cases[] = {
        {BasePT::g_ptMsgBoxLeftBtn, true, "ok"},
        {BasePT::g_ptMsgBoxRightBtn, true, "no"},
        {BasePT::g_ptMsgBoxRightBtn, false, ""},   // no handler for it: the box only closes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << " " << c.bCancel);
        m_pOwner->m_vcCalls.clear();
        // A null cancel handler leaves the right button with nothing to post. Pressing it does not
        // fall back to confirm, unlike the automatic choice tested below.
        m_pBox->ShowMessage("ok?", MSGBOX_TYPE_CONFIRM_CANCEL, m_pOwner, MSG_OK, c.bCancel ? MSG_NO : nullptr);
        TapAt(c.pt);
        Tick(20);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(m_pOwner->Names(), c.szCalled);
        EXPECT_EQ(m_pOwner->GetNextFrameToDoCount(), 0u);
    }
}

TEST_F(GameMsgBoxTest, AutomaticCloseTakesTheChoice) {
    struct Case {
        MessageBoxType eType;
        int iChoice;
        bool bCancel;
        const char* szCalled;
    };
    // Choice 1 means cancel, but only when there is a cancel handler; without one it falls back to
    // confirm. The other values tried, 0 and 2, take confirm as well. The busy row shows that the
    // choice does not need buttons on the box.
    const Case cases[] = {
        {MSGBOX_TYPE_CONFIRM_CANCEL, 1, true, "no"},
        {MSGBOX_TYPE_CONFIRM_CANCEL, 0, true, "ok"},
        {MSGBOX_TYPE_CONFIRM_CANCEL, 2, true, "ok"},
        {MSGBOX_TYPE_CONFIRM_CANCEL, 1, false, "ok"},
        {MSGBOX_TYPE_CONFIRM, 1, false, "ok"},
        {MSGBOX_TYPE_BUSY, 1, true, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eType << " choice " << c.iChoice);
        m_pOwner->m_vcCalls.clear();
        m_pBox->ShowMessage("q", c.eType, m_pOwner, MSG_OK, c.bCancel ? MSG_NO : nullptr, 5.0f, c.iChoice, true);
        Steps(99, 0.05f);   // 4.95 s
        EXPECT_TRUE(Shown());
        Step(0.05f);        // the automatic press at 5 s
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
        Step(0.05f);        // closed 0.01 s after it, then the owner's tick
        EXPECT_FALSE(Shown());
        ASSERT_EQ(m_pOwner->Names(), c.szCalled);
        EXPECT_FALSE(m_pOwner->m_vcCalls[0].m_bBoxShown);
        // Two more seconds would reveal a timer that was left running and called the handler
        // again.
        Steps(40, 0.05f);
        EXPECT_EQ(m_pOwner->Names(), c.szCalled);
    }
}

TEST_F(GameMsgBoxTest, CountDownShowsEachSecondThenTakesTheChoice) {
    m_pBox->ShowMessage("重新连接", MSGBOX_TYPE_COUNT_DOWN, m_pOwner, MSG_OK, MSG_NO, 3.0f, 1, true);
    EXPECT_EQ(Text(), "重新连接 (3)");
    EXPECT_EQ(VxDriver::labelTexts(m_pBox), std::vector<std::string>{"重新连接 (3)"});
    // 99 ticks are 0.99 s, so the number must still be 3; the hundredth tick completes the second
    // and makes it 2.
    Tick(99);
    EXPECT_EQ(Text(), "重新连接 (3)");
    Tick();
    EXPECT_EQ(Text(), "重新连接 (2)");
    Tick(100);
    EXPECT_EQ(Text(), "重新连接 (1)");
    EXPECT_EQ(m_pBox->GetCountDown(), 1);
    Tick(99);
    EXPECT_TRUE(Shown());
    Tick();   // 3 s: the automatic choice
    EXPECT_EQ(m_pBox->GetCountDown(), 0);
    // At zero the count changes but the label does not: the text stays at "(1)" for the one tick
    // until the box closes.
    EXPECT_EQ(Text(), "重新连接 (1)");
    Tick();
    EXPECT_FALSE(Shown());
    Tick(5);
    EXPECT_EQ(m_pOwner->Names(), "no");
    EXPECT_EQ(m_pOwner->m_vcCalls[0].m_pArg, m_pOwner);
    // Another 3 s, as long as the whole count, must not bring a second call.
    Tick(300);
    EXPECT_EQ(m_pOwner->Names(), "no");
}

TEST_F(GameMsgBoxTest, CountDownUnderOneSecondEndsAtTheFirstTick) {
    // The label counts whole seconds, so 0.5 starts at 0. Choice 1 has no cancel handler here, so
    // the end of the count runs confirm.
    m_pBox->ShowMessage("m", MSGBOX_TYPE_COUNT_DOWN, m_pOwner, MSG_OK, nullptr, 0.5f, 1, true);
    EXPECT_EQ(Text(), "m (0)");
    Steps(20, 0.05f);   // 1 s
    Step(0.05f);
    EXPECT_FALSE(Shown());
    Step(0.05f);
    EXPECT_EQ(m_pOwner->Names(), "ok");
}

TEST_F(GameMsgBoxTest, CountDownWithoutSecondsShowsThePlainText) {
    // With no time passed the text gets no number, and 10 s of steps below neither close the box
    // nor call the handler.
    m_pBox->ShowMessage("m", MSGBOX_TYPE_COUNT_DOWN, m_pOwner, MSG_OK);
    EXPECT_EQ(Text(), "m");
    Steps(100, 0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
}

TEST_F(GameMsgBoxTest, CountDownTextIsCutTo255Bytes) {
    std::string szLong(300, 'a');
    m_pBox->ShowMessage(szLong.c_str(), MSGBOX_TYPE_COUNT_DOWN, m_pOwner, nullptr, nullptr, 3.0f, 1, true);
    // The limit covers the text and the number together: 300 letters fill all 255 bytes, so the "
    // (3)" at the end is cut off entirely.
    EXPECT_EQ(Text(), std::string(255, 'a'));
}

TEST_F(GameMsgBoxTest, SelfClosingBoxCallsConfirmDirectlyWithTheBox) {
    struct Case {
        float fSeconds;
        int iFrameCalled;   // steps of 0.05 s
    };
    // The box's own timer runs in whole seconds: 2.7 becomes 2 s, or 40 steps, and 0 stands for a
    // default of 3 s, or 60 steps. For 0.5 the automatic close fires first, marked by -1.
    const Case cases[] = {{0.0f, 60}, {0.5f, -1}, {2.0f, 40}, {2.7f, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fSeconds);
        m_pOwner->m_vcCalls.clear();
        // Starting the counter again for each case lets the recorded frame be compared directly
        // with iFrameCalled.
        m_iFrame = 0;
        m_pBox->ShowMessage("已完成", MSGBOX_TYPE_AUTO_CLOSE, m_pOwner, MSG_OK, MSG_NO, c.fSeconds, 0, true);
        if (c.iFrameCalled < 0) {
            // the automatic close at 0.5 s comes first and goes through the queue
            Steps(10);
            EXPECT_TRUE(Shown());
            // Step 10 reaches 0.5 s and makes the automatic choice; step 11 closes the box and
            // lets the owner run the handler.
            Step();
            EXPECT_FALSE(Shown());
            ASSERT_EQ(m_pOwner->Names(), "ok");
            EXPECT_EQ(m_pOwner->m_vcCalls[0].m_pArg, m_pOwner);
            Steps(100);
            EXPECT_EQ(m_pOwner->Names(), "ok");
            continue;
        }
        Steps(c.iFrameCalled - 1);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
        Step();
        EXPECT_FALSE(Shown());   // closed in the same frame
        ASSERT_EQ(m_pOwner->Names(), "ok");
        // The argument tells the two paths apart: the box itself for this direct call, the owner
        // for a call that went through the queue.
        EXPECT_EQ(m_pOwner->m_vcCalls[0].m_pArg, m_pBox);
        EXPECT_TRUE(m_pOwner->m_vcCalls[0].m_bBoxShown);   // called before the box closes
        EXPECT_EQ(m_pOwner->m_vcCalls[0].m_iFrame, c.iFrameCalled);
        EXPECT_EQ(m_pOwner->GetNextFrameToDoCount(), 0u);
        Steps(100);
        EXPECT_EQ(m_pOwner->Names(), "ok");
    }
}

// Shows the next message from the self-closing box's handler.
class ChainOwner : public MsgOwner {
public:
    using MsgOwner::MsgOwner;
    void OnDone(VxObject* pArg) {
        // Records the call as "ok" before the new message is shown, so the test can see that the
        // handler ran once.
        OnOk(pArg);
        GameMsgBox::shareMessageBox()->ShowMessage("next", MSGBOX_TYPE_CONFIRM, this, MSG_OK);
    }
};

TEST_F(GameMsgBoxTest, MessageShownBySelfClosingHandlerStays) {
    ChainOwner* pOwner = Show(new ChainOwner(&m_iFrame));
    m_pBox->ShowMessage("done", MSGBOX_TYPE_AUTO_CLOSE, pOwner, callfuncO_selector(ChainOwner::OnDone), nullptr, 1.0f,
                        1, true);
    // The box is due at 1 s, which is step 20. The five steps after it would show a late close
    // removing the message that the handler has just put up.
    Steps(25);
    EXPECT_EQ(pOwner->Names(), "ok");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_pBox->GetMsgBoxType(), MSGBOX_TYPE_CONFIRM);
    EXPECT_EQ(Text(), "next");
}

TEST_F(GameMsgBoxTest, SecondMessageReplacesTheFirstAndItsTimers) {
    MsgOwner* pOther = Show(new MsgOwner(&m_iFrame));
    const MessageBoxType kinds[] = {MSGBOX_TYPE_COUNT_DOWN, MSGBOX_TYPE_CONFIRM_CANCEL, MSGBOX_TYPE_AUTO_CLOSE};
    for (MessageBoxType eFirst : kinds) {
        SCOPED_TRACE(eFirst);
        m_pOwner->m_vcCalls.clear();
        m_pBox->ShowMessage("first", eFirst, m_pOwner, MSG_OK, MSG_NO, 2.0f, 1, true);
        // Half a second in, the first message still has 1.5 s to go, so its timers are live when
        // the second replaces it.
        Steps(10);
        m_pBox->ShowMessage("second", MSGBOX_TYPE_BUSY, pOther);
        EXPECT_EQ(m_pBox->getParent(), pOther);
        EXPECT_EQ(m_pOwner->getChildrenCount(), 0u);
        EXPECT_EQ(VxDriver::labelTexts(m_pBox), std::vector<std::string>{"second"});
        // Ten seconds go well past the first message's 2 s. A timer that survived the replacement
        // would close the second box or call the first owner.
        Steps(200);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Text(), "second");
        EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
        EXPECT_TRUE(pOther->m_vcCalls.empty());
    }
    // on the same owner, too
    m_pBox->ShowMessage("third", MSGBOX_TYPE_CONFIRM, pOther);
    EXPECT_EQ(pOther->getChildrenCount(), 1u);
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("msg-box.plist"), 1);
}

TEST_F(GameMsgBoxTest, BoxSurvivesItsOwnerRemovingItsChildren) {
    m_pBox->ShowMessage("x", MSGBOX_TYPE_COUNT_DOWN, m_pOwner, MSG_OK, MSG_NO, 2.0f, 1, true);
    m_pOwner->removeFromParent();   // the owner's last reference: it and its children go
    VxAutoreleasePool::sharedPool()->drain();
    EXPECT_EQ(m_pBox->getParent(), nullptr);
    EXPECT_EQ(m_pBox->getChildrenCount(), 0u);
    // Five seconds pass the 2 s count. A timer still running would reach for an owner that no
    // longer exists; m_pOwner is not used from here on for the same reason.
    Steps(100);
    MsgOwner* pNext = Show(new MsgOwner(&m_iFrame));
    ASSERT_TRUE(m_pBox->ShowMessage("again", MSGBOX_TYPE_CONFIRM, pNext, MSG_OK));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "again");
    TapAt(BasePT::g_ptMsgBoxCenterBtn);
    Steps(2);
    EXPECT_EQ(pNext->Names(), "ok");
}

TEST_F(GameMsgBoxTest, SetMsgInfoActsOnlyOnStage) {
    m_pBox->ShowMessage("one", MSGBOX_TYPE_CONFIRM, m_pOwner);
    m_pBox->SetMsgInfo("two");
    EXPECT_EQ(Text(), "two");
    EXPECT_EQ(m_pBox->GetLabel()->getDimensions(), VxSize(440, 130));
    m_pBox->CloseDialog(0.0f);
    // Off stage the call is ignored, so the stored text stays at "two" and not just the label.
    m_pBox->SetMsgInfo("three");
    EXPECT_EQ(m_pBox->GetMsgText(), "two");
}

TEST_F(GameMsgBoxTest, BlockingBoxKeepsOnlyItsOwnButtons) {
    // a button of the owner and one of another screen, both away from the box's buttons
    m_pOwner->AddPlist("msg-box.plist");
    RvButton* pOwnBtn = RvButton::buttonWithSpriteFrame("msg-confirm-1.png", nullptr, nullptr, m_pOwner,
                                                        menu_selector(MsgOwner::OnOk));
    MsgOwner* pOther = Show(new MsgOwner(&m_iFrame));
    RvButton* pOtherBtn = RvButton::buttonWithSpriteFrame("msg-cancel-1.png", nullptr, nullptr, pOther,
                                                          menu_selector(MsgOwner::OnNo));
    pOwnBtn->setPositionInPixels(VxPoint(100, 600));
    pOtherBtn->setPositionInPixels(VxPoint(860, 600));
    m_pOwner->addChild(pOwnBtn);
    pOther->addChild(pOtherBtn);
    // A tap before the box is shown proves that the button works, so the silence later can only
    // come from the block.
    TapAt(VxPoint(100, 600));
    EXPECT_EQ(m_pOwner->Names(), "ok");
    m_pOwner->m_vcCalls.clear();

    m_pBox->ShowMessage("sure?", MSGBOX_TYPE_CONFIRM_CANCEL, m_pOwner, MSG_OK, MSG_NO, 0.0f, 1, true);
    Tick();
    EXPECT_FALSE(m_pOwner->IsTouchOn());
    EXPECT_FALSE(pOther->IsTouchOn());
    TapAt(VxPoint(100, 600));
    TapAt(VxPoint(860, 600));
    Tick(10);
    EXPECT_TRUE(m_pOwner->m_vcCalls.empty());
    EXPECT_TRUE(pOther->m_vcCalls.empty());
    // The block must pass over the box's own buttons, or a blocking box could not be answered.
    for (RvButton* p : VxDriver::findAllByType<RvButton>(m_pBox)) EXPECT_EQ(p->GetDisableDepth(), 0);

    TapAt(BasePT::g_ptMsgBoxRightBtn);
    Tick(10);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(m_pOwner->Names(), "no");
    EXPECT_TRUE(m_pOwner->IsTouchOn());
    EXPECT_TRUE(pOther->IsTouchOn());
    TapAt(VxPoint(100, 600));
    TapAt(VxPoint(860, 600));
    // The order shows the sequence: "no" from the box's right button, then "ok" from the owner's
    // own button once touches are back.
    EXPECT_EQ(m_pOwner->Names(), "no ok");
    EXPECT_EQ(pOther->Names(), "no");
}

TEST_F(GameMsgBoxTest, BlockingBoxSwitchesEveryOtherElementOffUntilItCloses) {
    MsgOwner* pOther = Show(new MsgOwner(&m_iFrame));
    m_pBox->ShowMessage("wait", MSGBOX_TYPE_BUSY, m_pOwner, nullptr, nullptr, 0.0f, 1, true);
    EXPECT_FALSE(m_pOwner->IsTouchOn());
    EXPECT_FALSE(pOther->IsTouchOn());
    // replaced by a box that does not block: everything back on
    m_pBox->ShowMessage("info", MSGBOX_TYPE_BUSY, m_pOwner, nullptr, nullptr, 0.0f, 1, false);
    // Replacing a blocking box has to lift its block even though CloseDialog was not called.
    EXPECT_TRUE(m_pOwner->IsTouchOn());
    EXPECT_TRUE(pOther->IsTouchOn());
    m_pBox->ShowMessage("wait", MSGBOX_TYPE_BUSY, m_pOwner, nullptr, nullptr, 0.0f, 1, true);
    m_pBox->CloseDialog(0.0f);
    EXPECT_TRUE(m_pOwner->IsTouchOn());
    EXPECT_TRUE(pOther->IsTouchOn());
    // The depth must return to 0 after two blocks; one left over would keep the element off after
    // the box is gone.
    EXPECT_EQ(pOther->GetDisableDepth(), 0);
}

TEST_F(GameMsgBoxTest, BoxOnAnOwnerOffStageAppearsWhenItEnters) {
    // the automatic close after 1 s, or a press: the box's buttons stay on, everything else goes off
    for (bool bPress : {false, true}) {
        SCOPED_TRACE(bPress);
        // Made without Show, so the test keeps the reference from new and gives it up with
        // release() at the end of each pass.
        MsgOwner* pLater = new MsgOwner(&m_iFrame);
        pLater->m_bWithChild = true;
        m_pBox->ShowMessage("later", MSGBOX_TYPE_CONFIRM_CANCEL, pLater, MSG_OK, MSG_NO, 1.0f, 0, true);
        EXPECT_EQ(m_pBox->getParent(), pLater);
        EXPECT_FALSE(m_pBox->isRunning());
        // The background, label and buttons are built when the box enters the stage, not when the
        // message is set.
        EXPECT_EQ(m_pBox->getChildrenCount(), 0u);
        Steps(40);   // its time runs only on stage
        EXPECT_TRUE(pLater->m_vcCalls.empty());

        m_pScene->addChild(pLater);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Text(), "later");
        EXPECT_EQ(Buttons().size(), 2u);
        EXPECT_FALSE(m_pOwner->IsTouchOn());
        Step();   // the owner's own children, made after the box entered, go off as well
        EXPECT_FALSE(pLater->IsTouchOn());
        EXPECT_FALSE(pLater->m_pChild->IsTouchOn());
        for (RvButton* p : VxDriver::findAllByType<RvButton>(m_pBox)) EXPECT_EQ(p->GetDisableDepth(), 0);
        if (bPress) {
            TapAt(BasePT::g_ptMsgBoxRightBtn);
            Steps(2);
            EXPECT_EQ(pLater->Names(), "no");
        } else {
            // With the step above this makes 21: the automatic choice falls on step 20 (1 s), and
            // step 21 closes the box and runs the handler.
            Steps(20);
            EXPECT_EQ(pLater->Names(), "ok");
        }
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(pLater->IsTouchOn());
        EXPECT_TRUE(pLater->m_pChild->IsTouchOn());
        EXPECT_TRUE(m_pOwner->IsTouchOn());
        EXPECT_EQ(pLater->GetDisableDepth(), 0);
        EXPECT_EQ(pLater->m_pChild->GetDisableDepth(), 0);
        m_pScene->removeChild(pLater, true);
        pLater->release();
    }
}

TEST_F(GameMsgBoxTest, ClosingBeforeTheOwnerEntersDropsTheBox) {
    MsgOwner* pLater = new MsgOwner(&m_iFrame);
    m_pBox->ShowMessage("later", MSGBOX_TYPE_BUSY, pLater);
    m_pBox->CloseDialog(0.0f);
    EXPECT_EQ(m_pBox->getParent(), nullptr);
    m_pScene->addChild(pLater);
    // Closing has to detach the box even from an owner that never entered; otherwise it would
    // appear together with that owner here.
    EXPECT_EQ(pLater->getChildrenCount(), 0u);
    EXPECT_TRUE(m_pOwner->IsTouchOn());
    // shown again on an owner off stage, then on one on stage: the first lets it go
    m_pScene->removeChild(pLater, true);
    m_pBox->ShowMessage("later", MSGBOX_TYPE_BUSY, pLater);
    m_pBox->ShowMessage("now", MSGBOX_TYPE_BUSY, m_pOwner);
    EXPECT_EQ(m_pBox->getParent(), m_pOwner);
    // The box can have one parent only, so showing it on m_pOwner must first take it from the
    // owner still waiting off stage.
    EXPECT_EQ(pLater->getChildrenCount(), 0u);
    pLater->release();
}

}  // namespace
