/*
 * Wraps a timed action and bends its progress so that it starts slowly when the rate is above 1:
 * at rate 2, half the time gives 0.25 progress.
 */
#include "VxActionEase.h"

#include <cmath>

VxEaseIn::VxEaseIn(VxActionInterval* action, float rate)
    : VxActionInterval(action->getDuration()), m_pInner(action), m_fRate(rate > 0.0f ? rate : 1.0f) {
    m_pInner->retain();
}

VxEaseIn::~VxEaseIn() { m_pInner->release(); }

VxEaseIn* VxEaseIn::create(VxActionInterval* action, float rate) {
    // The constructor reads the inner action's duration, so null must be turned away first.
    if (!action) return nullptr;
    return autoreleased(new VxEaseIn(action, rate));
}

void VxEaseIn::startWithTarget(VxNode* target) {
    VxActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void VxEaseIn::stop() {
    m_pInner->stop();
    VxActionInterval::stop();
}

void VxEaseIn::update(float t) { m_pInner->update(t >= 1.0f ? 1.0f : std::pow(t, m_fRate)); }
