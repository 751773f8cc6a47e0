/*
 * Adds a parabola for each hop to the straight-line path.
 */
#include "VxActionJump.h"

#include <cmath>

VxPoint VxJumpBy::positionAt(float t) const {
    float hops = t * static_cast<float>(m_iJumps);
    // With 2 jumps, t = 0.25 gives f = 0.5, and the factor 4 * 0.5 * 0.5 = 1 yields the full
    // height.
    float f = hops - std::floor(hops);
    return VxPoint(m_ptStart.x + m_ptDelta.x * t, m_ptStart.y + m_ptDelta.y * t + m_fHeight * 4.0f * f * (1.0f - f));
}
