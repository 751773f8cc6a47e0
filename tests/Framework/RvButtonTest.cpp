/*
 * Drives RvButton with simulated touches and checks what reaches the owner and what is on display.
 * Buttons sit on the fixture's owner layer, where a tap that gets through adds one sender to
 * m_vcSenders, so the tests count entries to tell an accepted tap from an ignored one. Other tests
 * follow texture use counts and the splash overlay, whose blink advances by frames stepped by
 * hand. Positions and step counts depend on the button size and the blink length, so change them
 * together.
 */
#include "RvButton.h"

#include "RvButtonTestSupport.h"
#include "RvResourceManage.h"
#include "VxMenuItemSprite.h"
#include "VxSprite.h"

namespace {

class RvButtonTest : public WidgetTest {
protected:
    // A button of the atlas frames at (x, y): its 80 x 40 item spans x +-40, y +-20.
    RvButton* AddButton(float x, float y) {
        RvButton* pButton = RvButton::buttonWithSpriteFrame("btn_n.png", "btn_p.png", "btn_d.png", m_pOwner,
                                                            menu_selector(WidgetOwner::OnBtnPress));
        pButton->setPosition(VxPoint(x, y));
        // The owner's hold keeps the returned pointer valid. A test that takes the button off and
        // goes on using it must retain it first.
        m_pOwner->addChild(pButton);
        return pButton;
    }
    static int UseCount(const char* szFile) { return RvResourceManage::sharedResourceManage()->GetTextureUseCount(szFile); }
};

// A modal layer that is no touch element, as the message box.
class ModalLayer : public RvGameLayer {
public:
    // Set in the constructor, so the flag is in place before Show puts the layer on stage.
    ModalLayer() { SetNeedDiableOtherTouch(true); }
};

TEST_F(RvButtonTest, TapCallsTheOwnerWithTheItemAsSenderAndTellsButtonsApart) {
    RvButton* pA = AddButton(200, 100);
    RvButton* pB = AddButton(200, 300);
    EXPECT_EQ(VxDriver::displayedFrameNames(pA), (std::vector<std::string>{"btn_n.png"}));

    // Off centre but inside: the item at (200, 100) covers x 160 to 240 and y 80 to 120.
    TapAt(230, 110);
    ASSERT_EQ(m_pOwner->m_vcSenders.size(), 1u);
    VxObject* pSender = m_pOwner->m_vcSenders[0];
    EXPECT_EQ(pSender, pA->getButtonObject());
    EXPECT_TRUE(pA->IsButtonObject(pSender));
    EXPECT_FALSE(pB->IsButtonObject(pSender));
    EXPECT_FALSE(pA->IsButtonObject(nullptr));

    TapAt(200, 330);   // outside both
    // The second button covers y 280 to 320, so 285 hits it while the 330 above misses by 10.
    TapAt(170, 285);
    ASSERT_EQ(m_pOwner->m_vcSenders.size(), 2u);
    EXPECT_TRUE(pB->IsButtonObject(m_pOwner->m_vcSenders[1]));
}

TEST_F(RvButtonTest, PressedPictureWhileHeldAndDisabledButtonIgnoresTaps) {
    RvButton* pButton = AddButton(200, 100);
    // The raw touch counts y the other way from the layer: 540 has to land on the button at y 100,
    // as on a stage 640 high. Begin and end are sent apart so that the held state can be looked at
    // in between.
    VxDriver::touchBegin(0, 200, 540);
    EXPECT_EQ(VxDriver::displayedFrameNames(pButton), (std::vector<std::string>{"btn_p.png"}));
    VxDriver::touchEnd(0, 200, 540);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 1u);

    pButton->SetButtonEnabled(false);
    EXPECT_FALSE(pButton->IsButtonEnabled());
    EXPECT_EQ(VxDriver::displayedFrameNames(pButton), (std::vector<std::string>{"btn_d.png"}));
    TapAt(200, 100);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 1u);

    pButton->SetButtonEnabled(true);
    EXPECT_TRUE(pButton->IsButtonEnabled());
    TapAt(200, 100);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 2u);
}

TEST_F(RvButtonTest, ModalLayerSwitchesButtonsOffUntilItLeaves) {
    RvButton* pButton = AddButton(200, 100);
    EXPECT_TRUE(pButton->IsButtonElement());
    ModalLayer* pModal = Show(new ModalLayer());
    TapAt(200, 100);
    EXPECT_TRUE(m_pOwner->m_vcSenders.empty());
    pModal->removeFromParent();
    TapAt(200, 100);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 1u);

    // The static calls do by hand what the modal layer did by entering and leaving, and they too
    // need the matching recover before taps get through.
    RvTouchElement::DisableAllButton();
    TapAt(200, 100);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 1u);
    RvTouchElement::RecoverAllButton();
    TapAt(200, 100);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 2u);
}

TEST_F(RvButtonTest, FileButtonHoldsItsTexturesUntilItIsDestroyed) {
    RvButton* pButton = RvButton::buttonWithFile("btn_normal.png", "btn_pressed.png", nullptr, m_pOwner,
                                                 menu_selector(WidgetOwner::OnBtnPress));
    pButton->setPosition(VxPoint(300, 200));
    m_pOwner->addChild(pButton);
    EXPECT_EQ(UseCount("btn_normal.png"), 1);
    EXPECT_EQ(UseCount("btn_pressed.png"), 1);
    EXPECT_EQ(UseCount("btn_disabled.png"), 0);
    Step();   // the button outlives the frame's purge
    EXPECT_EQ(UseCount("btn_normal.png"), 1);
    TapAt(300, 200);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 1u);
    pButton->SetButtonEnabled(false);   // no disabled picture: the normal one stays
    EXPECT_EQ(VxDriver::displayedFrameNames(pButton), (std::vector<std::string>{"btn_normal.png"}));

    // The owner held the button, so this destroys it and both counts drop at once, with no further
    // frame needed.
    pButton->removeFromParent();
    EXPECT_EQ(UseCount("btn_normal.png"), 0);
    EXPECT_EQ(UseCount("btn_pressed.png"), 0);
}

TEST_F(RvButtonTest, SplashBlinksTheGivenTimesThenGoes) {
    RvButton* pButton = AddButton(200, 100);
    pButton->ShowBtnSplash(true, 3, 0.5f);   // no overlay yet: nothing
    pButton->SetBtnSplashFile("splash.png");
    pButton->SetBtnSplashFile("above.png");   // only the first call counts
    VxSprite* pSplash = pButton->GetSplashSprite();
    ASSERT_NE(pSplash, nullptr);
    EXPECT_EQ(pSplash->getDisplayFrameName(), "splash.png");
    // Setting the file creates the overlay but leaves it without a parent; ShowBtnSplash puts it
    // on the owner, at the button's position. The button keeps its own hold on it, which is why
    // pSplash can still be read after the blink has removed it.
    EXPECT_EQ(pSplash->getParent(), nullptr);

    pButton->ShowBtnSplash(true, 3, 0.5f);
    ASSERT_EQ(pSplash->getParent(), m_pOwner);
    EXPECT_EQ(pSplash->getPositionInPixels(), VxPoint(200, 100));
    // iLast starts at -1 so that an opacity of 0 on the first frame is not taken for a trough,
    // which needs a positive value before it.
    int iPeaks = 0, iTroughs = 0, iLast = -1, iGoneFrame = -1;
    // The limit of 16 leaves three frames beyond the expected 13, so a blink that never ends fails
    // the checks below instead of looping forever.
    for (int i = 1; i <= 16 && iGoneFrame < 0; ++i) {
        Step(0.25f);
        if (i == 5) pButton->ShowBtnSplash(true, 1, 0.1f);   // while it blinks: changes nothing
        // Checked before the opacity, as the frame that removes the overlay must not count as a
        // peak or trough.
        if (!pSplash->getParent()) {
            iGoneFrame = i;
            break;
        }
        int iOpacity = pSplash->getOpacity();
        // One blink is 0.5 s up and 0.5 s down, two frames each way. Peaks fall on frames 3, 7 and
        // 11, troughs on 5 and 9; the third trough would be frame 13, where the overlay is already
        // gone.
        if (iOpacity == 255 && iLast != 255) ++iPeaks;
        if (iOpacity == 0 && iLast > 0) ++iTroughs;
        iLast = iOpacity;
    }
    // the first frame shows the start; 12 more of 0.25 s make 3 s, in which the call removes it
    EXPECT_EQ(iPeaks, 3);
    EXPECT_EQ(iTroughs, 2);
    EXPECT_EQ(iGoneFrame, 13);

    pButton->ShowBtnSplash(true, 2, 0.5f);   // again after it ended
    EXPECT_EQ(pSplash->getParent(), m_pOwner);
    Step(0.25f);
    // With false the count and time play no part: the overlay leaves at once and its running
    // actions are stopped.
    pButton->ShowBtnSplash(false, 0, 0.0f);
    EXPECT_EQ(pSplash->getParent(), nullptr);
    EXPECT_EQ(pSplash->numberOfRunningActions(), 0u);
}

TEST_F(RvButtonTest, ButtonRemovedWhileItBlinksLivesUntilTheBlinkEnds) {
    RvButton* pButton = AddButton(200, 100);
    pButton->SetBtnSplashFile("splash.png");
    pButton->ShowBtnSplash(true, 1, 0.25f);
    VxSprite* pSplash = pButton->GetSplashSprite();
    // Keeps the overlay readable after the button is gone. The count of 1 checked below is this
    // hold, which shows that button and owner have both let go.
    pSplash->retain();
    pButton->removeFromParent();
    // The blink lasts 2 x 0.25 s. The first frame shows the start, the next two finish it and the
    // fourth is spare.
    Steps(4, 0.25f);   // the end call reaches the removed button, then lets it go
    EXPECT_EQ(pSplash->getParent(), nullptr);
    EXPECT_EQ(pSplash->retainCount(), 1u);
    pSplash->release();
}

TEST_F(RvButtonTest, OwnerLeavingTheStageTakesTheOverlayAndTheBlinkCanStartAgain) {
    RvButton* pButton = AddButton(200, 100);
    // Leaving the stage strips the owner of its children, so the button needs this hold to survive
    // until it is added again.
    pButton->retain();
    pButton->SetBtnSplashFile("splash.png");
    pButton->ShowBtnSplash(true, 5, 0.5f);
    m_pOwner->retain();
    m_pOwner->removeFromParent();   // its children go, the button's blink with them
    EXPECT_EQ(pButton->GetSplashSprite()->getParent(), nullptr);
    m_pScene->addChild(m_pOwner);
    m_pOwner->release();
    m_pOwner->addChild(pButton);
    pButton->release();
    // A call during a blink changes nothing, so the overlay can return here only if the
    // interrupted blink was forgotten when the owner left.
    pButton->ShowBtnSplash(true, 1, 0.5f);
    EXPECT_EQ(pButton->GetSplashSprite()->getParent(), m_pOwner);
}

TEST_F(RvButtonTest, AbovePictureOnlyWhileOnStage) {
    RvButton* pButton = RvButton::buttonWithSpriteFrame("btn_n.png", nullptr, nullptr, m_pOwner,
                                                        menu_selector(WidgetOwner::OnBtnPress));
    pButton->setPosition(VxPoint(150, 250));
    pButton->SetBtnAboveImageFile("above.png");   // off stage: nothing
    EXPECT_EQ(pButton->GetAboveSprite(), nullptr);
    EXPECT_EQ(m_pOwner->getChildrenCount(), 0u);

    m_pOwner->addChild(pButton);
    pButton->SetBtnAboveImageFile("above.png");
    VxSprite* pAbove = pButton->GetAboveSprite();
    ASSERT_NE(pAbove, nullptr);
    // The picture is a sibling of the button, not its child, so it is placed at the button's own
    // position in the owner.
    EXPECT_EQ(pAbove->getParent(), m_pOwner);
    EXPECT_EQ(pAbove->getPositionInPixels(), VxPoint(150, 250));
    EXPECT_EQ(pAbove->getDisplayFrameName(), "above.png");
}

}   // namespace
