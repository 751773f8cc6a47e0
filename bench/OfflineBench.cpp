// Whole offline hands per second: the session's queue, the offline server and the automatic
// player of the human seat, headless.
#include <benchmark/benchmark.h>

#include "OfflinePlayView.h"
#include "VxCommon.h"

static void BM_OfflineWholeHand(benchmark::State& state) {
    VxRecord::setLogEcho(false);
    OfflinePlayView* pView = new OfflinePlayView("bench");
    if (!pView->StartSingleGame(1)) {
        state.SkipWithError("the single game did not start");
        return;
    }
    bool bFirst = true;
    for (auto _ : state) {
        if (!bFirst) pView->NextHand();
        bFirst = false;
        if (!pView->PlayHand()) {
            state.SkipWithError("a hand did not end");
            break;
        }
        // the engine keeps what it logs; a long run must not grow it
        VxRecord::clear();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hands/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    pView->onExit();
    pView->release();
}
BENCHMARK(BM_OfflineWholeHand)->Unit(benchmark::kMicrosecond);
