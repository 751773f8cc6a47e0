/*
 * Drives a GameSceneBase through test factories and checks how it switches between the lobby view
 * and the game view. The test views and loading screens write a line to one shared event list when
 * they are created, deleted or called, and most tests compare that list, in order, with the lines
 * they expect. A test first calls Start, then enters a game, steps frames by hand and looks at
 * which view is on stage. A swap needs 0.02 s of stepped time, so two frames of 0.01 s complete it
 * and one frame leaves it halfway.
 */
#include "GameSceneTestSupport.h"

#include <cstdio>
#include <fstream>

#include "AppDelegate.h"
#include "GameSceneBase.h"
#include "GameViewBase.h"
#include "LobbyViewBase.h"
#include "RvLoadingBase.h"
#include "VxScheduler.h"
#include "net/NetTestPeer.h"

namespace {

// Points at the running test's list. It is a global because the views' destructors write to it and
// they hold no pointer to the fixture. While it is null, notes are dropped.
std::vector<std::string>* g_pEvents = nullptr;

// Takes up to four integers. Arguments the format does not use are ignored by snprintf, so a call
// passes just the ones it needs. Text beyond 127 characters is cut.
void Note(const char* szFormat, int a = 0, int b = 0, int c = 0, int d = 0) {
    char szText[128];
    snprintf(szText, sizeof(szText), szFormat, a, b, c, d);
    if (g_pEvents) g_pEvents->push_back(szText);
}

class TestLoading : public RvLoadingBase {
public:
    explicit TestLoading(int iID) : m_iID(iID) {}
    ~TestLoading() override { Note("loading %d deleted", m_iID); }
    int m_iID;
};

class TestLobbyView : public LobbyViewBase {
public:
    TestLobbyView(RvLoadingBase* pLoading, int iID) : LobbyViewBase(pLoading), m_iID(iID) {}
    ~TestLobbyView() override { Note("lobby %d deleted", m_iID); }
    int CallBackLoadResource(int) override { return 100; }
    void ShowGameViewAuthenError(int iCode, int iA, int iB) override { Note("lobby %d error %d %d %d", m_iID, iCode, iA, iB); }
    void SetSelfMoneyData(int iMoney, int iGold, int iTickets) override {
        Note("lobby %d money %d %d %d", m_iID, iMoney, iGold, iTickets);
    }
    void GameEnterBackGround() override { Note("lobby %d background", m_iID); }
    void GameEnterForeGround() override { Note("lobby %d foreground", m_iID); }
    int m_iID;
};

class TestGameView : public GameViewBase {
public:
    TestGameView(GameSceneBase* pScene, RvLoadingBase* pLoading, int iID, bool bConnected)
        : GameViewBase(pScene, pLoading), m_iID(iID), m_bConnected(bConnected) {}
    ~TestGameView() override { Note("game %d deleted", m_iID); }
    bool IsMainSocketConnect() override { return m_bConnected; }
    // Counted and not noted, so the count can be compared with the number of frames stepped and
    // the event list stays short.
    void UpdateNetMsgByScene(float) override { ++m_iUpdates; }
    void CallBackGameEnterBackGround() override { Note("game %d background", m_iID); }
    void CallBackGameEnterForeGround() override { Note("game %d foreground", m_iID); }
    int m_iID;
    bool m_bConnected;
    int m_iUpdates = 0;
};

// Test views behind the factories; each factory can be made to fail.
class TestScene : public GameSceneBase {
public:
    LobbyViewBase* CreateInstanceLobbyView(RvLoadingBase* pLoading) override {
        if (!m_bLobby) return nullptr;
        // The counter goes up inside this call, so the new id is already in place for the
        // constructor below. A factory that is switched off returns earlier and uses up no id.
        Note("lobby %d created", ++m_iLobbyCount);
        return new TestLobbyView(pLoading, m_iLobbyCount);
    }
    GameViewBase* CreateInstanceGameView(RvLoadingBase* pLoading, int iArg) override {
        if (!m_bGame) return nullptr;
        Note("game %d created arg %d", ++m_iGameCount, iArg);
        // The connection flag is copied here. Changing it on the scene later affects just the next
        // game view, so a test sets it before entering.
        return new TestGameView(this, pLoading, m_iGameCount, m_bConnected);
    }
    RvLoadingBase* CreateInstanceLogo() override {
        if (!m_bLogo) return nullptr;
        // The logo has id 0 while the other loading screens count from 1, which lets a test tell
        // which factory a screen came from.
        TestLoading* pLogo = new TestLoading(0);
        pLogo->SetLimitTime(4000);
        return pLogo;
    }
    RvLoadingBase* CreateInstanceLoading() override {
        if (!m_bLoading) return nullptr;
        return new TestLoading(++m_iLoadingCount);
    }
    // Clearing one of the first four flags makes that factory return null. The last one is the
    // answer a new game view gives when asked about its main socket.
    bool m_bLobby = true, m_bGame = true, m_bLogo = true, m_bLoading = true, m_bConnected = true;
    int m_iLobbyCount = 0, m_iGameCount = 0, m_iLoadingCount = 0;
};

class GameSceneTest : public SceneTestBase {
protected:
    void SetUp() override {
        SetUpScene(MJ_FIXTURES_DIR "/scene/package", 960, 640);
        g_pEvents = &m_vcEvents;
        m_pScene = new TestScene();
        m_pScene->autorelease();
    }
    void TearDown() override {
        // The base class ends the director and drains the pool first. Objects deleted there still
        // write notes, so the list has to stay attached until it returns.
        SceneTestBase::TearDown();
        g_pEvents = nullptr;
    }
    // Puts the scene on stage with a frame of zero length, so no time counts toward a swap. The
    // notes made on entering, loading screens included, move to m_vcStartEvents and the test goes
    // on with an empty list.
    void Start() {
        VxDirector::sharedDirector()->runWithScene(m_pScene);
        VxDriver::stepFrame(0.0f);
        m_vcStartEvents = Events(true);
    }
    bool EnterSingle() {
        // Of these arguments the tests follow two: 999, the eleventh, arrives as the user id in
        // m_GlobalInfo, and the 1 before the last reaches the game factory as iArg.
        return m_pScene->LobbyViewTryEnterGame("android", GAME_TYPE_SINGLE, 1, "vxhost", 0, 0, 0, 0, nullptr, 0, 999,
                                               nullptr, false, 1, 0);
    }
    bool EnterOnline() {
        // the view connects at construction; the listener takes the connection
        return m_pScene->LobbyViewTryEnterGame("android", GAME_TYPE_ONLINE, 2, "vxhost", 700, 1500, 9, 4, "127.0.0.1",
                                               m_Server.Port(), 123, "sess", false, 7, 0);
    }
    // Events since the last call; loading screens' deletions only when asked for.
    std::vector<std::string> Events(bool bWithLoading = false) {
        std::vector<std::string> events;
        for (const std::string& e : m_vcEvents) {
            // The prefix "loading " is eight characters long, and a line that starts with it is
            // left out unless asked for.
            if (bWithLoading || e.compare(0, 8, "loading ") != 0) events.push_back(e);
        }
        // The whole list is emptied, so a loading line left out by this call is gone and a later
        // call with true cannot bring it back.
        m_vcEvents.clear();
        return events;
    }
    // The cast holds because the scene's game views come from TestScene's factory. A null pointer
    // stays null, which tests use to see that no view was made.
    TestGameView* Game() { return static_cast<TestGameView*>(GameSceneBase::m_pGameView); }
    NetListener m_Server;
    // Being a child is not enough: the node must also be running. A null pointer counts as off
    // stage.
    bool OnStage(VxNode* pNode) { return pNode && pNode->getParent() == m_pScene && pNode->isRunning(); }
    bool UpdateScheduled() { return VxDirector::sharedDirector()->getScheduler()->isUpdateScheduled(m_pScene); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line of a test can cause it to be read.
    void PutSetting(const char* szText) { std::ofstream(m_szWritable + "setting.conf", std::ios::binary) << szText; }
    // A single game on screen.
    void PlaySingle() {
        Start();
        // A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_TRUE(EnterSingle());
        VxDriver::stepFrames(2, 0.01f);
        ASSERT_TRUE(OnStage(Game()));
        Events();
    }

    TestScene* m_pScene = nullptr;
    std::vector<std::string> m_vcEvents;
    std::vector<std::string> m_vcStartEvents;
};

typedef std::vector<std::string> Lines;

}  // namespace

TEST_F(GameSceneTest, EnterShowsTheLobbyViewBehindTheLogo) {
    EXPECT_EQ(GameSceneBase::shareGameScene(), m_pScene);
    Start();
    LobbyViewBase* pLobby = GameSceneBase::shareLobbyView();
    ASSERT_NE(pLobby, nullptr);
    EXPECT_TRUE(OnStage(pLobby));
    // The cast gives null for a loading screen of another class, so it also proves that the logo
    // came from the test factory.
    TestLoading* pLogo = dynamic_cast<TestLoading*>(pLobby->GetLoadingLayer());
    ASSERT_NE(pLogo, nullptr);
    EXPECT_EQ(pLogo->m_iID, 0);
    EXPECT_EQ(pLogo->GetLimitTime(), 4000);
    EXPECT_EQ(GameSceneBase::m_pGameView, nullptr);
    EXPECT_EQ(m_vcStartEvents, Lines({"lobby 1 created"}));
}

TEST_F(GameSceneTest, SingleGameSwapsAfterTwentyMillisecondsWithoutPumping) {
    Start();
    LobbyViewBase* pLobby = GameSceneBase::shareLobbyView();
    // The view is made during the call, but the stage changes later. The frame at 0.01 s takes the
    // lobby off, the one at 0.02 s puts the game on, and in between neither is on stage.
    EXPECT_TRUE(EnterSingle());
    EXPECT_EQ(Events(), Lines({"game 1 created arg 1"}));
    EXPECT_FALSE(UpdateScheduled());
    EXPECT_TRUE(OnStage(pLobby));   // removed after the frame is drawn
    VxDriver::stepFrame(0.01f);
    EXPECT_EQ(pLobby->getParent(), nullptr);
    EXPECT_EQ(GameSceneBase::shareLobbyView(), pLobby);   // kept, not deleted
    EXPECT_FALSE(OnStage(Game()));
    VxDriver::stepFrame(0.01f);
    EXPECT_TRUE(OnStage(Game()));
    VxDriver::stepFrames(3, 0.01f);
    // A single game is not pumped by the scene, neither while it waits for the swap nor once it is
    // on stage.
    EXPECT_EQ(Game()->m_iUpdates, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iUserID, 999);
}

TEST_F(GameSceneTest, OnlineEntryWithoutConnectionKeepsTheLobby) {
    Start();
    m_pScene->m_bConnected = false;
    EXPECT_FALSE(EnterOnline());
    EXPECT_FALSE(UpdateScheduled());
    // This is 0.06 s in total, three times what a swap needs, so one started by mistake would
    // show.
    VxDriver::stepFrames(3, 0.02f);
    EXPECT_TRUE(OnStage(GameSceneBase::shareLobbyView()));
    ASSERT_NE(Game(), nullptr);   // kept off screen until the next try
    EXPECT_EQ(Game()->getParent(), nullptr);
    EXPECT_EQ(Game()->m_iUpdates, 0);
    // the next try deletes it just before it makes the new one
    m_pScene->m_bConnected = true;
    EXPECT_TRUE(EnterOnline());
    EXPECT_EQ(Events(), Lines({"game 1 created arg 7", "game 1 deleted", "game 2 created arg 7"}));
    EXPECT_TRUE(UpdateScheduled());
}

TEST_F(GameSceneTest, OnlineEntryPumpsTheViewUntilTheAuthenticationResult) {
    Start();
    LobbyViewBase* pLobby = GameSceneBase::shareLobbyView();
    ASSERT_TRUE(EnterOnline());
    VxDriver::stepFrames(3, 0.01f);
    // One update for each stepped frame while the scene waits for the result.
    EXPECT_EQ(Game()->m_iUpdates, 3);
    // A result other than 0 goes to the lobby view with its two extra numbers. The first one also
    // ends the pumping, and the second is still passed on although nothing is waiting any more.
    m_pScene->GameViewAuthenResult(3, 0, 0);
    m_pScene->GameViewAuthenResult(17, 5, 6);
    VxDriver::stepFrames(3, 0.01f);
    EXPECT_EQ(Game()->m_iUpdates, 3);
    EXPECT_FALSE(UpdateScheduled());
    EXPECT_TRUE(OnStage(pLobby));
    EXPECT_EQ(Events(), Lines({"game 1 created arg 7", "lobby 1 error 3 0 0", "lobby 1 error 17 5 6"}));

    // After a failure the player can try again. Game() now returns a new view, so its update count
    // starts at 0 and the single frame below makes it 1.
    ASSERT_TRUE(EnterOnline());
    VxDriver::stepFrame(0.01f);
    EXPECT_EQ(Game()->m_iUpdates, 1);
    // Result 0 stops the pumping at once and starts the swap, so two more frames leave the count
    // at 1 and bring the game on stage.
    m_pScene->GameViewAuthenResult(0, 0, 0);
    VxDriver::stepFrames(2, 0.01f);
    EXPECT_EQ(Game()->m_iUpdates, 1);
    EXPECT_TRUE(OnStage(Game()));
    EXPECT_EQ(pLobby->getParent(), nullptr);
    EXPECT_EQ(Events(), Lines({"game 1 deleted", "game 2 created arg 7"}));
    EXPECT_STREQ(GameViewBase::m_GlobalInfo.szServerIP, "127.0.0.1");
}

TEST_F(GameSceneTest, AuthenticationAgainDuringPlay) {
    PlaySingle();
    TestGameView* pGame = Game();
    m_pScene->GameViewAuthenResult(0, 0, 0);
    VxDriver::stepFrames(3, 0.01f);
    EXPECT_TRUE(OnStage(pGame));
    // A second success must not add the table again or start another swap, so the scene still has
    // one child.
    EXPECT_EQ(pGame->getParent()->getChildrenCount(), 1u);
    VxRecord::clear();
    m_pScene->GameViewAuthenResult(3, 0, 0);   // shown on the table, not on the lobby that is off stage
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Logged("GameViewBase ShowGameAuthenErrorMsg [游戏出现异常[3],请重新登录]"));
    VxRecord::clear();
    // Code 17 does not write the message that code 3 writes during play.
    m_pScene->GameViewAuthenResult(17, 1, 2);
    EXPECT_FALSE(Logged("GameViewBase ShowGameAuthenErrorMsg [游戏出现异常[17],请重新登录]"));
}

TEST_F(GameSceneTest, ReturnToTheLobbyBuildsAFreshViewWithTheMoneyOfTheGame) {
    Start();
    ASSERT_TRUE(EnterOnline());
    m_pScene->GameViewAuthenResult(0, 0, 0);
    // Both frames are needed: the table must be on stage before the return to the lobby is tried.
    VxDriver::stepFrames(2, 0.01f);
    TestGameView* pGame = Game();
    ASSERT_TRUE(OnStage(pGame));
    Events();
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_EQ(info.iMoney, 1500);   // entry parameter 6
    EXPECT_EQ(info.iGold, 700);     // entry parameter 5
    info.iMoney = 1234;             // as the table left them
    info.iGold = 500;
    // The same two steps in reverse: after 0.01 s the table is off, and after 0.02 s the old lobby
    // view is deleted and a new one is built.
    m_pScene->GameViewQuitReturnLobby();
    VxDriver::stepFrame(0.01f);
    EXPECT_EQ(pGame->getParent(), nullptr);
    EXPECT_TRUE(Events().empty());
    VxDriver::stepFrame(0.01f);
    // The money and gold are the values changed above. The 9 is entry parameter 7, which nothing
    // changed in between.
    EXPECT_EQ(Events(), Lines({"lobby 1 deleted", "lobby 2 created", "lobby 2 money 1234 500 9"}));
    LobbyViewBase* pLobby = GameSceneBase::shareLobbyView();
    EXPECT_TRUE(OnStage(pLobby));
    ASSERT_NE(pLobby->GetLoadingLayer(), nullptr);
    EXPECT_FLOAT_EQ(pLobby->GetLoadingLayer()->GetLoadTimeGap(), 0.1f);
    EXPECT_EQ(Game(), pGame);   // the table is deleted when the next one is made
    ASSERT_TRUE(EnterSingle());
    EXPECT_EQ(Events(), Lines({"game 1 deleted", "game 2 created arg 1"}));
}

TEST_F(GameSceneTest, BackgroundAndForegroundByViewOnStage) {
    struct Case {
        GAME_TYPE eType;
        bool bMusicOn;
        Lines vcBackground, vcBackgroundAudio, vcForeground, vcForegroundAudio;
    };
    // A single game has no hook calls and its music is paused and resumed for it. An online game
    // gets both hooks, and its music is paused but not resumed on return. With music off no audio
    // call is made in either type.
    const Case cases[] = {
        {GAME_TYPE_SINGLE, true, {}, {"pauseMusic"}, {}, {"resumeMusic"}},
        {GAME_TYPE_SINGLE, false, {}, {}, {}, {}},
        {GAME_TYPE_ONLINE, true, {"game 1 background"}, {"pauseMusic"}, {"game 1 foreground"}, {}},
        {GAME_TYPE_ONLINE, false, {"game 1 background"}, {}, {"game 1 foreground"}, {}},
    };
    AppDelegate app;
    Start();
    for (const Case& c : cases) {
        // The two texts differ in the third value alone, which is the music switch. The file is
        // written before the entry so that it is there when the game starts.
        PutSetting(c.bMusicOn ? "50\n50\n1\n1\n1\n0" : "50\n50\n0\n1\n1\n0");
        const bool bOnline = c.eType == GAME_TYPE_ONLINE;
        ASSERT_TRUE(bOnline ? EnterOnline() : EnterSingle());
        if (bOnline) m_pScene->GameViewAuthenResult(0, 0, 0);
        VxDriver::stepFrames(2, 0.01f);
        ASSERT_TRUE(OnStage(Game()));
        // every case's table gets id 1: the scene makes one per case
        Game()->m_iID = 1;
        Events();
        VxSimpleAudioEngine::sharedEngine()->clearRecords();
        VxDriver::enterBackground();
        EXPECT_TRUE(VxDirector::sharedDirector()->isPaused());
        EXPECT_EQ(Events(), c.vcBackground);
        EXPECT_EQ(AudioOps(), c.vcBackgroundAudio);
        VxSimpleAudioEngine::sharedEngine()->clearRecords();
        VxDriver::enterForeground();
        EXPECT_FALSE(VxDirector::sharedDirector()->isPaused());
        EXPECT_EQ(Events(), c.vcForeground);
        EXPECT_EQ(AudioOps(), c.vcForegroundAudio);
        // Each round ends in the lobby, because the next one enters its game from there. The notes
        // of the way back are thrown away.
        m_pScene->GameViewQuitReturnLobby();
        VxDriver::stepFrames(2, 0.01f);
        Events();
    }

    // in the gap of a swap neither view hears of it; only the director pauses
    ASSERT_TRUE(EnterSingle());
    // Just one frame, so the lobby view is already off and the game view is not on yet.
    VxDriver::stepFrame(0.01f);
    VxSimpleAudioEngine::sharedEngine()->clearRecords();
    Events();
    VxDriver::enterBackground();
    EXPECT_TRUE(VxDirector::sharedDirector()->isPaused());
    VxDriver::enterForeground();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(AudioOps().empty());
    // with the lobby on stage the lobby view's hooks run
    VxDriver::stepFrame(0.01f);
    m_pScene->GameViewQuitReturnLobby();
    VxDriver::stepFrames(2, 0.01f);
    Events();
    VxDriver::enterBackground();
    VxDriver::enterForeground();
    // The number follows from the rounds above: lobby 1 at the start, one more for each of the
    // four cases, and one for the return just made, which gives 6.
    const int iLobby = m_pScene->m_iLobbyCount;
    char szBack[32], szFore[32];
    snprintf(szBack, sizeof(szBack), "lobby %d background", iLobby);
    snprintf(szFore, sizeof(szFore), "lobby %d foreground", iLobby);
    EXPECT_EQ(Events(), Lines({szBack, szFore}));
}

TEST_F(GameSceneTest, FailingFactoriesStopTheSwitchWithoutLeaks) {
    Start();
    LobbyViewBase* pLobby = GameSceneBase::shareLobbyView();
    // The loading screen is asked for before the game view. When it is missing the entry stops
    // there, and no game view is made.
    m_pScene->m_bLoading = false;
    EXPECT_FALSE(EnterSingle());
    EXPECT_EQ(Game(), nullptr);
    m_pScene->m_bLoading = true;
    m_pScene->m_bGame = false;
    EXPECT_FALSE(EnterSingle());
    // Here the loading screen existed when the game factory failed, so it has to be deleted again.
    // Its id is 1 because the attempt before it used up none.
    EXPECT_EQ(Events(true), Lines({"loading 1 deleted"}));
    VxDriver::stepFrames(3, 0.01f);
    EXPECT_TRUE(OnStage(pLobby));

    // back from a game with no loading screen: the lobby view stays as it was
    m_pScene->m_bGame = true;
    ASSERT_TRUE(EnterSingle());
    VxDriver::stepFrames(2, 0.01f);
    m_pScene->m_bLoading = false;
    m_pScene->GameViewQuitReturnLobby();
    VxDriver::stepFrames(3, 0.01f);
    // Without a loading screen the old lobby view is neither replaced nor put back on stage.
    EXPECT_EQ(GameSceneBase::shareLobbyView(), pLobby);
    EXPECT_EQ(pLobby->getParent(), nullptr);
    // and with no lobby view its loading screen is freed
    m_pScene->m_bLoading = true;
    m_pScene->m_bLobby = false;
    Events();
    m_pScene->GameViewQuitReturnLobby();
    VxDriver::stepFrames(3, 0.01f);
    // Loading screen 2 went to the game entered above, so this return makes number 3. The old
    // lobby view is deleted before the factory is asked for a new one, which is why the pointer is
    // null afterwards.
    EXPECT_EQ(Events(true), Lines({"lobby 1 deleted", "loading 3 deleted"}));
    EXPECT_EQ(GameSceneBase::shareLobbyView(), nullptr);
}

TEST_F(GameSceneTest, NoLogoMeansNoLobbyView) {
    // Has to come before Start, since the scene asks for the logo when it enters.
    m_pScene->m_bLogo = false;
    Start();
    EXPECT_EQ(GameSceneBase::shareLobbyView(), nullptr);
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameSceneTest, DebugMessagesOnlyWithTheFlag) {
    Start();
    m_pScene->DebugMsg("hidden", true);
    // The log shows whether a message got through. The second argument is printed as 1 for true.
    EXPECT_FALSE(Logged("GameSceneBase DebugMsg [hidden] show[1]"));
    m_pScene->SetShowDebugMsg(true);
    m_pScene->DebugMsg("shown", true);
    EXPECT_TRUE(Logged("GameSceneBase DebugMsg [shown] show[1]"));
}
