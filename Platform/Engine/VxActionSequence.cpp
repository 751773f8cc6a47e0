/*
 * Plays its parts by index: each advance gives its time to the current part and passes what is
 * left to the next one, until the time or the parts run out. The constructor retains the parts and
 * the destructor releases them. startWithTarget goes back to the first part, so a sequence can be
 * run again.
 */
#include "VxActionSequence.h"

#include <cstdarg>

VxSequence::VxSequence(const std::vector<VxActionInterval*>& actions)
    : VxActionInterval(totalDuration(actions)), m_vcActions(actions) {
    for (VxActionInterval* a : m_vcActions) a->retain();
}

VxSequence::~VxSequence() {
    for (VxActionInterval* a : m_vcActions) a->release();
}

float VxSequence::totalDuration(const std::vector<VxActionInterval*>& actions) {
    float total = 0.0f;
    for (VxActionInterval* a : actions) total += a->getDuration();
    return total;
}

VxSequence* VxSequence::create(VxActionInterval* first, ...) {
    std::vector<VxActionInterval*> actions;
    va_list args;
    va_start(args, first);
    // The closing null is required, since va_arg cannot tell where the arguments end; a null first
    // argument gives an empty sequence.
    for (VxActionInterval* a = first; a; a = va_arg(args, VxActionInterval*)) actions.push_back(a);
    va_end(args);
    return createWithActions(actions);
}

VxSequence* VxSequence::createWithActions(const std::vector<VxActionInterval*>& actions) {
    std::vector<VxActionInterval*> parts;
    for (VxActionInterval* a : actions) {
        if (a) parts.push_back(a);
    }
    return autoreleased(new VxSequence(parts));
}

void VxSequence::startWithTarget(VxNode* target) {
    VxActionInterval::startWithTarget(target);
    m_uCurrent = 0;
}

double VxSequence::advance(double dt) {
    if (m_bDone || !m_pTarget) return dt;
    m_dElapsed += dt;
    double left = dt;
    // With parts of 1 and 2 seconds and a first dt of 1.5, the first part ends with 0.5 left,
    // which the second gets in the same call.
    while (m_uCurrent < m_vcActions.size()) {
        if (!runPart(m_vcActions[m_uCurrent], left)) return 0.0;
        ++m_uCurrent;
    }
    // An empty sequence comes straight here and hands back all of dt.
    m_bDone = true;
    return left;
}
