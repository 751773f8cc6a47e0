#ifndef VX_SCHEDULER_H
#define VX_SCHEDULER_H

#include <climits>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "VxObject.h"

#define VX_REPEAT_FOREVER (UINT_MAX - 1)
#define VX_PRIORITY_SYSTEM INT_MIN

// The scheduler: per-frame updates and timed selectors on any engine object (nodes or not).
// The director runs update(dt) once a frame as the first step of its main loop.
//
// Rules:
//  1. Order in one update(dt): (a) work handed over by other threads (postToEngineThread), in the
//     order it was posted; (b) per-frame updates, lower priority value first, equal priorities in
//     the order they were scheduled; (c) timed selectors in the order they were first scheduled.
//  2. Time counts from the first update that starts after the scheduling: a selector scheduled
//     during an update (from a callback) neither runs nor gathers time in that update.
//  3. A selector with interval i fires first when i seconds have gathered (after its delay, when a
//     delay is given: then the first firing comes delay seconds after scheduling and the next ones
//     every i). Interval 0 fires every update. A small tolerance (10 us) absorbs float rounding.
//  4. At most one firing per selector and update. After a firing, the time beyond the interval is
//     kept only modulo the interval: missed firings of a long frame are not caught up.
//  5. repeat is the number of firings after the first (VX_REPEAT_FOREVER: endless); a one-shot
//     selector (scheduleOnce) fires once after its delay and is then removed.
//  6. Scheduling a selector that is already scheduled for the target replaces its interval, repeat
//     and delay and restarts its time (rule 2), keeping its place in the order. Scheduling the update
//     of a target again restarts it likewise; with another priority it moves to the end of the new
//     priority's group.
//  7. Scheduling and unscheduling from inside any callback are safe: an unscheduled selector that has
//     not yet run in the current update does not run; a target deleted during an update is dropped.
//  8. A paused target gathers no time and fires nothing; on resume it goes on from where it stood.
//     Pausing applies to every selector and the update of the target, also those scheduled later.
//     Nodes keep their target paused while they are off stage, so their selectors wait until the
//     node enters (VxNode::onEnter resumes, onExit pauses).
//  9. Targets are not retained; an object's destructor removes everything scheduled for it.
//
// postToEngineThread may be called from any thread; everything else on the engine thread only.
class VxScheduler {
public:
    static VxScheduler* sharedScheduler();

    // Timed selector. paused is used only when the target has nothing scheduled yet; otherwise the
    // target keeps its paused state.
    void scheduleSelector(SEL_SCHEDULE selector, VxObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, VxObject* target, float interval, bool paused) {
        scheduleSelector(selector, target, interval, VX_REPEAT_FOREVER, 0.0f, paused);
    }
    void unscheduleSelector(SEL_SCHEDULE selector, VxObject* target);
    // Calls target->update(dt) every frame.
    void scheduleUpdateForTarget(VxObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(VxObject* target);
    // Selectors and the update of the target.
    void unscheduleAllForTarget(VxObject* target);
    // Every selector and update of every target except the updates of system priority.
    void unscheduleAll();

    void pauseTarget(VxObject* target);
    void resumeTarget(VxObject* target);
    bool isTargetPaused(VxObject* target) const;
    bool isScheduled(SEL_SCHEDULE selector, VxObject* target) const;
    bool isUpdateScheduled(VxObject* target) const;
    unsigned int selectorCount() const;   // live timed selectors

    // Hands work to the engine thread (thread-safe). It runs at step (a) of the next update.
    void postToEngineThread(std::function<void()> work);

    void update(float dt);
    // Step (a) alone: the director runs it while paused, when updates and selectors are skipped.
    void runHandedOverWork();

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }

private:
    friend class VxObject;
    struct Timer {
        VxObject* target;
        SEL_SCHEDULE selector;
        float interval;
        float delay;
        unsigned int repeat;
        unsigned int fired;
        double elapsed;
        bool inDelay;
        bool removed;
        unsigned long long pass;   // the update pass in which it was (re)scheduled
    };
    struct Update {
        VxObject* target;
        int priority;
        bool removed;
        unsigned long long pass;
    };
    struct Target {
        bool paused = false;
        std::vector<Timer*> timers;
        Update* update = nullptr;
    };

    VxScheduler() = default;
    void objectDestroyed(VxObject* obj);
    Target* findTarget(VxObject* target);
    const Target* findTarget(VxObject* target) const;
    // The entry of target, created with the given paused state when it has none.
    Target* targetFor(VxObject* target, bool paused);
    void removeTimer(Timer* timer);
    void removeUpdate(Update* up);
    void purge();
    void fireTimer(Timer* timer, float dt);

    std::unordered_map<VxObject*, Target> m_mapTargets;
    std::vector<Timer*> m_vcTimers;     // in scheduling order
    std::vector<Update*> m_vcUpdates;   // by priority, then scheduling order
    unsigned long long m_ullPass = 0;   // number of the current or next update pass
    bool m_bInUpdate = false;
    bool m_bNeedPurge = false;
    float m_fTimeScale = 1.0f;

    std::mutex m_lockHandOver;
    std::vector<std::function<void()>> m_vcHandOver;
};

#endif
