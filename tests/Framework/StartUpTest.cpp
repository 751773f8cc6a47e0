/*
 * Builds the game scene inside the test process, on fixture packages and on the real resources,
 * and checks what its construction and first seconds do. Two tests construct the scene directly
 * and look at the layout, resolution, scale and game id it settles on, including a layout it
 * rejects. The last goes through the native renderer entry and steps frames by hand from the logo
 * to the login screen, then calls the entry again with the scene already up. Evidence comes from
 * shared state: the log, the recorded message boxes, the director, the view and the texture
 * counters.
 */
#include "GameSceneTestSupport.h"

#include <jni.h>

#include <cmath>

#include "GameScene.h"
#include "LobbyView.h"
#include "LogoLayer.h"
#include "RvCommon.h"
#include "RvHelpers.h"
#include "RvResourceManage.h"
#include "VxNotificationCenter.h"
#include "VxSprite.h"
#include "VxTextureCache.h"

// Declared by hand so that the test can call the JNI entry as an ordinary function, without a Java
// VM.
extern "C" void Java_com_velmora_common_VxRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height);

namespace {

class StartUpTest : public SceneTestBase {};

struct ForegroundSpy : VxObject {
    void OnForeground(VxObject*) { ++m_iCount; }
    int m_iCount = 0;
};

// The format must take its values in the order %f, %f, %d, %d, %f, since nothing checks this at
// run time. A scale of 1.5 comes out as "1.500000", the form the log line has. Text over 159
// characters is cut.
std::string Fmt(const char* szFormat, double a, double b, int c, int d, double e) {
    char szText[160];
    snprintf(szText, sizeof(szText), szFormat, a, b, c, d, e);
    return szText;
}

}  // namespace

TEST_F(StartUpTest, LayoutFileResolutionAndScaleFromThePackage) {
    struct Case {
        const char* szPackage;
        float fFrameWidth;
        const char* szLayout;
        int iWidth, iHeight;
        float fScale;
        VxResolutionPolicy ePolicy;
        int iGameID;
    };
    // The first two rows use one package on both sides of a limit: a width of 1135 gives
    // pt_base.conf with 960x640, 1136 gives pt_base_ip5.conf with 1136x640. The third row shows
    // that the width alone does not decide, as 1136 still leads to pt_base.conf there.
    const Case cases[] = {
        {"package", 1135, "pt_base.conf", 960, 640, 1.0f, kResolutionExactFit, 19},
        {"package", 1136, "pt_base_ip5.conf", 1136, 640, 2.0f, kResolutionExactFit, 19},
        {"showall", 1136, "pt_base.conf", 800, 480, 1.5f, kResolutionShowAll, 72},
        // no "agent.txt" at all; the ip5 flag set but no "pt_base_ip5.conf" needed on a narrow window
        {"noagent", 1000, "pt_base.conf", 640, 400, 1.0f, kResolutionShowAll, 50},
    };
    for (const Case& c : cases) {
        SetUpScene(std::string(MJ_FIXTURES_DIR "/scene/") + c.szPackage, c.fFrameWidth, 640);
        VxEGLView* pView = VxEGLView::sharedOpenGLView();
        // Puts the opposite policy in place first, so the policy check below passes only if
        // constructing the scene changes it. The interval of 0.5 serves the same purpose for the
        // 1/60 check.
        pView->setDesignResolutionSize(c.fFrameWidth, 640,
                                       c.ePolicy == kResolutionExactFit ? kResolutionShowAll : kResolutionExactFit);
        VxDirector::sharedDirector()->setAnimationInterval(0.5);
        GameScene* pScene = new GameScene();
        EXPECT_NE(dynamic_cast<RvCommon*>(RvInterface::shareInterface(nullptr)), nullptr);
        EXPECT_DOUBLE_EQ(VxDirector::sharedDirector()->getAnimationInterval(), 1.0 / 60.0);
        EXPECT_TRUE(Logged(std::string("GameSceneBase layout file [") + c.szLayout + "]")) << c.szPackage;
        EXPECT_EQ(pView->getDesignResolutionSize(), VxSize(c.iWidth, c.iHeight)) << c.szLayout;
        EXPECT_EQ(pView->getResolutionPolicy(), c.ePolicy) << c.szPackage;
        EXPECT_FLOAT_EQ(VxDirector::sharedDirector()->getContentScaleFactor(), c.fScale);
        EXPECT_TRUE(Logged(Fmt("--try set scene scale win[%f,%f] con[%d,%d],ContentScaleFactor %f", c.fFrameWidth, 640,
                               c.iWidth, c.iHeight, c.fScale)));
        EXPECT_TRUE(Logged("GameSceneBase IniWebClient game_id[" + std::to_string(c.iGameID) + "]"));
        // sizes of the base layout are divided by the scale in force before it was set
        if (c.fScale == 2.0f) {
            EXPECT_EQ(BasePT::g_sizeMsgBoxStrSize, VxSize(400, 120));
        }
        EXPECT_TRUE(VxRecord::messageBoxes().empty());
        EXPECT_EQ(GameSceneBase::shareGameScene(), pScene);
        // The scene was never run, so dropping the reference from new must destroy it and clear
        // the shared pointer.
        pScene->release();
        EXPECT_EQ(GameSceneBase::shareGameScene(), nullptr);
        // Called by hand to pair with the SetUpScene of this row. The framework calls it once more
        // after the test body, so it has to stand being called twice.
        TearDown();
    }
}

TEST_F(StartUpTest, UnusableLayoutShowsTheErrorBoxAndGoesOn) {
    SetUpScene(MJ_FIXTURES_DIR "/scene/noscale", 1136, 640);
    GameScene* pScene = new GameScene();
    ASSERT_EQ(VxRecord::messageBoxes().size(), 1u);
    EXPECT_EQ(VxRecord::messageBoxes()[0].text, "get pt_base.conf error w[800] h[480] scale[0.000000]");
    EXPECT_EQ(VxRecord::messageBoxes()[0].title, "error");
    // The 800x480 of the rejected layout must not reach the view, and the scale of 0 must not
    // reach the director. The game id line below shows that construction still ran on past the
    // error.
    EXPECT_EQ(VxEGLView::sharedOpenGLView()->getDesignResolutionSize(), VxSize(1136, 640));
    EXPECT_EQ(VxEGLView::sharedOpenGLView()->getResolutionPolicy(), kResolutionExactFit);
    EXPECT_FLOAT_EQ(VxDirector::sharedDirector()->getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(Logged("GameSceneBase IniWebClient game_id[62]"));
    pScene->release();
}

// The whole start-up from the renderer entry, on the package the main job uses.
TEST_F(StartUpTest, EntryRunsTheLogoForFourSecondsThenEndsTheLoading) {
    SetUpScene(MJ_RESOURCES_DIR, 960, 640);
    // These are static and keep their values from one scene to the next, so the animation is put
    // back to its beginning before the logo is created.
    LogoLayer::m_fAniTime = 0.0f;
    LogoLayer::m_iAniStage = LogoLayer::m_iAniStep = 0;
    VxTextureCache* pTextures = VxTextureCache::sharedTextureCache();
    const unsigned int uLoadsBefore = pTextures->getImageLoadCount();

    Java_com_velmora_common_VxRenderer_nativeInit(nullptr, nullptr, 960, 640);
    EXPECT_TRUE(Logged("nativeInit first surface: set frame size [960,640]"));
    EXPECT_NE(dynamic_cast<RvCommon*>(RvInterface::shareInterface(nullptr)), nullptr);
    EXPECT_EQ(pTextures->getImageLoadCount(), uLoadsBefore);   // the hook is there before the first image
    EXPECT_TRUE(Logged("GameSceneBase design resolution [960,640] show all"));
    EXPECT_TRUE(Logged("GameSceneBase IniWebClient game_id[19]"));

    const float fDt = 1.0f / 60.0f;
    // The checks below need this one step: images are loaded during it, while the entry itself
    // loaded none.
    VxDriver::stepFrame(fDt);
    ASSERT_NE(dynamic_cast<GameScene*>(VxDirector::sharedDirector()->getRunningScene()), nullptr);
    LogoLayer* pLogo = VxDriver::findByType<LogoLayer>();
    ASSERT_NE(pLogo, nullptr);
    EXPECT_GT(pTextures->getImageLoadCount(), uLoadsBefore);
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("logo_ani.plist"), 1);
    ASSERT_NE(dynamic_cast<LobbyView*>(GameSceneBase::shareLobbyView()), nullptr);
    // Taken when the logo is already up, so the span measured below is the time it stays on show.
    const unsigned int uShown = GetTime();

    std::string szLastFrame;
    float fPhoneX = 0.0f;
    unsigned int uGone = 0;
    // 260 steps of 1/60 s are about 4.33 s, enough to pass the 4 s minimum but still bounded if
    // the logo never leaves. uGone doubles as the stop flag, with 0 meaning not gone yet.
    for (int i = 0; i < 260 && !uGone; ++i) {
        VxDriver::stepFrame(fDt);
        // pLogo may dangle once the logo has left, so it is used only in frames where a logo is
        // still found.
        if (VxDriver::findByType<LogoLayer>()) {
            for (VxSprite* pSprite : VxDriver::findAllByType<VxSprite>(pLogo)) {
                const std::string& szName = pSprite->getDisplayFrameName();
                // Overwritten in each frame, so the value left at the end is where the phone came
                // to rest: 720, which is 240 right of the middle of the 960 wide window.
                if (szName == "logo_icon-2.png") fPhoneX = pSprite->getPositionInPixels().x;
                if (szName.compare(0, 9, "logo_ani-") == 0 && VxDriver::isShown(pSprite)) szLastFrame = szName;
            }
        } else {
            uGone = GetTime();
        }
    }
    ASSERT_NE(uGone, 0u);
    EXPECT_GE(uGone - uShown, 4000u);
    // The upper bound leaves 100 ms, about six frames, for the logo to go after its minimum time.
    EXPECT_LT(uGone - uShown, 4100u);
    EXPECT_FLOAT_EQ(fPhoneX, 480.0f + 240.0f);
    EXPECT_EQ(szLastFrame, "logo_ani-11.png");
    EXPECT_TRUE(Logged("LobbyView CallBackLoadResource [0]"));
    EXPECT_TRUE(Logged("LogoLayer PlayPhoneAni animation done"));
    EXPECT_TRUE(Logged("LobbyView CallBackLoadingEnd show the login screen"));
    VxDriver::stepFrame(fDt);
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("logo_ani.plist"), 0);
    EXPECT_EQ(RvResourceManage::sharedResourceManage()->GetPlistUseCount("help_ui.plist"), 1);

    // no table screen in this build: entering a game is refused and the lobby stays
    LobbyViewBase* pLobby = GameSceneBase::shareLobbyView();
    EXPECT_FALSE(GameSceneBase::shareGameScene()->LobbyViewTryEnterGame(
        "android", GAME_TYPE_SINGLE, 1, "vxhost", 0, 0, 0, 0, nullptr, 0, 999, nullptr, false, 1, 0));
    // A few frames give a screen change that was only scheduled the chance to show up before the
    // lobby is compared.
    VxDriver::stepFrames(3, fDt);
    EXPECT_EQ(GameSceneBase::shareLobbyView(), pLobby);
    EXPECT_TRUE(pLobby->isRunning());
    EXPECT_EQ(GameSceneBase::m_pGameView, nullptr);

    // a recreated drawing context reloads the textures and tells the screens
    ForegroundSpy spy;
    VxNotificationCenter::sharedNotificationCenter()->addObserver(
        &spy, callfuncO_selector(ForegroundSpy::OnForeground), "event_come_to_foreground");
    const unsigned int uLoads = pTextures->getImageLoadCount();
    const unsigned int uDefaults = VxDirector::sharedDirector()->getGLDefaultsCount();
    Java_com_velmora_common_VxRenderer_nativeInit(nullptr, nullptr, 960, 640);
    EXPECT_EQ(spy.m_iCount, 1);
    // Compared as a difference: with 12 textures in the cache the load count must rise by exactly
    // 12.
    EXPECT_EQ(pTextures->getImageLoadCount(), uLoads + pTextures->getTextureCount());
    EXPECT_EQ(VxDirector::sharedDirector()->getGLDefaultsCount(), uDefaults + 1);
    // The spy is a local object and its address was handed to the center, so it has to be taken
    // out before the test returns.
    VxNotificationCenter::sharedNotificationCenter()->removeAllObservers(&spy);
}
