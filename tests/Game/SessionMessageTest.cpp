/*
 * Checks how the session encodes and decodes messages, without a socket: most bytes go straight
 * into HandleMainSocketNetMsg(), and what the view sends is picked up from the offline server's
 * m_vcReceived. The static builders make server messages with fields at fixed offsets, Route()
 * delivers them, View()->Events() tells what the table heard and Sent() what went out. Both lists
 * are emptied by reading them, so a check covers what happened since the previous read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "session/SessionTestSupport.h"

namespace {

// A single game on stage with the test's offline server; messages are handed to the router.
class SessionMessageTest : public SessionSingleFixture {
protected:
    // The by-value copy gives the router a buffer of its own. Going straight to it skips the delay
    // queue, so the effects can be checked without running a frame.
    void Route(std::string szMsg) { View()->HandleMainSocketNetMsg(&szMsg[0], static_cast<int>(szMsg.size())); }
    // What the offline server got since the last call; keep-alives only when asked for.
    Lines Sent(bool bKeepAlive = false) {
        Lines vcSent;
        for (const std::string& szMsg : m_pServer->m_vcReceived) {
            if (bKeepAlive || static_cast<unsigned char>(szMsg[1]) != 224) vcSent.push_back(Hex(szMsg));
        }
        m_pServer->m_vcReceived.clear();
        return vcSent;
    }
    static std::string Seated(int iOwnTable) {
        std::string szMsg = SessionMsg(233, 20);
        // Byte 8 is the result, 1 for a seat granted. The desk number at 12 is low byte first,
        // unlike the numbers PutBE writes in the builders below; 0x01020304 has four different
        // bytes, so a wrong order would show.
        szMsg[8] = 1;
        PutLE(szMsg, 12, 0x01020304);
        szMsg[16] = static_cast<char>(iOwnTable);
        return szMsg;
    }
    static std::string Players(const std::vector<std::string>& vcRecords, int iCount = -1) {
        std::string szMsg = SessionMsg(208, 12);
        szMsg[8] = static_cast<char>(iCount < 0 ? static_cast<int>(vcRecords.size()) : iCount);
        for (const std::string& szRec : vcRecords) szMsg += szRec;
        return szMsg;
    }
    static std::string Seat(int iType, int iTableNum) {
        std::string szMsg = SessionMsg(iType, 12);
        szMsg[8] = static_cast<char>(iTableNum);
        return szMsg;
    }
    static std::string Escape(uint32_t uUserID, int iType) {
        std::string szMsg = SessionMsg(210, 20);
        PutBE(szMsg, 12, static_cast<int32_t>(uUserID));
        szMsg[16] = static_cast<char>(iType);
        return szMsg;
    }
    static std::string NetTest(int iKind, int iDelay, int iTableNum) {
        std::string szMsg = SessionMsg(241, 20);
        // Kind 1 is a delay report on the player at iTableNum. A message of this type with kind 0
        // is the echo of a probe instead, which the client answers with the measured time.
        szMsg[8] = static_cast<char>(iKind);
        PutBE(szMsg, 12, iDelay);
        szMsg[16] = static_cast<char>(iTableNum);
        return szMsg;
    }
    // Own seat 1 of four, players 11 and 13 at table numbers 0 and 2.
    void FillTable() {
        // The own seat has to come first, since positions are counted from it. With own seat 1,
        // table numbers 0, 1 and 2 land on positions 0, 1 and 2.
        Route(Seated(1));
        Route(Players({PlayerRecord(11, "east", 0), PlayerRecord(999, "me", 1), PlayerRecord(13, "west", 2)}));
        View()->Events();
        Sent();
    }
    static std::string Z(int n) { return std::string(static_cast<size_t>(n) * 2, '0'); }
};

}  // namespace

// What the client sends, byte for byte as the message layouts give it.
TEST_F(SessionMessageTest, SentMessagesEncodeAsTheLayoutsGiveThem) {
    GameViewBase* v = View();
    struct Case {
        const char* szName;
        std::function<void()> fnSend;
        std::string szHex;
    };
    // The user id and the delay go out high byte first: 999 is 000003e7 and 1200 is 000004b0. The
    // authentication adds up to 84 bytes: 8 of header, 4 for the id, 1, 52 for the session text,
    // 10 for the version, 1, 1 for the entry flag, 3 zero bytes and 4 for the lock value.
    const Case cases[] = {
        {"version 3", [v] { v->SendNowVersionsReq(3); }, "0301000000000000" "03000000" + Z(8)},
        {"version default", [v] { v->CallBackSendNowVersion(); }, "0301000000000000" "02000000" + Z(8)},
        {"keep-alive", [v] { v->SendKeepAliveReq(); }, "03e0000000000000" + Z(4)},
        // user id 999, no session text, version "V1.00", entry flag 0, lock value 0
        {"authentication", [v] { v->SendAuthenReq(0); },
         "03e1000000000000" "000003e7" "01" + Z(52) + "56312e3030" + Z(5) + "02" "00" + Z(3) + "00000000"},
        {"sit", [v] { v->SendSitReq(); }, "03e2000000000000" + Z(20)},
        {"ready", [v] { v->SendReadyReq(); }, "03e3000000000000" + Z(4)},
        {"escape change desk", [v] { v->SendEscapeReq(0); }, "03e4000000000000" + Z(4)},
        {"escape after side game", [v] { v->SendEscapeReq(98); }, "03e4000000000000" "62000000"},
        {"net test probe", [v] { v->SendTestNetReq(); }, "03f1000000000000" + Z(12)},
        {"net test answer", [v] { v->SendTestNetReq(2, 1200); }, "03f1000000000000" "02000000" "000004b0" + Z(4)},
    };
    for (const Case& c : cases) {
        c.fnSend();
        EXPECT_EQ(Sent(true), Lines({c.szHex})) << c.szName;
    }
    // Fills the fields that were zero in the table above, to show where they lie. The 19
    // characters of session text leave 33 of the 52 bytes zero, and -2 goes out as fffffffe.
    GameViewBase::m_GlobalInfo.iEntryFlag = 5;
    GameViewBase::m_GlobalInfo.iRoomLockValue = -2;
    snprintf(GameViewBase::m_GlobalInfo.szSessionKey, sizeof(GameViewBase::m_GlobalInfo.szSessionKey), "%s",
             "0123456789abcdefghi");
    v->SendAuthenReq(0);
    EXPECT_EQ(Sent(), Lines({"03e1000000000000" "000003e7" "01" + Hex("0123456789abcdefghi") + Z(33) +
                             "56312e3030" + Z(5) + "02" "05" + Z(3) + "fffffffe"}));
}

// What the server sends, decoded: the state it leaves and what the table is told.
TEST_F(SessionMessageTest, ReceivedMessagesDecodeAsTheLayoutsGiveThem) {
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // 233: LE desk number, own table number, then the ready message
    Route(Seated(1));
    EXPECT_EQ(info.iDeskNum, 0x01020304);
    EXPECT_EQ(info.iTableNum, 1);
    EXPECT_EQ(Sent(), Lines({"03e3000000000000" + Z(4)}));

    // 208: BE record fields; newcomers in record order
    Route(Players({PlayerRecord(11, "east", 0, 100, 5, 6, 60, true), PlayerRecord(999, "me", 1, -3)}));
    EXPECT_EQ(View()->Events(), Lines({"join 0", "join 1"}));
    const PlayerNode* p = View()->Pos(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->uUserID, 11u);
    EXPECT_STREQ(p->szName, "east");
    EXPECT_EQ(p->iMoney, 100);
    // Gold is the sum of two record fields, here 5 + 6; the 700 in the authentication below is 300
    // + 400.
    EXPECT_EQ(p->iGold, 11);
    EXPECT_EQ(p->iOnlineTime, 60);
    EXPECT_TRUE(p->bReady);
    EXPECT_EQ(View()->Pos(1)->iMoney, -3);
    // the same records again bring no newcomer; a third player is one
    Route(Players({PlayerRecord(11, "east", 0), PlayerRecord(13, "west", 2)}));
    // Player 999 is left out of this list, yet no leave is reported: being absent from a record
    // list is not taken as leaving.
    EXPECT_EQ(View()->Events(), Lines({"join 2"}));

    struct Case {
        const char* szName;
        std::string szMsg;
        Lines vcEvents;
    };
    std::string szKick = SessionMsg(236, 12);
    szKick[8] = 3;
    // The cases share one table and depend on their order: player 13 must still sit at position 2
    // for the offline and back messages, so the leave comes last. A delay counts as slow from 5000
    // on, which is why 4999 stands beside it.
    const Case cases[] = {
        {"ready", Seat(209, 0), {"ready 0"}},
        {"offline", Seat(211, 2), {"offline 2"}},
        {"back", Seat(212, 2), {"back 2"}},
        {"kick-out", szKick, {"kick 3"}},
        {"slow", NetTest(1, 5000, 0), {"delay 0 slow"}},
        {"not slow", NetTest(1, 4999, 0), {"delay 0 fine"}},
        {"result", SessionMsg(237, 764), {"result 764"}},
        {"hongbao", SessionMsg(214, 30), {"hongbao 30"}},
        {"jackpot", SessionMsg(213, 30), {"jackpot 30"}},
        {"table message", SessionMsg(55, 24), {"table 55 24"}},
        {"other leaves", Escape(13, 10), {"leave 2"}},
    };
    for (const Case& c : cases) {
        Route(c.szMsg);
        EXPECT_EQ(View()->Events(), c.vcEvents) << c.szName;
    }
    EXPECT_TRUE(View()->Node(0).bReady);
    EXPECT_EQ(View()->Pos(2), nullptr);
    EXPECT_FALSE(View()->Node(2).bOffline);
    EXPECT_TRUE(View()->Node(2).IsEmpty());

    // 232 offline: nickname and own record; the sit request follows
    VxUserDefault::sharedUserDefault()->setBoolForKey("IS_FROM_LOGIN", true);
    std::string szAuthen = SessionMsg(232, 404);
    PutText(szAuthen, 9, "NickName22");
    PutText(szAuthen, 100, PlayerRecord(999, "me", 1, 1500, 300, 400, 7200, true));
    Route(szAuthen);
    EXPECT_EQ(View()->Events(), Lines({"authen player 999 me t1 money 1500 gold 700 online 7200 ready", "authen ok"}));
    EXPECT_STREQ(info.szNickName, "NickName22");
    EXPECT_TRUE(info.bAuthen);
    EXPECT_EQ(Sent(), Lines({"03e2000000000000" + Z(20)}));
    // The default is true as well, so this passes only if the handler has stored false.
    EXPECT_FALSE(VxUserDefault::sharedUserDefault()->getBoolForKey("IS_FROM_LOGIN", true));
}

TEST_F(SessionMessageTest, PositionsCountFromTheOwnSeat) {
    struct Case {
        int iOwn;
        int aiPos[4];  // position of table numbers 0 to 3
    };
    // The own player is placed at position 1 and the others follow in table order: (table - own +
    // 1) modulo 4. For own 3 and table 0 that is -2, which wraps to 2.
    const Case cases[] = {{0, {1, 2, 3, 0}}, {1, {0, 1, 2, 3}}, {2, {3, 0, 1, 2}}, {3, {2, 3, 0, 1}}};
    for (const Case& c : cases) {
        std::vector<std::string> vcRecords;
        for (int t = 0; t < 4; ++t) vcRecords.push_back(PlayerRecord(t == c.iOwn ? 999 : 50 + t, "p", t));
        // Must be set before the records are routed, since their positions are worked out from it.
        // Writing the field directly avoids the sit reply and its ready message.
        GameViewBase::m_GlobalInfo.iTableNum = c.iOwn;
        Route(Players(vcRecords));
        View()->Events();
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(View()->GetTablePosByTableNumExtra(t), c.aiPos[t]) << "own " << c.iOwn << " table " << t;
            EXPECT_EQ(View()->TableNumToPos(t), c.aiPos[t]);
        }
        EXPECT_EQ(View()->Pos(1)->uUserID, 999u);
        EXPECT_EQ(View()->GetTablePosByTableNumExtra(4), -1);
        Route(Escape(999, 7));   // clears the table: every seat leaves
        Lines vcLeave = View()->Events();
        EXPECT_EQ(vcLeave.size(), 5u);   // four leaves and the escape notice
        EXPECT_EQ(vcLeave.back(), "escape 7");
    }
}

// The escape type decides what follows: after 0 and 1 the client asks for a new seat by itself,
// after 7 it sends nothing and passes the type on to the table.
TEST_F(SessionMessageTest, OwnEscapeClearsTheTableAndSitsAgainOrTellsTheTable) {
    FillTable();
    VxRecord::clear();
    Route(Escape(999, 0));
    EXPECT_EQ(View()->Events(), Lines({"leave 0", "leave 1", "leave 2"}));
    EXPECT_TRUE(Logged("Handle escape msg type[0]"));
    EXPECT_EQ(Sent(), Lines({"03e2000000000000" + Z(20)}));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(View()->Pos(i), nullptr);
        EXPECT_TRUE(View()->Node(i).IsEmpty());
    }
    FillTable();
    Route(Escape(999, 1));
    EXPECT_EQ(Sent(), Lines({"03e2000000000000" + Z(20)}));
    FillTable();
    View()->Events();
    Route(Escape(999, 7));
    EXPECT_EQ(View()->Events(), Lines({"leave 0", "leave 1", "leave 2", "escape 7"}));
    EXPECT_TRUE(Sent().empty());
    // a player who is not at the table changes nothing
    FillTable();
    Route(Escape(4242, 10));
    EXPECT_TRUE(View()->Events().empty());
}

TEST_F(SessionMessageTest, BadInputIsLoggedAndDropped) {
    FillTable();
    std::string szNoName = PlayerRecord(14, "", 3);
    // Sixteen characters fill the name field with no room for a terminator. This drops the whole
    // message, while a bad table number skips just that record.
    PutText(szNoName, 4, std::string(16, 'x'));
    std::string szAuthenNoNick = SessionMsg(232, 404);
    PutText(szAuthenNoNick, 9, std::string(23, 'n'));
    std::string szAgain = SessionMsg(235, 140);
    // Byte 26 is the own table number, byte 32 the record count and the number at 136 the offset
    // of the first record; 4000 lies far beyond the 140 bytes.
    szAgain[26] = 1;
    szAgain[32] = 1;
    PutBE(szAgain, 136, 4000);
    std::string szAgainSeat = SessionMsg(235, 140);
    szAgainSeat[26] = static_cast<char>(255);
    struct Case {
        const char* szName;
        std::string szMsg;
        std::string szLog;
    };
    // The short cases lack at least the last byte a handler reads: one that needs byte 16 asks for
    // 17 bytes. Table number 255 is read as a signed byte, hence -1 in the log. Number 3 is in
    // range but has no player, so it is ignored. The replace() calls set byte 8 so that the
    // message gets as far as the check meant.
    const Case cases[] = {
        {"short sit reply", SessionMsg(233, 12), "GameViewBase HandleSitRes len[12] shorter than [17], dropped"},
        {"sit seat 255", Seated(255), "GameViewBase HandleSitRes table number[-1] out of range, dropped"},
        {"sit seat 10", Seated(10), "GameViewBase HandleSitRes table number[10] out of range, dropped"},
        {"short player info", SessionMsg(208, 10), "GameViewBase HandlePlayerInfoNotice len[10] shorter than [12], dropped"},
        {"record seat 255", Players({PlayerRecord(14, "n", 255)}),
         "GameViewBase SetPlayerNodeInfo record[0] table number[-1] out of range, skipped"},
        {"record name", Players({szNoName}), "GameViewBase HandlePlayerInfoNotice record[0] name without terminator, dropped"},
        {"offline seat 255", Seat(211, 255), "GameViewBase HandleWaitLoginAgainNotice table number[-1] has no position, ignored"},
        {"back seat 12", Seat(212, 12), "GameViewBase HandleLoginAgainNotice table number[12] has no position, ignored"},
        {"ready empty seat", Seat(209, 3), "GameViewBase HandleReadyNotice table number[3] has no position, ignored"},
        {"short ready", SessionMsg(209, 8), "GameViewBase HandleReadyNotice len[8] shorter than [9], dropped"},
        {"short escape", SessionMsg(210, 16), "GameViewBase HandleEscapeNotice len[16] shorter than [17], dropped"},
        {"short kick", SessionMsg(236, 8), "GameViewBase HandleKickOutServer len[8] shorter than [9], dropped"},
        {"short delay report", SessionMsg(241, 12).replace(8, 1, 1, '\x01'),
         "GameViewBase HandleTestNetNotice len[12] shorter than [17], dropped"},
        {"delay empty seat", NetTest(1, 10, 3), "GameViewBase HandleTestNetNotice table number[3] has no position, ignored"},
        {"short authen", SessionMsg(232, 59), "GameViewBase HandleAuthenRes len[59] shorter than [60], dropped"},
        {"authen without record", SessionMsg(232, 200), "GameViewBase HandleAuthenRes len[200] shorter than [236], dropped"},
        {"authen nickname", szAuthenNoNick, "GameViewBase HandleAuthenRes nickname without terminator, dropped"},
        {"short again login", SessionMsg(235, 139), "GameViewBase HandleAgainLoginRes len[139] shorter than [140], dropped"},
        {"again login offset", szAgain,
         "GameViewBase HandleAgainLoginRes record offset[4000] len[140] out of range, dropped"},
        {"again login seat", szAgainSeat, "GameViewBase HandleAgainLoginRes table number[-1] out of range, dropped"},
        {"short server list", SessionMsg(240, 11), "GameViewBase HandleGetCServerLIstMsg len[11] shorter than [12], dropped"},
        {"server list without entries", SessionMsg(240, 12).replace(8, 1, 1, '\x02'),
         "GameViewBase HandleGetCServerLIstMsg count[2] len[12] holds no server, dropped"},
    };
    for (const Case& c : cases) {
        VxRecord::clear();
        Route(c.szMsg);
        EXPECT_TRUE(Logged(c.szLog)) << c.szName;
        EXPECT_TRUE(View()->Events().empty()) << c.szName;
        EXPECT_TRUE(Sent().empty()) << c.szName;
        // A rejected message must leave no half-made change: the own table number stays 1 even
        // after Seated(255).
        EXPECT_EQ(GameViewBase::m_GlobalInfo.iTableNum, 1) << c.szName;
        EXPECT_EQ(View()->Pos(0)->uUserID, 11u) << c.szName;
        EXPECT_TRUE(View()->Node(3).IsEmpty()) << c.szName;
    }
    // the session goes on
    Route(Seat(209, 2));
    EXPECT_EQ(View()->Events(), Lines({"ready 2"}));
}

TEST_F(SessionMessageTest, NetTestProbesEvery15sAndAnswersWithTheRoundTrip) {
    View()->StartNetTest();
    VxDriver::stepFrame(14.9f);
    EXPECT_TRUE(Sent().empty());
    VxDriver::stepFrame(0.2f);
    EXPECT_EQ(Sent(), Lines({"03f1000000000000" + Z(12)}));
    // The round trip is counted from the probe, so 1.2 s is reported as 1200 ms, hex 4b0.
    VxDriver::stepFrame(1.2f);
    m_pServer->Answer(SessionMsg(241, 20));   // the echo, handled at arrival
    EXPECT_EQ(Sent(), Lines({"03f1000000000000" "02000000" "000004b0" + Z(4)}));
    View()->StopNetTest();
    // Long enough for two more probes if the timer were still running. Keep-alives may fall due
    // meanwhile, and Sent() leaves them out.
    VxDriver::stepFrame(30.0f);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SessionMessageTest, SingleGameLeavesAtOnceAndBackgroundClearsTheSession) {
    FillTable();
    // Goes through the queue, not Route(), so that a message is waiting when the game goes to the
    // background.
    m_pServer->Answer(SessionMsg(55, 24));
    View()->CallBackGameEnterBackGround();
    EXPECT_EQ(View()->GetDelayMsgCount(), 0);
    EXPECT_EQ(View()->Pos(1), nullptr);
    EXPECT_TRUE(View()->Node(0).IsEmpty());

    View()->QuitGame(nullptr);
    // A single game quits without sending an escape and does not wait for an answer.
    EXPECT_TRUE(Sent().empty());
    Frames(3);
    EXPECT_FALSE(ViewOnStage());
    EXPECT_NE(GameSceneBase::shareLobbyView(), nullptr);
}
