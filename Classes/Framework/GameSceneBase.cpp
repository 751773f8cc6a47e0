/*
 * Sets up window, layout and web client when the scene is constructed, then swaps between a lobby
 * view and a game view. Derived factories make the views; the scene keeps each in a static pointer
 * and gives up its reference through DeleteView. Entering a game goes from LobbyViewTryEnterGame
 * through the login answer in GameViewAuthenResult to a short timer that puts the game view on
 * stage, and GameViewQuitReturnLobby leads back by a second timer. Moves to the background and
 * back are passed to the view that is running.
 */
#include "GameSceneBase.h"

#include "BasePT.h"
#include "GameViewBase.h"
#include "LobbyViewBase.h"
#include "RvConfValue.h"
#include "RvLableText.h"
#include "RvLoadingBase.h"
#include "RvRemoveChildManage.h"
#include "RvWebClient.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxEGLView.h"
#include "VxSimpleAudioEngine.h"

GameSceneBase* GameSceneBase::m_pGameScene = nullptr;
LobbyViewBase* GameSceneBase::m_pLobbyView = nullptr;
GameViewBase* GameSceneBase::m_pGameView = nullptr;
OsApiBases* GameSceneBase::m_pOsApiBases = nullptr;
int GameSceneBase::m_iGameOrientation = 0;

namespace {
const char* const kBaseFile = "pt_base.conf";
const char* const kBaseIp5File = "pt_base_ip5.conf";
const char* const kBaseSection = "game_base_info";
const float kSwapDelay = 0.02f;
const int kDebugLabelZOrder = 10000;
const float kLobbyLoadingGap = 0.1f;
const int kIp5MinWidth = 1136;
}  // namespace

GameSceneBase::GameSceneBase()
    : m_iGameViewArg(0), m_pLogoLayer(nullptr), m_pLoadingLayer(nullptr), m_bShowDebugMsg(false), m_pDebugLabel(nullptr) {
    VxDirector::sharedDirector()->setAnimationInterval(1.0 / 60.0);
    VxLog("GameSceneBase frame interval 1/60 s");
    m_pGameScene = this;
    IniWindowSetting();
    int iGameID = 0;
    GetConfValue(&iGameID, "game_id", kBaseFile, kBaseSection, "0");
    IniWebClient(iGameID);
}

GameSceneBase::~GameSceneBase() {
    // The views are static, so a scene that is no longer the registered one must leave them to its
    // successor.
    if (m_pGameScene != this) return;
    m_pGameScene = nullptr;
    DeleteView(m_pLobbyView);
    m_pLobbyView = nullptr;
    DeleteView(m_pGameView);
    m_pGameView = nullptr;
}

void GameSceneBase::IniWindowSetting() {
    VxDirector* pDirector = VxDirector::sharedDirector();
    VxEGLView* pView = pDirector->getOpenGLView();
    int iFitIp5 = 0;
    GetConfValue(&iFitIp5, "screen_fit_to_iphone5", kBaseFile, kBaseSection, "0");
    // With the setting on, a window 1136 pixels wide takes the iphone5 layout and one of 960 the
    // base layout.
    const bool bIp5 = iFitIp5 != 0 && pDirector->getWinSizeInPixels().width >= kIp5MinWidth;
    const char* szLayout = bIp5 ? kBaseIp5File : kBaseFile;
    VxLog("GameSceneBase layout file [%s]", szLayout);
    BasePT::GetPositionInfo(szLayout);

    const int iWidth = BasePT::g_iWindowWidth;
    const int iHeight = BasePT::g_iWindowHeight;
    const float fScale = BasePT::g_fContentScaleFactor;
    // A zero stands for a value that was not loaded; the design resolution and scale are then left
    // as they were and a message is shown.
    if (iWidth != 0 && iHeight != 0 && fScale != 0.0f) {
        int iFullScreen = 0;
        GetConfValue(&iFullScreen, "always_full_screen", "agent.txt", "agent_info", "0");
        pView->setDesignResolutionSize(static_cast<float>(iWidth), static_cast<float>(iHeight),
                                       iFullScreen != 0 ? kResolutionExactFit : kResolutionShowAll);
        VxLog("GameSceneBase design resolution [%d,%d] %s", iWidth, iHeight, iFullScreen != 0 ? "exact fit" : "show all");
        pDirector->setContentScaleFactor(fScale);
        VxLog("--try set scene scale win[%f,%f] con[%d,%d],ContentScaleFactor %f", pView->getFrameSize().width,
              pView->getFrameSize().height, iWidth, iHeight, fScale);
    } else {
        char szText[128];
        snprintf(szText, sizeof(szText), "get pt_base.conf error w[%d] h[%d] scale[%f]", iWidth, iHeight, fScale);
        VxMessageBox(szText, "error");
    }
}

void GameSceneBase::IniWebClient(int iGameID) {
    VxLog("GameSceneBase IniWebClient game_id[%d]", iGameID);
    RvWebClient::shareWebClient()->IniGameID(iGameID);
}

void GameSceneBase::DeleteView(VxNode* pView) {
    if (!pView) return;
    // Taking the view off its parent drops only the parent's hold; release then gives up the
    // reference from new. The pointer may dangle afterwards, so callers clear or replace it at
    // once.
    if (pView->getParent()) pView->removeFromParentAndCleanup(true);
    pView->release();
}

bool GameSceneBase::LobbyViewTryEnterGame(const char* szOsTypeName, GAME_TYPE eGameType, int iHeadIndex,
                                          const char* szUserName, int iGold, int iMoney, int iTicketNum,
                                          int iRoomLockValue, const char* szServerIP, unsigned int uServerPort,
                                          int iUserID, const char* szSessionKey, bool bUseProxy, int iGameViewArg,
                                          int iEntryFlag) {
    GameViewBase::IniParaInfo(szOsTypeName, eGameType, iHeadIndex, szUserName, iGold, iMoney, iTicketNum,
                              iRoomLockValue, szServerIP, uServerPort, iUserID, szSessionKey, bUseProxy, iEntryFlag);
    m_pLoadingLayer = CreateInstanceLoading();
    if (!m_pLoadingLayer) return false;
    DeleteView(m_pGameView);
    m_pGameView = nullptr;
    m_pGameView = CreateInstanceGameView(m_pLoadingLayer, iGameViewArg);
    if (!m_pGameView) {
        DeleteView(m_pLoadingLayer);
        m_pLoadingLayer = nullptr;
        return false;
    }
    // A single game has no login answer to wait for, so success is reported on the spot.
    if (eGameType == GAME_TYPE_SINGLE) {
        GameViewAuthenResult(0, 0, 0);
        return true;
    }
    if (!m_pGameView->IsMainSocketConnect()) return false;
    // The game view is not on stage yet, so the scene's own update feeds it network messages until
    // GameViewAuthenResult stops the updates. Unscheduling first keeps a repeated attempt from
    // scheduling twice.
    unscheduleUpdate();
    scheduleUpdate();
    return true;
}

void GameSceneBase::update(float dt) {
    if (m_pGameView) m_pGameView->UpdateNetMsgByScene(dt);
}

void GameSceneBase::GameViewAuthenResult(char cResult, int iValueA, int iValueB) {
    unscheduleUpdate();
    // The code is taken as 0 to 255: a char of -1 becomes 255 even where char is signed.
    const int iResult = static_cast<unsigned char>(cResult);
    if (iResult == 0) {
        // The removed lobby stays in m_pLobbyView until OnLoadLobbyViewTimer replaces it. The game
        // view follows 0.02 s later through a timer rather than within this call.
        if (m_pLobbyView) RvRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pLobbyView, this);
        scheduleOnce(schedule_selector(GameSceneBase::OnLoadGameViewTimer), kSwapDelay);
        return;
    }
    // On a refusal each view reports the error only while it is on stage; the game view's message
    // gets QuitGame as its handler.
    if (m_pLobbyView && m_pLobbyView->isRunning()) m_pLobbyView->ShowGameViewAuthenError(iResult, iValueA, iValueB);
    if (m_pGameView && m_pGameView->isRunning()) {
        GameViewBase::ShowGameAuthenErrorMsg(iResult, m_pGameView, callfuncO_selector(GameViewBase::QuitGame));
    }
}

void GameSceneBase::OnLoadGameViewTimer(float dt) {
    (void)dt;
    // The parent check keeps a view that is already on stage from being added again.
    if (m_pGameView && !m_pGameView->getParent()) addChild(m_pGameView);
}

void GameSceneBase::GameViewQuitReturnLobby() {
    if (m_pGameView) RvRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pGameView, this);
    if (m_iGameOrientation == 1) ChangeDeviceOrientation(false);
    // Cleared here as well, because ChangeDeviceOrientation runs only for orientation 1 and
    // returns early without a platform object.
    m_iGameViewArg = 0;
    scheduleOnce(schedule_selector(GameSceneBase::OnLoadLobbyViewTimer), kSwapDelay);
}

void GameSceneBase::OnLoadLobbyViewTimer(float dt) {
    (void)dt;
    m_pLoadingLayer = CreateInstanceLoading();
    if (!m_pLoadingLayer) return;
    m_pLoadingLayer->SetLoadTimeGap(kLobbyLoadingGap);
    DeleteView(m_pLobbyView);
    // Cleared before the factory runs, so nothing it calls can reach the deleted lobby through
    // this pointer.
    m_pLobbyView = nullptr;
    m_pLobbyView = CreateInstanceLobbyView(m_pLoadingLayer);
    if (!m_pLobbyView) {
        DeleteView(m_pLoadingLayer);
        m_pLoadingLayer = nullptr;
        return;
    }
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // Money comes before gold here, the other way round from LobbyViewTryEnterGame. The amounts
    // are set before the lobby goes on stage.
    m_pLobbyView->SetSelfMoneyData(info.iMoney, info.iGold, info.iTicketNum);
    addChild(m_pLobbyView);
}

void GameSceneBase::GameEnterBackGround() {
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    if (m_pGameView && m_pGameView->isRunning()) {
        // Only an online game is told of the move, while music that is on pauses whatever the kind
        // of game.
        if (info.eGameType == GAME_TYPE_ONLINE) m_pGameView->GameEnterBackGround();
        if (info.bMusicOn) VxSimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    } else if (m_pLobbyView && m_pLobbyView->isRunning()) {
        m_pLobbyView->GameEnterBackGround();
    }
}

void GameSceneBase::GameEnterForeGround() {
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    if (m_pGameView && m_pGameView->isRunning()) {
        if (info.eGameType == GAME_TYPE_ONLINE) m_pGameView->GameEnterForeGround();
        // Narrower than the pause: music paused in an online game is not resumed here.
        if (info.bMusicOn && info.eGameType == GAME_TYPE_SINGLE) {
            VxSimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
        }
    } else if (m_pLobbyView && m_pLobbyView->isRunning()) {
        m_pLobbyView->GameEnterForeGround();
    }
}

// The factories run here and not in the constructor, where a virtual call would not reach the
// derived class's overrides.
void GameSceneBase::onEnter() {
    RvGameScene::onEnter();
    m_pLogoLayer = CreateInstanceLogo();
    if (!m_pLogoLayer) return;
    m_pLobbyView = CreateInstanceLobbyView(m_pLogoLayer);
    if (!m_pLobbyView) {
        DeleteView(m_pLogoLayer);
        m_pLogoLayer = nullptr;
        return;
    }
    VxLog("GameSceneBase onEnter lobby view behind the logo screen");
    addChild(m_pLobbyView);
}

void GameSceneBase::onExit() {
    RvGameScene::onExit();
    // Takes the views off stage but keeps the scene's own references to them, which the destructor
    // gives up.
    removeAllChildrenWithCleanup(true);
    m_pDebugLabel = nullptr;   // gone with the children
}

void GameSceneBase::DebugMsg(const char* szText, bool bShow) {
    if (!m_bShowDebugMsg) return;
    VxLog("GameSceneBase DebugMsg [%s] show[%d]", szText ? szText : "", bShow ? 1 : 0);
    if (!bShow) {
        if (m_pDebugLabel) m_pDebugLabel->removeFromParentAndCleanup(true);
        m_pDebugLabel = nullptr;
        return;
    }
    if (!m_pDebugLabel) {
        RvLableText* pLabel = RvLableText::lableTextWithString(szText, 30.0f, "Arial", VxSize(0.0f, 0.0f),
                                                               kVxTextAlignmentCenter);
        if (!pLabel) return;
        pLabel->setColor(VxColor3B(255, 0, 0));
        pLabel->setPositionInPixels(VxPoint(static_cast<float>(BasePT::g_iWindowWidth / 2),
                                            static_cast<float>(BasePT::g_iWindowHeight - 100)));
        addChild(pLabel, kDebugLabelZOrder);
        m_pDebugLabel = pLabel;
    }
    // The cast holds because DebugMsg stores nothing but an RvLableText in m_pDebugLabel.
    static_cast<RvLableText*>(m_pDebugLabel)->SetLableString(szText);
}

void GameSceneBase::ChangeDeviceOrientation(bool bRebuildGameView) {
    // Without a platform object the call changes nothing, m_iGameViewArg included.
    if (!m_pOsApiBases) return;
    m_iGameViewArg = bRebuildGameView ? 1 : 0;
    scheduleOnce(schedule_selector(GameSceneBase::OnChangeOrientationTimer), kSwapDelay);
}

void GameSceneBase::OnChangeOrientationTimer(float dt) { (void)dt; }
