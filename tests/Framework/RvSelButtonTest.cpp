/*
 * Drives a two-state toggle with taps and checks which sprite frame is displayed and which inner
 * button reports to the owner. MakeToggle builds the toggle at (300, 200), where every tap lands;
 * the tests then add it to m_pOwner, since it holds no children until it enters the stage. The
 * senders collected in m_pOwner->m_vcSenders are the evidence that a tap got through.
 */
#include "RvButton.h"
#include "RvButtonTestSupport.h"
#include "RvSelButton.h"
#include "VxMenuItemSprite.h"

namespace {

class RvSelButtonTest : public WidgetTest {
protected:
    RvSelButton* MakeToggle() {
        RvSelButton* pToggle = RvSelButton::selBtnWithSpriteFrame("btn_n.png", "btn_p.png", "btn_d.png", "sel_n.png",
                                                                  "sel_p.png", "sel_d.png", m_pOwner,
                                                                  menu_selector(WidgetOwner::OnBtnPress));
        pToggle->SetButtonPosition(VxPoint(300, 200));
        return pToggle;
    }
    static std::vector<std::string> Shown(VxNode* pNode) { return VxDriver::displayedFrameNames(pNode); }
};

TEST_F(RvSelButtonTest, TapOnEitherStateReachesTheOwnerAndTheStateSwitchesThePicture) {
    RvSelButton* pToggle = MakeToggle();
    m_pOwner->addChild(pToggle);
    EXPECT_EQ(Shown(pToggle), (std::vector<std::string>{"btn_n.png"}));

    TapAt(300, 200);
    ASSERT_EQ(m_pOwner->m_vcSenders.size(), 1u);
    EXPECT_TRUE(pToggle->IsButtonObject(m_pOwner->m_vcSenders[0]));
    EXPECT_TRUE(pToggle->GetUnSelButton()->IsButtonObject(m_pOwner->m_vcSenders[0]));

    pToggle->SetButtonSelected(true);
    EXPECT_TRUE(pToggle->IsButtonSelected());
    EXPECT_EQ(Shown(pToggle), (std::vector<std::string>{"sel_n.png"}));
    TapAt(300, 200);   // only the shown state's button takes it
    ASSERT_EQ(m_pOwner->m_vcSenders.size(), 2u);
    EXPECT_TRUE(pToggle->GetSelButton()->IsButtonObject(m_pOwner->m_vcSenders[1]));

    pToggle->SetButtonEnabled(false);
    EXPECT_FALSE(pToggle->IsButtonEnabled());
    EXPECT_EQ(Shown(pToggle), (std::vector<std::string>{"sel_d.png"}));
    TapAt(300, 200);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 2u);
    // The disabled state survives a change of selection: the picture goes from sel_d.png to
    // btn_d.png, not back to btn_n.png.
    pToggle->SetButtonSelected(false);
    EXPECT_EQ(Shown(pToggle), (std::vector<std::string>{"btn_d.png"}));
}

TEST_F(RvSelButtonTest, StateSetOffStageShowsAtTheNextEnterAndEveryEnterRebuilds) {
    RvSelButton* pToggle = MakeToggle();
    pToggle->SetButtonSelected(true);   // off stage: only stored
    EXPECT_EQ(pToggle->getChildrenCount(), 0u);
    m_pOwner->addChild(pToggle);
    EXPECT_EQ(pToggle->getChildrenCount(), 2u);
    EXPECT_EQ(Shown(pToggle), (std::vector<std::string>{"sel_n.png"}));

    // Removal drops the parent's reference, so this one keeps the toggle alive until addChild
    // takes a new one; only then can it be released.
    pToggle->retain();
    pToggle->removeFromParent();
    EXPECT_EQ(pToggle->getChildrenCount(), 0u);
    pToggle->SetButtonSelected(false);
    m_pOwner->addChild(pToggle);
    pToggle->release();
    EXPECT_EQ(pToggle->getChildrenCount(), 2u);
    EXPECT_EQ(Shown(pToggle), (std::vector<std::string>{"btn_n.png"}));
    // One new sender for one tap shows that the rebuild left no second button listening.
    TapAt(300, 200);
    EXPECT_EQ(m_pOwner->m_vcSenders.size(), 1u);
}

}   // namespace
