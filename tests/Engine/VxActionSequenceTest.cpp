#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "VxActionCall.h"
#include "VxActionDelay.h"
#include "VxActionEase.h"
#include "VxActionFade.h"
#include "VxActionJump.h"
#include "VxActionMove.h"
#include "VxActionRepeat.h"
#include "VxActionSequence.h"
#include "VxActionVisibility.h"
#include "VxNode.h"

namespace {

// A callback target that logs its name, or the tag of the node it is called with; what it does beyond
// that is up to the test.
struct Probe : VxObject {
    Probe(EventLog* log, const std::string& name, bool* destroyed = nullptr)
        : m_pLog(log), m_szName(name), m_pDestroyed(destroyed) {}
    ~Probe() override {
        if (m_pDestroyed) *m_pDestroyed = true;
    }
    void onCall() {
        m_pLog->add(m_szName);
        if (m_fnThen) m_fnThen();
    }
    void onNode(VxNode* node) {
        m_pLog->add(m_szName + std::to_string(node->getTag()));
        if (m_fnThen) m_fnThen();
    }
    EventLog* m_pLog;
    std::string m_szName;
    bool* m_pDestroyed;
    std::function<void()> m_fnThen;
};

// Probes for one test, released at its end.
struct Probes {
    EventLog log;
    std::vector<Probe*> all;
    ~Probes() {
        for (Probe* p : all) p->release();
    }
    Probe* make(const std::string& name) {
        all.push_back(new Probe(&log, name));
        return all.back();
    }
    VxCallFunc* call(const std::string& name) { return VxCallFunc::create(make(name), callfunc_selector(Probe::onCall)); }
    VxCallFuncN* callN(const std::string& name) {
        return VxCallFuncN::create(make(name), callfuncN_selector(Probe::onNode));
    }
};

VxNode* addNode(VxNode* parent, int tag) {
    VxNode* n = VxNode::create();
    n->setTag(tag);
    parent->addChild(n);
    return n;
}

}  // namespace

TEST_F(EngineTest, SequenceHandsLeftoverTimeToTheNextPartInTheSameFrame) {
    Probes p;
    VxScene* scene = runScene();
    VxNode* n = addNode(scene, 1);
    n->runAction(VxSequence::create(VxMoveBy::create(0.1f, vxp(10, 0)), p.call("mid"), VxMoveBy::create(0.1f, vxp(0, 10)),
                                    p.callN("end"), NULL));
    VxDriver::stepFrames(4, 0.03f);   // 0, 0.03, 0.06, 0.09
    EXPECT_NEAR(n->getPositionX(), 9.0f, 1e-4);
    EXPECT_EQ(p.log.joined(), "");
    VxDriver::stepFrame(0.03f);   // 0.12: the first move ends, the second gets 0.02 of it
    EXPECT_EQ(p.log.joined(), "mid");
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-6);
    EXPECT_NEAR(n->getPositionY(), 2.0f, 1e-4);
    VxDriver::stepFrames(2, 0.03f);   // 0.18
    EXPECT_NEAR(n->getPositionY(), 8.0f, 1e-4);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    VxDriver::stepFrame(0.03f);   // 0.21: all done in the frame the total time is reached
    EXPECT_EQ(p.log.joined(), "mid end1");
    EXPECT_EQ(n->getPosition(), vxp(10, 10));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(EngineTest, CallsDueInOneFrameRunInTheOrderTheirActionsWereRun) {
    Probes p;
    VxScene* scene = runScene();
    VxNode* a = addNode(scene, 1);
    VxNode* b = addNode(scene, 2);
    b->setZOrder(-5);   // drawing order plays no part
    a->runAction(VxSequence::create(VxDelayTime::create(0.1f), p.callN("x"), p.call("y"), NULL));
    b->runAction(VxSequence::create(VxMoveTo::create(0.1f, vxp(5, 5)), p.callN("x"), NULL));
    a->runAction(VxSequence::create(VxFadeOut::create(0.05f), p.callN("z"), NULL));
    // Leading calls come in the first step; a sequence of calls only runs them all in one step.
    b->runAction(VxSequence::create(p.callN("first"), p.callN("second"), NULL));
    VxDriver::stepFrame(0.05f);
    EXPECT_EQ(p.log.joined(), "first2 second2");
    p.log.clear();
    // One long frame: every action ends, their calls in run order, each sequence's in its own order.
    VxDriver::stepFrame(0.2f);
    EXPECT_EQ(p.log.joined(), "x1 y x2 z1");
    EXPECT_EQ(a->getOpacity(), 0);
    EXPECT_EQ(b->getPosition(), vxp(5, 5));
}

TEST_F(EngineTest, RepeatedBlinkShowsAndHidesThenCallsItsEndOnce) {
    // The button overlay's blink: (fade in, fade out) three times, 0.5 s each, then the end call.
    Probes p;
    VxScene* scene = runScene();
    VxNode* n = addNode(scene, 1);
    n->runAction(VxSequence::create(
        VxRepeat::create(VxSequence::create(VxFadeIn::create(0.5f), VxFadeOut::create(0.5f), p.call("cycle"), NULL), 3),
        p.call("stop"), NULL));
    VxDriver::stepFrame(0.1f);   // elapsed 0
    EXPECT_EQ(n->getOpacity(), 0);
    std::string seen;
    for (int i = 1; i <= 30; ++i) {
        VxDriver::stepFrame(0.1f);
        if (i % 5 == 0) seen += std::to_string(n->getOpacity()) + " ";
    }
    EXPECT_EQ(seen, "255 0 255 0 255 0 ");
    EXPECT_EQ(p.log.joined(), "cycle cycle cycle stop");
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(EngineTest, RepeatRunsEveryCycleALongFrameSpans) {
    Probes p;
    VxScene* scene = runScene();
    VxNode* n = addNode(scene, 3);
    VxRepeat* rep = VxRepeat::create(VxSequence::create(VxMoveBy::create(0.1f, vxp(1, 0)), p.callN("t"), NULL), 5);
    n->runAction(VxSequence::create(rep, p.call("end"), NULL));
    VxDriver::stepFrame(0.02f);
    VxDriver::stepFrame(0.35f);   // cycles 1 to 3 end, the fourth is half through
    EXPECT_EQ(p.log.joined(), "t3 t3 t3");
    EXPECT_EQ(rep->getCyclesDone(), 3u);
    EXPECT_NEAR(n->getPositionX(), 3.5f, 1e-4);   // each cycle moves on from where the last one ended
    VxDriver::stepFrame(1.0f);
    EXPECT_EQ(p.log.joined(), "t3 t3 t3 t3 t3 end");
    EXPECT_EQ(n->getPositionX(), 5.0f);
}

TEST_F(EngineTest, EndlessRepeatsKeepExactTimeOverLongRuns) {
    VxScene* scene = runScene();
    // The blink with a huge count: 999999999 cycles of 1 s.
    VxNode* blink = addNode(scene, 1);
    blink->runAction(VxRepeat::create(VxSequence::create(VxFadeIn::create(0.5f), VxFadeOut::create(0.5f), NULL), 999999999));
    // The more-games blink: fade to 25 in 1 s, back to 255 in 1 s, wait 2 s, for ever.
    VxNode* more = addNode(scene, 2);
    more->runAction(VxRepeatForever::create(
        VxSequence::create(VxFadeTo::create(1.0f, 25), VxFadeTo::create(1.0f, 255), VxDelayTime::create(2.0f), NULL)));
    VxDriver::stepFrame(0.25f);        // elapsed 0
    VxDriver::stepFrames(400, 0.25f);  // 100 s
    EXPECT_EQ(blink->getOpacity(), 0);
    EXPECT_EQ(more->getOpacity(), 255);
    VxDriver::stepFrame(0.25f);  // 100.25 s
    EXPECT_EQ(blink->getOpacity(), 128);
    EXPECT_EQ(more->getOpacity(), 198);
    VxDriver::stepFrame(0.25f);
    EXPECT_EQ(blink->getOpacity(), 255);
    EXPECT_EQ(more->getOpacity(), 140);
    VxDriver::stepFrames(6, 0.25f);  // 102 s
    EXPECT_EQ(more->getOpacity(), 255);
    EXPECT_EQ(blink->numberOfRunningActions(), 1u);
    EXPECT_EQ(more->numberOfRunningActions(), 1u);
}

TEST_F(EngineTest, EndlessRepeatOfACallRunsItOncePerFrame) {
    Probes p;
    VxScene* scene = runScene();
    VxNode* n = addNode(scene, 4);
    n->runAction(VxRepeatForever::create(p.callN("c")));
    VxDriver::stepFrames(3, 0.05f);
    EXPECT_EQ(p.log.joined(), "c4 c4 c4");
    EXPECT_EQ(VxRepeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(VxRepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(VxEaseIn::create(nullptr, 2.0f), nullptr);
}

TEST_F(EngineTest, PageShowsWithEasedMoveThenHopThenQuits) {
    // The sliding page: an ease-in move down from the top, a 0.2 s hop of height 10 in place, the end call.
    Probes p;
    VxScene* scene = runScene();
    VxNode* page = addNode(scene, 1);
    page->setPosition(vxp(0, 640));
    page->runAction(VxSequence::create(VxEaseIn::create(VxMoveTo::create(0.4f, vxp(0, 0)), 2.5f),
                                       VxJumpTo::create(0.2f, vxp(0, 0), 10, 1), p.call("quit"), NULL));
    VxDriver::stepFrames(3, 0.1f);   // t = 0.5 of the move
    EXPECT_NEAR(page->getPositionY(), 640.0f * (1.0f - 0.1767767f), 1e-2);
    VxDriver::stepFrames(2, 0.1f);   // the move ends; the hop starts at (0, 0)
    EXPECT_NEAR(page->getPositionY(), 0.0f, 1e-4);
    VxDriver::stepFrame(0.1f);   // halfway through the hop: its top
    EXPECT_NEAR(page->getPositionY(), 10.0f, 1e-4);
    EXPECT_EQ(p.log.joined(), "");
    VxDriver::stepFrame(0.1f);
    EXPECT_EQ(page->getPosition(), vxp(0, 0));
    EXPECT_EQ(p.log.joined(), "quit");
}

TEST_F(EngineTest, DelayThenHideAndShow) {
    VxScene* scene = runScene();
    VxNode* tip = addNode(scene, 1);
    tip->runAction(VxSequence::create(VxDelayTime::create(3.0f), VxHide::create(), NULL));
    VxDriver::stepFrames(30, 0.1f);   // 2.9 s
    EXPECT_TRUE(tip->isVisible());
    VxDriver::stepFrame(0.1f);
    EXPECT_FALSE(tip->isVisible());
    tip->runAction(VxShow::create());
    VxDriver::stepFrame(0.1f);
    EXPECT_TRUE(tip->isVisible());
}

TEST_F(EngineTest, StoppingActionsFromInsideACallIsSafe) {
    Probes p;
    VxScene* scene = runScene();
    VxNode* a = addNode(scene, 1);
    VxNode* b = addNode(scene, 2);
    VxNode* c = addNode(scene, 3);
    a->runAction(VxMoveBy::create(1.0f, vxp(100, 0)));
    VxCallFuncN* stopper = p.callN("stop");
    p.all.back()->m_fnThen = [a] { a->stopAllActions(); };
    a->runAction(VxSequence::create(VxDelayTime::create(0.1f), stopper, p.callN("never"), NULL));
    // b's later action is stopped by its earlier one, in the same frame, before it steps.
    VxCallFuncN* tagStopper = p.callN("tag");
    p.all.back()->m_fnThen = [b] { b->stopActionByTag(9); };
    b->runAction(VxSequence::create(VxDelayTime::create(0.1f), tagStopper, NULL));
    VxAction* tagged = b->runAction(VxSequence::create(VxDelayTime::create(0.1f), p.callN("gone"), NULL));
    tagged->setTag(9);
    // c removes and frees itself from inside its own call; what follows in its sequence never runs.
    VxCallFuncN* remover = p.callN("remove");
    p.all.back()->m_fnThen = [c] { c->removeFromParent(); };
    c->runAction(VxSequence::create(VxDelayTime::create(0.1f), remover, p.callN("never"), NULL));
    VxNode* d = addNode(scene, 4);
    d->runAction(VxSequence::create(VxDelayTime::create(0.1f), p.callN("after"), NULL));
    VxDriver::stepFrame(0.05f);
    VxDriver::stepFrame(0.1f);
    EXPECT_EQ(p.log.joined(), "stop1 tag2 remove3 after4");
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 3u);
    float x = a->getPositionX();
    VxDriver::stepFrames(5, 0.1f);
    EXPECT_EQ(a->getPositionX(), x);
    EXPECT_EQ(p.log.joined(), "stop1 tag2 remove3 after4");
}

TEST_F(EngineTest, CallActionKeepsItsTargetAliveUntilTheActionGoes) {
    EventLog log;
    bool destroyed = false;
    Probe* probe = new Probe(&log, "late", &destroyed);
    VxScene* scene = runScene();
    VxNode* n = addNode(scene, 1);
    n->runAction(VxSequence::create(VxDelayTime::create(0.2f),
                                    VxCallFunc::create(probe, callfunc_selector(Probe::onCall)), NULL));
    probe->release();   // the action's reference is the last one
    VxDriver::stepFrames(2, 0.1f);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(log.joined(), "");
    VxDriver::stepFrame(0.1f);
    EXPECT_EQ(log.joined(), "late");
    EXPECT_TRUE(destroyed);   // freed with the action, at the end of that tick
    // Stopping the action before it calls frees the target too.
    destroyed = false;
    probe = new Probe(&log, "never", &destroyed);
    n->runAction(VxSequence::create(VxDelayTime::create(0.2f),
                                    VxCallFunc::create(probe, callfunc_selector(Probe::onCall)), NULL));
    probe->release();
    VxDriver::stepFrame(0.1f);
    n->stopAllActions();
    VxDriver::stepFrame(0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log.joined(), "late");
}

TEST_F(EngineTest, EaseDrivesASequenceOnItsEasedClock) {
    Probes p;
    VxScene* scene = runScene();
    VxNode* n = addNode(scene, 5);
    n->runAction(VxEaseIn::create(
        VxSequence::create(VxMoveBy::create(0.1f, vxp(100, 0)), p.callN("half"), VxDelayTime::create(0.1f), NULL), 2.0f));
    VxDriver::stepFrames(3, 0.05f);   // t = 0.5, eased 0.25: 0.05 s into the sequence
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-3);
    VxDriver::stepFrame(0.05f);   // t = 0.75, eased 0.5625: past the move
    EXPECT_EQ(n->getPositionX(), 100.0f);
    EXPECT_EQ(p.log.joined(), "half5");
    VxDriver::stepFrame(0.05f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}
