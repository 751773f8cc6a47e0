#ifndef RV_MUTEX_LOCK_H
#define RV_MUTEX_LOCK_H

#include <pthread.h>

// One non-recursive POSIX mutex with default attributes.
class RvMutexLock {
public:
    RvMutexLock();
    ~RvMutexLock();
    void Lock();
    void UnLock();

    RvMutexLock(const RvMutexLock&) = delete;
    RvMutexLock& operator=(const RvMutexLock&) = delete;

private:
    pthread_mutex_t m_mutex;
};

#endif
