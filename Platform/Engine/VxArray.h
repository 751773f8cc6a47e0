#ifndef VX_ARRAY_H
#define VX_ARRAY_H

#include <climits>
#include <vector>

#include "VxObject.h"

#define VX_INVALID_INDEX UINT_MAX

// Engine array: keeps its elements in order and holds one reference to each entry.
// Index access out of range gives null; removing an absent object does nothing.
class VxArray : public VxObject {
public:
    VxArray() = default;
    ~VxArray() override;

    static VxArray* create();   // autoreleased

    unsigned int count() const { return static_cast<unsigned int>(m_vcData.size()); }
    VxObject* objectAtIndex(unsigned int index) const;
    VxObject* lastObject() const { return m_vcData.empty() ? nullptr : m_vcData.back(); }
    unsigned int indexOfObject(const VxObject* obj) const;   // first occurrence; VX_INVALID_INDEX if absent
    bool containsObject(const VxObject* obj) const { return indexOfObject(obj) != VX_INVALID_INDEX; }

    void addObject(VxObject* obj);
    void insertObject(VxObject* obj, unsigned int index);   // index past the end appends
    void removeObject(VxObject* obj);                        // first occurrence
    void removeObjectAtIndex(unsigned int index);
    void removeLastObject();
    void removeAllObjects();

    // Element list for iteration. Iterate over a copy when the loop body may change the array.
    const std::vector<VxObject*>& data() const { return m_vcData; }

private:
    std::vector<VxObject*> m_vcData;
};

#endif
