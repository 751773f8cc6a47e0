#ifndef VX_ACTION_EASE_H
#define VX_ACTION_EASE_H

#include "VxActionInterval.h"

// Runs an action on an eased clock: the action gets progress t ^ rate, so with a rate above 1 it starts
// slowly and speeds up; it ends with the action's end value. The action is retained; a rate that is not
// above 0 runs it unchanged.
class VxEaseIn : public VxActionInterval {
public:
    ~VxEaseIn() override;
    static VxEaseIn* create(VxActionInterval* action, float rate);   // autoreleased; null without action

    void startWithTarget(VxNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    VxEaseIn(VxActionInterval* action, float rate);
    VxActionInterval* m_pInner;   // retained
    float m_fRate;
};

#endif
