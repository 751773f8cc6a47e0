#ifndef VX_OBJECT_H
#define VX_OBJECT_H

class VxNode;

// Reference-counted base of every engine object.
// A new object has a retain count of 1, owned by whoever made it. release() at count 1 deletes it.
// autorelease() hands that reference to the autorelease pool, which releases it at the pool drain
// of the current frame (see VxAutoreleasePool). Plain delete is allowed on an object whose count is 1
// (views owned by raw pointers); a pending autorelease of a deleted object is dropped from the pool.
class VxObject {
public:
    VxObject();
    virtual ~VxObject();
    VxObject(const VxObject&) = delete;
    VxObject& operator=(const VxObject&) = delete;

    void retain();
    void release();
    VxObject* autorelease();
    unsigned int retainCount() const { return m_uReference; }
    bool isSingleReference() const { return m_uReference == 1; }
    // Autoreleases still pending in the pool for this object.
    unsigned int autoreleaseCount() const { return m_uAutoReleaseCount; }
    unsigned int getObjectID() const { return m_uID; }

    // Per-frame hook of the scheduler (scheduleUpdate...).
    virtual void update(float dt) { (void)dt; }

private:
    friend class VxAutoreleasePool;
    unsigned int m_uID;
    unsigned int m_uReference;
    unsigned int m_uAutoReleaseCount;
};

// Member-function callbacks on engine objects.
typedef void (VxObject::*SEL_SCHEDULE)(float);
typedef void (VxObject::*SEL_CallFunc)();
typedef void (VxObject::*SEL_CallFuncO)(VxObject*);
typedef void (VxObject::*SEL_CallFuncN)(VxNode*);

#define schedule_selector(_SELECTOR) static_cast<SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<SEL_CallFunc>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<SEL_CallFuncO>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<SEL_CallFuncN>(&_SELECTOR)

#define VX_SAFE_RELEASE(p) \
    do {                   \
        if (p) {           \
            (p)->release(); \
            (p) = nullptr; \
        }                  \
    } while (0)
#define VX_SAFE_RETAIN(p) \
    do {                  \
        if (p) (p)->retain(); \
    } while (0)

#endif
