/*
 * Starts a detached POSIX thread that enters ThreadMain with the object as its argument and calls
 * the virtual Run there, with the running flag set around it.
 */
#include "RvThread.h"

#include <sched.h>

RvThread::RvThread() : m_hThread(), m_bRunning(false) {
    pthread_attr_init(&m_attrThread);
    pthread_attr_setdetachstate(&m_attrThread, PTHREAD_CREATE_DETACHED);
    pthread_attr_setscope(&m_attrThread, PTHREAD_SCOPE_SYSTEM);
    // Ordinary time-sharing policy, whatever the creating thread runs with.
    sched_param param = {};
    param.sched_priority = 0;
    // Without explicit scheduling, the policy and priority set below would be ignored.
    pthread_attr_setinheritsched(&m_attrThread, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&m_attrThread, SCHED_OTHER);
    pthread_attr_setschedparam(&m_attrThread, &param);
}

RvThread::~RvThread() { pthread_attr_destroy(&m_attrThread); }

void RvThread::Run() {}

int RvThread::Start() { return pthread_create(&m_hThread, &m_attrThread, &RvThread::ThreadMain, this); }

void RvThread::Stop() {}

void* RvThread::ThreadMain(void* pParam) {
    RvThread* pThread = static_cast<RvThread*>(pParam);
    pThread->m_bRunning.store(true);
    pThread->Run();
    // The thread's last access to the object, which must still exist here.
    pThread->m_bRunning.store(false);
    return nullptr;
}
