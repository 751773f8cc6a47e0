/*
 * Drives the online entry into a game against a local test server: failed connections,
 * keep-alives, server lists and the intake of raw messages. A test goes through EnterOnline() or
 * Connect(), then Authenticate() if it needs an authenticated session, and steps frames until the
 * server or the view shows the effect. Failures are read as text lines in Lobby()->m_vcErrors,
 * starting with the result number, while messages that got through appear in View()->m_vcEvents.
 */
#include <gtest/gtest.h>

#include "net/NetTestPeer.h"
#include "session/SessionOnlineFixture.h"

namespace {
class SessionConnectTest : public SessionOnlineFixture {};

std::string ServerList(const std::vector<int>& vcPorts, int iCount) {
    std::string szMsg = SessionMsg(240, 12 + 8 * static_cast<int>(vcPorts.size()));
    PutLE(szMsg, 8, iCount);
    for (size_t i = 0; i < vcPorts.size(); ++i) {
        const int at = 12 + 8 * static_cast<int>(i);
        szMsg[at] = 127;
        szMsg[at + 3] = 1;
        szMsg[at + 4] = static_cast<char>(vcPorts[i] & 0xff);
        szMsg[at + 5] = static_cast<char>(vcPorts[i] >> 8);
    }
    return szMsg;
}
}  // namespace

TEST_F(SessionConnectTest, AnUnreachableServerKeepsTheLobbyWithResult125) {
    EXPECT_FALSE(EnterOnline(NetFreePort()));
    EXPECT_EQ(Lobby()->m_vcErrors, Lines({"125 0 0"}));
    Frames(5);
    EXPECT_FALSE(ViewOnStage());
}

TEST_F(SessionConnectTest, AuthenticatesSitsAndKeepsAliveEvery20sOnBothSockets) {
    Connect();
    Authenticate();
    EXPECT_TRUE(Lobby()->getParent() == nullptr);
    EXPECT_TRUE(Lobby()->m_vcErrors.empty());
    EXPECT_TRUE(View()->IsMainSocketConnect());

    // the keep-alive clock started at the view's first update, right after the entry
    for (int iRound = 0; iRound < 3; ++iRound) {
        const unsigned int uElapsed = GetTime() - m_uStart;
        // Guards the unsigned subtraction below: above 19999 it would wrap round to a huge step.
        ASSERT_LT(uElapsed, 19999u);
        // Stops 1 ms short of 20 s to show that nothing is sent early; the next 1 ms frame makes
        // it due. After the 3 s frame at the end of a round, the next step is about 16999 ms.
        VxDriver::stepFrame((19999 - uElapsed) / 1000.0f);
        EXPECT_TRUE(m_Server.Quiet(SessionTestServer::MAIN));
        EXPECT_TRUE(m_Server.Quiet(SessionTestServer::ALL));
        VxDriver::stepFrame(0.001f);
        ExpectMain("03e0000000000000" + Zeros(4));
        ExpectAll("03e0000000000000" + Zeros(4));
        m_uStart = GetTime();
        VxDriver::stepFrame(3.0f);   // other frames on the way change nothing
    }
}

TEST_F(SessionConnectTest, ServerListWalksToTheFirstReachableServer) {
    Connect();
    SessionTestServer second;
    ASSERT_TRUE(m_Server.Send(SessionTestServer::MAIN,
                              ServerList({NetFreePort(), NetFreePort(), second.Port()}, 3)));
    ASSERT_TRUE(FramesUntil([&] { return second.Accept(SessionTestServer::MAIN, 1); }));
    std::string szMsg;
    ASSERT_TRUE(second.Read(SessionTestServer::MAIN, szMsg));
    EXPECT_EQ(Hex(szMsg), ExpectedAuthen());
    EXPECT_EQ(GameViewBase::m_GlobalInfo.usServerPort, second.Port());
    EXPECT_STREQ(GameViewBase::m_GlobalInfo.szServerIP, "127.0.0.1");
    EXPECT_TRUE(m_Server.PeerClosed(SessionTestServer::MAIN));
    EXPECT_TRUE(Lobby()->m_vcErrors.empty());
}

TEST_F(SessionConnectTest, ServerListResults) {
    struct Case {
        std::string szMsg;
        Lines vcErrors;
    };
    const Case cases[] = {
        {ServerList({NetFreePort(), NetFreePort()}, 2), {"125 0 0"}},
        {ServerList({}, 0), {"1 0 0"}},
        {ServerList({}, -1), {"126 0 0"}},
    };
    for (const Case& c : cases) {
        SessionTestServer server;
        m_Server.Close(SessionTestServer::MAIN);
        ASSERT_TRUE(EnterOnline(server.Port()));
        ASSERT_TRUE(server.Accept(SessionTestServer::MAIN));
        ASSERT_TRUE(server.Send(SessionTestServer::MAIN, c.szMsg));
        // Drops what the entry itself may have reported, so the line awaited below comes from the
        // server list.
        Lobby()->m_vcErrors.clear();
        ASSERT_TRUE(FramesUntil([&] { return !Lobby()->m_vcErrors.empty(); }));
        EXPECT_EQ(Lobby()->m_vcErrors, c.vcErrors);
        Frames(2);
        EXPECT_FALSE(ViewOnStage());
    }
}

TEST_F(SessionConnectTest, ShortPayloadsAreDroppedAndBroadcastsNeverQueue) {
    Connect();
    Authenticate();
    VxRecord::clear();
    // With the queue held, a message put into it would stay there, so a count of 0 proves that the
    // two broadcasts went straight to the table.
    GameViewBase::LockMainMsg();
    ASSERT_TRUE(m_Server.SendRawPayload(SessionTestServer::MAIN, std::string(10, '\x11')));
    ASSERT_TRUE(FramesUntil([] { return Logged("GameViewBase CallbackTCPReadData node[0] payload len[10] dropped"); }));
    EXPECT_EQ(View()->GetDelayMsgCount(), 0);

    ASSERT_TRUE(m_Server.Send(SessionTestServer::ALL, SessionMsg(238, 40)));
    ASSERT_TRUE(m_Server.Send(SessionTestServer::ALL, SessionMsg(77, 20)));
    ASSERT_TRUE(FramesUntil([this] { return View()->m_vcEvents.size() == 2; }));
    EXPECT_EQ(View()->Events(), Lines({"bull 40", "all 77 20"}));
    EXPECT_EQ(View()->GetDelayMsgCount(), 0);
    GameViewBase::UnLockMainMsg();
    EXPECT_TRUE(View()->IsMainSocketConnect());
}
