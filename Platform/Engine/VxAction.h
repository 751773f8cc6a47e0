#ifndef VX_ACTION_H
#define VX_ACTION_H

#include "VxObject.h"

#define VX_ACTION_TAG_INVALID -1

// Base of every action. The action manager calls startWithTarget when the action is run on a node,
// step(dt) once a frame while the node is not paused, and stop() when it is done or removed.
// Concrete actions override step (or update for the timed ones) and isDone.
class VxAction : public VxObject {
public:
    VxAction() = default;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(VxNode* target);
    virtual void stop();
    virtual void step(float dt) { (void)dt; }
    // Progress in [0, 1] for timed actions.
    virtual void update(float time) override { (void)time; }

    VxNode* getTarget() const { return m_pTarget; }
    VxNode* getOriginalTarget() const { return m_pOriginalTarget; }
    int getTag() const { return m_iTag; }
    void setTag(int tag) { m_iTag = tag; }

protected:
    // The create functions' result: a new action handed to the autorelease pool.
    template <class T>
    static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

    VxNode* m_pTarget = nullptr;           // not retained: the node stops its actions before it goes
    VxNode* m_pOriginalTarget = nullptr;
    int m_iTag = VX_ACTION_TAG_INVALID;
};

#endif
