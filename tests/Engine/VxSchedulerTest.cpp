/*
 * Checks when and in what order the scheduler calls its targets: intervals, delays, repeats,
 * priorities, pausing, changes made from inside callbacks, and work posted from other threads.
 * Probes write entries such as "a@3" to the fixture's log, naming the callback and the frame, and
 * the tests compare the joined log with the expected sequence. The frame counter advances through
 * frames(), just before each step. The scheduler is shared between tests, so targets have to be
 * unscheduled before they go away.
 */
#include <atomic>
#include <thread>

#include "EngineTestSupport.h"
#include "VxNode.h"
#include "VxScheduler.h"

namespace {
// A non-node target that records its firings as "name@frame".
struct Probe : VxObject {
    EventLog* m_pLog = nullptr;
    int* m_pFrame = nullptr;
    std::string m_szName;
    // Runs after the log entry of tickA, which lets a test change the schedule while the scheduler
    // is in the middle of its pass.
    std::function<void(Probe*)> onTick;
    // Builds prefix, callback letter and frame number: the prefix "o-" with tickB in frame 1 gives
    // "o-b@1".
    void mark(const char* what) { m_pLog->add(m_szName + what + "@" + std::to_string(*m_pFrame)); }
    void tickA(float) {
        mark("a");
        if (onTick) onTick(this);
    }
    void tickB(float) { mark("b"); }
    void update(float) override { mark("u"); }
};

struct NodeProbe : VxNode {
    EventLog* m_pLog = nullptr;
    void tick(float) { m_pLog->add("node"); }
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wire(probe, "");
    }
    // Makes p record into this test's log, its names prefixed by name.
    void wire(Probe& p, const char* name) {
        p.m_pLog = &log;
        p.m_pFrame = &frame;
        p.m_szName = name;
    }
    void TearDown() override {
        // The probe is a member of the fixture, while the scheduler outlives it. Its entries are
        // removed before the base fixture is torn down.
        sched->unscheduleAllForTarget(&probe);
        EngineTest::TearDown();
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            // Counts up before the step, so callbacks in the first frame record 1.
            ++frame;
            VxDriver::stepFrame(dt);
        }
    }
    VxScheduler* sched = VxScheduler::sharedScheduler();
    EventLog log;
    int frame = 0;
    Probe probe;
};
}  // namespace

TEST_F(SchedulerTest, FirstFiringComesOneIntervalAfterSchedulingAndOnceAFrame) {
    struct Case {
        float interval;
        float dt;
        const char* expected;   // firings during frames 1..6
    };
    const Case cases[] = {
        {0.0f, 0.016f, "a@1 a@2 a@3 a@4 a@5 a@6"},    // every frame
        {0.05f, 0.05f, "a@1 a@2 a@3 a@4 a@5 a@6"},    // exactly one interval per frame
        {0.05f, 1.0f / 60, "a@3 a@6"},                // 3 x 1/60 reaches 0.05 despite rounding
        {0.1f, 0.04f, "a@3 a@5"},                     // remainder kept: 0.12 -> 0.02, then 0.10
        {0.05f, 0.5f, "a@1 a@2 a@3 a@4 a@5 a@6"},     // long frames: one firing each, no catch-up
    };
    for (const Case& c : cases) {
        // Log, frame number and timer start afresh for each case; the unscheduling at the end of
        // the loop body keeps gathered time from reaching the next case.
        log.clear();
        frame = 0;
        sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, c.interval, false);
        frames(6, c.dt);
        EXPECT_EQ(log.joined(), c.expected) << "interval " << c.interval << " dt " << c.dt;
        sched->unscheduleAllForTarget(&probe);
    }
}

TEST_F(SchedulerTest, LongFrameDoesNotCatchUp) {
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.05f, false);
    // The 1 s frame covers twenty intervals but yields one firing. The three short frames add 0.03
    // s, less than 0.05, so a second entry would mean that surplus time had been carried over.
    frames(1, 1.0f);
    frames(3, 0.01f);
    EXPECT_EQ(log.joined(), "a@1");
}

TEST_F(SchedulerTest, RepeatDelayAndOneShot) {
    // The arguments are interval 0.1, 2 repeats after the first firing, and delay 0.25. At 0.05 s
    // a frame the delay ends in frame 5 and the repeats follow two frames apart. Frame 10 leaves
    // room to see that the selector has been removed.
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.1f, 2, 0.25f, false);
    frames(10, 0.05f);
    // first after the delay (frame 5), then every 0.1 s, three firings in all
    EXPECT_EQ(log.joined(), "a@5 a@7 a@9");
    EXPECT_FALSE(sched->isScheduled(schedule_selector(Probe::tickA), &probe));

    log.clear();
    frame = 0;
    NodeProbe* node = new NodeProbe();
    node->m_pLog = &log;
    // The node has to be on a running scene, as the selectors of a node off stage are paused.
    runScene()->addChild(node);
    node->scheduleOnce(schedule_selector(NodeProbe::tick), 0.02f);
    // The 0.02 s are reached after two frames; the other two would reveal a second firing.
    frames(4, 0.01f);
    EXPECT_EQ(log.joined(), "node");
    EXPECT_FALSE(node->isScheduled(schedule_selector(NodeProbe::tick)));
    node->release();
}

TEST_F(SchedulerTest, ReschedulingAPendingSelectorReplacesIt) {
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.1f, false);
    sched->scheduleSelector(schedule_selector(Probe::tickB), &probe, 0.1f, false);
    frames(1, 0.05f);
    // restart with a new interval: its time counts again from zero, its place in the order stays
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.05f, false);
    EXPECT_EQ(sched->selectorCount(), 2u);
    frames(2, 0.05f);
    EXPECT_EQ(log.joined(), "a@2 b@2 a@3");
}

TEST_F(SchedulerTest, SchedulingAndUnschedulingFromCallbacks) {
    // tickA schedules tickB (which must not run in this frame) and unschedules itself.
    probe.onTick = [this](Probe* p) {
        sched->scheduleSelector(schedule_selector(Probe::tickB), p, 0.0f, false);
        // Removes the selector that is being called at this moment, so the scheduler must cope
        // with its current entry vanishing under it.
        sched->unscheduleSelector(schedule_selector(Probe::tickA), p);
    };
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.0f, false);
    // With interval 0, tickB would be due at once. It first appears in frame 2 because entries
    // added during a pass wait for the next one.
    frames(3, 0.016f);
    EXPECT_EQ(log.joined(), "a@1 b@2 b@3");
}

TEST_F(SchedulerTest, UnscheduledBeforeItsTurnDoesNotRunAndDeletedTargetIsDropped) {
    Probe* victim = new Probe();
    victim->m_pLog = &log;
    victim->m_pFrame = &frame;
    // The probe was scheduled first, so this runs ahead of the victim's turn in the same pass. In
    // frame 1 the victim loses tickB but keeps tickA, which explains the second "a@1", as the
    // victim has no name prefix. In frame 2 it is deleted before its turn, and its tickA must not
    // be called.
    probe.onTick = [this, victim](Probe*) {
        if (frame == 1) sched->unscheduleSelector(schedule_selector(Probe::tickB), victim);
        if (frame == 2) delete victim;
    };
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.0f, false);
    sched->scheduleSelector(schedule_selector(Probe::tickB), victim, 0.0f, false);
    sched->scheduleSelector(schedule_selector(Probe::tickA), victim, 0.0f, false);
    frames(3, 0.016f);
    EXPECT_EQ(log.joined(), "a@1 a@1 a@2 a@3");
}

TEST_F(SchedulerTest, UnscheduleOneAllOfATargetAndAllButTheSystemUpdates) {
    Probe other;
    wire(other, "o-");
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.0f, false);
    sched->scheduleSelector(schedule_selector(Probe::tickB), &probe, 0.0f, false);
    sched->scheduleUpdateForTarget(&probe, 0, false);
    sched->scheduleSelector(schedule_selector(Probe::tickB), &other, 0.0f, false);
    sched->scheduleUpdateForTarget(&other, VX_PRIORITY_SYSTEM, false);
    sched->unscheduleSelector(schedule_selector(Probe::tickA), &probe);
    // Updates precede interval selectors, and the system priority comes first among them: o-u,
    // then u. Then the remaining selectors follow in the order of scheduling, b before o-b.
    frames(1, 0.016f);
    EXPECT_EQ(log.joined(), "o-u@1 u@1 b@1 o-b@1");
    log.clear();
    sched->unscheduleAllForTarget(&probe);
    EXPECT_FALSE(sched->isUpdateScheduled(&probe));
    frames(1, 0.016f);
    EXPECT_EQ(log.joined(), "o-u@2 o-b@2");
    log.clear();
    sched->unscheduleAll();   // the system update stays
    frames(1, 0.016f);
    EXPECT_EQ(log.joined(), "o-u@3");
    // The count is 0 even though the system update is still scheduled, so it does not include that
    // update.
    EXPECT_EQ(sched->selectorCount(), 0u);
    // Needed because unscheduleAll spares the system update, and other is a local about to be
    // destroyed.
    sched->unscheduleAllForTarget(&other);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeSelectors) {
    Probe late;
    wire(late, "late-");
    sched->scheduleSelector(schedule_selector(Probe::tickB), &probe, 0.0f, false);
    sched->scheduleUpdateForTarget(&late, 5, false);
    sched->scheduleUpdateForTarget(&probe, -5, false);
    // Lower numbers run first, so -5 goes before 5 despite being scheduled later. The selector was
    // scheduled before both and still runs last.
    frames(1, 0.016f);
    EXPECT_EQ(log.joined(), "u@1 late-u@1 b@1");
    sched->unscheduleAllForTarget(&late);
}

TEST_F(SchedulerTest, PausedTargetGathersNoTime) {
    sched->scheduleSelector(schedule_selector(Probe::tickA), &probe, 0.1f, false);
    frames(1, 0.05f);
    sched->pauseTarget(&probe);
    frames(5, 0.05f);
    EXPECT_TRUE(log.events.empty());
    sched->resumeTarget(&probe);
    // The 0.05 s from frame 1 survive the pause and frames 2 to 6 add nothing, so frame 7 brings
    // the total to 0.1 and fires.
    frames(1, 0.05f);
    EXPECT_EQ(log.joined(), "a@7");
}

TEST_F(SchedulerTest, SelectorsOfAnOffStageNodeWaitUntilItEnters) {
    VxScene* scene = runScene();
    NodeProbe* node = new NodeProbe();
    node->m_pLog = &log;
    // Scheduling is accepted off stage, but the entry starts out paused; entering the scene
    // resumes it.
    node->schedule(schedule_selector(NodeProbe::tick), 0.0f);
    frames(2, 0.016f);
    EXPECT_TRUE(log.events.empty());
    scene->addChild(node);
    frames(1, 0.016f);
    EXPECT_EQ(log.joined(), "node");
    scene->removeChild(node, false);   // exit without cleanup: paused, still scheduled
    frames(2, 0.016f);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(node->isScheduled(schedule_selector(NodeProbe::tick)));
    // Entering again resumes the same entry without another schedule call.
    scene->addChild(node);
    frames(1, 0.016f);
    EXPECT_EQ(log.events.size(), 2u);
    node->release();
}

TEST_F(SchedulerTest, WorkHandedOverFromOtherThreadsRunsAtTheStartOfTheNextFrame) {
    std::atomic<int> done{0};
    std::vector<int> order;
    sched->scheduleUpdateForTarget(&probe, 0, false);
    std::thread worker([&] {
        // Each closure copies its own i, so the recorded numbers show the order of posting. The
        // vector is captured by reference and outlives the frame that runs the closures.
        for (int i = 0; i < 3; ++i) sched->postToEngineThread([&order, i] { order.push_back(i); });
        done = 1;
    });
    // After the join the three closures are queued for certain, and an empty vector proves that
    // posting did not run them on the worker thread.
    worker.join();
    EXPECT_TRUE(order.empty());
    probe.onTick = nullptr;
    sched->postToEngineThread([this] { log.add("work"); });
    frames(1, 0.016f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.joined(), "work u@1");
    // Runs while the director is paused, without the updates.
    VxDirector::sharedDirector()->pause();
    sched->postToEngineThread([this] { log.add("paused-work"); });
    frames(1, 0.016f);
    VxDirector::sharedDirector()->resume();
    EXPECT_EQ(log.joined(), "work u@1 paused-work");
}
