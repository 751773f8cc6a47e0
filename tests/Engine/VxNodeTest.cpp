/*
 * Checks the scene-graph node: child ordering, stage entry and exit, cleanup, actions, coordinates
 * and drawing. The tests build small trees, drive them by direct calls or by stepping frames
 * through VxDriver, and compare tags, scales or a joined event log with the expected text. Spy
 * nodes share one EventLog per test, so the log shows the order of callbacks across a whole tree.
 * Much of the checking depends on reference counts: a parent holds its children and the action
 * manager holds its actions, so a test may give up its own reference once it has handed an object
 * over.
 */
#include "EngineTestSupport.h"
#include "VxAction.h"
#include "VxActionInstant.h"
#include "VxActionInterval.h"
#include "VxLayerColor.h"
#include "VxNode.h"

namespace {
// Records enter/exit/cleanup with its name.
struct Spy : VxNode {
    Spy(EventLog* log, const char* name) : m_pLog(log), m_szName(name) {}
    // Logs before calling the base, because the base call passes the event on to the children.
    // That puts a parent's entry ahead of those of its subtree, as in "enter a enter b enter c".
    void onEnter() override {
        m_pLog->add("enter " + m_szName);
        VxNode::onEnter();
    }
    void onExit() override {
        m_pLog->add("exit " + m_szName);
        VxNode::onExit();
    }
    void cleanup() override {
        m_pLog->add("cleanup " + m_szName);
        VxNode::cleanup();
    }
    void tick(float) {}
    EventLog* m_pLog;
    std::string m_szName;
};

// Hands back a node whose one reference belongs to the autorelease pool. It lives until the pool
// is drained at the end of a frame, so a test that steps frames has to retain it or give it a
// parent.
Spy* spy(EventLog* log, const char* name) {
    Spy* s = new Spy(log, name);
    s->autorelease();
    return s;
}

struct Hide : VxActionInstant {
    void update(float) override { m_pTarget->setVisible(false); }
};

// Lasts 0.1 s and maps progress t from 0 to 1 onto a scale from 1 to 2, so the scale tells how far
// the action has come: 1.5 means half way.
struct Grow : VxActionInterval {
    Grow() : VxActionInterval(0.1f) {}
    void update(float t) override { m_pTarget->setScale(1.0f + t); }
};

// Joins the children's tags in stored order. Tags must be single digits for the result to be
// unambiguous.
std::string order(VxNode* parent) {
    std::string s;
    for (VxObject* o : parent->getChildren()->data()) s += std::to_string(static_cast<VxNode*>(o)->getTag());
    return s;
}
}  // namespace

TEST_F(EngineTest, ChildrenInZOrderWithTiesInOrderOfAddition) {
    VxNode* parent = VxNode::create();
    VxNode* n[6];
    for (int i = 0; i < 6; ++i) {
        n[i] = VxNode::create();
        n[i]->setTag(i);
    }
    // The z set here is used by the addChild call without a z argument. Sorted, the tree is n3
    // (-2), n1 and n4 (1), n0 and n2 (5), which gives "31402"; equal z keeps the order of
    // addition.
    n[0]->setZOrder(5);
    parent->addChild(n[0]);        // own z 5
    parent->addChild(n[1], 1);
    parent->addChild(n[2], 5);
    parent->addChild(n[3], -2);
    parent->addChild(n[4], 1, 4);
    EXPECT_EQ(order(parent), "31402");
    // n1 leaves the z 1 group and lands behind n0 and n2, although it was added before n2.
    parent->reorderChild(n[1], 5);   // counts as a new addition among z 5
    EXPECT_EQ(order(parent), "34021");
    parent->addChild(n[5], 5);
    EXPECT_EQ(order(parent), "340215");
    EXPECT_EQ(parent->getChildByTag(2), n[2]);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
}

TEST_F(EngineTest, EnterAndExitPropagateAndAddingToARunningParentEntersAtOnce) {
    EventLog log;
    VxScene* scene = runScene();
    Spy* a = spy(&log, "a");
    Spy* b = spy(&log, "b");
    Spy* c = spy(&log, "c");
    a->addChild(b);
    b->addChild(c);
    // Adding to a parent that is off stage links the nodes without entering them; the whole chain
    // enters when a joins the running scene.
    EXPECT_FALSE(c->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(c->isRunning());
    EXPECT_EQ(log.joined(), "enter a enter b enter c");
    log.clear();
    Spy* d = spy(&log, "d");
    b->addChild(d);
    EXPECT_EQ(log.joined(), "enter d");
    log.clear();
    // The exit pass runs through the whole subtree before the first cleanup. Node d comes last
    // because it was added to b after c.
    scene->removeChild(a, true);
    EXPECT_EQ(log.joined(), "exit a exit b exit c exit d cleanup a cleanup b cleanup c cleanup d");
    EXPECT_FALSE(d->isRunning());
    // Reading a after its removal works because the autorelease pool still holds it; no frame has
    // been stepped in this test.
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(EngineTest, RemoveAllChildrenCleansUpSelectorsAndActionsRecursively) {
    EventLog log;
    VxScene* scene = runScene();
    Spy* a = spy(&log, "a");
    Spy* b = spy(&log, "b");
    a->addChild(b);
    scene->addChild(a);
    b->schedule(schedule_selector(Spy::tick), 0.1f);
    // The autorelease gives up the reference from new, while the action manager keeps its own for
    // as long as the action runs.
    b->runAction(new Grow())->autorelease();
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
    // Keeps a, and through it b, alive across both removals, whatever the pool does. The release
    // at the end balances it.
    a->retain();
    scene->removeAllChildren();
    EXPECT_FALSE(b->isScheduled(schedule_selector(Spy::tick)));
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Without cleanup the selectors stay, paused.
    scene->addChild(a);
    b->schedule(schedule_selector(Spy::tick), 0.1f);
    scene->removeAllChildrenWithCleanup(false);
    EXPECT_TRUE(b->isScheduled(schedule_selector(Spy::tick)));
    EXPECT_TRUE(VxScheduler::sharedScheduler()->isTargetPaused(b));
    a->release();
}

TEST_F(EngineTest, ViewOwnedByARawPointerMayBeDeletedOnceItsCountIsBackToOne) {
    EventLog log;
    VxScene* scene = runScene();
    // Count 1 from new, 2 once the scene holds it, 1 again after removeChild. At that point the
    // raw pointer is the sole owner, and a plain delete is allowed.
    Spy* view = new Spy(&log, "view");   // its owner's raw pointer
    VxNode* child = VxNode::create();
    // The frame stepped below drains the pool's reference to child, which would leave the view as
    // its last owner. Without this retain, deleting the view would free child before its parent is
    // checked.
    child->retain();
    view->addChild(child);
    scene->addChild(view);
    Grow* grow = new Grow();
    view->runAction(grow);
    view->schedule(schedule_selector(Spy::tick), 0.0f);
    VxDriver::stepFrame(0.05f);
    // Taken while the view's tick is scheduled, so that the drop by exactly one after the delete
    // can be put down to the view's destructor.
    unsigned int selectors = VxScheduler::sharedScheduler()->selectorCount();
    scene->removeChild(view, false);     // without cleanup: its selector and action stay
    ASSERT_EQ(view->retainCount(), 1u);
    delete view;
    // The one reference left is the test's own from new, released at the end.
    EXPECT_EQ(grow->retainCount(), 1u);   // the action manager let go
    EXPECT_EQ(VxScheduler::sharedScheduler()->selectorCount(), selectors - 1);
    EXPECT_EQ(child->getParent(), nullptr);
    VxDriver::stepFrames(2, 0.05f);      // nothing runs on the deleted view
    EXPECT_EQ(log.joined(), "enter view exit view");
    grow->release();
    child->release();
}

TEST_F(EngineTest, ActionsStepWhileRunningAndPauseOffStage) {
    VxScene* scene = runScene();
    VxNode* n = new VxNode();
    Grow* grow = new Grow();
    n->runAction(grow);
    grow->release();
    // The action has been handed over, but its target has no running parent. This frame must not
    // use up any of its 0.1 s.
    VxDriver::stepFrame(0.05f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);   // off stage: waits
    scene->addChild(n);
    VxDriver::stepFrame(0.05f);             // first step shows the start
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
    // With the first step spent on t = 0, this one brings the elapsed time to 0.05 of 0.1 s, so t
    // = 0.5 and the scale is 1.5.
    VxDriver::stepFrame(0.05f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.5f);
    Hide* hide = new Hide();
    hide->setTag(7);
    n->runAction(hide);   // added during no tick: steps in the next frame, with the other one
    hide->release();
    EXPECT_EQ(n->getActionByTag(7), hide);
    // Grow reaches t = 1 and the instant action runs and ends in the same frame, so both are gone
    // afterwards and the tag lookup finds nothing.
    VxDriver::stepFrame(0.05f);
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    n->release();
}

TEST_F(EngineTest, PointsPixelsAndContentRectHitTest) {
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    VxNode* n = VxNode::create();
    n->setContentSize(VxSize(50, 20));   // 100 x 40 pixels
    n->setPosition(vxp(100, 60));
    n->setAnchorPoint(vxp(0, 0));        // not used by the test
    // Halves the width from 100 to 50 pixels and leaves the height at 40, which shows that the hit
    // rectangle follows the scale.
    n->setScaleX(0.5f);
    EXPECT_EQ(n->getPositionInPixels(), vxp(200, 120));
    EXPECT_EQ(n->getContentSizeInPixels(), VxSize(100, 40));
    n->setPositionInPixels(vxp(300, 100));
    EXPECT_EQ(n->getPosition(), vxp(150, 50));
    // rectangle 50 x 40 pixels centred on (300, 100): x 275..325, y 80..120, edges inside
    struct Case {
        VxPoint p;
        bool inside;
    };
    // The last point, (200, 100), would be on the edge of the rectangle if the node were still at
    // its earlier pixel position (200, 120), so it catches a stale position.
    const Case cases[] = {
        {vxp(300, 100), true}, {vxp(275, 80), true}, {vxp(325, 120), true},
        {vxp(274.9f, 100), false}, {vxp(300, 120.1f), false}, {vxp(200, 100), false},
    };
    for (const Case& c : cases) EXPECT_EQ(n->isPointInContentRectPixels(c.p), c.inside) << c.p.x << "," << c.p.y;
    // The width times the scale is now -50. The edges must come from its absolute value, or the
    // left and right limits would swap and no point would match.
    n->setScaleX(-0.5f);   // a flipped node covers the same rectangle
    EXPECT_TRUE(n->isPointInContentRectPixels(vxp(275, 80)));
}

TEST_F(EngineTest, NodeSpaceConversionsAndBoundingBox) {
    VxNode* parent = VxNode::create();
    parent->setContentSize(VxSize(100, 100));
    parent->setAnchorPoint(vxp(0.5f, 0.5f));
    parent->setPosition(vxp(200, 200));
    parent->setScale(2.0f);
    VxNode* child = VxNode::create();
    parent->addChild(child);
    // The child's offset is doubled by the parent's scale: 100 + 10 * 2 = 120 on both axes.
    child->setPosition(vxp(10, 10));
    // parent's (0,0) is at 200 - 50*2 = 100
    EXPECT_EQ(child->convertToWorldSpace(vxp(0, 0)), vxp(120, 120));
    EXPECT_EQ(child->convertToNodeSpace(vxp(120, 120)), vxp(0, 0));
    // The box is in the space outside the parent, so it includes the parent's own scale: 100 x 100
    // becomes 200 x 200, starting at the lower left corner (100, 100).
    VxRect box = parent->boundingBox();
    EXPECT_EQ(box.origin, vxp(100, 100));
    EXPECT_EQ(box.size, VxSize(200, 200));
    VxLayerColor* layer = VxLayerColor::create(vxc4(1, 2, 3, 128), 30, 40);
    layer->setPosition(vxp(5, 5));
    EXPECT_EQ(layer->boundingBox().origin, vxp(5, 5));   // layers: lower left at the position
    EXPECT_EQ(layer->getColor4B(), vxc4(1, 2, 3, 128));
}

TEST_F(EngineTest, VisitDrawsInZOrderAndSkipsInvisibleSubtrees) {
    struct Drawn : VxNode {
        EventLog* m_pLog;
        explicit Drawn(EventLog* l) : m_pLog(l) {}
        void draw() override { m_pLog->add(std::to_string(getTag())); }
    };
    EventLog log;
    Drawn* root = new Drawn(&log);
    root->setTag(0);
    int tags[] = {1, 2, 3};
    int zs[] = {1, -1, 2};
    Drawn* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = new Drawn(&log);
        root->addChild(kids[i], zs[i], tags[i]);
        // The parent now holds the child's remaining reference, so releasing root at the end frees
        // the whole tree.
        kids[i]->release();
    }
    Drawn* grand = new Drawn(&log);
    kids[2]->addChild(grand, 0, 4);
    grand->release();
    // A child with negative z is drawn before its parent and the others after it: 2 (z -1), root
    // 0, then 1, then 3 followed by its own child 4.
    root->visit();
    EXPECT_EQ(log.joined(), "2 0 1 3 4");
    log.clear();
    // Hiding node 3 also drops its child 4 from the log, though 4 is itself still visible.
    kids[2]->setVisible(false);
    root->visit();
    EXPECT_EQ(log.joined(), "2 0 1");
    root->release();
}
