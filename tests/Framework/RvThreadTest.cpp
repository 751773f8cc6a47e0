/*
 * Checks that a thread object runs its Run method on another thread and that the lock makes a
 * read-then-write step indivisible. Each worker fulfils a promise as the last act of Run; the test
 * waits for it and then calls WaitStopped, because the running flag may clear later than that and
 * the object must outlive the thread's last use of it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "RvMutexLock.h"
#include "RvThread.h"

namespace {

// Waits until a detached thread has left ThreadMain (its last touch of the object).
void WaitStopped(const RvThread& thread) {
    while (thread.IsRunning()) std::this_thread::yield();
}

class ProbeThread : public RvThread {
public:
    void Run() override {
        m_bRunningInside = IsRunning();
        m_idThread = std::this_thread::get_id();
        m_done.set_value();
    }
    bool m_bRunningInside = false;
    std::thread::id m_idThread;
    std::promise<void> m_done;
};

TEST(RvThread, StartRunsRunOnceOnAnotherThreadWithTheFlagSet) {
    ProbeThread thread;
    EXPECT_FALSE(thread.IsRunning());
    // Taken before Start, so the thread cannot be using the promise at the same time.
    std::future<void> done = thread.m_done.get_future();
    ASSERT_EQ(thread.Start(), 0);
    done.wait();
    WaitStopped(thread);
    EXPECT_TRUE(thread.m_bRunningInside);
    EXPECT_NE(thread.m_idThread, std::this_thread::get_id());
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop();  // no effect on a finished thread
}

class CountThread : public RvThread {
public:
    CountThread(RvMutexLock* pLock, long* pCounter) : m_pLock(pLock), m_pCounter(pCounter) {}
    void Run() override {
        for (int i = 0; i < kRounds; ++i) {
            m_pLock->Lock();
            long v = *m_pCounter;
            // Yielding between the read and the write invites the other workers in, so without the
            // lock increments would be lost.
            std::this_thread::yield();
            *m_pCounter = v + 1;
            m_pLock->UnLock();
        }
        m_done.set_value();
    }
    static constexpr int kRounds = 2000;
    RvMutexLock* m_pLock;
    long* m_pCounter;
    std::promise<void> m_done;
};

TEST(RvMutexLock, SerialisesWorkersSoNoIncrementIsLost) {
    // Declared before the threads, so lock and counter outlive them; 4 workers of 2000 rounds must
    // give 8000.
    RvMutexLock lock;
    long iCounter = 0;
    std::vector<std::unique_ptr<CountThread>> threads;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back(new CountThread(&lock, &iCounter));
        done.push_back(threads.back()->m_done.get_future());
    }
    for (auto& t : threads) ASSERT_EQ(t->Start(), 0);
    for (auto& d : done) d.wait();
    for (auto& t : threads) WaitStopped(*t);
    lock.Lock();
    EXPECT_EQ(iCounter, 4L * CountThread::kRounds);
    lock.UnLock();
}

}  // namespace
