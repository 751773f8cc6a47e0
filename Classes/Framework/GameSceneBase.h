#ifndef GAME_SCENE_BASE_H
#define GAME_SCENE_BASE_H

#include "GlobalInfo.h"
#include "RvGameScene.h"

class GameViewBase;
class LobbyViewBase;
class OsApiBases;
class RvLoadingBase;
class VxNode;

// The one scene of the run and its logic: start-up settings at construction, the lobby view behind
// the logo screen at enter, and the switching between the lobby view and the game view. The views
// come from the four factories, are owned by the scene (plain allocations, never autoreleased) and
// are deleted only when the next view of the same kind is made.
class GameSceneBase : public RvGameScene {
public:
    typedef ::GAME_TYPE GAME_TYPE;

    GameSceneBase();
    ~GameSceneBase() override;

    static GameSceneBase* shareGameScene() { return m_pGameScene; }
    static LobbyViewBase* shareLobbyView() { return m_pLobbyView; }

    // Enters a game: fills the game's global record, makes a loading screen and the game view. A single
    // game is shown at once; online, the scene pumps the view's sockets until the authentication result.
    // False when the loading screen or the game view cannot be made, or the main socket is not connected.
    bool LobbyViewTryEnterGame(const char* szOsTypeName, GAME_TYPE eGameType, int iHeadIndex, const char* szUserName,
                               int iGold, int iMoney, int iTicketNum, int iRoomLockValue, const char* szServerIP,
                               unsigned int uServerPort, int iUserID, const char* szSessionKey, bool bUseProxy,
                               int iGameViewArg, int iEntryFlag);
    void GameViewAuthenResult(char cResult, int iValueA, int iValueB);
    void GameViewQuitReturnLobby();
    void GameEnterBackGround();
    void GameEnterForeGround();
    void SetShowDebugMsg(bool bShow) { m_bShowDebugMsg = bShow; }
    void DebugMsg(const char* szText, bool bShow);
    void ChangeDeviceOrientation(bool bRebuildGameView);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void OnLoadGameViewTimer(float dt);
    void OnLoadLobbyViewTimer(float dt);
    void OnChangeOrientationTimer(float dt);

    virtual LobbyViewBase* CreateInstanceLobbyView(RvLoadingBase* pLoading) = 0;
    virtual GameViewBase* CreateInstanceGameView(RvLoadingBase* pLoading, int iArg) = 0;
    virtual RvLoadingBase* CreateInstanceLogo() = 0;
    virtual RvLoadingBase* CreateInstanceLoading() = 0;

    static GameSceneBase* m_pGameScene;
    static LobbyViewBase* m_pLobbyView;
    static GameViewBase* m_pGameView;
    static OsApiBases* m_pOsApiBases;
    static int m_iGameOrientation;

protected:
    int m_iGameViewArg;
    RvLoadingBase* m_pLogoLayer;
    RvLoadingBase* m_pLoadingLayer;
    bool m_bShowDebugMsg;
    VxNode* m_pDebugLabel;

private:
    // Base layout, design resolution and content scale.
    void IniWindowSetting();
    // The game id of every web request.
    void IniWebClient(int iGameID);
    // A view the scene made: off the stage, then freed.
    static void DeleteView(VxNode* pView);
};

#endif
