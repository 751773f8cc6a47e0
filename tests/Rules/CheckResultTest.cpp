/*
 * Checks hand scoring through CheckSpecial::GameResult and the win checks of CheckResult and
 * JudgeResult. Hands are written as text, such as 123m 55s, which Bytes turns into tile bytes and
 * Table into a count matrix; melds outside the hand go in a separate record. The table test
 * compares whole fan arrays, and the later tests pin refused hands, the two ways of splitting one
 * hand, and the output for inconsistent counts.
 */
#include <gtest/gtest.h>

#include <array>

#include "CheckResult.h"
#include "CheckSpecial.h"
#include "RulesTestHelper.h"

namespace {
typedef std::array<int, FAN_SLOT_COUNT> Fans;

// One meld outside the hand. bDui picks AddDui for triplets and kongs, otherwise AddShun for a
// sequence, and the four numbers are passed on in order.
struct Meld {
    bool bDui;
    int iType;
    int iValue;
    int iThird;     // claimed value or kong kind
    int iShow;
};

ResultType MeldsOf(const std::vector<Meld>& vcMelds) {
    ResultType melds = NoMelds();
    for (const Meld& m : vcMelds) {
        if (m.bDui) melds.AddDui(m.iType, m.iValue, m.iThird, m.iShow);
        else melds.AddShun(m.iType, m.iValue, m.iThird, m.iShow);
    }
    return melds;
}

Fans Score(const char* pszHand, const std::vector<Meld>& vcMelds, int iZiMo, int iBanker, int* piTotal = nullptr) {
    Fans fans{};
    HandBytes hand = Bytes(pszHand);
    ResultType melds = MeldsOf(vcMelds);
    int iTotal = CheckSpecial::GameResult(fans.data(), hand.m_cCard, melds, iZiMo, iBanker);
    if (piTotal) *piTotal = iTotal;
    return fans;
}
}  // namespace

TEST(CheckResult, FanTable) {
    // Slot 0 is the sum of the others with one exception: a self-drawn win without the banker flag
    // sets slot 15 to 1 but adds no point. Slots 11, 12, 13 and 15 at 1 therefore total 3 there,
    // and 4 with the flag.
    const struct {
        const char* pszHand;
        std::vector<Meld> vcMelds;
        int iZiMo;
        int iBanker;
        // Large hands can suppress others: 111z 222z 333z 444z 55z also holds nothing but honours,
        // yet slot 3 stays 0 and the total is 30 + 1 + 1 = 32.
        Fans fans;      // slot 0 the total, then slots 1 .. 15
        const char* pszWhy;
    } rows[] = {
        {"123m 456m 789p 234s 55s", {}, 0, 0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}, "concealed basic win"},
        {"123m 456m 789p 234s 55s", {}, 1, 0, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1},
         "self-drawn shows the banker slot without its point"},
        {"123m 456m 789p 234s 55s", {}, 1, 1, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1}, "self-drawn, banker"},
        {"123m 456m 789p 234s 55s", {}, 0, 1, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1}, "banker on a discard"},
        {"1122m 3344p 5566s 77z", {}, 0, 1, {10, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1, 0, 0, 0, 1},
         "seven pairs: 9, no basic win"},
        {"111z 222z 333z 444z 55z", {}, 0, 0, {32, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0},
         "big four winds stops before all honours"},
        {"555z 666z 777z 123m 44m", {}, 0, 0, {32, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}, "big three dragons"},
        {"111z 222z 333z 555z 66z", {}, 0, 0, {32, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}, "all honours"},
        {"111z 222z 333z 44z 123m", {}, 0, 0, {14, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0},
         "little four winds, no half flush or honour count"},
        {"555z 666z 77z 123m 456m", {}, 0, 0, {14, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0},
         "little three dragons, no honour count"},
        {"123m 456m 789m 234m 55m", {}, 0, 1, {11, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 1, 0, 1, 0, 1}, "full flush"},
        {"111m 333m 555m 777m 99m", {}, 0, 0, {10, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 1, 0, 1, 0, 0},
         "full flush stops before all triplets"},
        {"123m 456m 789m 555z 11m", {}, 0, 0, {7, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0, 1, 1, 0},
         "half flush and one honour triplet"},
        {"111m 333p 555s 777z 99m", {}, 0, 0, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, 1, 1, 0}, "all triplets"},
        {"111m 333m 555m 111z 99m", {}, 0, 0, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, 1, 1, 0},
         "all triplets excludes the half flush"},
        {"11122233344m 111z", {}, 0, 0, {7, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0, 1, 1, 0},
         "pair 1 1 with 123 234 234: no all triplets"},
        {"555z 666z 123m 456p 11s", {}, 0, 0, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 2, 0},
         "two dragon triplets without a dragon pair count as honours"},
        {"123m 456m 789p 55s", {{true, 2, 3, DUI_PENG, 1}}, 0, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
         "a claimed pung ends the concealed hand"},
        {"123m 456m 789p 55s", {{false, 2, 1, 2, 1}}, 0, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
         "a claimed sequence ends the concealed hand"},
        {"123m 456m 789p 55s", {{true, 2, 3, DUI_GANG_MING, 0}}, 0, 0,
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}, "an added kong is not marked exposed"},
        {"123m 456m 55s", {{true, 3, 1, DUI_GANG_AN, 0}, {true, 3, 2, DUI_PENG, 1}}, 0, 0,
         {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}, "kongs in the melds count as honour triplets"},
        {"123m 456m 789p 234s 59s", {}, 1, 1, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},
         "no decomposition adds no fan"},
    };
    for (const auto& row : rows) {
        int iTotal = 0;
        Fans fans = Score(row.pszHand, row.vcMelds, row.iZiMo, row.iBanker, &iTotal);
        EXPECT_EQ(fans, row.fans) << row.pszWhy;
        EXPECT_EQ(iTotal, row.fans[0]) << row.pszWhy;
        EXPECT_EQ(fans[FAN_UNUSED], 0);
    }
}

TEST(CheckResult, TotalsBehindTheHandWorkedPayments) {
    // The offline server's payments take slot 0: a concealed self-draw by a non-banker (banker flag 1 on
    // every self-draw) is T = 4; a seven-pairs win on the banker's discard is T = 10.
    int iTotal = 0;
    Score("123m 456m 789p 234s 55s", {}, 1, 1, &iTotal);
    EXPECT_EQ(iTotal, 4);
    Score("1122m 3344p 5566s 77z", {}, 0, 1, &iTotal);
    EXPECT_EQ(iTotal, 10);
}

TEST(CheckResult, RefusedHandLeavesTheFansAlone) {
    Fans fans{};
    ResultType melds = NoMelds();
    HandBytes hand = Bytes("123m 456m 789p 234s 55s");
    // The high four bits hold the type and the low four the value, so 0x3A is type 3, value 10.
    hand.m_cCard[3] = 0x3A;  // honours have no value 10
    EXPECT_EQ(CheckSpecial::GameResult(fans.data(), hand.m_cCard, melds, 1, 1), -1);
    // Even the self-draw and banker slots stay 0, though both flags were passed as 1.
    EXPECT_EQ(fans, Fans{});
    hand = Bytes("11111m 456m 789p 55s");
    EXPECT_EQ(CheckSpecial::GameResult(fans.data(), hand.m_cCard, melds, 1, 1), -1);
    // Negative bytes are empty places.
    hand = Bytes("123m 456m 789p 55s");
    // Place 12 lies beyond the 11 tiles of the hand, and 0xF1 is -15 as a signed byte. The score
    // is 1, the same as in the claimed-pung row of the fan table.
    hand.m_cCard[12] = (CardChar)0xF1;
    ResultType pung = NoMelds();
    pung.AddDui(2, 3, DUI_PENG, 1);
    EXPECT_EQ(CheckSpecial::GameResult(fans.data(), hand.m_cCard, pung, 0, 0), 1);
}

TEST(CheckResult, TwinDecompositionsChooseDifferentPairs) {
    CardCountTable table = Table("11122233344m 111z");
    ResultType server = NoMelds();
    ASSERT_TRUE(CheckResult::CheckNormalHu(table, server));
    // The 11 tiles of suit m split two ways: pair 11 with 123 234 234, or pair 44 with 111 222
    // 333. CheckResult gives the first and JudgeResult the second, whose four triplets include
    // 111z. The fan table expects the first, so this hand earns no all-triplets fan there.
    EXPECT_EQ(server.m_iJiangValue, 1);
    EXPECT_EQ(server.m_iShunCount, 3);
    EXPECT_EQ(server.m_iDuiCount, 1);
    ResultType client = NoMelds();
    ASSERT_TRUE(JudgeResult::JudgeNormalHu(table, client));
    EXPECT_EQ(client.m_iJiangValue, 4);
    EXPECT_EQ(client.m_iDuiCount, 4);
    // CheckHu leaves the caller's record alone.
    ResultType record = NoMelds();
    // CheckHu just answers yes or no; unlike CheckNormalHu, it does not hand back the split.
    EXPECT_TRUE(CheckResult::CheckHu(table, record));
    EXPECT_EQ(record.GetMeldCount(), 0);
    EXPECT_EQ(CheckResult::CheckSpecialHu(Table("1122m 3344p 5566s 77z"), record), 8);
    EXPECT_EQ(CheckResult::CheckSpecialHu(table, record), 0);
}

TEST(CheckResult, InconsistentMatricesArePrintedAndNoWin) {
    CardCountTable table = Table("123m 456m 789p 234s 55s");
    // Column 0 of a type's row holds that type's tile count. Row 1 has 789p, so the stored 4
    // disagrees with the 3 tiles counted, which is what [3] [1][4] prints.
    ++table[1][0];
    ResultType record = NoMelds();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CheckResult::CheckHu(table, record));
    // The counts agree here, but 13 tiles cannot form melds plus a pair, which takes 3n + 2.
    EXPECT_FALSE(CheckResult::CheckHu(Table("123m 456m 789p 234s 5s"), record));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "TypeCardNum Error iTypeCardNum[3] [1][4]\niTotalCardNum Error iTotalCardNum[13]\n");
}
