/*
 * Holds the running actions as heap entries in the order they were added and steps them once per
 * tick. Removal has two stages: finish marks an entry and stops its action, and purge later
 * deletes the entry and releases the action. While a tick is in progress the removal methods leave
 * the purge to the end of update, so the entry pointers its loop holds stay valid. The pause state
 * is kept per target, apart from the entries.
 */
#include "VxActionManager.h"

#include <algorithm>

#include "VxAction.h"
#include "VxScheduler.h"

VxActionManager* VxActionManager::sharedManager() {
    static VxActionManager* s_manager = new VxActionManager();
    return s_manager;
}

VxActionManager::VxActionManager() {
    VxScheduler::sharedScheduler()->scheduleUpdateForTarget(this, VX_PRIORITY_SYSTEM, false);
}

void VxActionManager::addAction(VxAction* action, VxNode* target, bool paused) {
    if (!action || !target) return;
    // The paused argument counts only for a target without a live action; otherwise the state
    // already stored for that target stands.
    if (std::none_of(m_vcEntries.begin(), m_vcEntries.end(),
                     [target](const Entry* e) { return e->target == target && !e->removed; })) {
        m_mapPaused[target] = paused;
    }
    action->retain();
    m_vcEntries.push_back(new Entry{action, target, false, m_bInUpdate});
    action->startWithTarget(target);
}

void VxActionManager::finish(Entry* e) {
    if (e->removed) return;
    // Marked before the stop, so a removal reached from inside stop does not stop the same action
    // twice.
    e->removed = true;
    e->action->stop();
}

void VxActionManager::removeAction(VxAction* action) {
    for (Entry* e : std::vector<Entry*>(m_vcEntries)) {
        if (e->action == action) finish(e);
    }
    if (!m_bInUpdate) purge();
}

void VxActionManager::removeActionByTag(int tag, VxNode* target) {
    for (Entry* e : std::vector<Entry*>(m_vcEntries)) {
        // Only the first live match in adding order is removed; later actions with the same tag
        // keep running.
        if (e->target == target && !e->removed && e->action->getTag() == tag) {
            finish(e);
            break;
        }
    }
    if (!m_bInUpdate) purge();
}

void VxActionManager::removeAllActionsFromTarget(VxNode* target) {
    for (Entry* e : std::vector<Entry*>(m_vcEntries)) {
        if (e->target == target) finish(e);
    }
    m_mapPaused.erase(target);
    if (!m_bInUpdate) purge();
}

void VxActionManager::removeAllActions() {
    for (Entry* e : std::vector<Entry*>(m_vcEntries)) finish(e);
    m_mapPaused.clear();
    if (!m_bInUpdate) purge();
}

VxAction* VxActionManager::getActionByTag(int tag, VxNode* target) const {
    for (const Entry* e : m_vcEntries) {
        if (e->target == target && !e->removed && e->action->getTag() == tag) return e->action;
    }
    return nullptr;
}

unsigned int VxActionManager::numberOfRunningActionsInTarget(VxNode* target) const {
    unsigned int n = 0;
    for (const Entry* e : m_vcEntries) n += (e->target == target && !e->removed) ? 1 : 0;
    return n;
}

void VxActionManager::pauseTarget(VxNode* target) { m_mapPaused[target] = true; }

void VxActionManager::resumeTarget(VxNode* target) { m_mapPaused[target] = false; }

// A negative dt steps nothing and only drops the removed entries.
void VxActionManager::update(float dt) {
    if (dt >= 0.0f) {
        m_bInUpdate = true;
        // The loop walks a copy because a step may add actions, which can reallocate m_vcEntries.
        std::vector<Entry*> entries = m_vcEntries;
        for (Entry* e : entries) {
            if (e->removed || e->fresh) continue;
            auto it = m_mapPaused.find(e->target);
            // A target with no stored state counts as not paused.
            if (it != m_mapPaused.end() && it->second) continue;
            e->action->step(dt);
            if (!e->removed && e->action->isDone()) finish(e);
        }
        // The mark is lifted only after the loop, for entries added by any step of this tick.
        for (Entry* e : m_vcEntries) e->fresh = false;
        m_bInUpdate = false;
    }
    purge();
}

void VxActionManager::purge() {
    std::vector<Entry*> keep;
    std::vector<VxAction*> done;
    for (Entry* e : m_vcEntries) {
        if (e->removed) {
            done.push_back(e->action);
            delete e;
        } else {
            keep.push_back(e);
        }
    }
    // The releases come last, so code run by an action's destructor meets a list without deleted
    // entries.
    m_vcEntries.swap(keep);
    for (VxAction* a : done) a->release();
}
