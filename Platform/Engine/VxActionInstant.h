#ifndef VX_ACTION_INSTANT_H
#define VX_ACTION_INSTANT_H

#include "VxAction.h"

// An action done in its first step: update(1) runs once.
class VxActionInstant : public VxAction {
public:
    bool isDone() const override { return m_bDone; }
    void startWithTarget(VxNode* target) override {
        VxAction::startWithTarget(target);
        m_bDone = false;
    }
    void step(float dt) override {
        (void)dt;
        m_bDone = true;
        update(1.0f);
    }

private:
    bool m_bDone = false;
};

#endif
