/*
 * Exercises the computer player from the shuffled wall and the deal through tile trades, discards,
 * kongs and claims to the fan total of a win. A derived class sets and reads the wall and the rows
 * directly, so a test can start from a chosen hand. The wall has 136 places: four blocks of 13
 * that are dealt, then 84 to draw, with a send position marking the next draw. Seat 1 is the
 * human, whose claimed tiles the caller has to remove; the other seats are computers. The last
 * test joins these calls into whole games and checks the tile counts as they go.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "ExtraMJAI.h"
#include "FanSlot.h"
#include "RulesTestHelper.h"
#include "RvRandKiss.h"
#include "VxCommon.h"

namespace {

// Reads and sets the wall and the rows directly.
class TestMJAI : public ExtraMJAI {
public:
    // The tiles keep the order of the text, which the discard tests rely on, and the count is set
    // along with the row because the two are separate fields.
    void SetHand(int iSeat, const char* pszText) {
        memcpy(m_cHandCard[iSeat], Bytes(pszText).m_cCard, CARD_HAND_MAX);
        m_iHandCount[iSeat] = (int)Cards(pszText).size();
    }
    // A full wall whose seat block holds the given 13 tiles; the rest follow in tile order, the undealt
    // positions first.
    void SetWallWithBlock(int iSeat, const char* pszBlock) {
        // Counts the copies of each kind still to be placed. With 34 kinds times 4 minus the 13
        // tiles of the block, 123 are left for exactly the 123 other places, so the search for the
        // next kind below cannot run off the end.
        int iLeft[CARD_KIND_COUNT];
        for (int& n : iLeft) n = 4;
        std::vector<int> vcBlock = Cards(pszBlock);
        for (int n : vcBlock) --iLeft[n];
        for (int i = 0; i < DEAL_COUNT; ++i)
            m_cWall[DEAL_COUNT * iSeat + i] = JudgeResult::MakeCardNumToChar(vcBlock[i]);
        int iKind = 0;
        for (int k = 0; k < CARD_WALL_COUNT; ++k) {
            // Starts at place 52 and wraps, so k = 0 fills place 52 and k = 84 fills place 0. The
            // lowest kinds therefore lie in the part still to be drawn, and a test can tell which
            // tiles a trade can find there.
            int i = (k + DEAL_END) % CARD_WALL_COUNT;
            if (i >= DEAL_COUNT * iSeat && i < DEAL_COUNT * (iSeat + 1)) continue;
            while (iLeft[iKind] == 0) ++iKind;
            --iLeft[iKind];
            m_cWall[i] = JudgeResult::MakeCardNumToChar(iKind);
        }
        m_iSendPos = DEAL_END;
    }
    const CardChar* Wall() const { return m_cWall; }
    int SendPos() const { return m_iSendPos; }
    int Count(int iSeat) const { return m_iHandCount[iSeat]; }
    // Reads the wall block and not the row, since that is where trades take place; sorted, so that
    // results do not depend on where a trade puts the new tile.
    std::vector<int> Block(int iSeat) const {
        std::vector<int> vc;
        for (int i = 0; i < DEAL_COUNT; ++i) vc.push_back(JudgeResult::MakeCharToCardNum(m_cWall[DEAL_COUNT * iSeat + i]));
        std::sort(vc.begin(), vc.end());
        return vc;
    }
    std::vector<int> Row(int iSeat) const {
        std::vector<int> vc;
        for (int i = 0; i < m_iHandCount[iSeat]; ++i) vc.push_back(JudgeResult::MakeCharToCardNum(m_cHandCard[iSeat][i]));
        return vc;
    }
};

void Seed(unsigned int uSeed) {
    g_RandKiss = RvRandKiss();
    g_RandKiss.SrandKiss(uSeed);
    srand48(uSeed);
}

// Every tile byte four times over the wall.
void ExpectWholeWall(const CardChar* pcWall) {
    std::array<int, CARD_KIND_COUNT> iSeen{};
    for (int i = 0; i < CARD_WALL_COUNT; ++i) {
        // Has to come before the conversion: an empty place would become tile number -1 and index
        // outside iSeen. The assertion leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(CardCountTable::IsValidCardChar(pcWall[i])) << i;
        ++iSeen[JudgeResult::MakeCharToCardNum(pcWall[i])];
    }
    for (int n = 0; n < CARD_KIND_COUNT; ++n) EXPECT_EQ(iSeen[n], 4) << n;
}

int CountIn(const std::vector<int>& vc, int n) { return (int)std::count(vc.begin(), vc.end(), n); }

}  // namespace

TEST(ExtraMJAI, ShuffleAndDealKeepEveryTileFourTimes) {
    VxRecord::clear();
    std::vector<CardChar> vcFirst;
    for (unsigned int uSeed : {1u, 2u, 3u, 42u, 20240611u}) {
        Seed(uSeed);
        TestMJAI ai;
        ai.DefaultShuffle();
        ExpectWholeWall(ai.Wall());
        EXPECT_EQ(ai.SendPos(), 52);
        for (int s = 0; s < 4; ++s) {
            ASSERT_EQ(ai.Count(s), 13);
            CardChar cRow[CARD_HAND_MAX];
            EXPECT_EQ(ai.GetHandCard(cRow, s), 13);
            EXPECT_EQ(memcmp(cRow, ai.Wall() + 13 * s, 13), 0) << "seat " << s;
            EXPECT_EQ(cRow[13], 0);
        }
        // Same seed, same wall.
        std::vector<CardChar> vcWall(ai.Wall(), ai.Wall() + CARD_WALL_COUNT);
        Seed(uSeed);
        TestMJAI again;
        again.DefaultShuffle();
        EXPECT_EQ(std::vector<CardChar>(again.Wall(), again.Wall() + CARD_WALL_COUNT), vcWall);
        if (vcFirst.empty()) vcFirst = vcWall;
        else EXPECT_NE(vcWall, vcFirst);

        // 84 draws in wall order, then the wall is exhausted.
        for (int k = 0; k < 84; ++k) {
            int iSeat = k % 4;
            CardChar cCard = 0;
            ASSERT_TRUE(ai.SendCardToPlayer(cCard, iSeat)) << k;
            EXPECT_EQ(cCard, ai.Wall()[52 + k]);
            EXPECT_EQ(ai.Count(iSeat), 14);
            // Takes the tile out again, which brings the row back to 13. Without it the seat's
            // next draw, four steps later, would be a fifteenth tile and be refused.
            ai.JudgeSendCard(cCard, iSeat);
        }
        // Starts at a value other than 0, so that the 0 checked below must come from the refused
        // draw.
        CardChar cCard = 1;
        EXPECT_FALSE(ai.SendCardToPlayer(cCard, 0));
        EXPECT_EQ(cCard, 0);
        ExpectWholeWall(ai.Wall());
    }
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
}

TEST(ExtraMJAI, HandImprovementFillsPartialRunsAndKeepsTheWallWhole) {
    const struct {
        const char* pszBlock;
        const char* pszWanted;      // one of these enters the block
        // In these rows it is the lowest number tile outside the partial run: 45m 19p 15s gives up
        // 1p, ahead of 9p, 1s and 5s.
        const char* pszGiven;       // the tile given away
    } rows[] = {
        {"45m 19p 15s 1234567z", "36m", "1p"},   // 4 5 without 3 and 6: runs wanting 3 or 6
        {"46m 19p 15s 1234567z", "5m", "1p"},    // 4 6 without 5: runs wanting 5
        {"12m 9p 15s 1234567z 9s", "3m", "9p"},  // 1 2 wants 3; suit 0 has no single left
        {"89m 5p 15s 1234567z 9s", "7m", "5p"},
    };
    int iChecked = 0;
    for (const auto& row : rows) {
        for (unsigned int uSeed = 1; uSeed <= 40; ++uSeed) {
            srand48(uSeed);
            // Repeats the first random choice GainCard is going to make, then reseeds so that
            // GainCard draws the same number. Last digits 0 to 8 select the run list, about nine
            // seeds in ten. Building the wall in between uses no random numbers, so the prediction
            // holds.
            bool bRun = lrand48() % 10 <= 8;  // the first attempt's pick of list
            srand48(uSeed);
            TestMJAI ai;
            ai.SetWallWithBlock(1, row.pszBlock);
            std::vector<int> vcBefore = ai.Block(1);
            CardChar cDealt[13];
            memcpy(cDealt, ai.Wall() + 13, 13);
            ai.GainCard(cDealt, 1, 1);
            ExpectWholeWall(ai.Wall());
            std::vector<int> vcAfter = ai.Block(1);
            if (!bRun) continue;  // no pair in the block: the honours are traded instead
            ++iChecked;
            int iWanted = 0;
            for (int n : Cards(row.pszWanted)) iWanted += CountIn(vcAfter, n) - CountIn(vcBefore, n);
            EXPECT_EQ(iWanted, 1) << row.pszBlock << " seed " << uSeed;
            int iGiven = Cards(row.pszGiven)[0];
            EXPECT_EQ(CountIn(vcAfter, iGiven), CountIn(vcBefore, iGiven) - 1) << row.pszBlock;
            for (int n = 27; n < 34; ++n) EXPECT_EQ(CountIn(vcAfter, n), 1);  // honours untouched
        }
    }
    // Four blocks times 40 seeds are 160 runs, of which about 144 should pass the filter above.
    // The limit fails the test if too many are skipped and the loop checks little.
    EXPECT_GT(iChecked, 100);
}

TEST(ExtraMJAI, SingleHonoursAreTradedWhenNothingElseHelps) {
    for (unsigned int uSeed : {5u, 6u, 7u}) {
        srand48(uSeed);
        TestMJAI ai;
        ai.SetWallWithBlock(1, "19m 19p 19s 1234567z");  // no pair, no partial run
        CardChar cDealt[13];
        memcpy(cDealt, ai.Wall() + 13, 13);
        ai.GainCard(cDealt, 1, 5);
        ExpectWholeWall(ai.Wall());
        std::vector<int> vcAfter = ai.Block(1);
        int iHonours = (int)std::count_if(vcAfter.begin(), vcAfter.end(), [](int n) { return n >= 27; });
        EXPECT_EQ(iHonours, 0) << uSeed;
        for (int n : Cards("19m 19p 19s")) EXPECT_GE(CountIn(vcAfter, n), 1);
    }
}

TEST(ExtraMJAI, ChangeCardSwapsWithTheUndealtWallOnly) {
    TestMJAI ai;
    ai.SetWallWithBlock(2, "19m 19p 19s 1234567z");
    EXPECT_FALSE(ai.ChangeCard(Byte("5m"), Byte("5m"), 2));  // not in the block
    // The undealt wall ends before the honours: none there to take.
    EXPECT_FALSE(ai.ChangeCard(Byte("9m"), Byte("1z"), 2));
    // The undealt part opens with three 1m and four each of 2m, 3m and 4m, so the first 5m lies at
    // place 67, within reach of the trade.
    EXPECT_TRUE(ai.ChangeCard(Byte("9m"), Byte("5m"), 2));
    EXPECT_EQ(CountIn(ai.Block(2), Cards("5m")[0]), 1);
    EXPECT_EQ(CountIn(ai.Block(2), Cards("9m")[0]), 0);
    ExpectWholeWall(ai.Wall());
    EXPECT_FALSE(ai.ChangeCard(Byte("1z"), Byte("5m"), 4));
}

TEST(ExtraMJAI, DrawsAndRemovalsReportInconsistentCalls) {
    VxRecord::clear();
    TestMJAI ai;
    ai.SetWallWithBlock(0, "19m 19p 19s 1234567z");
    ai.SetHand(0, "11112345678999m");
    CardChar cCard = 1;
    // The row is already at 14, so the call hands out 0, leaves the send position at 52 and
    // records a box, yet still returns true; false is what the exhausted wall gives.
    EXPECT_TRUE(ai.SendCardToPlayer(cCard, 0));  // 15th tile: refused, the wall tile stays
    EXPECT_EQ(cCard, 0);
    EXPECT_EQ(ai.SendPos(), 52);
    EXPECT_EQ(ai.Count(0), 14);
    ASSERT_EQ(VxRecord::messageBoxes().size(), 1u);
    EXPECT_EQ(VxRecord::messageBoxes()[0].text, "发牌错误");
    EXPECT_EQ(VxRecord::messageBoxes()[0].title, "ExtraMJAI");

    // A single 1m with count 4 takes out all four copies. The hand has one 5m, so asking for three
    // removes it and records one box for each of the two misses. A count of 5 is refused before
    // anything is taken, and a count of -1 changes nothing and records nothing.
    const struct {
        const char* pszRemove;
        int iNum;
        const char* pszLeft;
        std::vector<std::string> vcBoxes;
    } rows[] = {
        {"1m", 4, "2345678999m", {}},
        {"19m", 2, "1112345678 99m", {}},
        {"5m 5m 5m", 3, "1111234678999m", {"没有找到要移除的牌", "没有找到要移除的牌"}},
        {"1m", 5, "11112345678999m", {"所需要移除的牌的张数错误"}},
        {"1m", -1, "11112345678999m", {}},
    };
    for (const auto& row : rows) {
        ai.SetHand(0, "11112345678999m");
        VxRecord::clear();
        HandBytes remove = Bytes(row.pszRemove);
        ai.SetPlayerSendCards(remove.m_cCard, 0, row.iNum);
        EXPECT_EQ(ai.Row(0), Cards(row.pszLeft)) << row.pszRemove << " " << row.iNum;
        std::vector<std::string> vcBoxes;
        for (const auto& box : VxRecord::messageBoxes()) vcBoxes.push_back(box.text);
        EXPECT_EQ(vcBoxes, row.vcBoxes);
    }
    ai.SetHand(0, "12m");
    VxRecord::clear();
    HandBytes pair = Bytes("12m");
    ai.SetPlayerSendCards(pair.m_cCard, 0, 2);
    EXPECT_EQ(ai.Count(0), 0);
    ASSERT_EQ(VxRecord::messageBoxes().size(), 1u);
    EXPECT_EQ(VxRecord::messageBoxes()[0].text, "所需要移除的牌的张数错误");
    VxRecord::clear();
}

TEST(ExtraMJAI, ComputerTurnChoices) {
    const struct {
        // Row order matters when nothing is isolated: 1p and 3p, and 5s, 7s and 9s, lie two apart
        // and count as connected, so the last tile of the row goes. The last two rows hold the
        // same tiles in two orders and give 5s and 9s.
        const char* pszRow;         // hand in row order, the drawn tile last
        int iPungHonour;            // honour value of a pung in the melds, 0 none
        int iListen;
        int iAnswer;
        const char* pszTile;
        int iLeft;
        const char* pszWhy;
    } rows[] = {
        {"123m 456m 789p 234s 55s", 0, 1, AI_SEND_ZI_MO, "5s", 14, "listened complete hand wins"},
        {"123m 456m 789p 234s 55s", 0, 0, AI_SEND_TING, "5s", 13, "not listened: highest ready discard"},
        {"1111m 234p 567p 9s 567z", 0, 0, AI_SEND_AN_GANG, "1m", 10, "concealed kong"},
        {"234m 567m 11p 9s 1z 5z", 5, 0, AI_SEND_ADD_GANG, "5z", 10, "added kong"},
        {"1111m 234p 567s 88s 55z", 0, 1, AI_SEND_AN_GANG, "1m", 10, "listened kong that keeps the wait"},
        {"123m 456m 789p 234s 5s 7z", 0, 1, AI_SEND_TING, "7z", 13, "highest candidate"},
        {"159m 369p 258s 12345z", 0, 0, AI_SEND_NORMAL, "5z", 13, "highest isolated: an honour"},
        {"123m 456m 789m 1p 5p 79s 2s", 0, 0, AI_SEND_NORMAL, "2s", 13, "highest isolated number tile"},
        {"123m 456m 789m 1p 3p 79s 5s", 0, 0, AI_SEND_NORMAL, "5s", 13, "nothing isolated: the tile drawn last"},
        {"123m 456m 789m 1p 3p 5s 79s", 0, 0, AI_SEND_NORMAL, "9s", 13, "the tile drawn last, by row order"},
    };
    for (const auto& row : rows) {
        TestMJAI ai;
        ai.SetHand(2, row.pszRow);
        ResultType melds[4];
        for (ResultType& m : melds) m.Clear();
        if (row.iPungHonour) melds[2].AddDui(3, row.iPungHonour, DUI_PENG, 1);
        VxRecord::clear();
        CardChar cCard = 0;
        EXPECT_EQ(ai.GetAISendCard(cCard, melds, 2, row.iListen), row.iAnswer) << row.pszWhy;
        EXPECT_EQ(cCard, Byte(row.pszTile)) << row.pszWhy;
        // The answer decides how many tiles leave the row: none on a win, one for a discard, four
        // for a concealed kong. For the added kong the row starts at 11, because of the pung laid
        // down, and loses one.
        EXPECT_EQ(ai.Count(2), row.iLeft) << row.pszWhy;
        EXPECT_TRUE(VxRecord::messageBoxes().empty()) << row.pszWhy;
    }
}

TEST(ExtraMJAI, ComputerClaimChoices) {
    // A computer seat takes a win only if it or the discarder is the banker; seat 1 needs neither.
    // The first three rows show this with seat 3 winning on a discard of seat 0: banker 0 or 3
    // gives a win, banker 2 a refusal. Where the listened kong is declined, the chi behind it in
    // the list is not taken up either.
    const struct {
        const char* pszHands[4];
        const char* pszTile;
        int iSendSeat;
        int iBanker;
        int iListen[4];
        int iAnswer;
        const char* pszOut;
        int iClaimant;
        int iLeft;                  // claimant's tiles afterwards
        const char* pszWhy;
    } rows[] = {
        {{"", "19m 19p 19s 1234567z", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s", 0, 0, {0, 0, 0, 1},
         AI_SPECIAL_HU, "5s", 3, 13, "win on the banker's discard"},
        {{"", "19m 19p 19s 1234567z", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s", 0, 2, {0, 0, 0, 1},
         AI_SPECIAL_NONE, "", 3, 13, "no banker involved: the computer declines"},
        {{"", "19m 19p 19s 1234567z", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s", 0, 3, {0, 0, 0, 1},
         AI_SPECIAL_HU, "5s", 3, 13, "the computer is the banker"},
        {{"111m 222m 333m 444m 5s", "", "19m 19p 19s 1234567z", "19m 19p 19s 1234567z"}, "5s", 1, 2, {1, 0, 0, 0},
         AI_SPECIAL_NONE, "", 0, 13, "declined by the first claimant"},
        {{"19m 19p 19s 1234567z", "123m 456m 789p 234s 5s", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s",
         0, 2, {0, 1, 0, 1}, AI_SPECIAL_HU, "5s", 1, 13, "the human wins without the banker"},
        {{"19m 19p 19s 1234567z", "123m 456m 789p 234s 5s", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s",
         2, 2, {0, 1, 0, 1}, AI_SPECIAL_HU, "5s", 3, 13, "seat 3 comes first after seat 2"},
        {{"", "46p 123m 456m 789m 99s", "555p 123s 456s 11z 99m", ""}, "5p", 0, 0, {0, 0, 1, 0}, AI_SPECIAL_NONE, "",
         2, 13, "a listened kong claimant declines and blocks the chi"},
        {{"", "46p 123m 456m 789m 99s", "555p 123s 456s 11z 99m", ""}, "5p", 0, 0, {0, 0, 0, 0}, AI_SPECIAL_GANG, "5p",
         2, 10, "kong preferred over pung"},
        {{"", "46p 123m 456m 789m 99s", "55p 123s 456s 11z 999m", ""}, "5p", 0, 0, {0, 0, 0, 0}, AI_SPECIAL_PENG, "5p",
         2, 11, "pung"},
        {{"", "", "", "1245p 123m 456m 999s"}, "3p", 2, 0, {0, 0, 0, 0}, AI_SPECIAL_CHI, "45p", 3, 11,
         "chi takes +1 +2 first"},
        {{"", "", "", "124p 123m 456m 999s 1z"}, "3p", 2, 0, {0, 0, 0, 0}, AI_SPECIAL_CHI, "24p", 3, 11, "then -1 +1"},
        {{"", "", "", "12p 123m 456m 999s 7p 1z"}, "3p", 2, 0, {0, 0, 0, 0}, AI_SPECIAL_CHI, "12p", 3, 11, "then -2 -1"},
        {{"", "", "", "345p 123m 456m 99s"}, "3p", 2, 0, {0, 0, 0, 0}, AI_SPECIAL_NONE, "", 3, 11,
         "a computer holding the tile declines the chi"},
        {{"", "345p 123m 456m 99s", "", ""}, "3p", 0, 0, {0, 0, 0, 0}, AI_SPECIAL_CHI, "45p", 1, 11,
         "the human is offered it; nothing removed"},
        {{"", "", "", "2m 456p 789p 11z 5z"}, "1m", 2, 0, {0, 0, 0, 0}, AI_SPECIAL_NONE, "", 3, 10,
         "empty places are no tiles: 1m with only 2m"},
        {{"", "", "", "1m 456p 789p 11z 5z"}, "2m", 2, 0, {0, 0, 0, 0}, AI_SPECIAL_NONE, "", 3, 10,
         "empty places are no tiles: 2m with only 1m"},
    };
    for (const auto& row : rows) {
        TestMJAI ai;
        for (int s = 0; s < 4; ++s) ai.SetHand(s, row.pszHands[s]);
        VxRecord::clear();
        CardChar cOut[3] = {9, 9, 9};
        std::vector<ActInfo> vcAct;
        int iAnswer = ai.JudgeAISpecial(cOut, vcAct, row.iSendSeat, row.iBanker, row.iSendSeat, Byte(row.pszTile),
                                        row.iListen);
        EXPECT_EQ(iAnswer, row.iAnswer) << row.pszWhy;
        HandBytes out = Bytes(row.pszOut);
        EXPECT_EQ(std::vector<CardChar>(cOut, cOut + 3), std::vector<CardChar>(out.m_cCard, out.m_cCard + 3))
            << row.pszWhy;
        if (!vcAct.empty()) {
            EXPECT_EQ(vcAct[0].m_iSeat, row.iClaimant) << row.pszWhy;
        }
        EXPECT_EQ(ai.Count(row.iClaimant), row.iLeft) << row.pszWhy;
        EXPECT_TRUE(VxRecord::messageBoxes().empty()) << row.pszWhy;
    }
}

TEST(ExtraMJAI, FanTotalOfAWin) {
    TestMJAI ai;
    ai.SetHand(3, "111m 222m 333m 444m 5s");
    ResultType melds = NoMelds();
    int iFan[FAN_SLOT_COUNT] = {};
    // On a discard the winning tile joins the row: all triplets 4, concealed 1, basic 1, banker 1.
    EXPECT_EQ(ai.GetGameResultSum(iFan, melds, 3, Byte("5s"), 1, 0), 7);
    EXPECT_EQ(iFan[FAN_PENG_PENG_HU], 4);
    EXPECT_EQ(ai.Count(3), 14);
    // Self-drawn: the tile is already in the row.
    int iZiMo[FAN_SLOT_COUNT] = {};
    // Depends on the call before it, which added the winning 5s to the thirteen tiles of the row;
    // a self-drawn win expects 14 tiles there already. The total is one higher, 8, through the
    // entry for the self-drawn win.
    EXPECT_EQ(ai.GetGameResultSum(iZiMo, melds, 3, Byte("5s"), 1, 1), 8);
    EXPECT_EQ(ai.Count(3), 14);
    EXPECT_EQ(iZiMo[FAN_ZI_MO], 1);
}

// Four computer seats play seeded hands to the end: rows, melds and claims stay consistent throughout.
TEST(ExtraMJAI, SeededComputerHandsStayConsistent) {
    VxRecord::clear();
    int iWins = 0, iClaims = 0;
    for (unsigned int uSeed = 1; uSeed <= 60; ++uSeed) {
        Seed(uSeed);
        TestMJAI ai;
        ai.DefaultShuffle();
        ResultType melds[4];
        for (ResultType& m : melds) m.Clear();
        int iListen[4] = {0, 0, 0, 0};
        int iBanker = (int)(uSeed % 4), iSeat = iBanker;
        // bDraw is false after a chi or pung, when the claimant already holds a tile too many and
        // must discard without drawing. A kong leaves it true, since the fourth tile is made up
        // for by a draw.
        bool bDraw = true, bOver = false;
        // The wall normally ends a game after 84 draws; the limit stops the loop if turns ever
        // fail to use up tiles.
        for (int iTurn = 0; iTurn < 400 && !bOver; ++iTurn) {
            CardChar cCard = 0;
            if (bDraw && !ai.SendCardToPlayer(cCard, iSeat)) break;  // drawn game
            // Each meld stands for three tiles of the hand, a kong too: with one pung and one kong
            // laid down, 14 - 6 = 8 tiles remain.
            ASSERT_EQ(ai.Count(iSeat), 14 - 3 * melds[iSeat].GetMeldCount()) << uSeed;
            int iAnswer = ai.GetAISendCard(cCard, melds, iSeat, iListen[iSeat]);
            ASSERT_TRUE(CardCountTable::IsValidCardChar(cCard)) << uSeed;
            if (iAnswer == AI_SEND_ZI_MO) {
                ++iWins;
                break;
            }
            if (iAnswer == AI_SEND_AN_GANG || iAnswer == AI_SEND_ADD_GANG) {
                if (iAnswer == AI_SEND_AN_GANG) {
                    ASSERT_TRUE(melds[iSeat].AddDui(cCard >> 4, cCard & 15, DUI_GANG_AN, 0));
                } else {
                    bool bFound = false;
                    // An added kong turns the pung already laid down into a kong. Adding a new
                    // meld instead would count three tiles twice and upset the check at the start
                    // of the next turn.
                    for (int d = 0; d < melds[iSeat].m_iDuiCount; ++d) {
                        Dui& dui = melds[iSeat].m_Dui[d];
                        if (dui.m_iType == (cCard >> 4) && dui.m_iValue == (cCard & 15)) {
                            dui.m_iGangType = DUI_GANG_MING;
                            bFound = true;
                        }
                    }
                    ASSERT_TRUE(bFound) << uSeed;
                }
                bDraw = true;
                continue;
            }
            if (iAnswer == AI_SEND_TING) iListen[iSeat] = 1;
            CardChar cOut[3];
            std::vector<ActInfo> vcAct;
            int iClaim = ai.JudgeAISpecial(cOut, vcAct, iSeat, iBanker, iSeat, cCard, iListen);
            int iNext = (iSeat + 1) % 4;
            bDraw = true;
            if (iClaim != AI_SPECIAL_NONE) {
                ++iClaims;
                int iClaimant = vcAct.at(0).m_iSeat;
                // A listening seat may win but not chi, pung or kong here, as that would change
                // the hand it is waiting with.
                ASSERT_TRUE(iClaim == AI_SPECIAL_HU || iListen[iClaimant] != 1) << uSeed;
                if (iClaim == AI_SPECIAL_HU) {
                    ASSERT_TRUE(iClaimant == iBanker || iSeat == iBanker || iClaimant == 1) << uSeed;
                    ++iWins;
                    bOver = true;
                } else if (iClaim == AI_SPECIAL_CHI) {
                    ASSERT_EQ(iClaimant, iNext);
                    // JudgeAISpecial has already taken the tiles from a computer's row but merely
                    // offers them to seat 1, so this loop plays the human's part and removes them.
                    if (iClaimant == 1) ai.SetPlayerSendCards(cOut, 1, 2);
                    // The run is recorded by its lowest tile. If 2p and 4p meet a discarded 3p,
                    // cLow is 2p and the claimed value is 3.
                    CardChar cLow = std::min({cOut[0], cOut[1], cCard});
                    ASSERT_TRUE(melds[iClaimant].AddShun(cLow >> 4, cLow & 15, cCard & 15, 1));
                    bDraw = false;
                } else {
                    CardChar cSame[3] = {cCard, cCard, cCard};
                    if (iClaimant == 1) ai.SetPlayerSendCards(cSame, 1, iClaim == AI_SPECIAL_GANG ? 3 : 2);
                    ASSERT_TRUE(melds[iClaimant].AddDui(cCard >> 4, cCard & 15,
                                                        iClaim == AI_SPECIAL_GANG ? DUI_GANG_MING : DUI_PENG, 1));
                    bDraw = iClaim == AI_SPECIAL_GANG;
                }
                iNext = iClaimant;
            }
            iSeat = iNext;
            // Seats at rest hold 13, counting three for each meld; a seat that has just claimed a
            // chi or pung stands at 14 until it discards. After a first pung that is 11 in the row
            // plus 3.
            for (int s = 0; s < 4; ++s)
                ASSERT_EQ(ai.Count(s) + 3 * melds[s].GetMeldCount(), 13 + (s == iSeat && !bDraw)) << uSeed;
        }
        ExpectWholeWall(ai.Wall());
    }
    // Lower limits make sure the sixty games reach wins and claims at all; otherwise the
    // assertions inside those branches would be skipped.
    EXPECT_GT(iWins, 5);
    EXPECT_GT(iClaims, 20);
    EXPECT_TRUE(VxRecord::messageBoxes().empty());
}
