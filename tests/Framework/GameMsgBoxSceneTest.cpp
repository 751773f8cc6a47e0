// The scene's use of the shared widgets: the authentication error box and the debug label.
#include "GameMsgBoxTestSupport.h"
#include "GameSceneBase.h"
#include "GameSceneTestSupport.h"
#include "GameViewBase.h"
#include "RvLableText.h"
#include "VxLabelTTF.h"

namespace {

class AuthenErrorBoxTest : public MsgBoxSceneTest {};

// Code 17 must leave the box off the tree and code 3 must put it there, so the parent check after
// the second call cannot be met by a box left from the first.
TEST_F(AuthenErrorBoxTest, ErrorShowsAOneButtonBoxWhoseButtonRunsTheHandler) {
    MsgOwner* pOwner = Show(new MsgOwner(&m_iFrame));
    GameMsgBox* pBox = GameMsgBox::shareMessageBox();
    GameViewBase::ShowGameAuthenErrorMsg(17, pOwner, MSG_OK);
    EXPECT_EQ(pBox->getParent(), nullptr);

    GameViewBase::ShowGameAuthenErrorMsg(3, pOwner, MSG_OK);
    ASSERT_EQ(pBox->getParent(), pOwner);
    EXPECT_EQ(pBox->GetMsgBoxType(), MSGBOX_TYPE_CONFIRM);
    EXPECT_STREQ(pBox->GetLabel()->getString(), "游戏出现异常[3],请重新登录");
    EXPECT_FALSE(pOwner->IsTouchOn());   // modal
    TapAt(BasePT::g_ptMsgBoxCenterBtn);
    // Two steps leave time for the box to close and then for the owner's queue to run the handler.
    Steps(2);
    EXPECT_EQ(pBox->getParent(), nullptr);
    ASSERT_EQ(pOwner->Names(), "ok");
    // The argument is the owner, which marks a call posted through the owner and not one made
    // directly by the box.
    EXPECT_EQ(pOwner->m_vcCalls[0].m_pArg, pOwner);
    EXPECT_TRUE(pOwner->IsTouchOn());
}

class DebugScene : public GameSceneBase {
public:
    // The debug label needs no view or loading page, so the four creators return null.
    LobbyViewBase* CreateInstanceLobbyView(RvLoadingBase*) override { return nullptr; }
    GameViewBase* CreateInstanceGameView(RvLoadingBase*, int) override { return nullptr; }
    RvLoadingBase* CreateInstanceLogo() override { return nullptr; }
    RvLoadingBase* CreateInstanceLoading() override { return nullptr; }
};

class DebugLabelTest : public SceneTestBase {
protected:
    void SetUp() override {
        SetUpScene(MJ_RESOURCES_DIR, 960, 640);
        m_pScene = new DebugScene();
        // The fixture keeps a plain pointer and the pool holds the scene's first reference, so a
        // test that drains the pool must hold a reference of its own.
        m_pScene->autorelease();
    }
    std::vector<RvLableText*> Labels() const { return VxDriver::findAllByType<RvLableText>(m_pScene); }

    DebugScene* m_pScene = nullptr;
};

TEST_F(DebugLabelTest, LabelIsMadeOnceShownInRedAndRemovedOnHide) {
    m_pScene->DebugMsg("ignored", true);   // the flag is off
    EXPECT_TRUE(Labels().empty());

    m_pScene->SetShowDebugMsg(true);
    m_pScene->DebugMsg("step 1", true);
    ASSERT_EQ(Labels().size(), 1u);
    RvLableText* pLabel = Labels()[0];
    EXPECT_EQ(pLabel->getParent(), m_pScene);
    EXPECT_EQ(pLabel->getZOrder(), 10000);
    EXPECT_STREQ(pLabel->getString(), "step 1");
    EXPECT_STREQ(pLabel->GetFontName(), "Arial");
    EXPECT_FLOAT_EQ(pLabel->GetFontSize(), 30.0f);
    EXPECT_EQ(pLabel->GetBoxSize(), VxSize(0, 0));
    EXPECT_EQ(pLabel->getColor(), VxColor3B(255, 0, 0));
    // On the 960 x 640 stage this is half the width (480) and 100 px below the top edge (640 - 100
    // = 540).
    EXPECT_EQ(pLabel->getPositionInPixels(), VxPoint(480, 540));

    m_pScene->DebugMsg("step 2", true);
    ASSERT_EQ(Labels().size(), 1u);
    // The same pointer shows that the text was changed in place and no second label was stacked on
    // the first.
    EXPECT_EQ(Labels()[0], pLabel);
    EXPECT_STREQ(pLabel->getString(), "step 2");

    m_pScene->DebugMsg(nullptr, false);
    EXPECT_TRUE(Labels().empty());
    m_pScene->DebugMsg(nullptr, false);   // hidden already
    m_pScene->DebugMsg("again", true);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_STREQ(Labels()[0]->getString(), "again");
}

TEST_F(DebugLabelTest, LabelRemovedWithTheScenesChildrenIsMadeAgain) {
    m_pScene->SetShowDebugMsg(true);
    VxDirector::sharedDirector()->runWithScene(m_pScene);
    VxDriver::stepFrame(0.0f);
    m_pScene->DebugMsg("before", true);
    // Keeps m_pScene alive through end() and the drain for the second DebugMsg; the autorelease at
    // the end gives this reference back.
    m_pScene->retain();
    VxDirector::sharedDirector()->end();   // the scene leaves and removes its children
    VxAutoreleasePool::sharedPool()->drain();
    EXPECT_TRUE(Labels().empty());
    m_pScene->DebugMsg("after", true);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_STREQ(Labels()[0]->getString(), "after");
    m_pScene->autorelease();
}

}  // namespace
