/*
 * Pins the order of steps inside one engine frame, and how the director treats pausing, the clock
 * and window sizes. Small spy types append a word to a shared log when the engine calls them, and
 * a test compares the joined words with the expected sequence. The log pointer has to be set
 * before a spy can be called and outlive the last such call. The size test needs no spies: it sets
 * a frame and a design size and checks the scales, viewport and touch conversion that follow.
 */
#include "EngineTestSupport.h"
#include "VxScheduler.h"

namespace {
// The spies write through this without a null check, so a test points it at a live log before
// stepping.
EventLog* g_pFrameLog = nullptr;

struct Hooks : RvInterface {
    void RvRemoveChildManage_RemoveAllChild() override { g_pFrameLog->add("remove"); }
    void RvResourceManage_RemoveAllUnusedTexture() override { g_pFrameLog->add("purge"); }
};

struct Ticker : VxNode {
    void update(float) override { g_pFrameLog->add("scheduler"); }
    void draw() override { g_pFrameLog->add("draw"); }
};

// Autoreleased with no other owner, it dies when the pool drains, so its destructor marks that
// moment in the frame.
struct Dying : VxObject {
    ~Dying() override { g_pFrameLog->add("drain"); }
};

struct EnterSpy : VxScene {
    void onEnter() override {
        VxScene::onEnter();
        g_pFrameLog->add("enter");
    }
    void draw() override { g_pFrameLog->add("draw"); }
};
// A running scene with a ticking, drawing node; the frame steps go to log.
class FrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_pFrameLog = &log;
        VxScene* scene = runScene();
        Ticker* t = new Ticker();
        scene->addChild(t);
        t->release();
        t->scheduleUpdate();
    }
    // The pointer is cleared first because log is a member and dies with the fixture.
    void TearDown() override {
        g_pFrameLog = nullptr;
        EngineTest::TearDown();
    }
    EventLog log;
};
}  // namespace

TEST_F(FrameTest, FrameIsSchedulerDrawRemovalHookDrainPurgeHook) {
    // without hooks: only the engine's own steps
    (new Dying())->autorelease();
    VxDriver::stepFrame(0.016f);
    EXPECT_EQ(log.joined(), "scheduler draw drain");
    log.clear();
    Hooks hooks;
    EXPECT_EQ(RvInterface::shareInterface(&hooks), &hooks);
    EXPECT_EQ(RvInterface::shareInterface(nullptr), &hooks);   // null reads
    (new Dying())->autorelease();
    VxDriver::stepFrame(0.016f);
    EXPECT_EQ(log.joined(), "scheduler draw remove drain purge");
}

TEST_F(EngineTest, FirstSceneEntersInTheNextFrameAfterTheScheduler) {
    EventLog log;
    g_pFrameLog = &log;
    VxDirector* d = VxDirector::sharedDirector();
    EnterSpy* scene = new EnterSpy();
    scene->init();
    d->runWithScene(scene);
    // The director holds the pending scene from here on, so the pointer stays usable after this
    // reference is given up.
    scene->release();
    EXPECT_FALSE(scene->isRunning());
    VxDirector::sharedDirector()->runWithScene(VxScene::create());   // ignored: one is pending
    Ticker ticker;
    // The ticker is scheduled but not in the scene, so the single "draw" expected below comes from
    // the scene itself. Being on the stack, it must be unscheduled before the test returns.
    VxScheduler::sharedScheduler()->scheduleUpdateForTarget(&ticker, 0, false);
    VxDriver::stepFrame(0.016f);
    EXPECT_EQ(log.joined(), "scheduler enter draw");
    EXPECT_EQ(d->getRunningScene(), scene);
    VxScheduler::sharedScheduler()->unscheduleAllForTarget(&ticker);
    g_pFrameLog = nullptr;
}

TEST_F(FrameTest, PauseSkipsSchedulerButStillDraws) {
    VxDirector::sharedDirector()->pause();
    VxDriver::stepFrame(0.016f);
    EXPECT_EQ(log.joined(), "draw");
    VxDirector::sharedDirector()->resume();
    VxDriver::stepFrame(0.016f);
    // The log was not cleared: the first "draw" is the paused frame, "scheduler draw" the resumed
    // one.
    EXPECT_EQ(log.joined(), "draw scheduler draw");
}

TEST_F(EngineTest, ManualClockMovesWithTheFrames) {
    vx_timeval before, after;
    VxTime::gettimeofdayVx(&before, nullptr);
    VxDriver::stepFrames(3, 0.5f);
    VxTime::gettimeofdayVx(&after, nullptr);
    // Three frames of 0.5 s make 1,500,000 microseconds; adding the seconds keeps the sum right
    // when tv_usec wraps.
    EXPECT_EQ((after.tv_sec - before.tv_sec) * 1000000 + (after.tv_usec - before.tv_usec), 1500000);
    EXPECT_FLOAT_EQ(VxDirector::sharedDirector()->getDeltaTime(), 0.5f);
}

TEST_F(EngineTest, WindowSizeInPointsAndPixelsAndDesignResolution) {
    VxDirector* d = VxDirector::sharedDirector();
    VxEGLView* view = VxEGLView::sharedOpenGLView();
    VxDriver::setFrameSize(1136, 640);
    view->setDesignResolutionSize(1136, 640, kResolutionExactFit);
    EXPECT_EQ(d->getWinSize(), VxSize(1136, 640));
    d->setContentScaleFactor(2.0f);
    EXPECT_EQ(d->getWinSizeInPixels(), VxSize(2272, 1280));
    d->setContentScaleFactor(0.0f);   // refused
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 2.0f);

    struct Case {
        float fw, fh, dw, dh;
        VxResolutionPolicy policy;
        float sx, sy;
        VxRect viewport;
        VxPoint touch;     // frame pixels, top left origin
        VxPoint gl;        // design points
    };
    // Show all takes the smaller ratio: min(1920 / 960, 1080 / 640) = 1.6875, so the picture is
    // 1620 wide and (1920 - 1620) / 2 = 150 is left on each side. In the last row the touch lies
    // 480 - 160 = 320 below the viewport's top, which gives y = 640 - 320 = 320.
    const Case cases[] = {
        // exact fit stretches each axis
        {1920, 1080, 960, 640, kResolutionExactFit, 2.0f, 1.6875f, VxRect(0, 0, 1920, 1080), vxp(960, 0), vxp(480, 640)},
        // show all: uniform scale, borders left and right
        {1920, 1080, 960, 640, kResolutionShowAll, 1.6875f, 1.6875f, VxRect(150, 0, 1620, 1080), vxp(150, 1080), vxp(0, 0)},
        // show all: borders top and bottom
        {960, 960, 960, 640, kResolutionShowAll, 1.0f, 1.0f, VxRect(0, 160, 960, 640), vxp(480, 480), vxp(480, 320)},
    };
    for (const Case& c : cases) {
        VxDriver::setFrameSize(c.fw, c.fh);
        view->setDesignResolutionSize(c.dw, c.dh, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.sy);
        EXPECT_EQ(view->getViewPortRect().origin, c.viewport.origin);
        EXPECT_EQ(view->getViewPortRect().size, c.viewport.size);
        // The content scale is still 2 here, yet the size in points equals the design size.
        EXPECT_EQ(d->getWinSize(), VxSize(c.dw, c.dh));
        VxPoint gl = d->convertToGL(c.touch);
        EXPECT_NEAR(gl.x, c.gl.x, 1e-3);
        EXPECT_NEAR(gl.y, c.gl.y, 1e-3);
    }
    view->setDesignResolutionSize(0, 640, kResolutionShowAll);   // refused, logged
    // The refused call leaves the size of the last case in place.
    EXPECT_EQ(d->getWinSize(), VxSize(960, 640));
}
