/*
 * One class serves both kinds of move: startWithTarget works out whichever of distance and end
 * position was not given, and update places the node from them.
 */
#include "VxActionMove.h"

#include "VxNode.h"

VxMoveBy::VxMoveBy(float duration, const VxPoint& point, bool toPoint)
    : VxActionInterval(duration), m_ptDelta(toPoint ? VxPoint() : point), m_ptEnd(point), m_bToPoint(toPoint) {}

VxMoveBy* VxMoveBy::create(float duration, const VxPoint& delta) {
    return autoreleased(new VxMoveBy(duration, delta, false));
}

void VxMoveBy::startWithTarget(VxNode* target) {
    VxActionInterval::startWithTarget(target);
    m_ptStart = target->getPosition();
    if (m_bToPoint) {
        m_ptDelta = m_ptEnd - m_ptStart;
    } else {
        // Worked out at each start, so repeating a move by (10, 0) from (0, 0) ends at (10, 0),
        // then at (20, 0).
        m_ptEnd = m_ptStart + m_ptDelta;
    }
}

void VxMoveBy::update(float t) {
    // The stored end is used at t = 1, so float rounding in positionAt cannot leave the node
    // slightly off.
    if (m_pTarget) m_pTarget->setPosition(t >= 1.0f ? m_ptEnd : positionAt(t));
}
