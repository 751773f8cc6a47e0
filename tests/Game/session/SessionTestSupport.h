/*
 * Runs a whole scene, lobby and table view under test control, with the view's hooks turned into
 * text lines. A test enters an online or a single game through the scene, which creates the
 * recording view; frames are then stepped by hand until the view is on stage. In a single game the
 * view's server is a recorder that answers through a function set by the test. Tests compare the
 * collected lines and messages, and taking the lines empties the list.
 */
#ifndef SESSION_TEST_SUPPORT_H
#define SESSION_TEST_SUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include "GameSceneBase.h"
#include "GameSceneTestSupport.h"
#include "GameViewBase.h"
#include "LobbyViewBase.h"
#include "RvLoadingBase.h"
#include "SessionTestServer.h"
#include "SingleServerBase.h"
#include "VxUserDefault.h"

typedef std::vector<std::string> Lines;

// Offline server of the tests: records what the view sends and answers through fnAnswer.
class SessionTestSingleServer : public SingleServerBase {
public:
    explicit SessionTestSingleServer(GameViewBase* pView) : SingleServerBase(pView) {}
    void CallBackHandleGameNetMsg(char* pMsg, int iLen) override {
        // Recorded before the answer function runs, so that function already finds the message in
        // the list. It runs inside the view's own send call, and an answer given there reaches the
        // base class before that send returns.
        m_vcReceived.emplace_back(pMsg, static_cast<size_t>(iLen));
        if (m_fnAnswer) m_fnAnswer(std::string(pMsg, static_cast<size_t>(iLen)));
    }
    // Delivers a whole message (head included) to the view.
    void Answer(const std::string& szMsg) {
        // The base class takes a mutable pointer, so it gets a copy and the test's message stays
        // as it was.
        std::string szCopy = szMsg;
        SendMsgToGameView(&szCopy[0], static_cast<unsigned char>(szCopy[1]), static_cast<int>(szCopy.size()));
    }
    std::vector<std::string> m_vcReceived;
    std::function<void(const std::string&)> m_fnAnswer;
};

// The table as the session tells it: every hook call becomes a line.
class SessionTestView : public GameViewBase {
public:
    SessionTestView(GameSceneBase* pScene, RvLoadingBase* pLoading) : GameViewBase(pScene, pLoading) {}

    int CallBackLoadResource(int) override { return 100; }
    SingleServerBase* CallBackCreateSingleServer() override {
        m_pTestServer = new SessionTestSingleServer(this);
        // Runs before the base view receives the server, the earliest point at which a test can
        // set the answer function and so not miss the view's first message.
        if (m_fnOnServer) m_fnOnServer(m_pTestServer);
        return m_pTestServer;
    }
    void CallBackHandleMainSocketNetMsg(char* pMsg, int iLen) override {
        // The line gives type and length: a 10-byte message of type 55 becomes "table 55 10". The
        // function set by the test is called after the line is stored.
        Note("table " + std::to_string(static_cast<unsigned char>(pMsg[1])) + " " + std::to_string(iLen));
        if (m_fnOnTableMsg) m_fnOnTableMsg(std::string(pMsg, static_cast<size_t>(iLen)));
    }
    void CallBackHandleAllSocketNetMsg(char* pMsg, int iLen) override {
        Note("all " + std::to_string(static_cast<unsigned char>(pMsg[1])) + " " + std::to_string(iLen));
    }
    void CallBackAuthenPlayerInfo(PlayerNode* pNode) override {
        // The ready mark is added at the end just for a ready player, so lines for others stop
        // after the online time.
        Note("authen player " + std::to_string(pNode->uUserID) + " " + pNode->szName + " t" +
             std::to_string(pNode->cTableNum) + " money " + std::to_string(pNode->iMoney) + " gold " +
             std::to_string(pNode->iGold) + " online " + std::to_string(pNode->iOnlineTime) +
             (pNode->bReady ? " ready" : ""));
    }
    void CallBackAuthenResOK() override {
        Note("authen ok");
        // The one recording hook that passes the call on to the base class; the others replace the
        // base behaviour with their line.
        GameViewBase::CallBackAuthenResOK();
    }
    void CallBackPlayerJoinTable(int iPos) override { Note("join " + std::to_string(iPos)); }
    void CallBackPlayerLeaveTable(int iPos) override { Note("leave " + std::to_string(iPos)); }
    void CallBackOtherPlayerDisconnect(int iPos) override { Note("offline " + std::to_string(iPos)); }
    void CallBackOtherPlayerLoginAgain(int iPos) override { Note("back " + std::to_string(iPos)); }
    void CallBackAgainLogin(char* pMsg, int iLen) override {
        // Type and length are kept, not the content, so a test that cares about the bytes has to
        // check their effect.
        Note("again login " + std::to_string(static_cast<unsigned char>(pMsg[1])) + " " + std::to_string(iLen));
    }
    void CallBackPlayerReady(int iPos) override { Note("ready " + std::to_string(iPos)); }
    void CallBackKickOutServerNotice(int iType) override { Note("kick " + std::to_string(iType)); }
    void CallBackGameResultServer(char*, int iLen) override { Note("result " + std::to_string(iLen)); }
    void CallBackShowBullInfo(char*, int iLen) override { Note("bull " + std::to_string(iLen)); }
    void CallBackUrgrCard(char*, int iLen) override { Note("urge " + std::to_string(iLen)); }
    void CallBackJackPotNotice(char*, int iLen) override { Note("jackpot " + std::to_string(iLen)); }
    void CallBackHongBaoNotice(char*, int iLen) override { Note("hongbao " + std::to_string(iLen)); }
    void CallBackEscapeNotice(int iType) override { Note("escape " + std::to_string(iType)); }
    void CallBackPlayerNetDelay(int iPos, bool bSlow) override {
        Note("delay " + std::to_string(iPos) + (bSlow ? " slow" : " fine"));
    }

    void Note(const std::string& szLine) { m_vcEvents.push_back(szLine); }
    Lines Events() {
        Lines vcEvents;
        // Hands over the lines so far and starts an empty list; a call whose result is ignored
        // therefore discards earlier events.
        vcEvents.swap(m_vcEvents);
        return vcEvents;
    }
    // Pos looks a player up by position in the view, Node by table number; the two numberings are
    // not interchangeable.
    PlayerNode* Pos(int iPos) { return m_pPosPlayer[iPos]; }
    PlayerNode& Node(int iTableNum) { return m_PlayerNode[iTableNum]; }
    static void ResetClock() { ResetSessionClock(); }

    Lines m_vcEvents;
    SessionTestSingleServer* m_pTestServer = nullptr;
    std::function<void(SessionTestSingleServer*)> m_fnOnServer;
    std::function<void(const std::string&)> m_fnOnTableMsg;
};

class SessionTestLobby : public LobbyViewBase {
public:
    explicit SessionTestLobby(RvLoadingBase* pLoading) : LobbyViewBase(pLoading) {}
    int CallBackLoadResource(int) override { return 100; }
    void ShowGameViewAuthenError(int iCode, int iA, int iB) override {
        // The three numbers are joined by spaces, so code 5 with 1 and 2 reads "5 1 2".
        m_vcErrors.push_back(std::to_string(iCode) + " " + std::to_string(iA) + " " + std::to_string(iB));
    }
    void SetSelfMoneyData(int, int, int) override {}
    Lines m_vcErrors;
};

class SessionTestScene : public GameSceneBase {
public:
    LobbyViewBase* CreateInstanceLobbyView(RvLoadingBase* pLoading) override { return new SessionTestLobby(pLoading); }
    GameViewBase* CreateInstanceGameView(RvLoadingBase* pLoading, int) override {
        // Set in the shared info before the view is constructed, so the version is in place from
        // the view's first step. The authentication message expected by the online tests contains
        // this text.
        snprintf(GameViewBase::m_GlobalInfo.szClientVersion, sizeof(GameViewBase::m_GlobalInfo.szClientVersion),
                 "V1.00");
        return new SessionTestView(this, pLoading);
    }
    RvLoadingBase* CreateInstanceLogo() override { return new RvLoadingBase(); }
    RvLoadingBase* CreateInstanceLoading() override { return new RvLoadingBase(); }
};

// A running scene with its lobby on the manual clock, the session package and a game server.
class SessionTestBase : public SceneTestBase {
protected:
    void SetUp() override {
        SetUpScene(MJ_FIXTURES_DIR "/session/package", 960, 640);
        VxUserDefault::sharedUserDefault()->setBoolForKey("IS_FROM_LOGIN", true);
        // The session clock is static and would carry over from an earlier test, so it is reset
        // before the scene exists.
        SessionTestView::ResetClock();
        m_pScene = new SessionTestScene();
        m_pScene->autorelease();
        VxDirector::sharedDirector()->runWithScene(m_pScene);
        Frames(1);
    }
    // Frames of 1/60 s.
    static void Frames(int n) { VxDriver::stepFrames(n, 1.0f / 60.0f); }
    // Frames that do not move the clock, until pDone (at most about 2 s of waiting).
    static bool FramesUntil(const std::function<bool()>& fnDone) {
        // The condition is tested before each frame, so one that already holds runs none. The
        // clock stands still while real time passes in the sleep, which gives the sockets time to
        // deliver without moving timers that run on the manual clock.
        for (int i = 0; i < 2000; ++i) {
            if (fnDone()) return true;
            VxDriver::stepFrame(0.0f);
            usleep(1000);
        }
        // One more test, for a condition that became true in the last round.
        return fnDone();
    }
    bool EnterOnline(int iPort, int iUserID = 123456) {
        // The user id and session text return in the expected authentication bytes, 123456 as
        // 0001e240, so changing them here means changing them there as well.
        return m_pScene->LobbyViewTryEnterGame("android", GAME_TYPE_ONLINE, 2, "vxhost", 700, 1500, 9, 4, "127.0.0.1",
                                               static_cast<unsigned>(iPort), iUserID, "sess-abc", false, 7, 0);
    }
    bool EnterSingle() {
        // Passes no host, port or session text, since this game is served from within the process.
        return m_pScene->LobbyViewTryEnterGame("android", GAME_TYPE_SINGLE, 1, "vxhost", 0, 0, 0, 0, nullptr, 0, 999,
                                               nullptr, false, 1, 0);
    }
    // The cast holds because the scene creates no other kind of view, and a null pointer stays
    // null.
    SessionTestView* View() { return static_cast<SessionTestView*>(GameSceneBase::m_pGameView); }
    SessionTestLobby* Lobby() { return static_cast<SessionTestLobby*>(GameSceneBase::shareLobbyView()); }
    // Frames until the view is on stage and its loading screen is gone (its own update runs).
    bool ShowView() {
        // Unlike FramesUntil this moves the clock, up to 60 frames or one second, so that timed
        // steps of the loading can finish.
        for (int i = 0; i < 60 && !(ViewOnStage() && !View()->GetLoadingLayer()); ++i) Frames(1);
        return ViewOnStage() && !View()->GetLoadingLayer();
    }
    // The null test has to come first, because there may be no view yet.
    bool ViewOnStage() { return View() && View()->getParent() == m_pScene && View()->isRunning(); }

    SessionTestScene* m_pScene = nullptr;
};

// A single game whose offline server is the test's: the view on stage, its update running.
class SessionSingleFixture : public SessionTestBase {
protected:
    void SetUp() override {
        SessionTestBase::SetUp();
        // A failed assertion leaves this function at once, so the server pointer below is read
        // only after the view is on stage.
        ASSERT_TRUE(EnterSingle());
        ASSERT_TRUE(ShowView());
        m_pServer = View()->m_pTestServer;
        ASSERT_NE(m_pServer, nullptr);
        // Drops what the start itself sent and logged, so a test sees just the messages and lines
        // it causes.
        m_pServer->m_vcReceived.clear();
        View()->Events();
    }
    SessionTestSingleServer* m_pServer = nullptr;
};

#endif
