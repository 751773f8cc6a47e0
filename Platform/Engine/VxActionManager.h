#ifndef VX_ACTION_MANAGER_H
#define VX_ACTION_MANAGER_H

#include <unordered_map>
#include <vector>

#include "VxObject.h"

class VxAction;

// Runs actions on nodes. Ticked by the scheduler as a per-frame update of system priority, so
// actions step before every other update and selector of the frame. Actions are retained while they
// run; targets are not (a node removes its actions at cleanup and destruction). Actions of a paused
// target do not step. An action added during a tick starts stepping in the next tick; an action
// removed during a tick does not step again. Actions step in the order they were added, over all
// targets, and one that is done is stopped right after its step (timing rules: VxActionInterval.h).
class VxActionManager : public VxObject {
public:
    static VxActionManager* sharedManager();

    void addAction(VxAction* action, VxNode* target, bool paused);
    void removeAction(VxAction* action);
    void removeActionByTag(int tag, VxNode* target);
    void removeAllActionsFromTarget(VxNode* target);
    void removeAllActions();
    VxAction* getActionByTag(int tag, VxNode* target) const;
    unsigned int numberOfRunningActionsInTarget(VxNode* target) const;

    void pauseTarget(VxNode* target);
    void resumeTarget(VxNode* target);

    void update(float dt) override;

private:
    struct Entry {
        VxAction* action;
        VxNode* target;
        bool removed;
        bool fresh;   // added during the tick in progress
    };
    VxActionManager();
    void finish(Entry* e);
    // Deletes the removed entries and releases their actions.
    void purge();
    std::vector<Entry*> m_vcEntries;
    std::unordered_map<VxNode*, bool> m_mapPaused;
    bool m_bInUpdate = false;
};

#endif
