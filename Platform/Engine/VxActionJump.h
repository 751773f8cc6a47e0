#ifndef VX_ACTION_JUMP_H
#define VX_ACTION_JUMP_H

#include "VxActionMove.h"

// Moves the node by a distance in a number of equal parabolic hops: at progress t, with
// f = fractional part of t * jumps, the node stands at start + delta * t raised by
// height * 4 * f * (1 - f), so each hop peaks at height above the straight line, halfway through it.
class VxJumpBy : public VxMoveBy {
public:
    static VxJumpBy* create(float duration, const VxPoint& delta, float height, int jumps) {   // autoreleased
        return autoreleased(new VxJumpBy(duration, delta, false, height, jumps));
    }

protected:
    VxJumpBy(float duration, const VxPoint& point, bool toPoint, float height, int jumps)
        : VxMoveBy(duration, point, toPoint), m_fHeight(height), m_iJumps(jumps) {}
    VxPoint positionAt(float t) const override;

    float m_fHeight;
    int m_iJumps;
};

// Hops to a position; the end is the position itself.
class VxJumpTo : public VxJumpBy {
public:
    static VxJumpTo* create(float duration, const VxPoint& position, float height, int jumps) {   // autoreleased
        return autoreleased(new VxJumpTo(duration, position, height, jumps));
    }

private:
    VxJumpTo(float duration, const VxPoint& position, float height, int jumps)
        : VxJumpBy(duration, position, true, height, jumps) {}
};

#endif
