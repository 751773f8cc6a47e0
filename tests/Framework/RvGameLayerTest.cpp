/*
 * Drives a layer through its life on a manual clock: loading in steps, queued calls, timers by id,
 * texture names, and what is given up on exit or destruction. Small layer subclasses note the
 * frame number of their callbacks in vectors, and the tests compare those with frames worked out
 * from the time step. The frame counter belongs to the fixture and goes up just before a frame is
 * stepped, so the first frame is 1. Show hands the layer's reference to the scene; a test that
 * needs the layer after removal holds its own.
 */
#include <vector>

#include "IRvGameLayerQueue.h"
#include "RvGameLayerTestSupport.h"
#include "RvHelpers.h"
#include "RvResourceManage.h"
#include "VxArray.h"
#include "VxTime.h"

namespace {

// A screen that loads in steps given by a table and notes in which frame each callback came.
class StepLayer : public RvGameLayer {
public:
    StepLayer(RvLoadingBase* pLoading, std::vector<int> vcSteps, const int* pFrame)
        : RvGameLayer(pLoading), m_vcSteps(std::move(vcSteps)), m_pFrame(pFrame) {}
    int CallBackLoadResource(int iProNum) override {
        m_vcStepIn.push_back(iProNum);
        m_vcStepFrame.push_back(*m_pFrame);
        // The call is already noted, so size - 1 is its index; past the end of the table the last
        // value repeats. {50, 100} gives 50, 100, 100 and so on. The table must not be empty.
        return m_vcSteps[m_vcStepIn.size() - 1 < m_vcSteps.size() ? m_vcStepIn.size() - 1 : m_vcSteps.size() - 1];
    }
    void CallBackLoadingEnd() override {
        m_vcEndFrame.push_back(*m_pFrame);
        // Taken inside the callback, since it shows that the loading screen is removed before the
        // layer is told of the end.
        m_bLoadingGoneAtEnd = GetLoadingLayer() == nullptr && getChildrenCount() == 0;
    }
    std::vector<int> m_vcSteps;
    const int* m_pFrame;
    std::vector<int> m_vcStepIn;
    std::vector<int> m_vcStepFrame;
    std::vector<int> m_vcEndFrame;
    bool m_bLoadingGoneAtEnd = false;
};

TEST_F(LayerTest, LayerWithoutLoadingScreenNeverLoads) {
    StepLayer* pLayer = Show(new StepLayer(nullptr, {100}, &m_iFrame));
    Steps(20);
    EXPECT_TRUE(pLayer->m_vcStepIn.empty());
    EXPECT_TRUE(pLayer->m_vcEndFrame.empty());
}

TEST_F(LayerTest, LoadingRunsOneStepPerTickAndEndsOnTheTickAfter100) {
    bool bDeleted = false;
    ProbeLoading* pLoading = new ProbeLoading(&bDeleted);
    StepLayer* pLayer = Show(new StepLayer(pLoading, {20, 40, 60, 100}, &m_iFrame));
    EXPECT_EQ(pLoading->getParent(), pLayer);   // shown as the layer enters
    Steps(8);
    // Each step gets the value the one before returned, starting with 0. The 100 returned in frame
    // 4 is not passed on; it brings the end callback in frame 5.
    EXPECT_EQ(pLayer->m_vcStepIn, (std::vector<int>{0, 20, 40, 60}));
    EXPECT_EQ(pLayer->m_vcStepFrame, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pLayer->m_vcEndFrame, std::vector<int>{5});
    EXPECT_TRUE(pLayer->m_bLoadingGoneAtEnd);
    EXPECT_TRUE(bDeleted);
}

TEST_F(LayerTest, LoadingScreenStaysItsMinimumTime) {
    ProbeLoading* pLoading = new ProbeLoading();
    pLoading->SetLimitTime(4000);
    StepLayer* pLayer = Show(new StepLayer(pLoading, {100}, &m_iFrame));
    // 4000 ms are 80 frames of 50 ms, so after 79 the screen must still be up although loading
    // reached 100 in frame 1.
    Steps(79);   // 3950 ms after entering
    EXPECT_EQ(pLayer->m_vcStepFrame, std::vector<int>{1});
    EXPECT_TRUE(pLayer->m_vcEndFrame.empty());
    EXPECT_EQ(pLayer->GetLoadingLayer(), pLoading);
    Steps(5);
    EXPECT_EQ(pLayer->m_vcEndFrame, std::vector<int>{80});   // the first tick at 4000 ms
}

TEST_F(LayerTest, LoadingGapComesFromTheLoadingScreen) {
    ProbeLoading* pLoading = new ProbeLoading();
    // 0.1 s is two frames of 0.05 s, which puts the steps in frames 2 and 4 and the end in frame
    // 6.
    pLoading->SetLoadTimeGap(0.1f);
    StepLayer* pLayer = Show(new StepLayer(pLoading, {50, 100}, &m_iFrame));
    Steps(4);
    EXPECT_EQ(pLoading->m_vcShown, (std::vector<int>{50, 100}));
    Steps(6);
    EXPECT_EQ(pLayer->m_vcStepFrame, (std::vector<int>{2, 4}));
    EXPECT_EQ(pLayer->m_vcEndFrame, std::vector<int>{6});
}

TEST_F(LayerTest, LeavingDuringLoadingDeletesTheLoadingScreenWithoutEnd) {
    bool bDeleted = false;
    // Added without Show, so the reference from new stays here and keeps the layer alive through
    // both removals until the release at the end.
    StepLayer* pLayer = new StepLayer(new ProbeLoading(&bDeleted), {10, 20, 30}, &m_iFrame);
    m_pScene->addChild(pLayer);
    Steps(2);
    m_pScene->removeChild(pLayer, true);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(pLayer->GetLoadingLayer(), nullptr);
    m_pScene->addChild(pLayer);   // entered again without a loading screen: no loading
    Steps(10);
    EXPECT_EQ(pLayer->m_vcStepIn.size(), 2u);
    EXPECT_TRUE(pLayer->m_vcEndFrame.empty());
    m_pScene->removeChild(pLayer, true);
    pLayer->release();
}

TEST_F(LayerTest, LayerDestroyedBeforeEnteringDeletesItsLoadingScreen) {
    bool bDeleted = false;
    RvGameLayer* pLayer = new RvGameLayer(new ProbeLoading(&bDeleted));
    pLayer->release();
    EXPECT_TRUE(bDeleted);
}

TEST_F(LayerTest, LoadAllResourceRunsEveryStepAtOnce) {
    // Not on stage and with no frame stepped: the call itself loops until a step returns 100, then
    // gives the end callback once.
    StepLayer layer(new ProbeLoading(), {30, 70, 100}, &m_iFrame);
    layer.LoadAllResource();
    EXPECT_EQ(layer.m_vcStepIn, (std::vector<int>{0, 30, 70}));
    EXPECT_EQ(layer.m_vcEndFrame.size(), 1u);
}

// Next-frame queue.
class QueueLayer : public RvGameLayer {
public:
    explicit QueueLayer(const int* pFrame) : m_pFrame(pFrame) {}
    void DoA(VxObject* pSender) { Note("A", pSender); }
    void DoB(VxObject* pSender) { Note("B", pSender); }
    void DoChain(VxObject* pSender) {
        Note("Chain", pSender);
        // Queued while the queue is being worked off, to show that such a call goes to the back
        // and not into the same tick.
        AddNextFrameToDo(callfuncO_selector(QueueLayer::DoA));
    }
    void Note(const char* szName, VxObject* pSender) {
        m_vcDone.push_back(std::string(szName) + "@" + std::to_string(*m_pFrame));
        m_bSenderIsSelf = m_bSenderIsSelf && pSender == this;
    }
    const int* m_pFrame;
    std::vector<std::string> m_vcDone;
    bool m_bSenderIsSelf = true;
};

TEST_F(LayerTest, NextFrameQueueRunsOneCallPerTickInOrder) {
    QueueLayer* pLayer = Show(new QueueLayer(&m_iFrame));
    pLayer->AddNextFrameToDo(callfuncO_selector(QueueLayer::DoA));
    pLayer->AddNextFrameToDo(callfuncO_selector(QueueLayer::DoChain));
    pLayer->AddNextFrameToDo(callfuncO_selector(QueueLayer::DoB));
    Steps(6);
    // 0.05 s apart; the call queued by DoChain comes after B
    EXPECT_EQ(pLayer->m_vcDone, (std::vector<std::string>{"A@1", "Chain@2", "B@3", "A@4"}));
    EXPECT_TRUE(pLayer->m_bSenderIsSelf);
    EXPECT_FALSE(pLayer->isScheduled(schedule_selector(RvGameLayer::OnDoNextFrameTimer)));
    EXPECT_EQ(pLayer->GetNextFrameToDoCount(), 0u);
}

TEST_F(LayerTest, NextFrameQueueLeftAtExitRunsAfterEnteringAgain) {
    QueueLayer* pLayer = Show(new QueueLayer(&m_iFrame));
    pLayer->retain();
    pLayer->AddNextFrameToDo(callfuncO_selector(QueueLayer::DoA));
    pLayer->AddNextFrameToDo(callfuncO_selector(QueueLayer::DoB));
    // Frame 1 runs A and leaves B queued. Frames 2 to 5 pass off stage, then B runs in frame 6
    // ahead of the A queued after the return.
    Step();
    m_pScene->removeChild(pLayer, true);
    Steps(4);
    EXPECT_EQ(pLayer->m_vcDone, std::vector<std::string>{"A@1"});
    m_pScene->addChild(pLayer);
    pLayer->AddNextFrameToDo(callfuncO_selector(QueueLayer::DoA));
    Steps(4);
    EXPECT_EQ(pLayer->m_vcDone, (std::vector<std::string>{"A@1", "B@6", "A@7"}));
    pLayer->release();
}

// Timers by id.
class TimerLayer : public RvGameLayer {
public:
    explicit TimerLayer(const int* pFrame) : m_pFrame(pFrame) {}
    void OnTimer(int iID) override { m_vcFired.push_back(std::to_string(iID) + "@" + std::to_string(*m_pFrame)); }
    const int* m_pFrame;
    std::vector<std::string> m_vcFired;
};

TEST_F(LayerTest, TimerWithCountFiresThatOftenThenIsRemoved) {
    TimerLayer* pLayer = Show(new TimerLayer(&m_iFrame));
    pLayer->SetTimer(5, 1.0f, 3);
    // 1 s is 8 frames of 0.125 s, a step that floating point holds exactly. Three firings end at
    // frame 24, so the other 24 frames show that no fourth comes.
    Steps(48, 0.125f);
    EXPECT_EQ(pLayer->m_vcFired, (std::vector<std::string>{"5@8", "5@16", "5@24"}));
    EXPECT_FALSE(pLayer->isScheduled(schedule_selector(RvGameLayer::OnTimerElement)));
}

TEST_F(LayerTest, TimerSetAgainRestartsFromTheCurrentClock) {
    TimerLayer* pLayer = Show(new TimerLayer(&m_iFrame));
    pLayer->SetTimer(5, 1.0f, 3);
    Steps(12, 0.125f);
    // Replaces the timer in frame 12, with one of its three firings done. The new interval counts
    // from here: 12 + 8 = 20, then 28, and the old count is dropped.
    pLayer->SetTimer(5, 1.0f, 2);
    Steps(40, 0.125f);
    EXPECT_EQ(pLayer->m_vcFired, (std::vector<std::string>{"5@8", "5@20", "5@28"}));
}

TEST_F(LayerTest, EndlessTimersRunUntilKilledAndLongFramesCatchUpOnePerFrame) {
    TimerLayer* pLayer = Show(new TimerLayer(&m_iFrame));
    pLayer->SetTimer(1, 0.5f, 0);
    pLayer->SetTimer(2, 0.5f, -1);
    Step(1.5f);   // three intervals in one frame: one firing each, the rest in the next frames
    // No time passes in these frames, so what fires is the backlog of the 1.5 s frame.
    Steps(2, 0.0f);
    EXPECT_EQ(pLayer->m_vcFired, (std::vector<std::string>{"1@1", "2@1", "1@2", "2@2", "1@3", "2@3"}));
    pLayer->KillTimer(1);
    Step(0.5f);
    EXPECT_EQ(pLayer->m_vcFired.back(), "2@4");
    pLayer->KillAllTimer();
    Steps(5, 0.5f);
    EXPECT_EQ(pLayer->m_vcFired.size(), 7u);
    EXPECT_FALSE(pLayer->isScheduled(schedule_selector(RvGameLayer::OnTimerElement)));
}

TEST_F(LayerTest, LeavingTheStageStopsTimersAndDropsChildren) {
    TimerLayer* pLayer = Show(new TimerLayer(&m_iFrame));
    pLayer->retain();
    pLayer->addChild(VxNode::create());
    pLayer->setTouchEnabled(true);
    pLayer->SetTimer(7, 0.125f, 0);
    Step(0.125f);
    m_pScene->removeChild(pLayer, true);
    EXPECT_EQ(pLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(pLayer->isTouchEnabled());
    // Entering again does not bring the timer back: 7 would be due in each of the next three
    // frames but stays at its one firing.
    m_pScene->addChild(pLayer);
    Steps(3, 0.125f);
    EXPECT_EQ(pLayer->m_vcFired, std::vector<std::string>{"7@1"});
    pLayer->release();
}

TEST_F(LayerTest, ExitReleasesEveryRegisteredName) {
    RvResourceManage* pManage = RvResourceManage::sharedResourceManage();
    RvGameLayer* pOther = Show(new RvGameLayer());
    pOther->AddTextureNoLoad("exit_shared.png");
    RvGameLayer* pLayer = Show(new RvGameLayer());
    pLayer->AddTextureNoLoad("exit_shared.png");
    pLayer->AddTextureNoLoad("exit_own.png");
    pLayer->AddTextureNoLoad("exit_own.png");
    pLayer->RemoveTextureNoLoad("exit_never.png");   // never added: nothing
    EXPECT_EQ(pManage->GetTextureUseCount("exit_own.png"), 2);
    EXPECT_EQ(pLayer->GetTextureArray()->count(), 3u);
    // The name was added twice and counts twice; one removal takes back one of them, and leaving
    // the stage gives back the rest.
    pLayer->RemoveTextureNoLoad("exit_own.png");
    EXPECT_EQ(pManage->GetTextureUseCount("exit_own.png"), 1);
    pLayer->removeFromParent();
    EXPECT_EQ(pManage->GetTextureUseCount("exit_shared.png"), 1);
    EXPECT_EQ(pManage->GetTextureUseCount("exit_own.png"), 0);
    EXPECT_TRUE(pManage->IsPending("exit_own.png"));
    Step();   // nothing holds a texture of that name: the purge forgets it
    EXPECT_FALSE(pManage->IsPending("exit_own.png"));
    pOther->removeFromParent();
    Step();
}

class FakeQueue : public IRvGameLayerQueue {
public:
    // Called while the layer is being destroyed, so the pointer is kept for comparison and not
    // used to reach the layer.
    void AsyncRvGameLayerDestory(RvGameLayer* pLayer) override { m_vcDetached.push_back(pLayer); }
    std::vector<RvGameLayer*> m_vcDetached;
};

TEST_F(LayerTest, DestroyedLayerDetachesFromTheWebClientAndItsDownloads) {
    FakeQueue web, download;
    RvGameLayer::SetWebClientQueue(&web);
    RvGameLayer::SetDownloaderQueue(&download);
    RvGameLayer* pPlain = new RvGameLayer();
    RvGameLayer* pDownloading = new RvGameLayer();
    pDownloading->SetDownloadLayer(true);
    pPlain->release();
    pDownloading->release();
    // Both queues are locals set through static functions; left in place, they would dangle for
    // layers destroyed in later tests.
    RvGameLayer::SetWebClientQueue(nullptr);
    RvGameLayer::SetDownloaderQueue(nullptr);
    EXPECT_EQ(web.m_vcDetached, (std::vector<RvGameLayer*>{pPlain, pDownloading}));
    EXPECT_EQ(download.m_vcDetached, std::vector<RvGameLayer*>{pDownloading});
}

TEST_F(LayerTest, SetAllElementPosMoveShiftsEveryChildInPixels) {
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    RvGameLayer* pLayer = Show(new RvGameLayer());
    VxNode* pA = VxNode::create();
    VxNode* pB = VxNode::create();
    pA->setPosition(10, 20);
    pB->setPosition(-5, 0);
    pLayer->addChild(pA);
    pLayer->addChild(pB);
    pLayer->SetAllElementPosMove(4, -6);
    // At scale 2 the move of (4, -6) pixels is (2, -3) points: (10, 20) becomes (12, 17).
    EXPECT_EQ(pA->getPosition(), VxPoint(12, 17));
    EXPECT_EQ(pB->getPosition(), VxPoint(-3, -3));
}

}  // namespace
