#include <vector>

#include "RvGameLayerTestSupport.h"
#include "VxKeypadDispatcher.h"
#include "VxTouchDispatcher.h"

namespace {

// A screen that takes touches (and the back key when asked) and is a touch element.
class TouchScreen : public RvGameLayer, public RvTouchElement {
public:
    explicit TouchScreen(bool bKeypad = false, bool bModal = false) : m_bKeypad(bKeypad) {
        SetNeedDiableOtherTouch(bModal);
    }
    void onEnter() override {
        RvGameLayer::onEnter();
        setTouchEnabled(true);
        setKeypadEnabled(m_bKeypad);
        if (m_bWithButton) {
            m_pButton = new TouchScreen();
            addChild(m_pButton);
            m_pButton->release();
        }
    }
    bool IsTouchOn() const { return VxTouchDispatcher::sharedDispatcher()->isRegistered(const_cast<TouchScreen*>(this)); }
    bool IsKeyOn() const { return VxKeypadDispatcher::sharedDispatcher()->isRegistered(const_cast<TouchScreen*>(this)); }
    bool m_bKeypad;
    bool m_bWithButton = false;
    TouchScreen* m_pButton = nullptr;
};

// A modal layer that is no touch element (as the message box).
class PlainModal : public RvGameLayer {
public:
    PlainModal() { SetNeedDiableOtherTouch(true); }
};

class ButtonElement : public TouchScreen {
public:
    bool IsButtonElement() const override { return true; }
};

// An element carried by something that is no layer.
class Bare : public RvTouchElement {};

TEST_F(LayerTest, ModalElementKeepsItsOwnTouchesAndDisablesTheOthers) {
    TouchScreen* pScreen = Show(new TouchScreen(true));
    TouchScreen* pModal = Show(new TouchScreen(false, true));
    EXPECT_TRUE(pModal->IsTouchOn());
    EXPECT_FALSE(pScreen->IsTouchOn());
    EXPECT_FALSE(pScreen->IsKeyOn());
    EXPECT_EQ(pScreen->GetDisableDepth(), 1);
    pModal->removeFromParent();
    EXPECT_TRUE(pScreen->IsTouchOn());
    EXPECT_TRUE(pScreen->IsKeyOn());
    EXPECT_EQ(pScreen->GetDisableDepth(), 0);
}

TEST_F(LayerTest, ModalThatIsNoElementDisablesEveryElement) {
    TouchScreen* pScreen = Show(new TouchScreen());
    Bare bare;   // no layer: left alone
    PlainModal* pBox = Show(new PlainModal());
    EXPECT_FALSE(pScreen->IsTouchOn());
    EXPECT_EQ(bare.GetDisableDepth(), 0);
    pBox->removeFromParent();
    EXPECT_TRUE(pScreen->IsTouchOn());
}

TEST_F(LayerTest, NestedModalsRestoreByDepth) {
    TouchScreen* pScreen = Show(new TouchScreen(true));
    pScreen->setTouchEnabled(false);   // states to come back: touch off, keypad on
    TouchScreen* pLower = new TouchScreen(false, true);
    pLower->m_bWithButton = true;   // built after the disabling: stays enabled
    Show(pLower);
    EXPECT_TRUE(pLower->m_pButton->IsTouchOn());
    TouchScreen* pUpper = Show(new TouchScreen(false, true));
    EXPECT_FALSE(pLower->IsTouchOn());
    EXPECT_FALSE(pLower->m_pButton->IsTouchOn());
    EXPECT_EQ(pScreen->GetDisableDepth(), 2);

    pUpper->removeFromParent();
    EXPECT_TRUE(pLower->IsTouchOn());
    EXPECT_TRUE(pLower->m_pButton->IsTouchOn());
    EXPECT_FALSE(pScreen->IsKeyOn());   // still under the lower modal
    EXPECT_EQ(pScreen->GetDisableDepth(), 1);

    pLower->removeFromParent();
    EXPECT_EQ(pScreen->GetDisableDepth(), 0);
    EXPECT_FALSE(pScreen->IsTouchOn());
    EXPECT_TRUE(pScreen->IsKeyOn());
}

TEST_F(LayerTest, ModalFlagChangedOnStageCountsFromTheNextEnter) {
    TouchScreen* pScreen = Show(new TouchScreen());
    TouchScreen* pModal = Show(new TouchScreen(false, true));
    pModal->retain();
    pModal->SetNeedDiableOtherTouch(false);   // still modal until it leaves
    m_pScene->removeChild(pModal, true);
    EXPECT_TRUE(pScreen->IsTouchOn());
    EXPECT_EQ(pScreen->GetDisableDepth(), 0);

    PlainModal* pBox = Show(new PlainModal());
    m_pScene->addChild(pModal);               // not modal at this enter
    pModal->SetNeedDiableOtherTouch(true);
    m_pScene->removeChild(pModal, true);      // so its exit gives back nothing of the box's
    EXPECT_FALSE(pScreen->IsTouchOn());
    EXPECT_EQ(pScreen->GetDisableDepth(), 1);
    pBox->removeFromParent();
    EXPECT_TRUE(pScreen->IsTouchOn());
    pModal->release();
}

TEST_F(LayerTest, ElementOffStageDuringAModalIsLeftAlone) {
    TouchScreen* pAway = new TouchScreen();
    m_pScene->addChild(pAway);
    m_pScene->removeChild(pAway, true);   // off stage, its touch switched off at exit
    pAway->setTouchEnabled(true);          // the flag alone, registered at its next enter
    PlainModal* pBox = Show(new PlainModal());
    EXPECT_EQ(pAway->GetDisableDepth(), 0);
    EXPECT_TRUE(pAway->isTouchEnabled());
    pBox->removeFromParent();
    EXPECT_TRUE(pAway->isTouchEnabled());
    EXPECT_EQ(pAway->GetDisableDepth(), 0);

    // disabled on stage, then recovered off stage: the flags come back all the same
    m_pScene->addChild(pAway);
    RvTouchElement::DisableTouch(pAway);
    m_pScene->removeChild(pAway, false);
    RvTouchElement::RecoverTouch(pAway);
    EXPECT_TRUE(pAway->isTouchEnabled());
    pAway->release();
}

TEST_F(LayerTest, ButtonOnlyDisablingSkipsOtherElements) {
    TouchScreen* pScreen = Show(new TouchScreen());
    ButtonElement* pButton = Show(new ButtonElement());
    RvTouchElement::DisableAllButton();
    EXPECT_TRUE(pScreen->IsTouchOn());
    EXPECT_FALSE(pButton->IsTouchOn());
    RvTouchElement::RecoverAllButton();
    EXPECT_TRUE(pButton->IsTouchOn());
}

TEST_F(LayerTest, ElementsLeaveTheRegistryWhenDestroyed) {
    size_t uBefore = RvTouchElement::GetAllTouch().size();
    {
        Bare a, b;
        EXPECT_EQ(RvTouchElement::GetAllTouch().size(), uBefore + 2);
        EXPECT_EQ(RvTouchElement::GetAllTouch().back(), &b);
    }
    EXPECT_EQ(RvTouchElement::GetAllTouch().size(), uBefore);
}

}  // namespace
