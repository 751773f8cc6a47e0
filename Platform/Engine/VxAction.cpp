/*
 * Binds an action to its node; stop keeps the original target.
 */
#include "VxAction.h"

void VxAction::startWithTarget(VxNode* target) {
    m_pTarget = target;
    m_pOriginalTarget = target;
}

void VxAction::stop() { m_pTarget = nullptr; }
