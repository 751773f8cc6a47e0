#ifndef VX_ACTION_INTERVAL_H
#define VX_ACTION_INTERVAL_H

#include "VxAction.h"

// Time within which an action counts as having reached its end (absorbs float rounding of frame times).
#define VX_ACTION_TIME_TOLERANCE 1e-5

// An action that runs for a duration on the frame clock.
//
// Timing rules:
//  1. runAction starts the action at once: startWithTarget takes the node's start values (the position
//     of a move, the opacity of a fade). Its first step comes with the action manager's next tick, the
//     first thing of the next frame; an action run from inside a tick also waits for the next frame.
//  2. The first step counts zero elapsed time, so the node shows the start state in that frame; every
//     later step adds the frame's dt. Frames in which the node is paused or off stage add nothing.
//  3. update(t) gets elapsed / duration. The action is done in the step in which the elapsed time
//     reaches the duration (within VX_ACTION_TIME_TOLERANCE); that step calls update(1), which sets
//     the end value exactly. A zero duration (instant actions) is done in its first step.
//  4. A sequence hands the time beyond the end of one part on to the next part in the same step, so it
//     lasts the sum of its parts however the frames fall; each part starts (takes its start values)
//     when the one before it ends. A repeat does the same between cycles and runs every cycle that a
//     long frame spans, with their callbacks, in order.
//  5. Order: the manager steps the actions of all nodes in the order they were run, and stops and
//     removes an action that is done right after its step, before the next action steps. Within a
//     sequence the parts run in their order. So call actions that come due in one frame run in the
//     order in which their outermost actions were run, and within one action in sequence order.
//  6. Stopping from inside a step is safe (a call action that stops its node's actions, or removes or
//     deletes its node): the stopped action runs no further part and calls nothing more.
class VxActionInterval : public VxAction {
public:
    explicit VxActionInterval(float duration) : m_fDuration(duration > 0.0f ? duration : 0.0f) {}

    float getDuration() const { return m_fDuration; }
    float getElapsed() const { return static_cast<float>(m_dElapsed); }

    bool isDone() const override { return m_bDone; }
    void startWithTarget(VxNode* target) override;
    // Stops the running part of a composite action too.
    void stop() override;
    // The manager's tick: rule 2, then advance.
    void step(float dt) override;
    // Moves the action on by dt seconds of its own time (rule 3). Answers the part of dt beyond the
    // end once it is done, else 0; a done action uses no time. Composite actions override it.
    virtual double advance(double dt);

protected:
    // update(t) of a composite action, driven by an ease: advance to t of the duration (t >= 1: to the end).
    void advanceToProgress(float t);
    // Moves a part of a composite action on by the time left: starts it on this action's target unless it
    // is the running part, and stops it once it is done. Answers true when the part is done (left is
    // then the time beyond its end); false while it runs or when this action was stopped from inside it.
    bool runPart(VxActionInterval* part, double& left);

    float m_fDuration;
    double m_dElapsed = 0.0;
    bool m_bFirstTick = true;
    bool m_bDone = false;
    VxActionInterval* m_pRunning = nullptr;   // of a composite action: the part started and not yet stopped
};

#endif
