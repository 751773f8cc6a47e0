#ifndef SESSION_ONLINE_FIXTURE_H
#define SESSION_ONLINE_FIXTURE_H

#include "SessionTestSupport.h"
#include "RvHelpers.h"
#include "VxTime.h"

// An online entry against the test server, step by step.
class SessionOnlineFixture : public SessionTestBase {
protected:
    static std::string Zeros(int n) { return std::string(static_cast<size_t>(n) * 2, '0'); }
    static std::string HexText(const std::string& szText, int iField) {
        return Hex(szText) + Zeros(iField - static_cast<int>(szText.size()));
    }
    // The 225 of this entry, worked out from the message layout: user id 123456, session "sess-abc",
    // version "V1.00", entry flag 0, room lock value 4.
    static std::string ExpectedAuthen(const char* szUserID = "0001e240") {
        return "03e1000000000000" + std::string(szUserID) + "01" + HexText("sess-abc", 52) + HexText("V1.00", 10) + "02" "00" +
               Zeros(3) + "00000004";
    }
    // A good 232: nickname, the two values, the own record and the online values.
    static std::string AuthenRes(int iResult, int iOwnTable = 2) {
        std::string szMsg = SessionMsg(232, 424);
        szMsg[8] = static_cast<char>(iResult);
        PutText(szMsg, 9, "Nick");
        PutBE(szMsg, 52, 52);
        PutBE(szMsg, 56, 56);
        PutText(szMsg, 100, PlayerRecord(123456, "me", iOwnTable, 1500, 300, 400, 7200));
        PutBE(szMsg, 236, 3);
        PutBE(szMsg, 416, 88);
        PutBE(szMsg, 420, 123457);
        return szMsg;
    }
    // Enters, takes the main connection and checks the authentication.
    void Connect() {
        ASSERT_GT(m_Server.Port(), 0);
        m_uStart = GetTime();
        ASSERT_TRUE(EnterOnline(m_Server.Port()));
        ASSERT_TRUE(m_Server.Accept(SessionTestServer::MAIN));
        std::string szMsg;
        ASSERT_TRUE(m_Server.Read(SessionTestServer::MAIN, szMsg));
        EXPECT_EQ(Hex(szMsg), ExpectedAuthen());
    }
    // A good 232, then the version, the broadcast connection with its 225, the sit request and the view
    // on stage with its update running.
    void Authenticate(int iOwnTable = 2) {
        ASSERT_TRUE(m_Server.Send(SessionTestServer::MAIN, AuthenRes(0, iOwnTable)));
        ASSERT_TRUE(FramesUntil([this] { return GameViewBase::m_GlobalInfo.bAuthen; }));
        ExpectMain("03010000000000000200000000000000" + Zeros(4));
        ASSERT_TRUE(m_Server.Accept(SessionTestServer::ALL));
        ExpectAll(ExpectedAuthen("0001e241"));   // the user id of the reply
        ExpectMain("03e2000000000000" + Zeros(20));
        ASSERT_TRUE(ShowView());
        View()->Events();
    }
    void ExpectMain(const std::string& szHex) { Expect(SessionTestServer::MAIN, szHex); }
    void ExpectAll(const std::string& szHex) { Expect(SessionTestServer::ALL, szHex); }
    // The next message other than a keep-alive (unless a keep-alive is expected).
    void Expect(int iWhich, const std::string& szHex) {
        std::string szMsg;
        const bool bKeepAlive = szHex.compare(0, 4, "03e0") == 0;
        do {
            // the view sends from its frames
            FramesUntil([&] { return !m_Server.Quiet(iWhich, 0); });
            ASSERT_TRUE(m_Server.Read(iWhich, szMsg)) << "waiting for " << szHex;
        } while (!bKeepAlive && Hex(szMsg).compare(0, 4, "03e0") == 0);
        EXPECT_EQ(Hex(szMsg), szHex);
    }
    // Sends a message and runs frames until the view has handled it.
    void Deliver(const std::string& szMsg) {
        ASSERT_TRUE(m_Server.Send(SessionTestServer::MAIN, szMsg));
        ASSERT_TRUE(FramesUntil([this] { return View()->GetDelayMsgCount() > 0; }));
        VxDriver::stepFrame(0.0f);
    }

    SessionTestServer m_Server;
    unsigned int m_uStart = 0;
};

#endif
