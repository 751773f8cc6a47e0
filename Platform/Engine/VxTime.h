#ifndef VX_TIME_H
#define VX_TIME_H

struct vx_timeval {
    long tv_sec = 0;
    long tv_usec = 0;
};

// The engine's time of day. By default the system clock; a test (or the headless driver) may
// switch to a manual clock that moves only when advanced, so frames and GetTime() agree.
class VxTime {
public:
    static int gettimeofdayVx(vx_timeval* tp, void* tzp);

    // Manual clock: starts at the given time, moves only by advance().
    static void useManualClock(long startSec = 1000000, long startUsec = 0);
    static void useSystemClock();
    static bool isManual();
    static void advance(double seconds);
};

#endif
