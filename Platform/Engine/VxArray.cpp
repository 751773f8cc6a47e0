/*
 * An ordered, reference-counted list on top of a vector: adding retains and removing releases, so
 * an object added twice is held by two references. The single removals all go through
 * removeObjectAtIndex. Elements leave the vector before they are released, so their destructors do
 * not find them in it.
 */
#include "VxArray.h"

#include <algorithm>

VxArray::~VxArray() { removeAllObjects(); }

VxArray* VxArray::create() {
    VxArray* a = new VxArray();
    a->autorelease();
    return a;
}

VxObject* VxArray::objectAtIndex(unsigned int index) const {
    return index < m_vcData.size() ? m_vcData[index] : nullptr;
}

unsigned int VxArray::indexOfObject(const VxObject* obj) const {
    auto it = std::find(m_vcData.begin(), m_vcData.end(), obj);
    return it == m_vcData.end() ? VX_INVALID_INDEX : static_cast<unsigned int>(it - m_vcData.begin());
}

void VxArray::addObject(VxObject* obj) {
    if (!obj) return;
    obj->retain();
    m_vcData.push_back(obj);
}

void VxArray::insertObject(VxObject* obj, unsigned int index) {
    if (!obj) return;
    obj->retain();
    if (index >= m_vcData.size()) {
        m_vcData.push_back(obj);
    } else {
        m_vcData.insert(m_vcData.begin() + index, obj);
    }
}

// For an absent object the index is VX_INVALID_INDEX, which removeObjectAtIndex rejects as out of
// range.
void VxArray::removeObject(VxObject* obj) { removeObjectAtIndex(indexOfObject(obj)); }

void VxArray::removeObjectAtIndex(unsigned int index) {
    if (index >= m_vcData.size()) return;
    VxObject* obj = m_vcData[index];
    m_vcData.erase(m_vcData.begin() + index);
    obj->release();   // after the erase: a destructor may look at this array
}

void VxArray::removeLastObject() {
    if (!m_vcData.empty()) removeObjectAtIndex(count() - 1);
}

void VxArray::removeAllObjects() {
    std::vector<VxObject*> old;
    // The swap empties the array first, so an object added while the old ones are being released
    // stays in it.
    old.swap(m_vcData);
    for (VxObject* obj : old) obj->release();
}
