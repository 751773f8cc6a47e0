#ifndef VX_ACTION_INTERVAL_H
#define VX_ACTION_INTERVAL_H

#include "VxAction.h"

// An action that runs for a duration: each step calls update(elapsed / duration), clamped to 1,
// and it is done once the duration has passed. The first step after the start counts from zero
// elapsed time, so a node shows the start state for one frame.
class VxActionInterval : public VxAction {
public:
    explicit VxActionInterval(float duration) : m_fDuration(duration > 0.0f ? duration : 0.0f) {}

    float getDuration() const { return m_fDuration; }
    float getElapsed() const { return m_fElapsed; }

    bool isDone() const override { return !m_bFirstTick && m_fElapsed >= m_fDuration; }
    void startWithTarget(VxNode* target) override;
    void step(float dt) override;

protected:
    float m_fDuration;
    float m_fElapsed = 0.0f;
    bool m_bFirstTick = true;
};

#endif
