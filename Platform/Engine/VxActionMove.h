#ifndef VX_ACTION_MOVE_H
#define VX_ACTION_MOVE_H

#include "VxActionInterval.h"
#include "VxTypes.h"

// Moves the node by a distance (points) in a straight line: position = start + delta * t, the start
// taken when the action starts. At the end the node stands exactly at start + delta.
class VxMoveBy : public VxActionInterval {
public:
    static VxMoveBy* create(float duration, const VxPoint& delta);   // autoreleased
    void startWithTarget(VxNode* target) override;
    void update(float t) override;

protected:
    // toPoint: point is the end position, and the distance is worked out at the start.
    VxMoveBy(float duration, const VxPoint& point, bool toPoint);
    // Position before the end; paths other than the straight line override it.
    virtual VxPoint positionAt(float t) const { return m_ptStart + m_ptDelta * t; }

    VxPoint m_ptStart;
    VxPoint m_ptDelta;
    VxPoint m_ptEnd;
    bool m_bToPoint;
};

// Moves the node to a position (points) in a straight line; the end is the position itself.
class VxMoveTo : public VxMoveBy {
public:
    static VxMoveTo* create(float duration, const VxPoint& position) {   // autoreleased
        return autoreleased(new VxMoveTo(duration, position));
    }

private:
    VxMoveTo(float duration, const VxPoint& position) : VxMoveBy(duration, position, true) {}
};

#endif
