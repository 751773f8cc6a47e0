/*
 * Runs one inner action again and again, with runPart starting and stopping it for each cycle and
 * handing the leftover time to the next. startWithTarget resets the cycle count, so a repeat can
 * itself be part of another repeat. The inner action is retained for the life of the repeat.
 */
#include "VxActionRepeat.h"

#include <cfloat>

VxRepeat::VxRepeat(VxActionInterval* action, unsigned int times, bool forever, float duration)
    : VxActionInterval(duration), m_pInner(action), m_uTimes(times), m_bForever(forever) {
    m_pInner->retain();
}

VxRepeat::~VxRepeat() { m_pInner->release(); }

VxRepeat* VxRepeat::create(VxActionInterval* action, unsigned int times) {
    if (!action) return nullptr;
    return autoreleased(new VxRepeat(action, times, false, action->getDuration() * static_cast<float>(times)));
}

void VxRepeat::startWithTarget(VxNode* target) {
    VxActionInterval::startWithTarget(target);
    m_uCyclesDone = 0;
}

double VxRepeat::advance(double dt) {
    if (m_bDone || !m_pTarget) return dt;
    m_dElapsed += dt;
    double left = dt;
    // With a 1-second action, 3 times and a first dt of 2.5, two cycles finish and the third
    // receives 0.5.
    while (m_bForever || m_uCyclesDone < m_uTimes) {
        double before = left;
        if (!runPart(m_pInner, left)) return 0.0;
        ++m_uCyclesDone;
        // Without this test an endless repeat of a zero-length action would never leave the loop.
        if (m_bForever && left >= before) return 0.0;   // a cycle that took no time: the next one next step
    }
    m_bDone = true;
    return left;
}

// The count of 0 is not consulted, because the loop tests the forever flag first.
VxRepeatForever::VxRepeatForever(VxActionInterval* action) : VxRepeat(action, 0, true, FLT_MAX) {}

VxRepeatForever* VxRepeatForever::create(VxActionInterval* action) {
    if (!action) return nullptr;
    return autoreleased(new VxRepeatForever(action));
}
