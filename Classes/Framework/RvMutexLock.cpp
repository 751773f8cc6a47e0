/*
 * Ties one pthread mutex to the object's lifetime; it must be unlocked before destruction.
 */
#include "RvMutexLock.h"

RvMutexLock::RvMutexLock() { pthread_mutex_init(&m_mutex, nullptr); }

RvMutexLock::~RvMutexLock() { pthread_mutex_destroy(&m_mutex); }

void RvMutexLock::Lock() { pthread_mutex_lock(&m_mutex); }

void RvMutexLock::UnLock() { pthread_mutex_unlock(&m_mutex); }
