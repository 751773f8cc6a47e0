/*
 * Checks the win, waiting and kong decisions on hands given as counts per tile or as lists of tile
 * numbers. Tables of known hands state the rules: seven pairs, or melds with one pair, no runs of
 * honours, and waits that count even a fifth copy of a tile. The entry point JudgeSpecialResult is
 * tested for the ready discards, waits and kongs it writes into its request record and for
 * refusing bad input. At the end, seeded random hands also go through a backtracking search that
 * shares no code with the judge, and the two must agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "CheckResult.h"
#include "JudgeResult.h"
#include "RulesTestHelper.h"

namespace {

// Starts with zeros and not with -1, the mark for an unused entry, so an expected -1 shows that
// the call under test wrote it.
SpecialCardsHuReq ClearedReq() {
    SpecialCardsHuReq req;
    memset(&req, 0, sizeof(req));
    return req;
}

ResultType WithDui(int iType, int iValue, int iGangType = DUI_PENG, int iShow = 1) {
    ResultType melds = NoMelds();
    melds.AddDui(iType, iValue, iGangType, iShow);
    return melds;
}

std::vector<int> TingOf(const SpecialCardsHuReq& req, int iCandidate) {
    std::vector<int> vcTing;
    for (int k = 0; k < 13 && req.m_iHuCard[iCandidate][k] >= 0; ++k) vcTing.push_back(req.m_iHuCard[iCandidate][k]);
    return vcTing;
}

}  // namespace

TEST(JudgeResult, TileNumbersAndBytesConvertBothWays) {
    // First and last tile of each suit. A number is suit * 9 + value - 1, so 0x19, suit 1 and
    // value 9, is 9 + 8 = 17; the honours stop at value 7, number 33.
    const struct {
        int iNum;
        CardChar cChar;
    } rows[] = {{0, 0x01}, {8, 0x09}, {9, 0x11}, {17, 0x19}, {18, 0x21}, {26, 0x29}, {27, 0x31}, {33, 0x37}};
    for (const auto& row : rows) {
        EXPECT_EQ(JudgeResult::MakeCardNumToChar(row.iNum), row.cChar);
        EXPECT_EQ(JudgeResult::MakeCharToCardNum(row.cChar), row.iNum);
    }
    for (int n = 0; n < CARD_KIND_COUNT; ++n)
        EXPECT_EQ(JudgeResult::MakeCharToCardNum(JudgeResult::MakeCardNumToChar(n)), n);
    EXPECT_EQ(JudgeResult::MakeCharToCardNum(0), -1);
}

TEST(JudgeResult, WinTable) {
    const struct {
        const char* pszHand;
        int iHu;
        const char* pszWhy;
    } rows[] = {
        {"11223344556677m", 1, "seven pairs of one suit"},
        {"1111m 2233p 4455s 66z", 1, "four equal tiles count as two pairs"},
        {"1122m 3344p 5566s 7z 1z", 0, "two honour singles"},
        {"123m 456m 789p 234s 55s", 1, "four sequences and a pair"},
        {"11123455678999m 1z", 0, "15 tiles"},
        {"11123456789995m", 1, "nine-gates shape completed"},
        {"123m 456m 789m 123p 1z 2z", 0, "honours never pair when single"},
        {"123m 456m 789m 11p 567z", 0, "honours never form a sequence"},
        {"899m 123p 456p 789p 11s", 0, "8 never starts a sequence"},
        {"9m 12p 123s 456s 789s 11z", 0, "tile numbers 8 9 10 are not a sequence"},
        {"111m 222z 333z 444z 55z", 1, "triplets with honour pair"},
        {"11122233344m 111z", 1, "pair suit with three and two copies"},
        {"11123455678999m", 1, "nine-gates shape with a pair of 5"},
        {"123m 456m 789p 234s 5s", 0, "13 tiles"},
    };
    for (const auto& row : rows) {
        ResultType melds = NoMelds();
        EXPECT_EQ(JudgeResult::JudgeHu(Table(row.pszHand), melds), row.iHu) << row.pszWhy;
    }
    // An inconsistent matrix is no win.
    CardCountTable table = Table("123m 456m 789p 234s 55s");
    // Raises place 0 of the first suit without adding a tile, so the counts no longer agree with
    // each other; the hand itself would win.
    ++table[0][0];
    ResultType melds = NoMelds();
    EXPECT_EQ(JudgeResult::JudgeHu(table, melds), 0);
}

TEST(JudgeResult, SevenPairsNeverWithAMeld) {
    CardCountTable table = Table("1111m 2233p 4455s 66z");
    ResultType melds = NoMelds();
    EXPECT_TRUE(JudgeResult::JudgeQiDui(table, melds));
    // The fourteen tiles are the same as above and form seven pairs, 1111m giving two of them.
    // Only the meld differs, so a refusal here is due to it, even though the kong is concealed.
    ResultType concealedKong = WithDui(3, 7, DUI_GANG_AN, 0);
    EXPECT_FALSE(JudgeResult::JudgeQiDui(table, concealedKong));
    EXPECT_EQ(JudgeResult::JudgeHu(table, concealedKong), 0);
    ResultType chi = NoMelds();
    chi.AddShun(2, 1, 2, 1);
    EXPECT_EQ(JudgeResult::JudgeHu(Table("1122m 3344p 55s 66z"), chi), 0);
}

TEST(JudgeResult, PairChoicePrefersAValueHeldExactlyTwice) {
    // In the second hand both choices win: 44m leaves four triplets, while 11m would leave 123m
    // 234m 234m and 111z. The counts of runs and triplets therefore show which pair was tried
    // first.
    const struct {
        const char* pszHand;
        int iPairValue;
        int iShun;
        int iDui;
    } rows[] = {
        {"11123m 456p 789p 123s", 1, 4, 0},      // 1 1 1 2 3: pair 1 1 only in the second pass
        {"11122233344m 111z", 4, 0, 4},        // 4 4 held twice comes first: three triplets
        {"11122m 456p 789p 123s", 2, 3, 1},      // 2 2 before 1 1 1
    };
    for (const auto& row : rows) {
        ResultType result = NoMelds();
        ASSERT_TRUE(JudgeResult::JudgeNormalHu(Table(row.pszHand), result)) << row.pszHand;
        EXPECT_EQ(result.m_iJiangType, 0) << row.pszHand;
        EXPECT_EQ(result.m_iJiangValue, row.iPairValue) << row.pszHand;
        EXPECT_EQ(result.m_iShunCount, row.iShun) << row.pszHand;
        EXPECT_EQ(result.m_iDuiCount, row.iDui) << row.pszHand;
    }
}

TEST(JudgeResult, WaitsOfKnownShapes) {
    // Take 3334m: 333m with a single 4m waits for 4m, and 33m with 34m waits for 2m or 5m. Hands
    // of 4 and 7 tiles are judged without melds to make up the rest.
    const struct {
        const char* pszHand;
        const char* pszTing;
    } rows[] = {
        {"1112345678999m", "123456789m"},
        {"2345678m", "258m"},
        {"3334m", "245m"},
        {"1113m", "23m"},
        {"2223m", "134m"},
        {"4566m", "36m"},
        {"5556m", "467m"},
        {"1122m 3344p 5566s 7z", "7z"},
        {"1111m 456p 789p 123s", "1m"},          // a fifth copy of a tile held four times
        {"123m 456m 789m 111p 5z", "5z"},
        {"123m 456m 789m 124p 5z", ""},
    };
    for (const auto& row : rows) {
        std::vector<int> vcTing;
        bool bTing = JudgeResult::JudgeTing(Cards(row.pszHand), vcTing, NoMelds());
        EXPECT_EQ(vcTing, SortedCards(row.pszTing)) << row.pszHand;
        EXPECT_EQ(bTing, !vcTing.empty()) << row.pszHand;
    }
    // Refused hands: an invalid tile number; five copies of a tile (which would otherwise wait on 3s).
    for (const std::vector<int>& vcBad : {std::vector<int>{0, 1, 34}, Cards("11111m 456p 789p 12s")}) {
        std::vector<int> vcTing;
        EXPECT_FALSE(JudgeResult::JudgeTing(vcBad, vcTing, NoMelds()));
        EXPECT_TRUE(vcTing.empty());
    }
}

TEST(JudgeResult, ListenCandidatesInHandOrderWithDuplicates) {
    std::vector<int> vcHand = SortedCards("111m 123456789p 55s");
    SpecialCardsHuReq req = ClearedReq();
    ASSERT_EQ(JudgeResult::JudgeSpecialResult(vcHand.data(), 14, NoMelds(), 0, 1, req), 1);
    // Each copy of a tile is a candidate of its own, hence three entries for 1m. Discarding 1p
    // leaves 23456789p beside 111m and 55s, and 1p, 4p or 7p completes it; discarding 1m leaves
    // two pairs, 11m and 55s, and either can grow to a triplet.
    const struct {
        int iCard;
        const char* pszTing;
    } expected[] = {
        {0, "1m 5s"}, {0, "1m 5s"}, {0, "1m 5s"}, {9, "147p"}, {10, "2p"}, {11, "3p"}, {12, "47p"},
        {13, "5p"}, {14, "36p"}, {15, "7p"}, {16, "8p"}, {17, "369p"}, {22, "5s"}, {22, "5s"},
    };
    ASSERT_EQ(req.m_iTingCount, 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(req.m_iTingCard[i], expected[i].iCard) << i;
        EXPECT_EQ(TingOf(req, i), SortedCards(expected[i].pszTing)) << i;
    }
    EXPECT_EQ(req.m_ucHu, 0);  // not listened: no win offered on a complete hand
    EXPECT_EQ(req.m_iGangCount, 0);
    EXPECT_EQ(req.m_iTotal, 14);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(req.m_iGangCard[k], -1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ((&req.m_iChiCard[0][0])[k], -1);

    SpecialCardsHuReq listened = ClearedReq();
    JudgeResult::JudgeSpecialResult(vcHand.data(), 14, NoMelds(), 1, 1, listened);
    EXPECT_EQ(listened.m_ucHu, 1);
    // One more than before: the fourteen ready discards plus the win that listening opens.
    EXPECT_EQ(listened.m_iTotal, 15);
}

TEST(JudgeResult, PhantomWaitThroughTheEntryPoint) {
    // Discarding 7z leaves 1111m waiting on a fifth 1m; discarding any 1m waits on 7z.
    std::vector<int> vcHand = SortedCards("1111m 456p 789p 123s 7z");
    SpecialCardsHuReq req = ClearedReq();
    ASSERT_EQ(JudgeResult::JudgeSpecialResult(vcHand.data(), 14, NoMelds(), 0, 0, req), 1);
    ASSERT_EQ(req.m_iTingCount, 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(req.m_iTingCard[i], 0);
        EXPECT_EQ(TingOf(req, i), Cards("7z"));
    }
    EXPECT_EQ(req.m_iTingCard[4], 33);
    EXPECT_EQ(TingOf(req, 4), Cards("1m"));
    EXPECT_EQ(req.m_iGangCount, 0);  // kong check off
}

TEST(JudgeResult, KongOptions) {
    // In a listening hand a kong is offered only if a wait is left. Taking 1111m out of 1111m 23m
    // 678p 9p 5z leaves 23m 6789p 5z, which waits for nothing; adding 5z to the pung leaves 111m
    // 123m 6789p, waiting for 6p or 9p. Without listening both are offered, lowest tile first.
    const struct {
        const char* pszHand;
        int iPungType;      // honour value of a pung in the melds, 0 for none
        int iListened;
        const char* pszGang;
        std::vector<int> vcType;
    } rows[] = {
        {"1111m 234p 567p 5z", 5, 0, "1m 5z", {SPECIAL_GANG_AN, SPECIAL_GANG_ADD}},
        {"1111m 234p 567p 5z", 5, 1, "1m", {SPECIAL_GANG_AN}},              // first kong that keeps the wait
        {"1111m 23m 678p 9p 5z", 5, 0, "1m 5z", {SPECIAL_GANG_AN, SPECIAL_GANG_ADD}},
        {"1111m 23m 678p 9p 5z", 5, 1, "5z", {SPECIAL_GANG_ADD}},           // the concealed one breaks it
        {"1111m 2222p 3333s 5z 6z", 0, 0, "1m 2p 3s", {4, 4, 4}},
        {"1111m 22p 33p 44s 55s 6z 7z", 0, 1, "", {}},                       // seven pairs wait: normal form only
        {"1111m 234p 567s 88s 55z", 0, 1, "1m", {SPECIAL_GANG_AN}},
        {"1234m 234p 567p 5z", 5, 0, "5z", {SPECIAL_GANG_ADD}},
    };
    for (const auto& row : rows) {
        std::vector<int> vcHand = SortedCards(row.pszHand);
        ResultType melds = row.iPungType ? WithDui(3, row.iPungType) : NoMelds();
        SpecialCardsHuReq req = ClearedReq();
        ASSERT_EQ(JudgeResult::JudgeSpecialResult(vcHand.data(), (int)vcHand.size(), melds, row.iListened, 1, req), 1)
            << row.pszHand;
        std::vector<int> vcGang = Cards(row.pszGang);
        ASSERT_EQ(req.m_iGangCount, (int)vcGang.size()) << row.pszHand << " listened " << row.iListened;
        for (size_t i = 0; i < vcGang.size(); ++i) {
            EXPECT_EQ(req.m_iGangCard[i], vcGang[i]) << row.pszHand;
            EXPECT_EQ(req.m_iGangType[i], row.vcType[i]) << row.pszHand;
        }
        for (size_t i = vcGang.size(); i < 3; ++i) EXPECT_EQ(req.m_iGangCard[i], -1);
    }
}

TEST(JudgeResult, EntryPointRefusesBadInput) {
    // A hand must have 14 tiles less three for each meld, so beside one pung 11 would be right and
    // the 14 of the last row are refused.
    const struct {
        std::vector<int> vcHand;
        int iMelds;
        const char* pszWhy;
    } rows[] = {
        {SortedCards("123m 456m 789p 234s 5s"), 0, "13 tiles"},
        {SortedCards("123m 456m 789p 234s 55s 1z"), 0, "15 tiles"},
        {{}, 0, "no tiles"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 34}, 0, "tile number 34"},
        {{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, "tile number -1"},
        {SortedCards("11111m 234p 567p 89s"), 0, "five copies"},
        {SortedCards("123m 456m 789p 234s 55s"), 1, "a meld beyond a full hand"},
    };
    for (const auto& row : rows) {
        ResultType melds = NoMelds();
        for (int i = 0; i < row.iMelds; ++i) melds.AddDui(3, 1 + i);
        SpecialCardsHuReq req = ClearedReq();
        EXPECT_EQ(JudgeResult::JudgeSpecialResult(row.vcHand.data(), (int)row.vcHand.size(), melds, 1, 1, req), 0)
            << row.pszWhy;
        EXPECT_STRNE(JudgeResult::CheckHandInput(row.vcHand.data(), (int)row.vcHand.size(), melds), nullptr);
        EXPECT_EQ(req.m_iTotal, 0) << row.pszWhy;
        EXPECT_EQ(req.m_iTingCount, 0) << row.pszWhy;
        EXPECT_EQ(req.m_ucHu, 0) << row.pszWhy;
        EXPECT_EQ(req.m_iTingCard[0], -1) << row.pszWhy;
    }
    SpecialCardsHuReq req = ClearedReq();
    EXPECT_EQ(JudgeResult::JudgeSpecialResult(nullptr, 14, NoMelds(), 0, 1, req), 0);
    ResultType full = NoMelds();
    for (int i = 0; i < 5; ++i) full.AddShun(0, 1);
    EXPECT_EQ(full.m_iShunCount, 4);  // the record never takes a fifth meld
}

// Exhaustive backtracking: every pair, then every way of taking the lowest tile as a triplet or a sequence.
namespace {
// True if triplets and runs can use up the counts entirely; empty counts succeed. The lowest tile
// left must be in a triplet or begin a run, since nothing below it remains, so trying both covers
// all cases. Each branch puts its tiles back before returning, and the caller's counts come out
// unchanged.
bool OracleMelds(int c[4][10]) {
    int s = 0, v = 1;
    for (; s < 4; ++s) {
        for (v = 1; v <= 9 && c[s][v] == 0; ++v) {}
        if (v <= 9) break;
    }
    if (s == 4) return true;
    if (c[s][v] >= 3) {
        c[s][v] -= 3;
        bool ok = OracleMelds(c);
        c[s][v] += 3;
        if (ok) return true;
    }
    // Honours form no runs, and v <= 7 keeps v + 2 inside the suit: 7 8 9 is the last run.
    if (s < 3 && v <= 7 && c[s][v + 1] > 0 && c[s][v + 2] > 0) {
        --c[s][v], --c[s][v + 1], --c[s][v + 2];
        bool ok = OracleMelds(c);
        ++c[s][v], ++c[s][v + 1], ++c[s][v + 2];
        if (ok) return true;
    }
    return false;
}

bool OracleWin(const std::vector<int>& vcHand) {
    // Values go in places 1 to 9 and place 0 stays empty. Tile number 17 lands in c[1][9], since
    // 17 / 9 is 1 and 17 % 9 + 1 is 9.
    int c[4][10] = {};
    for (int n : vcHand) ++c[n / 9][n % 9 + 1];
    if (vcHand.size() % 3 != 2) return false;
    int iPairs = 0;
    bool bOnlyPairs = true;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 9; ++v) {
            if (c[s][v] % 2) bOnlyPairs = false;
            iPairs += c[s][v] / 2;
        }
    if (bOnlyPairs && iPairs == 7 && vcHand.size() == 14) return true;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 9; ++v) {
            // The search goes on after a pair that fails: in 11122m, taking 11m leaves 1m 22m,
            // which cannot be split, and taking 22m then leaves 111m.
            if (c[s][v] < 2) continue;
            c[s][v] -= 2;
            bool ok = OracleMelds(c);
            c[s][v] += 2;
            if (ok) return true;
        }
    return false;
}

// Hands of 14 (or 13 for waits): random, built from melds and a pair, or built and then one tile changed.
std::vector<int> RandomHand(std::mt19937& rng, int iSize) {
    int iLeft[CARD_KIND_COUNT];
    for (int& n : iLeft) n = 4;
    std::vector<int> vcHand;
    // Refuses a number out of range or a kind already used four times and leaves the hand as it
    // was, so no hand gets a fifth copy and the loops simply try again.
    auto take = [&](int n) {
        if (n < 0 || n >= CARD_KIND_COUNT || iLeft[n] == 0) return false;
        --iLeft[n];
        vcHand.push_back(n);
        return true;
    };
    // 0 draws tiles freely, 1 builds melds and pairs, 2 does the same and then changes one tile.
    // Free draws rarely win, so the built hands provide the wins and the near misses.
    int iKind = (int)(rng() % 3);
    if (iKind > 0) {
        // Leaves room for at least one pair. For 14 tiles it stops at four melds, 12 tiles; for 13
        // it stops at 9, and the loop below fills the rest with two pairs.
        while ((int)vcHand.size() + 3 <= iSize - 2) {
            int n = (int)(rng() % CARD_KIND_COUNT);
            if (rng() % 2 && n < 27 && n % 9 <= 6 && iLeft[n] && iLeft[n + 1] && iLeft[n + 2]) {
                take(n), take(n + 1), take(n + 2);
            } else if (iLeft[n] >= 3) {
                take(n), take(n), take(n);
            }
        }
        while ((int)vcHand.size() < iSize) {
            int n = (int)(rng() % CARD_KIND_COUNT);
            if (iLeft[n] >= 2 && (int)vcHand.size() + 2 <= iSize) take(n), take(n);
            else if ((int)vcHand.size() + 1 == iSize) take(n);
        }
        if (iKind == 2) {
            int i = (int)(rng() % vcHand.size());
            // Goes back to the stock before the new draw, so the same kind may be drawn again and
            // the hand may end up unchanged.
            ++iLeft[vcHand[i]];
            vcHand.erase(vcHand.begin() + i);
            while (!take((int)(rng() % CARD_KIND_COUNT))) {}
        }
    } else {
        while ((int)vcHand.size() < iSize) take((int)(rng() % CARD_KIND_COUNT));
    }
    std::sort(vcHand.begin(), vcHand.end());
    return vcHand;
}
}  // namespace

TEST(JudgeResult, WinAnswerEqualsExhaustiveBacktrackingOnSeededHands) {
    // The seed is constant and the numbers are reduced with % instead of a library distribution,
    // whose results may differ between standard libraries, so a failing hand comes up again
    // elsewhere.
    std::mt19937 rng(20240611u);
    int iWins = 0;
    for (int k = 0; k < 20000; ++k) {
        std::vector<int> vcHand = RandomHand(rng, 14);
        ResultType melds = NoMelds();
        bool bOracle = OracleWin(vcHand);
        iWins += bOracle;
        CardCountTable table;
        ASSERT_TRUE(table.FromCardNums(vcHand.data(), (int)vcHand.size()));
        ASSERT_EQ(JudgeResult::JudgeHu(table, melds) == 1, bOracle) << ::testing::PrintToString(vcHand);
        ResultType fresh = NoMelds();
        ASSERT_EQ(CheckResult::CheckHu(table, fresh), bOracle) << ::testing::PrintToString(vcHand);
        ASSERT_EQ(fresh.GetMeldCount(), 0);
    }
    EXPECT_GT(iWins, 3000);  // the generator reaches both answers often
    EXPECT_LT(iWins, 17000);
}

TEST(JudgeResult, WaitsEqualExhaustiveBacktrackingOnSeededHands) {
    std::mt19937 rng(77u);
    for (int k = 0; k < 2000; ++k) {
        std::vector<int> vcHand = RandomHand(rng, 13);
        std::vector<int> vcExpected;
        for (int n = 0; n < CARD_KIND_COUNT; ++n) {
            std::vector<int> vcPlus = vcHand;
            // Added even when the hand holds four already, because JudgeTing counts a fifth copy
            // as a wait as well.
            vcPlus.push_back(n);
            if (OracleWin(vcPlus)) vcExpected.push_back(n);
        }
        std::vector<int> vcTing;
        JudgeResult::JudgeTing(vcHand, vcTing, NoMelds());
        ASSERT_EQ(vcTing, vcExpected) << ::testing::PrintToString(vcHand);
    }
    // With laid-down melds (seven pairs ruled out): the waits are the tiles JudgeHu accepts.
    for (int k = 0; k < 2000; ++k) {
        std::vector<int> vcHand = RandomHand(rng, 13);
        // Cuts the hand to 7 tiles beside two melds or 10 beside one, so that tiles and melds make
        // 13 either way: 7 + 6 or 10 + 3.
        vcHand.resize(7 + 3 * (k % 2));
        ResultType melds = NoMelds();
        melds.AddDui(3, 1, DUI_PENG, 1);
        if (k % 2 == 0) melds.AddShun(0, 1, 1, 1);
        std::vector<int> vcExpected;
        for (int n = 0; n < CARD_KIND_COUNT; ++n) {
            std::vector<int> vcPlus = vcHand;
            vcPlus.push_back(n);
            CardCountTable table;
            for (int m : vcPlus) table.AddCardNum(m);
            ResultType copy = melds;
            if (JudgeResult::JudgeHu(table, copy)) vcExpected.push_back(n);
        }
        std::vector<int> vcTing;
        JudgeResult::JudgeTing(vcHand, vcTing, melds);
        ASSERT_EQ(vcTing, vcExpected) << ::testing::PrintToString(vcHand);
    }
}
