#ifndef VX_ACTION_INSTANT_H
#define VX_ACTION_INSTANT_H

#include "VxAction.h"

// An action done in its first step: update(1) runs once.
class VxActionInstant : public VxAction {
public:
    bool isDone() const override { return m_bDone; }
    void startWithTarget(VxNode* target) override;
    void step(float dt) override;

private:
    bool m_bDone = false;
};

#endif
