#include "VxActionInterval.h"

#include <algorithm>

void VxActionInterval::startWithTarget(VxNode* target) {
    VxAction::startWithTarget(target);
    m_fElapsed = 0.0f;
    m_bFirstTick = true;
}

void VxActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_fElapsed = 0.0f;
    } else {
        m_fElapsed += dt;
    }
    float progress = m_fDuration > 0.0f ? std::min(1.0f, m_fElapsed / m_fDuration) : 1.0f;
    update(progress);
}
