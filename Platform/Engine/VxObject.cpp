/*
 * Counts references and deletes the object when the last one is released; destruction also clears
 * its entries in the autorelease pool, scheduler and notification center.
 */
#include "VxObject.h"

#include "VxAutoreleasePool.h"
#include "VxCommon.h"
#include "VxNotificationCenter.h"
#include "VxScheduler.h"

namespace {
unsigned int g_uNextObjectID = 0;
}

// The creator holds the first reference, which it gives up through release or autorelease.
VxObject::VxObject() : m_uID(++g_uNextObjectID), m_uReference(1), m_uAutoReleaseCount(0) {}

VxObject::~VxObject() {
    if (m_uAutoReleaseCount > 0) VxAutoreleasePool::sharedPool()->forgetObject(this);
    // A direct delete by the sole owner, with a count of 1, logs nothing.
    if (m_uReference > 1) VxLog("VxObject %u deleted with retain count %u", m_uID, m_uReference);
    // A target must never outlive its selectors.
    VxScheduler::sharedScheduler()->objectDestroyed(this);
    VxNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void VxObject::retain() { ++m_uReference; }

void VxObject::release() {
    if (m_uReference == 0) {
        VxLog("VxObject %u released with retain count 0", m_uID);
        return;
    }
    if (--m_uReference == 0) delete this;
}

VxObject* VxObject::autorelease() {
    VxAutoreleasePool::sharedPool()->addObject(this);
    return this;
}
