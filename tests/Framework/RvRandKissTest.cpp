#include <gtest/gtest.h>

#include "RvRandKiss.h"

// Expected values worked out with a Python one-off of the KISS step:
//   x = 69069x + 12345; y ^= y<<13; y ^= y>>17; y ^= y<<5; t = 698769069z + c; c = t>>32; z = t mod 2^32
//   result (x + y + z) mod 2^32, starting from x 123456789, y 362436, z 521288629, c 7654321.

namespace {
time_t g_tFakeNow = 0;
int g_iClockCalls = 0;
time_t FakeTime(time_t* pOut) {
    ++g_iClockCalls;
    if (pOut) *pOut = g_tFakeNow;
    return g_tFakeNow;
}
}  // namespace

TEST(RvRandKiss, SequenceFromTheInitialState) {
    RvRandKiss kiss;
    EXPECT_FALSE(kiss.IsSeeded());
    const uint32_t uExpected[] = {1886043910u, 4209262739u, 4249070637u, 2813017752u, 960986723u};
    for (uint32_t u : uExpected) EXPECT_EQ(kiss.RandKiss(), u);
}

TEST(RvRandKiss, SeedingReplacesOnlyTheCarryWithItsLow29Bits) {
    struct Row {
        unsigned int uSeed;
        uint32_t uFirst[3];
    } rows[] = {
        {12345u, {1878401934u, 3543212155u, 3150656327u}},
        {0xFFFFFFFFu, {2415260500u, 3518971209u, 2704347770u}},  // c = 0x1FFFFFFF
        {0x1FFFFFFFu, {2415260500u, 3518971209u, 2704347770u}},
    };
    for (const Row& row : rows) {
        RvRandKiss kiss;
        kiss.SrandKiss(row.uSeed);
        EXPECT_TRUE(kiss.IsSeeded());
        for (uint32_t u : row.uFirst) EXPECT_EQ(kiss.RandKiss(), u) << row.uSeed;
    }
    // x, y and z keep their values: seeding after one step continues from them.
    RvRandKiss a, b;
    a.RandKiss();
    b.RandKiss();
    a.SrandKiss(7654321u);  // the carry of b is no longer 7654321 after one step
    EXPECT_NE(a.RandKiss(), b.RandKiss());
}

TEST(RvRandKiss, RvRandSeedsOnceFromTheClockAndStaysInRange) {
    g_RandKiss = RvRandKiss();
    g_tFakeNow = 1700000000;
    g_iClockCalls = 0;
    RvRandSetTimeSource(FakeTime);
    // Seed 1700000000 & 0x1FFFFFFF: first values 1967776853, 228423926.
    EXPECT_EQ(RvRand(1000000007), (int)(1967776853u % 1000000007u));
    EXPECT_EQ(RvRand(136), (int)(228423926u % 136u));
    EXPECT_EQ(g_iClockCalls, 1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RvRand(1), 0);
        int r = RvRand(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
    }
    EXPECT_EQ(g_iClockCalls, 1);
    EXPECT_EQ(RvRand(0), 0);  // refused count, no division by zero
    RvRandSetTimeSource(nullptr);
}

TEST(RvRandKiss, ResultIsTakenAsUnsigned) {
    // 4209262739 is above INT_MAX: the modulo is of the unsigned value.
    g_RandKiss = RvRandKiss();
    RvRandSetTimeSource(FakeTime);
    g_RandKiss.SrandKiss(7654321u);  // seeded: the initial sequence
    EXPECT_EQ(RvRand(1000), 910);    // 1886043910 % 1000
    EXPECT_EQ(RvRand(1000), 739);    // 4209262739 % 1000
    RvRandSetTimeSource(nullptr);
}
