/*
 * Notes the starting opacity when the action starts, then on each update writes a blend of start
 * and end to the node.
 */
#include "VxActionFade.h"

#include <cmath>

#include "VxNode.h"

VxFadeTo* VxFadeTo::create(float duration, unsigned char opacity) {
    return autoreleased(new VxFadeTo(duration, -1, opacity));
}

void VxFadeTo::startWithTarget(VxNode* target) {
    VxActionInterval::startWithTarget(target);
    m_cFromOpacity = m_iFrom < 0 ? target->getOpacity() : static_cast<unsigned char>(m_iFrom);
}

void VxFadeTo::update(float t) {
    if (!m_pTarget) return;
    if (t >= 1.0f) {
        m_pTarget->setOpacity(m_cToOpacity);
        return;
    }
    // A fade from 255 to 0 at t = 0.25 gives 191.25, stored as 191.
    float value = m_cFromOpacity + (static_cast<float>(m_cToOpacity) - m_cFromOpacity) * t;
    m_pTarget->setOpacity(static_cast<unsigned char>(std::lround(value)));
}
