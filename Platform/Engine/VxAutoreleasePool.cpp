/*
 * Defers releases: addObject lists an object, and drain gives up one reference for each listing.
 * Drain works on a swapped-out batch, so autoreleases made meanwhile go to the other list and do
 * not disturb the loop.
 */
#include "VxAutoreleasePool.h"

#include <algorithm>

#include "VxObject.h"

VxAutoreleasePool* VxAutoreleasePool::sharedPool() {
    static VxAutoreleasePool* s_pool = new VxAutoreleasePool();
    return s_pool;
}

void VxAutoreleasePool::addObject(VxObject* obj) {
    if (!obj) return;
    ++obj->m_uAutoReleaseCount;
    m_vcObjects.push_back(obj);
}

void VxAutoreleasePool::drain() {
    m_vcDraining.swap(m_vcObjects);
    for (size_t i = 0; i < m_vcDraining.size(); ++i) {
        VxObject* obj = m_vcDraining[i];
        if (!obj) continue;   // deleted while pending
        m_vcDraining[i] = nullptr;
        // Lowered before the release, which may delete the object.
        --obj->m_uAutoReleaseCount;
        obj->release();
    }
    m_vcDraining.clear();
}

void VxAutoreleasePool::forgetObject(VxObject* obj) {
    // Entries become null instead of being erased, so the index loop in drain keeps its place.
    std::replace(m_vcObjects.begin(), m_vcObjects.end(), obj, static_cast<VxObject*>(nullptr));
    std::replace(m_vcDraining.begin(), m_vcDraining.end(), obj, static_cast<VxObject*>(nullptr));
}
