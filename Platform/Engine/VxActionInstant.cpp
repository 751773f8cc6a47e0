/*
 * Completes in a single step when stepped directly; as a part of a composite action, the inherited
 * advance ends it instead.
 */
#include "VxActionInstant.h"

void VxActionInstant::startWithTarget(VxNode* target) {
    VxAction::startWithTarget(target);
    m_bDone = false;
}

void VxActionInstant::step(float) {
    m_bDone = true;
    update(1.0f);
}
