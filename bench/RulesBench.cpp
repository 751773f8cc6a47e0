/*
 * Times the rules code on one fixed set of 256 hands that both benchmarks share and cycle through.
 * One evaluates the sorted tile lists through JudgeSpecialResult, the other runs JudgeHu on count
 * tables prepared before timing starts.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "CardCountTable.h"
#include "JudgeResult.h"

namespace {
// A fixed set of 14-tile hands dealt from shuffled walls, sorted as after a draw.
const std::vector<std::vector<int>>& Hands() {
    static std::vector<std::vector<int>> s_vcHands = [] {
        // The constant seed repeats the same hands from run to run, but std::shuffle may deal
        // differently under another standard library, so compare timings only within one.
        std::mt19937 rng(12345u);
        std::vector<int> vcWall;
        for (int n = 0; n < CARD_KIND_COUNT; ++n)
            for (int k = 0; k < 4; ++k) vcWall.push_back(n);
        std::vector<std::vector<int>> vcHands;
        for (int i = 0; i < 256; ++i) {
            // The whole wall is reshuffled for each hand, so a hand never holds more than four of
            // a kind.
            std::shuffle(vcWall.begin(), vcWall.end(), rng);
            std::vector<int> vcHand(vcWall.begin(), vcWall.begin() + 14);
            std::sort(vcHand.begin(), vcHand.end());
            vcHands.push_back(vcHand);
        }
        return vcHands;
    }();
    return s_vcHands;
}

// Listen candidates with waits, kong options and the win test, as after a listened seat's draw.
void BM_WholeEvaluation(benchmark::State& state) {
    const auto& vcHands = Hands();
    ResultType melds;
    melds.Clear();
    size_t i = 0;
    for (auto _ : state) {
        SpecialCardsHuReq req;
        // Each pass starts from a zeroed request, and this clearing is part of the measured time.
        memset(&req, 0, sizeof(req));
        const std::vector<int>& vcHand = vcHands[i++ % vcHands.size()];
        JudgeResult::JudgeSpecialResult(vcHand.data(), 14, melds, 1, 1, req);
        benchmark::DoNotOptimize(req.m_iTotal);
    }
}
BENCHMARK(BM_WholeEvaluation);

void BM_WinTest(benchmark::State& state) {
    const auto& vcHands = Hands();
    std::vector<CardCountTable> vcTables(vcHands.size());
    for (size_t k = 0; k < vcHands.size(); ++k) vcTables[k].FromCardNums(vcHands[k].data(), 14);
    ResultType melds;
    melds.Clear();
    size_t i = 0;
    for (auto _ : state) {
        // JudgeHu gets a fresh copy, so melds stays cleared for every pass; the copying is timed
        // too.
        ResultType copy = melds;
        benchmark::DoNotOptimize(JudgeResult::JudgeHu(vcTables[i++ % vcTables.size()], copy));
    }
}
BENCHMARK(BM_WinTest);
}  // namespace
