#ifndef VX_AUTORELEASE_POOL_H
#define VX_AUTORELEASE_POOL_H

#include <cstddef>
#include <vector>

class VxObject;

// The one autorelease pool. The director drains it once a frame, after the removal hook and before
// the purge hook (see VxDirector::mainLoop). Objects autoreleased during a drain wait for the next one.
class VxAutoreleasePool {
public:
    static VxAutoreleasePool* sharedPool();

    void addObject(VxObject* obj);
    // Releases every pending object once per autorelease, in the order they were added.
    void drain();
    size_t pendingCount() const { return m_vcObjects.size(); }

private:
    friend class VxObject;
    VxAutoreleasePool() = default;
    void forgetObject(VxObject* obj);   // the object is being deleted
    std::vector<VxObject*> m_vcObjects;
    std::vector<VxObject*> m_vcDraining;   // the batch of the drain in progress
};

#endif
