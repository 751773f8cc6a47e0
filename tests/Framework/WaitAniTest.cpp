/*
 * Checks the shared waiting animation as it is shown on a layer, advanced by ticks, moved to
 * another layer and hidden. The fixture keeps one pointer to the shared object and a first owner
 * layer, and the tests read the sprite frame names and the use count of the sprite sheet. Since
 * the object outlives each test, it is hidden again at the end of every one.
 */
#include "GameMsgBoxTestSupport.h"
#include "VxSprite.h"
#include "VxSpriteFrame.h"
#include "WaitAni.h"

namespace {

class WaitAniTest : public MsgBoxSceneTest {
protected:
    void SetUp() override {
        MsgBoxSceneTest::SetUp();
        m_pAni = WaitAni::sharedWaitAni();
        // Needs the scene that the base SetUp has just prepared, so the order of these calls
        // matters.
        m_pLayer = Show(new MsgOwner(&m_iFrame));
    }
    void TearDown() override {
        // Hides the animation before the base class takes the scene down, so the next test does
        // not find it still attached to an old layer.
        m_pAni->HideWaitAni();
        MsgBoxSceneTest::TearDown();
    }
    std::vector<std::string> Frames() const { return VxDriver::displayedFrameNames(m_pAni); }
    // The count is 1 while the animation is shown, even after moving to a second layer, and 0 once
    // hidden.
    static int PlistUses() { return RvResourceManage::sharedResourceManage()->GetPlistUseCount("wait_ani.plist"); }

    WaitAni* m_pAni = nullptr;
    MsgOwner* m_pLayer = nullptr;
};

TEST_F(WaitAniTest, ShowsBackgroundAndFirstFrameAtThePoint) {
    EXPECT_EQ(WaitAni::sharedWaitAni(), m_pAni);
    m_pAni->ShowWaitAni(m_pLayer, VxPoint(300, 200));
    EXPECT_EQ(m_pAni->getParent(), m_pLayer);
    EXPECT_EQ(m_pAni->getZOrder(), 10000);
    EXPECT_EQ(m_pAni->GetOwnerLayer(), m_pLayer);
    EXPECT_EQ(Frames(), (std::vector<std::string>{"wait_ani_bg.png", "wait_ani-0.png"}));
    for (VxSprite* p : VxDriver::findAllByType<VxSprite>(m_pAni)) {
        EXPECT_EQ(p->getPositionInPixels(), VxPoint(300, 200));
    }
    EXPECT_EQ(m_pAni->GetFrameCount(), 8u);
    EXPECT_EQ(PlistUses(), 1);
}

TEST_F(WaitAniTest, EightFramesCycleEveryTenthOfASecond) {
    m_pAni->ShowWaitAni(m_pLayer, VxPoint(480, 320));
    // frame shown after n ticks of 0.1 s: the first tick shows frame 0, then one more each tick
    std::vector<std::string> vcShown;
    for (int i = 0; i < 18; ++i) {
        Tick(10);
        vcShown.push_back(m_pAni->GetAniSprite()->getDisplayFrameName());
    }
    std::vector<std::string> vcWant;
    for (int i = 0; i < 18; ++i) vcWant.push_back("wait_ani-" + std::to_string(i % 8) + ".png");
    EXPECT_EQ(vcShown, vcWant);
    // The 18th tick left frame 17 % 8 = 1 on show. Nine more steps are 0.09 s, just short of the
    // next change, so it must still be there.
    Tick(9);
    EXPECT_EQ(m_pAni->GetAniSprite()->getDisplayFrameName(), "wait_ani-1.png");
}

TEST_F(WaitAniTest, HideAndShowElsewhereLeaveTheOldLayer) {
    MsgOwner* pOther = Show(new MsgOwner(&m_iFrame));
    m_pAni->ShowWaitAni(m_pLayer, VxPoint(100, 100));
    // Changes fall at 10, 20 and 30, which brings the animation to frame 2. Seeing frame 0 after
    // the move therefore proves a restart.
    Tick(35);
    m_pAni->ShowWaitAni(pOther, VxPoint(200, 100));
    EXPECT_EQ(m_pLayer->getChildrenCount(), 0u);
    EXPECT_EQ(m_pAni->getParent(), pOther);
    EXPECT_EQ(Frames(), (std::vector<std::string>{"wait_ani_bg.png", "wait_ani-0.png"}));   // from the start
    EXPECT_EQ(PlistUses(), 1);
    Tick(10);
    EXPECT_EQ(m_pAni->GetAniSprite()->getDisplayFrameName(), "wait_ani-0.png");

    m_pAni->HideWaitAni();
    EXPECT_EQ(m_pAni->getParent(), nullptr);
    EXPECT_EQ(m_pAni->getChildrenCount(), 0u);
    EXPECT_EQ(m_pAni->GetFrameCount(), 0u);
    EXPECT_EQ(PlistUses(), 0);
    m_pAni->HideWaitAni();   // hidden already: nothing
    EXPECT_EQ(m_pAni->getParent(), nullptr);
}

TEST_F(WaitAniTest, SurvivesItsLayerLeavingAndShowsOnALayerWhenItEnters) {
    m_pAni->ShowWaitAni(m_pLayer, VxPoint(100, 100));
    // After this and the drain m_pLayer may be destroyed and is not used again, while m_pAni must
    // stay valid and have let go of its parent and frames.
    m_pLayer->removeFromParent();
    VxAutoreleasePool::sharedPool()->drain();
    EXPECT_EQ(m_pAni->getParent(), nullptr);
    EXPECT_EQ(m_pAni->GetFrameCount(), 0u);

    MsgOwner* pLater = new MsgOwner(&m_iFrame);
    // The layer is not in the scene yet, so the animation gets its parent at once but builds its
    // sprites only when addChild brings the layer in.
    m_pAni->ShowWaitAni(pLater, VxPoint(50, 60));
    EXPECT_EQ(m_pAni->getParent(), pLater);
    EXPECT_EQ(m_pAni->getChildrenCount(), 0u);
    m_pScene->addChild(pLater);
    EXPECT_EQ(Frames(), (std::vector<std::string>{"wait_ani_bg.png", "wait_ani-0.png"}));
    Tick(20);
    EXPECT_EQ(m_pAni->GetAniSprite()->getDisplayFrameName(), "wait_ani-1.png");
    // Gives back the reference from new, as this layer was added to the scene directly and not
    // through Show.
    pLater->release();
}

}  // namespace
