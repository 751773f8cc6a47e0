/*
 * Drives the offline server directly and checks the messages it sends, down to single bytes. The
 * fixture ties a server to a view that captures its output; RigHand lays out hands and wall, Send
 * delivers a request as the client would, and Take removes what was captured so that the next
 * check sees new messages only. The tests cover the session answers, payments, banker succession,
 * claims and the layout of a result. Some also depend on the global record and on seeded random
 * numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "CheckSpecial.h"
#include "offline/OfflineTestSupport.h"
#include "RvRandKiss.h"
#include "VxCommon.h"

namespace {
// Suit in the high four bits, value in the low four: T(3, 5) is 0x35, which the brief strings show
// as 53.
CardChar T(int iSuit, int iValue) { return (CardChar)(iSuit << 4 | iValue); }
// Thirteen tiles of one spread, no two within reach of a sequence.
std::vector<CardChar> Spread(int iStart, CardChar cA, CardChar cB, CardChar cC, CardChar cD) {
    std::vector<CardChar> vc;
    // Steps of three give three tiles in each of three suits, for example 1, 4, 7 from start 1.
    // With the four extra tiles that makes 13, as long as iStart is 1 to 3.
    for (int s = 0; s < 3; ++s)
        for (int v = iStart; v <= 9; v += 3) vc.push_back(T(s, v));
    vc.push_back(cA);
    vc.push_back(cB);
    vc.push_back(cC);
    vc.push_back(cD);
    return vc;
}

class OfflineServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxRecord::clear();
        m_pView = new OfflineCaptureView();
        m_pServer = new OfflineTestServer(m_pView);
    }
    void TearDown() override {
        // The server was built on the view, so it goes first while the view still exists.
        delete m_pServer;
        m_pView->release();
    }
    // A running hand on a rigged wall: seat 2 and 3 spread hands, seat 0 given, the human given.
    OfflineRiggedAI* RigHand(const std::vector<CardChar>& vcSeat0, const std::vector<CardChar>& vcHuman,
                             const std::vector<CardChar>& vcDraws, int iBanker = 0) {
        OfflineRiggedAI* pAI = m_pServer->Rig();
        pAI->SetHand(0, vcSeat0);
        pAI->SetHand(1, vcHuman);
        pAI->SetHand(2, Spread(3, T(3, 1), T(3, 2), T(3, 3), T(3, 4)));
        pAI->SetHand(3, Spread(1, T(3, 1), T(3, 2), T(3, 3), T(3, 4)));
        pAI->SetDraws(vcDraws);
        // Every rigged hand starts with run 1; a test that needs another run sets it after this
        // call.
        m_pServer->SetBanker(iBanker, 1);
        // A finished hand leaves WAIT_NONE, so the state is set by hand to let play go on without
        // a real deal.
        m_pServer->SetWaitState(SingleServerMJ::WAIT_OTHER);
        return pAI;
    }
    void Send(std::vector<int> vcBytes, int iType) {
        char szMsg[16] = {0};
        // The payload starts at byte 8 and the buffer holds 16, so at most eight values fit. A
        // discard has its tile in byte 8 and the table number in byte 10; a claim has its kind in
        // byte 8, tiles from byte 9 and the table number in byte 12.
        for (size_t i = 0; i < vcBytes.size(); ++i) szMsg[8 + i] = (char)vcBytes[i];
        szMsg[0] = 3;
        szMsg[1] = (char)iType;
        m_pServer->HandleServerNetMsg(szMsg, iType == MSG_SEND_CARDS_REQ ? 12 : 16);
    }
    std::vector<std::string> Take() { return Briefs(m_pView->Take()); }

    OfflineCaptureView* m_pView = nullptr;
    OfflineTestServer* m_pServer = nullptr;
};

// Pairs of 6z and 7z, so that seat 0 can pung either when another seat throws it.
const std::vector<CardChar> kSeat0Honours = Spread(2, T(3, 6), T(3, 6), T(3, 7), T(3, 7));
}  // namespace

TEST_F(OfflineServerTest, SessionAnswersCarryTheOfflineValuesAndCutTheName) {
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.iUserID = 4321;
    info.iSingleScore = 500;
    info.iSingleWin = 60;
    info.iSingleLose = 70;
    snprintf(info.szUserName, sizeof(info.szUserName), "%s", "a-device-user-name-of-40-bytes-in-length");
    // The computer seats get random scores; the seed lets the test repeat the same draws below.
    srand48(7);
    Send({}, 225);
    Send({}, 226);
    Send({10}, 228);
    // Three requests bring four answers, of types 232, 233, 208 and 210 in that order.
    MsgList vc = m_pView->Take();
    ASSERT_EQ(vc.size(), 4u);

    // The expected message starts as all zeros and is compared whole, so a stray byte outside the
    // listed fields fails too.
    std::string szAuthen(404, '\0');
    szAuthen[0] = 3;
    szAuthen[1] = (char)232;
    // big-endian score, wins, losses and user id
    const struct {
        int iOffset;
        const char* szBytes;
    } kAuthen[] = {{124, "\x00\x00\x01\xF4"}, {132, "\x00\x00\x00\x3C"}, {136, "\x00\x00\x00\x46"},
                   {400, "\x00\x00\x10\xE1"}};
    for (const auto& v : kAuthen) memcpy(&szAuthen[v.iOffset], v.szBytes, 4);
    EXPECT_EQ(vc[0], szAuthen);

    EXPECT_EQ(vc[1], std::string("\x03\xE9\0\0\0\0\0\0\x01\0\0\0\x01\0\0\0\0\0\0\0", 20));

    const std::string& szPlayers = vc[2];
    ASSERT_EQ(szPlayers.size(), 12u + 4 * 136);
    EXPECT_EQ(MsgType(szPlayers), 208);
    EXPECT_EQ(MsgByte(szPlayers, 8), 4);
    // The same seed again: the loop must draw score, wins and losses in the server's order, and
    // nothing for the human at seat 1, or the later seats stop matching.
    srand48(7);
    for (int i = 0; i < 4; ++i) {
        const std::string rec = szPlayers.substr(12 + 136 * i, 136);
        EXPECT_EQ(MsgByte(rec, 29), i);
        if (i == 1) {
            EXPECT_EQ(MsgBE32(rec, 0), 4321);
            // 15 bytes of the name and its terminator; the fields after it intact
            EXPECT_EQ(rec.substr(4, 16), std::string("a-device-user-n\0", 16));
            EXPECT_EQ(MsgBE32(rec, 24), 500);
            EXPECT_EQ(MsgBE32(rec, 32), 60);
            EXPECT_EQ(MsgBE32(rec, 36), 70);
            continue;
        }
        EXPECT_EQ(MsgBE32(rec, 0), 100 + i);
        EXPECT_EQ(rec.substr(4, 16), std::string(16, '\0'));
        // The three draws are separate statements, which fixes their order. The ranges are 400 to
        // 599 for the score, 10 to 109 for wins and 20 to 119 for losses.
        const int iScore = 500 + (int)(lrand48() % 200) - 100;
        const int iWin = 60 + (int)(lrand48() % 100) - 50;
        const int iLose = 70 + (int)(lrand48() % 100) - 50;
        EXPECT_EQ(MsgBE32(rec, 24), iScore);
        EXPECT_EQ(MsgBE32(rec, 32), iWin);
        EXPECT_EQ(MsgBE32(rec, 36), iLose);
    }
    // Bytes 12 to 15 hold user id 4321 as 0x10E1, and byte 16 returns the 10 sent with request
    // 228.
    EXPECT_EQ(vc[3], std::string("\x03\xD2\0\0\0\0\0\0\x01\0\0\0\0\0\x10\xE1\x0A\0\0\0\0\0\0\0", 24));
}

// With total T and run R, a self-draw by the banker costs each other seat T + 2R + 2, so 3 + 4 + 2
// = 9. On a discard win the thrower alone pays: T + 2R + 2 if winner or thrower is the banker, 10
// + 4 + 2 = 16, otherwise T + 2, 5 + 2 = 7.
TEST_F(OfflineServerTest, PaymentsAndBankerSuccession) {
    // -1 stands for no winner or no thrower. The reported run is 0 when the banker neither wins
    // nor pays. A winning banker stays and the run grows by one, but a win at run 6 sets it to 0
    // and clears the started flag. Another winner becomes banker with the reported run, and a
    // drawn game changes neither banker nor run.
    struct Case {
        int iBanker, iRun, iTotal, iZiMo, iWin, iLose;
        int iMoney[4];
        int iReportedRun;
        int iNextBanker, iNextRun;
        bool bStarted;
    } kCases[] = {
        // a non-banker's self-draw: the banker pays T + 2R, the others T - 1, everyone base more
        {0, 1, 4, 1, 2, -1, {-8, -5, 18, -5}, 1, 2, 1, true},
        {0, 2, 3, 1, 0, -1, {27, -9, -9, -9}, 2, 0, 3, true},
        {1, 2, 10, 0, 1, 3, {0, 16, 0, -16}, 2, 1, 3, true},
        {3, 2, 10, 0, 1, 3, {0, 16, 0, -16}, 2, 1, 2, true},
        {0, 3, 5, 0, 2, 3, {0, 0, 7, -7}, 0, 2, 0, true},
        {0, 6, 5, 1, 0, -1, {57, -19, -19, -19}, 6, 0, 0, false},
        {0, 4, 0, 0, -1, -1, {0, 0, 0, 0}, 0, 0, 4, true},
    };
    for (const Case& c : kCases) {
        m_pServer->SetBanker(c.iBanker, c.iRun);
        // Each result ends in WAIT_NONE, so the state has to be set again for every case.
        m_pServer->SetWaitState(SingleServerMJ::WAIT_OTHER);
        // The first slot carries the total; the remaining slots are zero.
        int iFan[FAN_SLOT_COUNT] = {c.iTotal};
        m_pServer->SendGameResult(iFan, c.iZiMo, c.iWin, c.iLose);
        MsgList vc = m_pView->Take();
        ASSERT_EQ(vc.size(), 1u);
        const std::string& r = vc[0];
        ASSERT_EQ(r.size(), 764u);
        int iSum = 0;
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(MsgLE32(r, 12 + 4 * s), c.iMoney[s]) << "banker " << c.iBanker << " seat " << s;
            iSum += MsgLE32(r, 12 + 4 * s);
        }
        // What the losers pay is exactly what the winner gets.
        EXPECT_EQ(iSum, 0);
        // Byte 660 is 1 for a drawn game and 255 otherwise; in the two seat bytes after it 255
        // means nobody.
        EXPECT_EQ(MsgByte(r, 660), c.iWin < 0 ? 1 : 255);
        EXPECT_EQ(MsgByte(r, 661), c.iWin < 0 ? 255 : c.iWin);
        EXPECT_EQ(MsgByte(r, 662), c.iLose < 0 ? 255 : c.iLose);
        EXPECT_EQ(MsgLE32(r, 664), c.iTotal);
        EXPECT_EQ(MsgLE32(r, 748), c.iReportedRun);
        EXPECT_EQ(MsgLE32(r, 756), 2);
        EXPECT_EQ(m_pServer->GetBanker(), c.iNextBanker);
        EXPECT_EQ(m_pServer->GetBankerRun(), c.iNextRun);
        EXPECT_EQ(m_pServer->IsStarted(), c.bStarted);
        EXPECT_EQ(m_pServer->GetWaitState(), SingleServerMJ::WAIT_NONE);
    }
}

TEST_F(OfflineServerTest, NextHandClampsTheRunOrDrawsANewBanker) {
    g_RandKiss.SrandKiss(11);
    const struct {
        int iBanker, iRun;
        bool bStarted;
        int iDealBanker, iDealRun;
    } kCases[] = {{2, 0, true, 2, 1}, {-1, 3, true, 0, 3}, {1, 7, true, 1, 1}, {3, 4, true, 3, 4}};
    // While the game counts as started, the run is brought into range, 0 and 7 both becoming 1,
    // and banker -1 becomes seat 0. Run 4 passes unchanged.
    for (const auto& c : kCases) {
        m_pServer->SetBanker(c.iBanker, c.iRun);
        m_pServer->CallBackGameStart();
        MsgList vc = m_pView->Take();
        ASSERT_GE(vc.size(), 2u);
        ASSERT_EQ(vc[0].size(), 84u);
        EXPECT_EQ(MsgByte(vc[0], 41), c.iDealBanker);
        EXPECT_EQ(MsgLE32(vc[0], 44), c.iDealRun);
        EXPECT_EQ(MsgLE32(vc[0], 48), 1);
        EXPECT_EQ(MsgLE32(vc[0], 80), 1);
        CardChar cHand[14];
        m_pServer->GetMJAI()->GetHandCard(cHand, 1);
        // The deal message carries the human's 13 tiles from byte 28, just ahead of the banker's
        // seat in byte 41.
        EXPECT_EQ(vc[0].substr(28, 13), std::string((const char*)cHand, 13));
        m_pServer->SetWaitState(SingleServerMJ::WAIT_NONE);
    }
    // started cleared: a new random banker with run 1
    for (int i = 0; i < 8; ++i) {
        m_pServer->SetBanker(2, 0);
        m_pServer->SendGameResult(nullptr, 0, -1, -1);
        // A self-drawn win by the banker at run 6 is what clears the started flag.
        m_pServer->SetBanker(2, 6);
        int iFan[FAN_SLOT_COUNT] = {1};
        m_pServer->SendGameResult(iFan, 1, 2, -1);
        ASSERT_FALSE(m_pServer->IsStarted());
        m_pView->Take();
        m_pServer->CallBackGameStart();
        MsgList vc = m_pView->Take();
        EXPECT_EQ(MsgLE32(vc[0], 44), 1);
        // The new banker is random, so only the range of seats can be checked; eight rounds give
        // it several chances to leave that range.
        EXPECT_GE(MsgByte(vc[0], 41), 0);
        EXPECT_LE(MsgByte(vc[0], 41), 3);
        m_pServer->SetWaitState(SingleServerMJ::WAIT_NONE);
    }
}

TEST_F(OfflineServerTest, LastDrawEndsInADrawnGameThatKeepsTheBanker) {
    // seat 2 draws the wall's last tile and throws it; seat 3 finds the wall empty
    RigHand(kSeat0Honours, Spread(1, T(3, 6), T(3, 7), T(3, 1), T(3, 2)), {T(3, 5)}, 3);
    // RigHand has set run 1; run 4 makes it visible that a drawn game keeps the number.
    m_pServer->SetBanker(3, 4);
    m_pServer->SendSendCardServer(2, SingleServerMJ::SEND_MODE_DRAW);
    MsgList vc = m_pView->Take();
    // A brief is the message type followed by payload bytes in decimal. Type 72 gives a seat its
    // turn, with tile 0 because a computer's draw stays hidden; 55 is a discard, here 53 for 5z;
    // 237 is the result. No other hand holds a 5z, so the throw goes unclaimed.
    EXPECT_EQ(Briefs(vc), (std::vector<std::string>{"72:2.0.0.0", "55:2.53.0.0", "237"}));
    const std::string& r = vc.back();
    EXPECT_EQ(MsgByte(r, 660), 1);
    EXPECT_EQ(MsgByte(r, 661), 255);
    EXPECT_EQ(MsgByte(r, 662), 255);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(MsgLE32(r, 12 + 4 * s), 0);
    EXPECT_EQ(m_pServer->GetBanker(), 3);
    EXPECT_EQ(m_pServer->GetBankerRun(), 4);
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
}

TEST_F(OfflineServerTest, ListenedHumanIsNotOfferedAKongAndSeatZeroDraws) {
    const std::vector<CardChar> vcHuman = Spread(1, T(3, 5), T(3, 5), T(3, 5), T(3, 2));
    for (int iListen = 1; iListen >= 0; --iListen) {
        // Dealt afresh in both rounds, so the listen flag is the one difference between them.
        RigHand(kSeat0Honours, vcHuman, {T(3, 5), T(3, 7)});
        m_pServer->SetListen(1, iListen);
        m_pServer->SendSendCardServer(3, SingleServerMJ::SEND_MODE_DRAW);
        std::vector<std::string> vc = Take();
        ASSERT_GE(vc.size(), 3u);
        EXPECT_EQ(vc[1], "55:3.53.0.0");
        if (iListen) {
            EXPECT_EQ(vc[2], "72:0.0.0.0");
            continue;
        }
        // free: kong and pung offered; out-of-turn answers are refused, the pass gives seat 0 the turn
        EXPECT_EQ(vc.size(), 3u);
        EXPECT_EQ(vc[2], "73:1.0.1.1.0.0");
        // Five answers that must be ignored: a discard out of turn, a pung of a tile that was not
        // thrown, a pung with a wrong second tile, a win that was not offered, and a pass with
        // table number 2.
        Send({0x36, 0, 1}, MSG_SEND_CARDS_REQ);
        Send({SPECIAL_KIND_PENG, 0x36, 0x36, 0, 1}, MSG_SPECIAL_CARDS_REQ);
        Send({SPECIAL_KIND_PENG, 0x35, 0x32, 0, 1}, MSG_SPECIAL_CARDS_REQ);   // a pung naming another tile
        Send({SPECIAL_KIND_HU, 0, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
        Send({SPECIAL_KIND_PASS, 0, 0, 0, 2}, MSG_SPECIAL_CARDS_REQ);
        EXPECT_TRUE(Take().empty());
        // The correct pass still works, which shows that the refused answers did not use up the
        // offer.
        Send({SPECIAL_KIND_PASS, 0, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
        vc = Take();
        ASSERT_FALSE(vc.empty());
        EXPECT_EQ(vc[0], "72:0.0.0.0");
    }
}

TEST_F(OfflineServerTest, ComputerPungDiscardsAtOnceAndKongDrawsAReplacement) {
    // seat 3 throws 6z: seat 0 pungs and discards without a turn message
    RigHand(kSeat0Honours, Spread(1, T(3, 5), T(3, 5), T(3, 1), T(3, 2)), {T(3, 6)});
    m_pServer->SendSendCardServer(3, SingleServerMJ::SEND_MODE_DRAW);
    std::vector<std::string> vc = Take();
    ASSERT_GE(vc.size(), 4u);
    EXPECT_EQ(vc[1], "55:3.54.0.0");
    // Type 56 announces a claim: seat 0, kind 2 for a pung, taken from seat 3, tile 54 for 6z.
    EXPECT_EQ(vc[2], "56:0.2.3.54.0.0");
    // The computer chooses its own discard, so just the type and the seat are compared.
    EXPECT_EQ(vc[3].substr(0, 5), "55:0.");
    EXPECT_EQ(m_pServer->GetMelds(0).m_iDuiCount, 1);
    EXPECT_EQ(m_pServer->GetMelds(0).m_Dui[0].m_ucShow, 1);

    // seat 3 throws 7z on seat 0's three: an exposed kong, then a hidden replacement draw
    RigHand(Spread(2, T(3, 7), T(3, 7), T(3, 7), T(3, 6)), Spread(1, T(3, 5), T(3, 5), T(3, 1), T(3, 2)),
            {T(3, 7), T(0, 1)});
    // Seat 0 still has the pung from the first half; clearing it makes the kong entry 0.
    m_pServer->Melds(0).Clear();
    m_pServer->SendSendCardServer(3, SingleServerMJ::SEND_MODE_DRAW);
    vc = Take();
    ASSERT_GE(vc.size(), 4u);
    EXPECT_EQ(vc[1], "55:3.55.0.0");
    EXPECT_EQ(vc[2], "56:0.4.3.55.0.0");
    EXPECT_EQ(vc[3], "72:0.0.0.0");
    EXPECT_EQ(m_pServer->GetMelds(0).m_Dui[0].m_iGangType, DUI_GANG_MING);
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
}

TEST_F(OfflineServerTest, HumanChiAddedKongAndConcealedKong) {
    // seat 0 throws 8p; the human chis with 7p 9p, adds 5z to its pung and kongs four 6z
    OfflineRiggedAI* pAI = RigHand(Spread(2, T(3, 7), T(3, 7), T(3, 1), T(3, 1)),
                                   {T(2, 7), T(2, 9), T(3, 6), T(3, 6), T(3, 6), T(3, 6), T(3, 5), T(0, 1), T(0, 4),
                                    T(0, 7)},
                                   {T(0, 3), T(0, 9), T(1, 9)});
    // The pung counts for three tiles, so the human gets ten in hand instead of thirteen.
    m_pServer->Melds(1).AddDui(3, 5, DUI_PENG, 1);
    m_pServer->SendSendCardServer(0, SingleServerMJ::SEND_MODE_DRAW);
    EXPECT_EQ(Take(), (std::vector<std::string>{"72:0.0.0.0", "55:0.40.0.0", "73:1.1.0.0.0.0"}));
    Send({SPECIAL_KIND_CHI, 0x27, 0x29, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    // A chi draws nothing, so the turn message carries tile 0. In the claim message the human's
    // own 39 and 41 come before the claimed 40.
    EXPECT_EQ(Take(), (std::vector<std::string>{"56:1.3.0.39.41.40", "72:1.0.0.0"}));
    Send({SPECIAL_KIND_ADD_GANG, 0x35, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    // 255 in place of a seat means the tile came from the human's own hand. The turn message shows
    // the replacement tile, 9, because it is the human's.
    EXPECT_EQ(Take(), (std::vector<std::string>{"56:1.6.255.53.0.0", "72:1.9.0.0"}));
    // a second added kong of the same tile and a kong of a tile held twice are refused
    Send({SPECIAL_KIND_ADD_GANG, 0x35, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    Send({SPECIAL_KIND_AN_GANG, 0x27, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    EXPECT_TRUE(Take().empty());
    Send({SPECIAL_KIND_AN_GANG, 0x36, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    EXPECT_EQ(Take(), (std::vector<std::string>{"56:1.5.255.54.0.0", "72:1.25.0.0"}));

    const ResultType& melds = m_pServer->GetMelds(1);
    ASSERT_EQ(melds.m_iShunCount, 1);
    EXPECT_EQ(melds.m_Shun[0].m_iType, 2);
    // The sequence is stored by its lowest value, 7, with the claimed tile, 8, kept beside it.
    EXPECT_EQ(melds.m_Shun[0].m_iValue, 7);
    EXPECT_EQ(melds.m_Shun[0].m_iChiValue, 8);
    EXPECT_EQ(melds.m_Shun[0].m_ucShow, 1);
    ASSERT_EQ(melds.m_iDuiCount, 2);
    EXPECT_EQ(melds.m_Dui[0].m_iGangType, DUI_GANG_MING);
    EXPECT_EQ(melds.m_Dui[0].m_ucShow, 0);
    EXPECT_EQ(melds.m_Dui[1].m_iGangType, DUI_GANG_AN);
    EXPECT_EQ(melds.m_Dui[1].m_ucShow, 0);
    CardChar cHand[14];
    // 10 tiles, less 2 for the chi, less 1 plus 1 for the added kong, less 4 plus 1 for the
    // concealed kong, leave 5.
    EXPECT_EQ(pAI->GetHandCard(cHand, 1), 5);
    EXPECT_EQ(std::string((const char*)cHand, 5), std::string("\x01\x04\x07\x09\x19", 5));
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
}

TEST_F(OfflineServerTest, SelfDrawnWinResultLaidOutByteForByte) {
    const std::vector<CardChar> vcWin = {T(0, 1), T(0, 2), T(0, 3), T(0, 4), T(0, 5), T(0, 6), T(0, 7),
                                         T(0, 8), T(0, 9), T(1, 2), T(1, 2), T(1, 2), T(3, 5)};
    // The hand waits for a second 5z to complete its pair, and that is the first tile of the wall.
    OfflineRiggedAI* pAI = RigHand(kSeat0Honours, vcWin, {T(3, 5), T(1, 1)}, 0);
    // Run 2 makes the banker's extra payment differ from the run 1 that RigHand sets.
    m_pServer->SetBanker(0, 2);
    m_pServer->SetListen(1, 1);
    m_pServer->SendSendCardServer(1, SingleServerMJ::SEND_MODE_DRAW);
    EXPECT_EQ(Take(), (std::vector<std::string>{"72:1.53.0.0"}));
    // not the human's claim to make, and not its table number
    Send({SPECIAL_KIND_PASS, 0, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    Send({SPECIAL_KIND_ZI_MO, 0, 0, 0, 3}, MSG_SPECIAL_CARDS_REQ);
    Send({0x11, 0, 1}, MSG_SEND_CARDS_REQ);
    EXPECT_TRUE(Take().empty());
    Send({SPECIAL_KIND_ZI_MO, 0, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    MsgList vc = m_pView->Take();
    ASSERT_EQ(Briefs(vc), (std::vector<std::string>{"56:1.7.255.0.0.0", "237"}));

    int iFan[FAN_SLOT_COUNT] = {0};
    std::vector<CardChar> vcHand = vcWin;
    vcHand.push_back(T(3, 5));
    ResultType none;
    none.Clear();
    // The expected total comes from the scoring code itself, so this test checks layout and
    // payments but not whether the score is right.
    const int iTotal = CheckSpecial::GameResult(iFan, vcHand.data(), none, 1, 1);
    ASSERT_GT(iTotal, 2);
    std::string szExpect(764, '\0');
    szExpect[0] = 3;
    szExpect[1] = (char)237;
    // Seat 0 is the banker at run 2 and pays 2 * 2 more. With a total of 10 it would pay 16, the
    // other two 11 each, and the winner would get 38.
    const int iPay[4] = {-(iTotal + 4 + 2), 0, -(iTotal - 1 + 2), -(iTotal - 1 + 2)};
    const int iWin = -(iPay[0] + iPay[2] + iPay[3]);
    for (int s = 0; s < 4; ++s) {
        const int v = s == 1 ? iWin : iPay[s];
        // Low byte first; the unsigned cast keeps the shift well defined for negative payments.
        for (int b = 0; b < 4; ++b) szExpect[12 + 4 * s + b] = (char)((uint32_t)v >> (8 * b));
    }
    for (int s = 0; s < 4; ++s) {
        CardChar cHand[14];
        pAI->GetHandCard(cHand, s);
        // Each seat has 14 bytes from byte 604 on, so four seats end right before byte 660. The
        // full 14 are compared even for seats that hold 13 tiles.
        memcpy(&szExpect[604 + 14 * s], cHand, 14);
    }
    // The winning tile is expected in the last place of the human's hand.
    EXPECT_EQ(std::string(&szExpect[604 + 14], 14), std::string((const char*)vcHand.data(), 14));
    szExpect[660] = (char)255;
    szExpect[661] = 1;
    szExpect[662] = (char)255;
    for (int i = 0; i < FAN_SLOT_COUNT; ++i)
        for (int b = 0; b < 4; ++b) szExpect[664 + 4 * i + b] = (char)((uint32_t)iFan[i] >> (8 * b));
    szExpect[748] = 2;
    szExpect[756] = 2;
    EXPECT_EQ(vc[1], szExpect);
    EXPECT_EQ(m_pServer->GetBanker(), 1);
    // The human was not the banker, so the run passes on unchanged instead of growing.
    EXPECT_EQ(m_pServer->GetBankerRun(), 2);

    // after the result nothing moves until the next 227
    CardChar cBefore[4][14];
    for (int s = 0; s < 4; ++s) pAI->GetHandCard(cBefore[s], s);
    Send({0x35, 0, 1}, MSG_SEND_CARDS_REQ);
    Send({SPECIAL_KIND_ZI_MO, 0, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    Send({SPECIAL_KIND_PASS, 0, 0, 0, 1}, MSG_SPECIAL_CARDS_REQ);
    // Even a direct call for another draw must do nothing once the result is out.
    m_pServer->SendSendCardServer(2, SingleServerMJ::SEND_MODE_DRAW);
    EXPECT_TRUE(Take().empty());
    for (int s = 0; s < 4; ++s) {
        CardChar cAfter[14];
        pAI->GetHandCard(cAfter, s);
        EXPECT_EQ(memcmp(cBefore[s], cAfter, 14), 0);
    }
    // Two tiles were rigged into the wall and one was drawn, so the position must still stand
    // before the last tile.
    EXPECT_EQ(pAI->GetSendPos(), 135);
}
