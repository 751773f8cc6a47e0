/*
 * Moves a touch to a new position while keeping its previous and start points.
 */
#include "VxTouch.h"

void VxTouch::setTouchInfo(const VxPoint& glPoint, const VxPoint& viewPoint) {
    // Must read m_ptPoint before it is overwritten; the first call yields a zero delta.
    m_ptPrevPoint = m_bStarted ? m_ptPoint : glPoint;
    if (!m_bStarted) m_ptStartPoint = glPoint;
    m_bStarted = true;
    m_ptPoint = glPoint;
    m_ptViewPoint = viewPoint;
}
