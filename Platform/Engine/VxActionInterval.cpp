/*
 * Keeps the elapsed time of a timed action and turns it into the progress that update receives.
 * step feeds frame time into advance. Composite actions call advance on their parts through
 * runPart instead, so a part does not spend a zero-time first tick.
 */
#include "VxActionInterval.h"

#include <algorithm>

void VxActionInterval::startWithTarget(VxNode* target) {
    VxAction::startWithTarget(target);
    m_dElapsed = 0.0;
    m_bFirstTick = true;
    m_bDone = false;
    m_pRunning = nullptr;
}

void VxActionInterval::stop() {
    if (VxActionInterval* part = m_pRunning) {
        // Cleared before the part stops, so a stop that comes back here finds no running part.
        m_pRunning = nullptr;
        part->stop();
    }
    VxAction::stop();
}

void VxActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        advance(0.0);
    } else {
        advance(dt);
    }
}

double VxActionInterval::advance(double dt) {
    if (m_bDone) return dt;
    m_dElapsed += dt;
    if (m_dElapsed + VX_ACTION_TIME_TOLERANCE < m_fDuration) {
        update(static_cast<float>(m_dElapsed / m_fDuration));
        return 0.0;
    }
    // With a duration of 1 and 1.2 elapsed, 0.2 is left for the next part; an end reached within
    // the tolerance leaves 0, not a negative time.
    double left = std::max(0.0, m_dElapsed - m_fDuration);
    m_dElapsed = m_fDuration;
    m_bDone = true;
    update(1.0f);
    return left;
}

void VxActionInterval::advanceToProgress(float t) {
    // Past the end by a whole second: every finite part takes what it needs and ends.
    double to = t >= 1.0f ? m_fDuration + 1.0 : static_cast<double>(t) * m_fDuration;
    // Only forward moves count: t = 0.5 of a 4-second action with 1.5 seconds elapsed advances it
    // by 0.5.
    if (to > m_dElapsed) advance(to - m_dElapsed);
}

bool VxActionInterval::runPart(VxActionInterval* part, double& left) {
    if (m_pRunning != part) {
        part->startWithTarget(m_pTarget);
        m_pRunning = part;
    }
    left = part->advance(left);
    // A missing target means this action was stopped from inside the part, so the part must not be
    // stopped again here.
    if (!m_pTarget || !part->isDone()) return false;
    m_pRunning = nullptr;
    part->stop();
    return true;
}
