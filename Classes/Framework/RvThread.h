#ifndef RV_THREAD_H
#define RV_THREAD_H

#include <pthread.h>

#include <atomic>

// Base of a detached worker thread: Start() runs Run() once on a new thread. Nobody joins it,
// so the object must outlive the thread (its users are process-wide singletons).
class RvThread {
public:
    RvThread();
    virtual ~RvThread();
    virtual void Run();

    // The thread library's result (0 success).
    int Start();
    // A thread ends only when its Run returns.
    void Stop();
    // True while Run executes on the thread; informative only.
    bool IsRunning() const { return m_bRunning.load(); }

    RvThread(const RvThread&) = delete;
    RvThread& operator=(const RvThread&) = delete;

protected:
    static void* ThreadMain(void* pParam);

    pthread_t m_hThread;
    pthread_attr_t m_attrThread;
    std::atomic<bool> m_bRunning;
};

#endif
