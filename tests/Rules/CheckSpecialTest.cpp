/*
 * Checks which claims the four seats can make on a discarded tile, and how an ordered claim list
 * is worked off as answers come in. Hands are written as short text, turned into tile bytes and
 * passed to CheckSpecial; the ActInfo entries that come back are cut down to Claim values so that
 * a table row can state them. List order is part of what is expected: wins lead, and equal claims
 * go by turn order after the discarder. SendCardSpecialTurn then shrinks such a list in place
 * until one answered claim is left.
 */
#include <gtest/gtest.h>

#include "CheckSpecial.h"
#include "RulesTestHelper.h"

namespace {
struct Claim {
    int iSeat, iHu, iGang, iPeng, iChi;
    bool operator==(const Claim& o) const {
        return iSeat == o.iSeat && iHu == o.iHu && iGang == o.iGang && iPeng == o.iPeng && iChi == o.iChi;
    }
};

void PrintTo(const Claim& c, std::ostream* os) {
    *os << "{seat " << c.iSeat << " hu " << c.iHu << " gang " << c.iGang << " peng " << c.iPeng << " chi " << c.iChi
        << "}";
}

// Drops the count and the response from each entry, so both are checked here first: the count must
// equal the sum of the four flags, and a new claim starts with response 0.
std::vector<Claim> Claims(const std::vector<ActInfo>& vcAct) {
    std::vector<Claim> vc;
    for (const ActInfo& a : vcAct) {
        EXPECT_EQ(a.m_iCount, a.m_iHu + a.m_iGang + a.m_iPeng + a.m_iChi);
        EXPECT_EQ(a.m_iResponse, 0);
        vc.push_back({a.m_iSeat, a.m_iHu, a.m_iGang, a.m_iPeng, a.m_iChi});
    }
    return vc;
}

struct Table4 {
    CardChar m_cHands[4][CARD_HAND_MAX];
};

Table4 Hands(const char* a, const char* b, const char* c, const char* d) {
    Table4 t;
    const char* text[4] = {a, b, c, d};
    for (int s = 0; s < 4; ++s) memcpy(t.m_cHands[s], Bytes(text[s]).m_cCard, CARD_HAND_MAX);
    return t;
}
}  // namespace

TEST(CheckSpecial, ArbitrationTable) {
    // Turn order is counted from iSendSeat upward and wraps at 4. In the second row seat 1
    // discards, so seat 3 is two steps away and seat 0 three steps, and seat 3 leads although its
    // number is higher.
    const struct {
        const char* pszHands[4];
        const char* pszTile;
        int iSendSeat;
        int iListen[4];
        std::vector<Claim> vcExpected;
        const char* pszWhy;
    } rows[] = {
        {{"", "123m 456m 789p 234s 5s", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s", 0, {0, 1, 0, 1},
         {{1, 1, 0, 0, 0}, {3, 1, 0, 0, 0}}, "two wins: nearer after the discarder first"},
        {{"123m 456m 789p 234s 5s", "", "19m 19p 19s 1234567z", "111m 222m 333m 444m 5s"}, "5s", 1, {1, 0, 0, 1},
         {{3, 1, 0, 0, 0}, {0, 1, 0, 0, 0}}, "turn order wraps past seat 3"},
        {{"", "46m 55m 123p 456p 99s", "19p 19s 1234567z 2m", "123s 456s 789s 111z 5m"}, "5m", 0, {0, 0, 0, 1},
         {{3, 1, 0, 0, 0}, {1, 0, 0, 1, 1}}, "win before pung; chi and pung in one entry"},
        {{"", "46p 123m 456m 789m 99s", "555p 123s 456s 11z 99m", ""}, "5p", 0, {0, 0, 1, 0},
         {{2, 0, 1, 0, 0}, {1, 0, 0, 0, 1}}, "listened seat with three copies ranks as a kong"},
        {{"", "46p 123m 456m 789m 99s", "555p 123s 456s 11z 99m", ""}, "5p", 0, {0, 0, 0, 0},
         {{2, 0, 1, 1, 0}, {1, 0, 0, 0, 1}}, "kong before chi"},
        {{"", "123m 456m 789p 234s 5s", "555s 12m 99m 123p 456p", ""}, "5s", 0, {0, 1, 0, 0},
         {{1, 1, 0, 0, 0}, {2, 0, 1, 1, 0}}, "win before kong"},
        {{"", "", "55p 123m 456m 789m 11s", ""}, "5p", 0, {0, 0, 2, 0}, {{2, 1, 0, 0, 0}},
         "hand shown: only the win"},
        {{"", "", "55p 123m 456m 789m 11s", ""}, "5p", 0, {0, 0, 0, 0}, {{2, 0, 0, 1, 0}},
         "not listened: pung but no win"},
        {{"", "5s", "5s", "5s"}, "5s", 0, {0, 0, 1, 0}, {{2, 1, 0, 0, 0}},
         "one tile in hand: a win, never pung or chi"},
        {{"", "19m 19p 19s 1234567z", "19m 19p 19s 1234567z", "28m 28p 28s 1234567z"}, "5m", 0, {0, 0, 0, 0}, {},
         "nobody claims"},
    };
    for (const auto& row : rows) {
        Table4 t = Hands(row.pszHands[0], row.pszHands[1], row.pszHands[2], row.pszHands[3]);
        std::vector<ActInfo> vcAct = CheckSpecial::CheckTableSpecial(t.m_cHands, Byte(row.pszTile), row.iSendSeat,
                                                                     row.iListen);
        EXPECT_EQ(Claims(vcAct), row.vcExpected) << row.pszWhy;
        // No answer is recorded yet, so a list with claims reports 0, still open, and an empty one
        // -1.
        EXPECT_EQ(CheckSpecial::SendCardSpecialTurn(vcAct), row.vcExpected.empty() ? -1 : 0) << row.pszWhy;
    }
}

TEST(CheckSpecial, PungAndKongByCopiesAndListenState) {
    // Listening state 1 takes the pung away but leaves the kong, and state 2 takes both. The short
    // hands mark the size limit: 55p 1m has three tiles and claims nothing, while 55p 12m has four
    // and may pung.
    const struct {
        const char* pszHand;
        int iListen;
        int iExpected;
    } rows[] = {
        {"555p 123m 456m 789m", 0, CLAIM_GANG_PENG}, {"555p 123m 456m 789m", 1, CLAIM_GANG},
        {"555p 123m 456m 789m", 2, CLAIM_NONE},      {"55p 123m 456m 789m", 0, CLAIM_PENG},
        {"55p 123m 456m 789m", 1, CLAIM_NONE},       {"5p 123m 456m 789m", 0, CLAIM_NONE},
        {"55p 1m", 0, CLAIM_NONE},                   {"555p", 0, CLAIM_NONE},
        {"55p 12m", 0, CLAIM_PENG},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CheckSpecial::JudgeOtherPengGang(Bytes(row.pszHand).m_cCard, Byte("5p"), row.iListen),
                  row.iExpected)
            << row.pszHand << " listen " << row.iListen;
}

TEST(CheckSpecial, ChiAcrossSuitBoundariesAndEmptyPlaces) {
    // The first rows try the three ways a tile can complete a run, given as offsets from the
    // claimed tile. Later rows cover places where plain arithmetic on tile numbers would mislead:
    // 9m, 1p and 2p are 8, 9 and 10 but belong to two suits.
    const struct {
        const char* pszHand;
        const char* pszTile;
        int iListen;
        bool bChi;
        const char* pszWhy;
    } rows[] = {
        {"45m 999s 11z", "3m", 0, true, "+1 +2"},
        {"24m 999s 11z", "3m", 0, true, "-1 +1"},
        {"12m 999s 11z", "3m", 0, true, "-2 -1"},
        {"12m 999s 11z", "3m", 1, false, "listened"},
        {"12m 999s 11z", "3m", 2, false, "hand shown"},
        {"12m 9s", "3m", 0, false, "three tiles in hand"},
        {"78m 999s 11z", "1p", 0, false, "no chain from 8 9 of one suit into 1 of the next"},
        {"12p 999s 11z", "9m", 0, false, "9m 1p 2p are tile numbers 8 9 10, no sequence"},
        {"9m 1p 999s 11z", "8m", 0, false, "8m 9m 1p"},
        {"13z 999s 11m", "2z", 0, false, "honours never chain"},
        {"2m 789p 55z", "1m", 0, false, "empty place 0 is not 0 of suit 0 (-1 +1)"},
        {"1m 789p 55z", "2m", 0, false, "empty place 0 is not 0 of suit 0 (-2 -1)"},
        {"2m 3m 789p 55z", "1m", 0, true, "1m with 2m 3m"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CheckSpecial::JudgeOtherChi(Bytes(row.pszHand).m_cCard, Byte(row.pszTile), row.iListen), row.bChi)
            << row.pszWhy;
    // Only the seat after the discarder may chi.
    HandBytes hand = Bytes("45m 999s 11z");
    // Arguments three and four are the discarder and the claiming seat. Seats 0 to 1 and 3 to 0
    // are one step apart, since (3 + 1) % 4 is 0, while 0 to 2 is two steps and yields no chi.
    EXPECT_EQ(CheckSpecial::JudgeOtherSpecial(hand.m_cCard, Byte("3m"), 0, 1, 0).m_iChi, 1);
    EXPECT_EQ(CheckSpecial::JudgeOtherSpecial(hand.m_cCard, Byte("3m"), 0, 2, 0).m_iChi, 0);
    EXPECT_EQ(CheckSpecial::JudgeOtherSpecial(hand.m_cCard, Byte("3m"), 3, 0, 0).m_iChi, 1);
}

TEST(CheckSpecial, BadInputClaimsNothing) {
    HandBytes hand = Bytes("55p 123m 456m 789m 11s");
    // A tile byte keeps its suit in the high four bits and its value in the low four, so these are
    // value 10, an eighth honour, a fifth suit, value 0 and the empty place.
    CardChar cBad[] = {0x0A, 0x38, 0x40, 0x10, 0};
    for (CardChar c : cBad) {
        EXPECT_EQ(CheckSpecial::JudgeOtherPengGang(hand.m_cCard, c, 0), CLAIM_NONE);
        EXPECT_FALSE(CheckSpecial::JudgeOtherHu(hand.m_cCard, c, 1));
        EXPECT_FALSE(CheckSpecial::JudgeOtherChi(hand.m_cCard, c, 0));
    }
    // The text fills places 0 to 12, so this puts one bad byte in the fourteenth. That is enough
    // to make the whole hand count as -1 and to refuse the pung its 55p would otherwise allow.
    hand.m_cCard[13] = 0x3A;
    EXPECT_EQ(CheckSpecial::CountHandCards(hand.m_cCard), -1);
    EXPECT_EQ(CheckSpecial::JudgeOtherPengGang(hand.m_cCard, Byte("5p"), 0), CLAIM_NONE);
    EXPECT_FALSE(CheckSpecial::JudgeOtherHu(hand.m_cCard, Byte("1s"), 1));
    HandBytes five = Bytes("11111m 456m 789m");
    EXPECT_EQ(CheckSpecial::CountHandCards(five.m_cCard), -1);
    Table4 t = Hands("55p", "55p", "55p", "55p");
    int iListen[4] = {0, 0, 0, 0};
    EXPECT_TRUE(CheckSpecial::CheckTableSpecial(t.m_cHands, Byte("5p"), 4, iListen).empty());
    EXPECT_TRUE(CheckSpecial::CheckTableSpecial(t.m_cHands, Byte("5p"), -1, iListen).empty());
}

TEST(CheckSpecial, RecordedAnswersDecideWhenOneClaimIsLeft) {
    auto act = [](int iSeat, int iHu, int iPeng, int iResponse) {
        return ActInfo{iSeat, iHu, 0, iPeng, 0, iHu + iPeng, iResponse};
    };
    std::vector<ActInfo> vcOne = {act(2, 0, 1, 0)};
    EXPECT_EQ(CheckSpecial::SendCardSpecialTurn(vcOne), 0);
    vcOne[0].m_iResponse = 1;
    EXPECT_EQ(CheckSpecial::SendCardSpecialTurn(vcOne), 1);
    // An answered win drops a lower pung but waits for another open win.
    std::vector<ActInfo> vcList = {act(1, 1, 0, 1), act(2, 1, 0, 0), act(3, 0, 1, 0)};
    // Seat 2 could still answer, so the result is 0 and two entries stay. Once it has answered as
    // well, the result is 1 and the earlier entry, seat 1, is the one kept.
    EXPECT_EQ(CheckSpecial::SendCardSpecialTurn(vcList), 0);
    ASSERT_EQ(vcList.size(), 2u);
    EXPECT_EQ(vcList[1].m_iSeat, 2);
    vcList[1].m_iResponse = 1;
    EXPECT_EQ(CheckSpecial::SendCardSpecialTurn(vcList), 1);
    ASSERT_EQ(vcList.size(), 1u);
    EXPECT_EQ(vcList[0].m_iSeat, 1);
    std::vector<ActInfo> vcEmpty;
    EXPECT_EQ(CheckSpecial::SendCardSpecialTurn(vcEmpty), -1);
}
