/*
 * Runs per-frame updates and timed selectors from two ordered lists that own their records, while
 * a map from target to entry finds the records of one target and holds its paused state. Removal
 * happens in two steps: removeTimer() and removeUpdate() mark a record and unlink it from its
 * target, and purge() frees marked records once no update is running. Each record carries the
 * number of the pass in which it was scheduled, and update() runs only records from earlier
 * passes. Work from other threads enters through a separate locked queue.
 */
#include "VxScheduler.h"

#include <algorithm>
#include <cmath>

namespace {
const double kTolerance = 1e-5;
}

VxScheduler* VxScheduler::sharedScheduler() {
    static VxScheduler* s_scheduler = new VxScheduler();
    return s_scheduler;
}

VxScheduler::Target* VxScheduler::findTarget(VxObject* target) {
    auto it = m_mapTargets.find(target);
    return it == m_mapTargets.end() ? nullptr : &it->second;
}

const VxScheduler::Target* VxScheduler::findTarget(VxObject* target) const {
    auto it = m_mapTargets.find(target);
    return it == m_mapTargets.end() ? nullptr : &it->second;
}

VxScheduler::Target* VxScheduler::targetFor(VxObject* target, bool paused) {
    // emplace leaves an existing entry alone, so paused counts only for a new one. The entry
    // outlives its last selector and keeps its paused state until objectDestroyed() erases it.
    auto inserted = m_mapTargets.emplace(target, Target());
    if (inserted.second) inserted.first->second.paused = paused;
    return &inserted.first->second;
}

void VxScheduler::scheduleSelector(SEL_SCHEDULE selector, VxObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused) {
    if (!selector || !target) return;
    Target* t = targetFor(target, paused);
    Timer* timer = nullptr;
    for (Timer* tm : t->timers) {
        if (tm->selector == selector) timer = tm;
    }
    if (!timer) {
        timer = new Timer();
        timer->target = target;
        timer->selector = selector;
        timer->removed = false;
        m_vcTimers.push_back(timer);
        t->timers.push_back(timer);
    }
    timer->interval = interval > 0.0f ? interval : 0.0f;
    timer->delay = delay > 0.0f ? delay : 0.0f;
    timer->repeat = repeat;
    timer->fired = 0;
    timer->elapsed = 0.0;
    timer->inDelay = timer->delay > 0.0f;
    // Scheduled between updates, the timer is due in the next one, which first raises m_ullPass
    // above this number. Scheduled by a callback in pass 6 it is stamped 6 and skipped until pass
    // 7.
    timer->pass = m_ullPass;
}

void VxScheduler::removeTimer(Timer* timer) {
    if (timer->removed) return;
    timer->removed = true;
    Target* t = findTarget(timer->target);
    if (t) t->timers.erase(std::remove(t->timers.begin(), t->timers.end(), timer), t->timers.end());
    m_bNeedPurge = true;
}

void VxScheduler::removeUpdate(Update* up) {
    if (up->removed) return;
    up->removed = true;
    Target* t = findTarget(up->target);
    if (t && t->update == up) t->update = nullptr;
    m_bNeedPurge = true;
}

void VxScheduler::unscheduleSelector(SEL_SCHEDULE selector, VxObject* target) {
    Target* t = findTarget(target);
    if (!t || !selector) return;
    // removeTimer() erases from t->timers, so the loop needs its own copy.
    std::vector<Timer*> timers = t->timers;
    for (Timer* tm : timers) {
        if (tm->selector == selector) removeTimer(tm);
    }
    purge();
}

void VxScheduler::scheduleUpdateForTarget(VxObject* target, int priority, bool paused) {
    if (!target) return;
    Target* t = targetFor(target, paused);
    if (t->update && t->update->priority == priority) {
        t->update->pass = m_ullPass;
        return;
    }
    if (t->update) removeUpdate(t->update);
    Update* up = new Update{target, priority, false, m_ullPass};
    // upper_bound lands behind equal priorities: a new 0 among -1, 0 and 5 goes just before the 5.
    auto pos = std::upper_bound(m_vcUpdates.begin(), m_vcUpdates.end(), priority,
                                [](int p, const Update* u) { return p < u->priority; });
    m_vcUpdates.insert(pos, up);
    t->update = up;
    purge();
}

void VxScheduler::unscheduleUpdateForTarget(VxObject* target) {
    Target* t = findTarget(target);
    if (t && t->update) removeUpdate(t->update);
    purge();
}

void VxScheduler::unscheduleAllForTarget(VxObject* target) {
    Target* t = findTarget(target);
    if (!t) return;
    std::vector<Timer*> timers = t->timers;
    for (Timer* tm : timers) removeTimer(tm);
    if (t->update) removeUpdate(t->update);
    purge();
}

void VxScheduler::unscheduleAll() {
    for (Timer* tm : m_vcTimers) removeTimer(tm);
    for (Update* up : m_vcUpdates) {
        if (up->priority != VX_PRIORITY_SYSTEM) removeUpdate(up);
    }
    purge();
}

void VxScheduler::objectDestroyed(VxObject* obj) {
    // The records have to go while the entry still exists, because they are found through it.
    unscheduleAllForTarget(obj);
    m_mapTargets.erase(obj);
}

void VxScheduler::pauseTarget(VxObject* target) {
    // operator[] creates a missing entry, so a pause set before anything is scheduled also holds
    // for what is scheduled later.
    if (target) m_mapTargets[target].paused = true;
}

void VxScheduler::resumeTarget(VxObject* target) {
    if (target) m_mapTargets[target].paused = false;
}

bool VxScheduler::isTargetPaused(VxObject* target) const {
    const Target* t = findTarget(target);
    return t && t->paused;
}

bool VxScheduler::isScheduled(SEL_SCHEDULE selector, VxObject* target) const {
    const Target* t = findTarget(target);
    if (!t) return false;
    for (const Timer* tm : t->timers) {
        if (tm->selector == selector) return true;
    }
    return false;
}

bool VxScheduler::isUpdateScheduled(VxObject* target) const {
    const Target* t = findTarget(target);
    return t && t->update;
}

unsigned int VxScheduler::selectorCount() const {
    unsigned int n = 0;
    for (const Timer* tm : m_vcTimers) n += tm->removed ? 0 : 1;
    // Marked timers can still be in the list during an update, which is why the loop above counts
    // by flag and not by list size.
    return n;
}

void VxScheduler::postToEngineThread(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(m_lockHandOver);
    m_vcHandOver.push_back(std::move(work));
}

void VxScheduler::runHandedOverWork() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_lockHandOver);
        // Swapping the batch out under the lock and running it outside lets work post more work
        // without a deadlock; the new work waits for the next batch.
        batch.swap(m_vcHandOver);
    }
    for (auto& work : batch) work();
}

namespace {
// Time beyond the interval, modulo the interval; a remainder within the tolerance of a whole
// interval counts as none.
double leftOver(double elapsed, double interval) {
    if (interval <= 0.0) return 0.0;
    double r = std::fmod(std::max(0.0, elapsed), interval);
    return r + kTolerance >= interval ? 0.0 : r;
}
}  // namespace

void VxScheduler::fireTimer(Timer* tm, float dt) {
    tm->elapsed += dt;
    double firedAfter = tm->elapsed;
    if (tm->inDelay) {
        if (tm->elapsed + kTolerance < tm->delay) return;
        tm->inDelay = false;
        // Time past the delay counts towards the next firing: delay 0.5, interval 1 and a first
        // step of 0.7 keep 0.2.
        tm->elapsed = leftOver(tm->elapsed - tm->delay, tm->interval);
    } else if (tm->interval > 0.0f) {
        if (tm->elapsed + kTolerance < tm->interval) return;
        tm->elapsed = leftOver(tm->elapsed - tm->interval, tm->interval);
    } else {
        tm->elapsed = 0.0;
    }
    ++tm->fired;
    // Removal comes before the callback, so a callback that schedules the same selector again gets
    // a fresh timer that stays. With repeat 2 the timer goes when fired reaches 3, after three
    // firings.
    if (tm->repeat != VX_REPEAT_FOREVER && tm->fired > tm->repeat) removeTimer(tm);
    // Last use of tm: the callback may reschedule, unschedule or delete the target.
    (tm->target->*tm->selector)(static_cast<float>(firedAfter));
}

void VxScheduler::update(float dt) {
    runHandedOverWork();
    // Scaled after the handed-over work, so a time scale set there already applies to this update.
    dt *= m_fTimeScale;
    m_bInUpdate = true;
    ++m_ullPass;
    // Callbacks can insert into the list, so the loop walks a copy. m_bInUpdate holds purge()
    // back, which keeps the records behind the copied pointers alive.
    std::vector<Update*> updates = m_vcUpdates;
    for (Update* up : updates) {
        if (up->removed || up->pass >= m_ullPass) continue;
        Target* t = findTarget(up->target);
        if (!t || t->paused) continue;
        up->target->update(dt);
    }
    std::vector<Timer*> timers = m_vcTimers;
    for (Timer* tm : timers) {
        if (tm->removed || tm->pass >= m_ullPass) continue;
        Target* t = findTarget(tm->target);
        if (!t || t->paused) continue;
        fireTimer(tm, dt);
    }
    m_bInUpdate = false;
    purge();
}

void VxScheduler::purge() {
    if (m_bInUpdate || !m_bNeedPurge) return;
    m_bNeedPurge = false;
    // remove_if applies its predicate once to each element, so deleting inside it frees each
    // marked record once.
    auto deadTimer = [](Timer* tm) {
        if (!tm->removed) return false;
        delete tm;
        return true;
    };
    m_vcTimers.erase(std::remove_if(m_vcTimers.begin(), m_vcTimers.end(), deadTimer), m_vcTimers.end());
    auto deadUpdate = [](Update* up) {
        if (!up->removed) return false;
        delete up;
        return true;
    };
    m_vcUpdates.erase(std::remove_if(m_vcUpdates.begin(), m_vcUpdates.end(), deadUpdate), m_vcUpdates.end());
}
