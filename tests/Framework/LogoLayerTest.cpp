/*
 * Runs a LogoLayer on a 960x640 stage and checks its layout, its timed animation and the release
 * of its atlas. The fixture builds a fresh scene and layer for each test, and the tests then move
 * time forward in explicit steps through VxDriver. What is on screen is read back from the
 * sprites, which are looked up by the name of the frame they show.
 */
#include "GameSceneTestSupport.h"

#include "LogoLayer.h"
#include "RvResourceManage.h"
#include "VxLayerColor.h"
#include "VxScene.h"
#include "VxSprite.h"

namespace {

class LogoLayerTest : public SceneTestBase {
protected:
    void SetUp() override {
        SetUpScene(MJ_RESOURCES_DIR, 960, 640);
        BasePT::GetPositionInfo("pt_base.conf");
        // These are static members and outlive a layer, so values left by an earlier test could
        // carry over if they were not cleared before the new layer is built.
        LogoLayer::m_fAniTime = 0.0f;
        LogoLayer::m_iAniStage = LogoLayer::m_iAniStep = 0;
        m_pStage = VxScene::create();
        VxDirector::sharedDirector()->runWithScene(m_pStage);
        VxDriver::stepFrame(0.0f);
        m_pLogo = new LogoLayer();
        m_pStage->addChild(m_pLogo);
    }
    void TearDown() override {
        if (m_pLogo->getParent()) m_pStage->removeChild(m_pLogo);
        // The fixture keeps its own reference from new, even after a test has taken the layer off
        // the stage, so the parent is checked above and this reference is given back last.
        m_pLogo->release();
        SceneTestBase::TearDown();
    }
    // Returns the first sprite whose current frame name starts with the prefix, or nullptr. The
    // answer depends on the frame shown at that moment, so look sprites up before stepping time.
    VxSprite* Sprite(const char* szPrefix) {
        for (VxSprite* p : VxDriver::findAllByType<VxSprite>(m_pLogo)) {
            if (p->getDisplayFrameName().compare(0, strlen(szPrefix), szPrefix) == 0) return p;
        }
        return nullptr;
    }

    VxScene* m_pStage = nullptr;
    LogoLayer* m_pLogo = nullptr;
};

}  // namespace

TEST_F(LogoLayerTest, PageLayout) {
    VxLayerColor* pWhite = VxDriver::findByType<VxLayerColor>(m_pLogo);
    ASSERT_NE(pWhite, nullptr);
    EXPECT_EQ(pWhite->getColor4B(), VxColor4B(255, 255, 255, 255));
    EXPECT_EQ(pWhite->getContentSizeInPixels(), VxSize(960, 640));
    struct Place {
        const char* szFrame;
        VxPoint pt;
        bool bShown;
    };
    // The hidden phone starts at x 280, which is 480 - 200: the first entry of the slide table in
    // the next test.
    const Place places[] = {
        {"logo_icon-0.png", VxPoint(480, 370), true},
        {"logo_icon-1.png", VxPoint(480, 190), false},
        {"logo_icon-2.png", VxPoint(280, 185), false},
        {"logo_ani-0.png", VxPoint(705, 193), false},
    };
    for (const Place& p : places) {
        VxSprite* pSprite = Sprite(p.szFrame);
        ASSERT_NE(pSprite, nullptr) << p.szFrame;
        EXPECT_EQ(pSprite->getPositionInPixels(), p.pt) << p.szFrame;
        EXPECT_EQ(pSprite->isVisible(), p.bShown) << p.szFrame;
    }
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("logo_ani.plist"), 1);
}

TEST_F(LogoLayerTest, PhoneSlidesThenTheFramesPlayOnceAndTheLastStays) {
    VxSprite* pPhone = Sprite("logo_icon-2.png");
    VxSprite* pText = Sprite("logo_icon-1.png");
    VxSprite* pAni = Sprite("logo_ani-");
    ASSERT_TRUE(pPhone && pText && pAni);
    std::vector<float> vcMoves;
    std::vector<std::string> vcFrames;
    float fTime = 0.0f;
    float fPhoneShownAt = -1.0f;
    for (int i = 0; i < 200; ++i) {
        VxDriver::stepFrame(0.05f);
        fTime += 0.05f;
        if (pPhone->isVisible() && fPhoneShownAt < 0.0f) fPhoneShownAt = fTime;
        const float fX = pPhone->getPositionInPixels().x;
        // A position is recorded only when it changes, so several steps at one place give one
        // entry.
        if (pPhone->isVisible() && (vcMoves.empty() || fX != vcMoves.back())) vcMoves.push_back(fX);
        if (pAni->isVisible() && (vcFrames.empty() || vcFrames.back() != pAni->getDisplayFrameName())) {
            vcFrames.push_back(pAni->getDisplayFrameName());
        }
    }
    EXPECT_GE(fPhoneShownAt, 1.0f);
    EXPECT_LT(fPhoneShownAt, 1.2f);
    EXPECT_TRUE(pText->isVisible());
    // the phone's positions while shown: the table's entries in order (the first is where it appears)
    const int aiSlide[] = {-200, -158, -120, -86, -55, -27, -1,  23,  45,  64,  82,  99,  114, 128, 141, 153, 164,
                           174,  182,  190,  198, 204, 210, 215, 220, 224, 227, 231, 233, 235, 237, 238, 239, 240};
    ASSERT_EQ(vcMoves.size(), 34u);
    for (int i = 0; i < 34; ++i) EXPECT_FLOAT_EQ(vcMoves[i] - 480.0f, static_cast<float>(aiSlide[i])) << i;
    EXPECT_FLOAT_EQ(vcMoves.back(), 720.0f);
    EXPECT_FALSE(pPhone->isVisible());
    ASSERT_EQ(vcFrames.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(vcFrames[i], "logo_ani-" + std::to_string(i) + ".png");
    EXPECT_TRUE(pAni->isVisible());
    EXPECT_FALSE(m_pLogo->isScheduled(schedule_selector(LogoLayer::PlayPhoneAni)));
}

TEST_F(LogoLayerTest, LeavingTheStageReleasesTheAtlas) {
    // 30 steps of 0.05 s make 1.5 s, so the phone has already appeared when the layer is removed.
    VxDriver::stepFrames(30, 0.05f);
    m_pStage->removeChild(m_pLogo);
    EXPECT_EQ(m_pLogo->getChildrenCount(), 0u);
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("logo_ani.plist"), 0);
    EXPECT_FALSE(m_pLogo->isScheduled(schedule_selector(LogoLayer::PlayPhoneAni)));
}
