#ifndef VX_ACTION_REPEAT_H
#define VX_ACTION_REPEAT_H

#include "VxActionInterval.h"

// Runs an action a number of times, each cycle starting anew (taking its start values) where the last
// one ended (timing rule 4 in VxActionInterval.h). The action is retained. Cycles are counted, so a
// huge count keeps exact timing; 0 times is done at once.
class VxRepeat : public VxActionInterval {
public:
    ~VxRepeat() override;
    static VxRepeat* create(VxActionInterval* action, unsigned int times);   // autoreleased; null without action

    void startWithTarget(VxNode* target) override;
    void update(float t) override { advanceToProgress(t); }
    double advance(double dt) override;
    unsigned int getCyclesDone() const { return m_uCyclesDone; }

protected:
    VxRepeat(VxActionInterval* action, unsigned int times, bool forever, float duration);

    VxActionInterval* m_pInner;   // retained
    unsigned int m_uTimes;
    unsigned int m_uCyclesDone = 0;
    bool m_bForever;
};

// Repeats an action without end; never done. A cycle of no duration runs once per step.
class VxRepeatForever : public VxRepeat {
public:
    static VxRepeatForever* create(VxActionInterval* action);   // autoreleased; null without action

private:
    explicit VxRepeatForever(VxActionInterval* action);
};

#endif
