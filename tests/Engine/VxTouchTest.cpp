/*
 * Checks the order in which touches, the back key and typed text reach their receivers. Layers
 * write "name:event" entries into one shared log, and each test compares the log with the order
 * that priority, claiming and swallowing should give. A layer is registered for touches while it
 * is both enabled and on the running stage, so most layers are set up fully before they are added
 * to the scene. The last test does the same for the input dispatcher with plain delegates in place
 * of layers.
 */
#include <functional>

#include "EngineTestSupport.h"
#include "VxIMEDispatcher.h"
#include "VxKeypadDispatcher.h"
#include "VxTouch.h"
#include "VxTouchDispatcher.h"

namespace {
// Layer that logs what it receives and lets a test script its answers. The type, priority and
// swallow settings are read at registration, so they must be set before the layer is enabled on
// stage.
struct TouchLayer : VxLayer {
    EventLog* m_pLog = nullptr;
    std::string m_szName;
    bool m_bTargeted = true;
    int m_iPriority = 0;
    bool m_bSwallows = true;
    // When empty, every touch is claimed. Returning false passes the touch on, and this layer then
    // gets none of its later events.
    std::function<bool(TouchLayer*, VxTouch*)> onBegan;   // claim?
    std::function<void(TouchLayer*)> onBack;
    VxPoint m_ptLast;

    void registerWithTouchDispatcher() override {
        if (m_bTargeted) {
            VxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, m_iPriority, m_bSwallows);
        } else {
            // The base registration makes this a standard delegate, which gets its touches in
            // arrays through the ccTouches methods.
            VxLayer::registerWithTouchDispatcher();
        }
    }
    void note(const char* what, VxTouch* t) {
        m_pLog->add(m_szName + ":" + what);
        m_ptLast = t->getLocation();
    }
    bool ccTouchBegan(VxTouch* t) override {
        // Logged before the callback runs, so a layer that passes the touch on or switches itself
        // off still shows its "began".
        note("began", t);
        return onBegan ? onBegan(this, t) : true;
    }
    void ccTouchMoved(VxTouch* t) override { note("moved", t); }
    void ccTouchEnded(VxTouch* t) override { note("ended", t); }
    void ccTouchCancelled(VxTouch* t) override { note("cancelled", t); }
    // Logs the first touch of the set only, which is enough here because the driver sends one
    // finger at a time.
    void ccTouchesBegan(VxArray* ts) override { note("touches-began", static_cast<VxTouch*>(ts->objectAtIndex(0))); }
    void ccTouchesMoved(VxArray* ts) override { note("touches-moved", static_cast<VxTouch*>(ts->objectAtIndex(0))); }
    void ccTouchesEnded(VxArray* ts) override { note("touches-ended", static_cast<VxTouch*>(ts->objectAtIndex(0))); }
    void keyBackClicked() override {
        m_pLog->add(m_szName + ":back");
        if (onBack) onBack(this);
    }
};

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // Adds the layer last, because entering the running scene registers it with the settings made
    // above. With add false the layer stays off stage, held by the autorelease pool alone, so a
    // test must add it before that pool is emptied.
    TouchLayer* layer(const char* name, int priority, bool swallows, bool targeted = true, bool add = true) {
        TouchLayer* l = new TouchLayer();
        l->init();
        l->autorelease();
        l->m_pLog = &log;
        l->m_szName = name;
        l->m_iPriority = priority;
        l->m_bSwallows = swallows;
        l->m_bTargeted = targeted;
        l->setTouchEnabled(true);
        if (add) scene->addChild(l);
        return l;
    }
    // One finger going down, moving and lifting, which gives a claiming layer the entries began,
    // moved and ended.
    void gesture() {
        VxDriver::touchBegin(1, 100, 40);
        VxDriver::touchMove(1, 110, 50);
        VxDriver::touchEnd(1, 120, 60);
    }
    VxScene* scene = nullptr;
    EventLog log;
};
}  // namespace

TEST_F(TouchTest, PriorityOrderSwallowingAndStandardDelegates) {
    // Lower numbers are served first, so -128 comes before 0.
    TouchLayer* top = layer("top", -128, true);
    layer("mid", 0, true);
    layer("std", 0, false, false);
    top->onBegan = [](TouchLayer*, VxTouch*) { return false; };   // passes the touch on
    gesture();
    // top is asked once and drops out; mid claims and swallows, so std sees nothing of the
    // gesture.
    EXPECT_EQ(log.joined(), "top:began mid:began mid:moved mid:ended");
    // a targeted delegate that claims without swallowing leaves the touch to the standard ones
    log.clear();
    scene->removeAllChildren();
    layer("share", 0, false);
    layer("std", 0, false, false);
    gesture();
    // In each phase the targeted layer is served before the standard one, although both have
    // priority 0.
    EXPECT_EQ(log.joined(), "share:began std:touches-began share:moved std:touches-moved share:ended std:touches-ended");
}

TEST_F(TouchTest, TwoFingersAreTrackedApartAndACancelEndsOnlyItsOwn) {
    TouchLayer* left = layer("left", 0, true);
    layer("right", 0, true);
    // Claims touches in the left half only: x = 100 is taken, x = 800 goes on to right.
    left->onBegan = [](TouchLayer*, VxTouch* t) { return t->getLocation().x < 480; };
    VxDriver::touchBegin(1, 100, 40);
    VxDriver::touchBegin(2, 800, 40);   // left passes it on
    VxDriver::touchMove(2, 810, 50);
    VxDriver::touchCancel(2, 810, 50);
    VxDriver::touchMove(1, 110, 50);
    VxDriver::touchMove(2, 820, 50);    // cancelled: ignored
    VxDriver::touchBegin(1, 120, 60);   // a new begin on a live id cancels the old touch first
    VxDriver::touchEnd(1, 120, 60);
    // The second "left:began" is the finger at 800, logged although left turned it down.
    // Cancelling finger 2 leaves finger 1 tracked, so "left:moved" still follows.
    EXPECT_EQ(log.joined(),
              "left:began left:began right:began right:moved right:cancelled left:moved "
              "left:cancelled left:began left:ended");
}

TEST_F(TouchTest, TouchLocationIsInDesignPoints) {
    // A frame of 1920 by 1280 over a design of 960 by 640 gives a scale of exactly 2 with no
    // borders.
    VxDriver::setFrameSize(1920, 1280);
    VxEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, kResolutionShowAll);
    TouchLayer* l = layer("l", 0, true);
    VxDriver::touchBegin(3, 200, 280);
    // x is 200 / 2 = 100. Screen y runs down and design y runs up, so y is 640 - 280 / 2 = 500.
    EXPECT_EQ(l->m_ptLast, vxp(100, 500));
    VxDriver::touchMove(3, 220, 300);
    VxDriver::touchEnd(3, 240, 320);
    // The end at (240, 320) becomes 240 / 2 = 120 and 640 - 320 / 2 = 480.
    EXPECT_EQ(l->m_ptLast, vxp(120, 480));
    VxDriver::touchMove(3, 0, 0);   // ended: ignored
    EXPECT_EQ(log.events.size(), 3u);
}

TEST_F(TouchTest, HandlerThatDisablesItselfMidDispatch) {
    struct Case {
        bool claim;
        const char* expected;
    };
    const Case cases[] = {
        // claims and swallows, then switches itself off: the touch is swallowed, the rest never reaches it
        {true, "first:began"},
        // switches itself off and passes: the next one of equal priority gets the same begin
        {false, "first:began second:began second:moved second:ended"},
    };
    for (const Case& c : cases) {
        log.clear();
        scene->removeAllChildren();
        TouchLayer* first = layer("first", 0, true);
        layer("second", 0, true);
        first->onBegan = [&c](TouchLayer* self, VxTouch*) {
            // Unregisters the layer while the dispatcher is in the middle of handing out this very
            // touch.
            self->setTouchEnabled(false);
            return c.claim;
        };
        // When first claims, the move and the end go to nobody: first is no longer registered and
        // second never got the begin.
        gesture();
        EXPECT_EQ(log.joined(), c.expected) << "claim " << c.claim;
        EXPECT_FALSE(VxTouchDispatcher::sharedDispatcher()->isRegistered(first));
    }
}

TEST_F(TouchTest, HandlersAddedOrRemovedDuringDispatch) {
    // Neither layer swallows, so b would get the same touch if it were still there when its turn
    // came.
    TouchLayer* a = layer("a", 0, false);
    TouchLayer* b = layer("b", 0, false);
    TouchLayer* late = layer("late", -10, false, true, false);
    // a removes b from the stage (deleting it) and adds a layer of better priority
    a->onBegan = [this, b, late](TouchLayer*, VxTouch*) {
        // b may be deleted here, so neither this handler nor the rest of the test may use the
        // pointer again.
        scene->removeChild(b, true);
        scene->addChild(late);
        return true;
    };
    gesture();
    // b is gone before its turn, and late does not join a gesture that was already being
    // dispatched when it was added.
    EXPECT_EQ(log.joined(), "a:began a:moved a:ended");
    log.clear();
    // The handler must not run twice: b is gone and late already has a parent.
    a->onBegan = nullptr;
    gesture();
    // late now takes part from the begin and, at -10, comes before a at 0.
    EXPECT_EQ(log.joined(), "late:began a:began late:moved a:moved late:ended a:ended");
}

TEST_F(TouchTest, RegistrationFollowsTouchEnabledAndRunningWithEqualPrioritiesInRegistrationOrder) {
    VxTouchDispatcher* td = VxTouchDispatcher::sharedDispatcher();
    TouchLayer* off = layer("off", 0, true, true, false);
    EXPECT_FALSE(td->isRegistered(off));   // enabled but not on stage
    scene->addChild(off);
    EXPECT_TRUE(td->isRegistered(off));
    off->setTouchEnabled(false);
    EXPECT_FALSE(td->isRegistered(off));
    off->setTouchEnabled(true);
    // Leaving the stage unregisters the layer even though touch is still enabled on it.
    scene->removeChild(off, false);
    EXPECT_FALSE(td->isRegistered(off));

    TouchLayer* x = layer("x", 0, true);
    layer("y", 0, true);
    gesture();
    // Both layers swallow, so the first entry alone tells which of the two was asked first.
    EXPECT_EQ(log.events.front(), "x:began");
    // switched off and on again (as a modal page does): x now comes after y
    x->setTouchEnabled(false);
    x->setTouchEnabled(true);
    log.clear();
    gesture();
    EXPECT_EQ(log.events.front(), "y:began");
}

TEST_F(TouchTest, BackKeyReachesKeypadLayersOnStageInRegistrationOrder) {
    TouchLayer* a = layer("a", 0, true);
    TouchLayer* b = layer("b", 0, true);
    TouchLayer* c = layer("c", 0, true, true, false);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    c->setKeypadEnabled(true);   // off stage: not registered
    VxDriver::keyBack();
    // The back key is not used up by the first layer; both registered layers get it.
    EXPECT_EQ(log.joined(), "a:back b:back");
    // a handler that switches another one off mid-dispatch
    log.clear();
    // b was registered when the key arrived but is switched off before its turn, so it must be
    // skipped.
    a->onBack = [b](TouchLayer*) { b->setKeypadEnabled(false); };
    VxDriver::keyBack();
    EXPECT_EQ(log.joined(), "a:back");
    scene->removeChild(a, true);
    log.clear();
    VxDriver::keyBack();
    // a has left the stage and b is still switched off from before, so nobody is left to hear the
    // key.
    EXPECT_TRUE(log.events.empty());
}

namespace {
// Bare input delegate that keeps its own text. m_bLetGo decides whether it gives up the keyboard
// when another field wants it.
struct Field : VxIMEDelegate {
    EventLog* m_pLog;
    std::string m_szName;
    std::string m_szText;
    bool m_bLetGo = true;
    Field(EventLog* log, const char* name) : m_pLog(log), m_szName(name) {}
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return m_bLetGo; }
    void didAttachWithIME() override { m_pLog->add(m_szName + ":attach"); }
    void didDetachWithIME() override { m_pLog->add(m_szName + ":detach"); }
    void insertText(const char* text, int len) override { m_szText.append(text, len); }
    void deleteBackward() override {
        // Removes one byte, not one character, so tests should delete only single-byte letters
        // with this type.
        if (!m_szText.empty()) m_szText.pop_back();
    }
    void keyboardWillShow(VxIMEKeyboardNotificationInfo& info) override {
        m_pLog->add(m_szName + ":will-show " + std::to_string(static_cast<int>(info.end.size.height)));
    }
    void keyboardWillHide(VxIMEKeyboardNotificationInfo&) override { m_pLog->add(m_szName + ":will-hide"); }
};
}  // namespace

TEST_F(EngineTest, TypedTextReachesTheAttachedFieldAndKeyboardNotesReachAll) {
    EventLog log;
    Field a(&log, "a");
    EXPECT_FALSE(VxDriver::typeText("x"));   // nobody attached
    {
        Field b(&log, "b");
        ASSERT_TRUE(a.attachWithIME());
        EXPECT_TRUE(VxIMEDispatcher::sharedDispatcher()->isKeyboardOpen());
        // Both fields log the keyboard's height of 300 although only a is attached: these notes go
        // to every living delegate.
        VxDriver::keyboardShown(VxRect(0, 0, 960, 300));
        // The literal is split because a and b are hex digits and would otherwise be read as part
        // of the \xBB escape.
        EXPECT_TRUE(VxDriver::typeText("\xE9\xBA\xBB" "ab"));
        EXPECT_TRUE(VxDriver::deleteBackward());
        a.m_bLetGo = false;
        // b is willing to attach, but the dispatcher asks the present holder first and a refuses.
        EXPECT_FALSE(b.attachWithIME());   // a keeps the keyboard
        a.m_bLetGo = true;
        // The log shows a's detach before b's attach, so the old holder is told first.
        EXPECT_TRUE(b.attachWithIME());
        VxDriver::typeText("z");
        EXPECT_EQ(b.m_szText, "z");
    }
    // b was destroyed at the end of the block while still attached, so typing has no receiver and
    // reports false.
    EXPECT_FALSE(VxDriver::typeText("lost"));   // the attached field is gone
    // a is no longer attached but still hears of the hiding; b is gone and must not be called.
    VxDriver::keyboardHidden(VxRect(0, 0, 960, 300));
    EXPECT_EQ(a.m_szText, "\xE9\xBA\xBB" "a");
    EXPECT_EQ(log.joined(), "a:attach a:will-show 300 b:will-show 300 a:detach b:attach a:will-hide");
}
