/*
 * Plays whole online sessions between the view and a local test server over a main and a broadcast
 * socket, from the connection to the return to the lobby. Connect() and Authenticate() come first
 * where a running table is needed; then Send() writes server messages, Told() runs frames until
 * the view has recorded enough events, and ExpectMain() and ExpectAll() check what the client sent
 * on the two sockets. Failures end up in the lobby's error list during the entry, or in the
 * message box once the game has been entered.
 */
#include <gtest/gtest.h>

#include "GameMsgBox.h"
#include "session/SessionOnlineFixture.h"

namespace {

class SessionScenarioTest : public SessionOnlineFixture {
protected:
    static std::string Z(int n) { return Zeros(n); }
    void Send(const std::string& szMsg) { ASSERT_TRUE(m_Server.Send(SessionTestServer::MAIN, szMsg)); }
    // Frames until the table was told iCount things.
    bool Told(size_t iCount) {
        // Events() empties this list, so iCount counts from the last time it was read. More than
        // asked for is accepted here; the exact list is compared afterwards.
        return FramesUntil([&] { return View()->m_vcEvents.size() >= iCount; });
    }
    static std::string Record4(int iOwnTable) {
        std::string szMsg = SessionMsg(208, 12);
        szMsg[8] = 4;
        // The ids are tied to the table numbers: with own table 2 they are 21, 22, 123457 and 24.
        // The test below uses 21 to make the player at table 0 leave.
        for (int t = 0; t < 4; ++t) szMsg += PlayerRecord(t == iOwnTable ? 123457 : 21 + t, "p" + std::to_string(t), t);
        return szMsg;
    }
};

}  // namespace

TEST_F(SessionScenarioTest, AWholeConnection) {
    Connect();
    Authenticate(2);
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_EQ(info.iUserID, 123457);
    EXPECT_EQ(info.iDeskMoney, 88);
    EXPECT_EQ(info.iGiftCount, 3);
    EXPECT_STREQ(info.szNickName, "Nick");

    // seated at desk 7, own table number 2; then the ready message
    std::string szSit = SessionMsg(233, 20);
    szSit[8] = 1;
    PutLE(szSit, 12, 7);
    szSit[16] = 2;
    Send(szSit);
    ExpectMain("03e3000000000000" + Z(4));
    EXPECT_EQ(info.iDeskNum, 7);

    // the others arrive: table numbers 0, 1, 3 at positions 3, 0, 2
    Send(Record4(2));
    ASSERT_TRUE(Told(4));
    EXPECT_EQ(View()->Events(), Lines({"join 3", "join 0", "join 1", "join 2"}));

    // net test: the echo is answered at arrival, even while the queue is held
    View()->StartNetTest();
    VxDriver::stepFrame(15.0f);
    ExpectMain("03f1000000000000" + Z(12));
    // Sets the round trip to 250 ms, which the answer reports as hex fa.
    VxDriver::stepFrame(0.25f);
    GameViewBase::LockMainMsg();
    Send(SessionMsg(241, 20));
    ASSERT_TRUE(FramesUntil([this] { return !m_Server.Quiet(SessionTestServer::MAIN, 1); }));
    ExpectMain("03f1000000000000" "02000000" "000000fa" + Z(4));
    GameViewBase::UnLockMainMsg();
    View()->StopNetTest();

    // one player goes offline and comes back, another leaves
    std::string szOffline = SessionMsg(211, 12);
    // Table number 3 seen from own table 2 is position 2, the number the events carry.
    szOffline[8] = 3;
    Send(szOffline);
    std::string szBack = SessionMsg(212, 12);
    szBack[8] = 3;
    Send(szBack);
    std::string szLeave = SessionMsg(210, 20);
    // The leaving player is named by user id, not by table number: 21 sat at table 0, which is
    // position 3.
    PutBE(szLeave, 12, 21);
    szLeave[16] = 10;
    Send(szLeave);
    ASSERT_TRUE(Told(3));
    EXPECT_EQ(View()->Events(), Lines({"offline 2", "back 2", "leave 3"}));

    // a kick-out goes to the table
    std::string szKick = SessionMsg(236, 12);
    szKick[8] = 2;
    Send(szKick);
    ASSERT_TRUE(Told(1));
    EXPECT_EQ(View()->Events(), Lines({"kick 2"}));

    // an own escape of type 0: the table is cleared and the player sits at a new desk
    std::string szEscape = SessionMsg(210, 20);
    // Byte 16, the escape type, is left 0. Player 21 has gone already, so three leaves follow
    // instead of four.
    PutBE(szEscape, 12, 123457);
    Send(szEscape);
    ASSERT_TRUE(Told(3));
    EXPECT_EQ(View()->Events(), Lines({"leave 0", "leave 1", "leave 2"}));
    ExpectMain("03e2000000000000" + Z(20));

    // leaving: pressed twice, one escape; the server's 230 takes the player to the lobby
    View()->QuitGame(nullptr);
    View()->QuitGame(nullptr);
    ExpectMain("03e4000000000000" "0a000000");
    EXPECT_TRUE(m_Server.Quiet(SessionTestServer::MAIN));
    Send(SessionMsg(230, 12));
    ASSERT_TRUE(FramesUntil([this] { return !ViewOnStage(); }));
    Frames(3);
    EXPECT_NE(GameSceneBase::shareLobbyView(), nullptr);
    EXPECT_TRUE(GameSceneBase::shareLobbyView()->isRunning());
    // the view left the stage: both sockets closed
    EXPECT_TRUE(m_Server.PeerClosed(SessionTestServer::MAIN));
    EXPECT_TRUE(m_Server.PeerClosed(SessionTestServer::ALL));
}

TEST_F(SessionScenarioTest, LeavingWithoutAnAnswerTakesOneSecond) {
    Connect();
    Authenticate();
    View()->QuitGame(nullptr);
    ExpectMain("03e4000000000000" "0a000000");
    EXPECT_EQ(View()->GetQuitState(), GameViewBase::QUIT_ESCAPE_SENT);
    // At 0.9 s the view still waits for the server; the next frame brings the total to 1.05 s and
    // it leaves by itself. Going off stage takes further frames, so the state is checked first.
    VxDriver::stepFrame(0.9f);
    EXPECT_TRUE(ViewOnStage());
    VxDriver::stepFrame(0.15f);
    EXPECT_EQ(View()->GetQuitState(), GameViewBase::QUIT_LEAVING);
    Frames(3);
    EXPECT_FALSE(ViewOnStage());
    EXPECT_TRUE(GameSceneBase::shareLobbyView()->isRunning());
}

TEST_F(SessionScenarioTest, BadAuthenticationResultsReachTheLobbyAndChangeNothing) {
    for (int iResult : {5, 3, -1}) {
        SessionTestServer server;
        ASSERT_TRUE(EnterOnline(server.Port()));
        ASSERT_TRUE(server.Accept(SessionTestServer::MAIN));
        std::string szAuthen;
        ASSERT_TRUE(server.Read(SessionTestServer::MAIN, szAuthen));
        Lobby()->m_vcErrors.clear();
        ASSERT_TRUE(server.Send(SessionTestServer::MAIN, AuthenRes(iResult)));
        ASSERT_TRUE(FramesUntil([&] { return !Lobby()->m_vcErrors.empty(); }));
        // The result travels as one byte and is read unsigned, so -1 arrives as 255.
        EXPECT_EQ(Lobby()->m_vcErrors, Lines({std::to_string(iResult & 0xff) + " 56 52"}));
        EXPECT_FALSE(GameViewBase::m_GlobalInfo.bAuthen);
        EXPECT_EQ(GameViewBase::m_GlobalInfo.iUserID, 123456);
        EXPECT_TRUE(server.Quiet(SessionTestServer::MAIN));
        Frames(3);
        EXPECT_FALSE(ViewOnStage());
        EXPECT_TRUE(View()->Events().empty());
    }
}

TEST_F(SessionScenarioTest, AFailedBroadcastConnectionOrARefusedSitIsShownToThePlayer) {
    Connect();
    // Authentication itself succeeds with result 0; closing the listener makes the broadcast
    // connection that follows it fail, which gives 125.
    m_Server.CloseListener(SessionTestServer::ALL);
    VxRecord::clear();
    Send(AuthenRes(0));
    ASSERT_TRUE(FramesUntil([] { return Logged("GameViewBase ShowGameAuthenErrorMsg [游戏出现异常[125],请重新登录]"); }));
    // The version message still goes out, so it has to be read before the Quiet() check can show
    // that no sit request follows.
    ExpectMain("03010000000000000200000000000000" + Z(4));
    Frames(2);
    EXPECT_TRUE(m_Server.Quiet(SessionTestServer::MAIN));   // no sit request on a dead table
    EXPECT_TRUE(ShowView());
    EXPECT_EQ(View()->Events(), Lines({"authen player 123456 me t2 money 1500 gold 700 online 7200"}));
    // the player sees it in a one-button box on the table
    GameMsgBox* pBox = GameMsgBox::shareMessageBox();
    EXPECT_EQ(pBox->GetMsgBoxType(), MSGBOX_TYPE_CONFIRM);
    EXPECT_EQ(pBox->GetMsgText(), "游戏出现异常[125],请重新登录");
    EXPECT_EQ(pBox->GetOwner(), View());

    // refused sit
    VxRecord::clear();
    std::string szSit = SessionMsg(233, 20);
    // A seat is granted with 1 in this byte; the refusals here put their number into the text of
    // the box.
    szSit[8] = 4;
    Send(szSit);
    ASSERT_TRUE(FramesUntil([] { return Logged("GameViewBase ShowGameAuthenErrorMsg [游戏出现异常[4],请重新登录]"); }));
    EXPECT_TRUE(m_Server.Quiet(SessionTestServer::MAIN));
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetMsgText(), "游戏出现异常[4],请重新登录");
    // 17, which the entry into a game keeps silent, is shown on the table as well
    szSit[8] = 17;
    Send(szSit);
    ASSERT_TRUE(FramesUntil([] { return GameMsgBox::shareMessageBox()->GetMsgText() == "游戏出现异常[17],请重新登录"; }));
    EXPECT_TRUE(m_Server.Quiet(SessionTestServer::MAIN));
}

TEST_F(SessionScenarioTest, AnAgainLoginWhoseBroadcastReconnectFailsIsShownToThePlayer) {
    Connect();
    Authenticate();
    m_Server.CloseListener(SessionTestServer::ALL);
    // Room for one record of 136 bytes behind the 140 fixed ones. The offset at 136 has to point
    // at it, so that the reply passes the range check and gets as far as the reconnect.
    std::string szAgain = SessionMsg(235, 140 + 136);
    szAgain[26] = 1;
    szAgain[32] = 1;
    PutBE(szAgain, 136, 140);
    PutText(szAgain, 140, PlayerRecord(123457, "me", 1));
    Send(szAgain);
    ASSERT_TRUE(FramesUntil([] { return GameMsgBox::shareMessageBox()->GetMsgText() == "游戏出现异常[125],请重新登录"; }));
    GameMsgBox* pBox = GameMsgBox::shareMessageBox();
    EXPECT_EQ(pBox->GetMsgBoxType(), MSGBOX_TYPE_CONFIRM);
    EXPECT_EQ(pBox->GetOwner(), View());
    Frames(2);
    // The table hears nothing of the reply, not even of the record it carries.
    EXPECT_TRUE(View()->Events().empty());
    EXPECT_TRUE(m_Server.Quiet(SessionTestServer::MAIN));
    // confirming quits the table: the escape goes out
    pBox->OnBtnConfirm(nullptr);
    Frames(4);
    ExpectMain("03e4000000000000" "0a000000");
}

TEST_F(SessionScenarioTest, BackKeyAsksBeforeLeavingAndConfirmSendsTheEscape) {
    Connect();
    Authenticate();
    VxDriver::keyBack();
    GameMsgBox* pBox = GameMsgBox::shareMessageBox();
    EXPECT_EQ(pBox->GetMsgBoxType(), MSGBOX_TYPE_CONFIRM_CANCEL);
    EXPECT_EQ(pBox->GetMsgText(), "确定要离开牌桌吗?");
    EXPECT_EQ(pBox->GetOwner(), View());
    Frames(3);
    EXPECT_EQ(View()->GetQuitState(), GameViewBase::QUIT_NONE);   // nothing happens before the answer
    pBox->OnBtnConfirm(nullptr);
    // the choice reaches the view through its next-frame queue, 0.05 s later
    Frames(4);
    ExpectMain("03e4000000000000" "0a000000");
    EXPECT_EQ(View()->GetQuitState(), GameViewBase::QUIT_ESCAPE_SENT);
}

TEST_F(SessionScenarioTest, AnAgainLoginBeforeTheTableRunsIsHandledOnceItRuns) {
    Connect();
    // Two records of 136 bytes follow the 140 fixed ones, at 140 and 276, 412 bytes in all. Byte
    // 25 is the desk number, 26 the own table number and 32 the record count; offline flags start
    // at 53, indexed by table number, and the number at 136 tells where the records start.
    std::string szAgain = SessionMsg(235, 140 + 2 * 136);
    PutText(szAgain, 9, "Again");
    szAgain[25] = 9;
    szAgain[26] = 1;
    szAgain[32] = 2;
    szAgain[53 + 0] = 1;   // table number 0 is offline
    PutBE(szAgain, 80, 6);
    PutBE(szAgain, 136, 140);
    PutText(szAgain, 140, PlayerRecord(31, "left", 0));
    PutText(szAgain, 276, PlayerRecord(123456, "me", 1, 900));
    Send(szAgain);
    // the scene hears of success and shows the table; the reply waits at the front of the queue
    ASSERT_TRUE(FramesUntil([this] { return GameSceneBase::shareLobbyView()->getParent() == nullptr; }));
    // The scene knows of the success here, but the reply has not been handled yet, so the flag is
    // still false.
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.bAuthen);
    EXPECT_EQ(View()->GetDelayMsgCount(), 1);
    ASSERT_TRUE(ShowView());
    // The broadcast connection is opened when the queued reply is handled, which needs the view on
    // stage first.
    ASSERT_TRUE(FramesUntil([this] { return m_Server.Accept(SessionTestServer::ALL, 1); }));
    ExpectAll(ExpectedAuthen());
    ExpectMain("03010000000000000200000000000000" + Z(4));
    ASSERT_TRUE(Told(5));
    // Players join before the own data is reported, and the offline notice comes last, since it
    // needs the player to have a position.
    EXPECT_EQ(View()->Events(), Lines({"join 0", "join 1", "authen player 123456 me t1 money 900 gold 0 online 0",
                                       "again login 235 412", "offline 0"}));
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_EQ(info.iDeskNum, 9);
    EXPECT_EQ(info.iTableNum, 1);
    EXPECT_EQ(info.iGiftCount, 6);
    EXPECT_STREQ(info.szNickName, "Again");
    EXPECT_TRUE(View()->Pos(0)->bOffline);
}

TEST_F(SessionScenarioTest, BackgroundClosesTheSocketsAndALostConnectionIsAKickOut) {
    Connect();
    Authenticate();
    Send(Record4(2));
    ASSERT_TRUE(Told(4));
    View()->Events();
    // Losing just the broadcast connection is enough for a kick-out; the 1001 is made by the
    // client, as no kick message was sent.
    m_Server.Close(SessionTestServer::ALL);
    ASSERT_TRUE(Told(1));
    EXPECT_EQ(View()->Events(), Lines({"kick 1001"}));

    m_pScene->GameEnterBackGround();
    // Returning to the foreground does not reconnect by itself: the main socket is still closed
    // and the own player is gone below.
    m_pScene->GameEnterForeGround();
    EXPECT_TRUE(m_Server.PeerClosed(SessionTestServer::MAIN));
    EXPECT_FALSE(View()->IsMainSocketConnect());
    EXPECT_EQ(View()->Pos(1), nullptr);
    Frames(3);
    EXPECT_TRUE(View()->Events().empty());   // a close the view asked for is no disconnection
}
