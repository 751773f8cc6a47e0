/*
 * Gives the time of day from the system clock or from a manual microsecond counter, chosen by an
 * atomic flag on each read.
 */
#include "VxTime.h"

#include <sys/time.h>

#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> g_manual{false};
std::atomic<long long> g_manualUsec{0};
}  // namespace

int VxTime::gettimeofdayVx(vx_timeval* tp, void*) {
    if (!tp) return -1;
    if (g_manual.load()) {
        // A counter of 1500000 gives 1 second and 500000 microseconds.
        long long us = g_manualUsec.load();
        tp->tv_sec = static_cast<long>(us / 1000000);
        tp->tv_usec = static_cast<long>(us % 1000000);
        return 0;
    }
    timeval tv;
    gettimeofday(&tv, nullptr);
    tp->tv_sec = tv.tv_sec;
    tp->tv_usec = tv.tv_usec;
    return 0;
}

void VxTime::useManualClock(long startSec, long startUsec) {
    g_manualUsec.store(static_cast<long long>(startSec) * 1000000 + startUsec);
    // Set after the counter, so a reader that sees the flag also sees the new start time.
    g_manual.store(true);
}

void VxTime::useSystemClock() { g_manual.store(false); }

bool VxTime::isManual() { return g_manual.load(); }

void VxTime::advance(double seconds) {
    if (seconds <= 0) return;
    // Rounds to the nearest microsecond: 1/60 second adds 16667.
    g_manualUsec.fetch_add(static_cast<long long>(std::llround(seconds * 1e6)));
}
