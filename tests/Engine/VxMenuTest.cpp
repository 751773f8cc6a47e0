/*
 * Drives a menu with simulated touches and checks which item is activated and which touches go
 * past it. The owner layer is both the target of the items' handlers and a touch receiver behind
 * the menu, so its log shows "press" when an item fires and "layer:" entries when the menu let the
 * touch through. Tests give positions in GL points, flip y for the driver, and then compare the
 * log, the senders and the displayed pictures. The log keeps growing within a test unless it is
 * cleared.
 */
#include <functional>

#include "EngineTestSupport.h"
#include "VxFileUtils.h"
#include "VxMenu.h"
#include "VxMenuItemSprite.h"
#include "VxSprite.h"
#include "VxTouch.h"
#include "VxTouchDispatcher.h"

namespace {
// Receives the items' handlers and, as a layer below the menu, the touches the menu lets through.
struct Owner : VxLayer {
    // Has to be set before touches are enabled, since the handlers use it unchecked.
    EventLog* m_pLog = nullptr;
    // Read at registration, so set it before enabling touches. Smaller numbers are served first.
    int m_iPriority = 0;
    // Plain pointers without a reference, meant for comparing identity and not for use after an
    // item may have gone.
    std::vector<VxObject*> m_vcSenders;
    std::function<void(VxObject*)> onPress;

    void registerWithTouchDispatcher() override {
        // The last argument makes the layer swallow a touch it claims, so receivers after it do
        // not get it.
        VxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, m_iPriority, true);
    }
    bool ccTouchBegan(VxTouch*) override {
        m_pLog->add("layer:began");
        return true;
    }
    void ccTouchEnded(VxTouch*) override { m_pLog->add("layer:ended"); }
    void OnBtnPress(VxObject* sender) {
        m_pLog->add("press");
        m_vcSenders.push_back(sender);
        if (onPress) onPress(sender);
    }
};

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/engine");
        scene = runScene();
        owner = new Owner();
        owner->init();
        // The scene's reference keeps the owner alive once the pool has drained.
        owner->autorelease();
        owner->m_pLog = &log;
        owner->setTouchEnabled(true);
        scene->addChild(owner);
    }
    // An 80 x 40 item at (x, y) of a menu standing at (200, 100): GL points.
    VxMenuItemSprite* item(float x, float y, bool withDisabled = true) {
        VxMenuItemSprite* it = VxMenuItemSprite::create(
            VxSprite::create("menu_normal.png"), VxSprite::create("menu_pressed.png"),
            withDisabled ? VxSprite::create("menu_disabled.png") : nullptr, owner, menu_selector(Owner::OnBtnPress));
        // The position is relative to the menu and marks the item's centre: item(100, 0) covers x
        // 260 to 340 on stage, which leaves a gap of 20 beside item(0, 0).
        it->setPosition(VxPoint(x, y));
        return it;
    }
    VxMenu* menuWith(VxMenuItem* a, VxMenuItem* b = nullptr) {
        // The items form a list ended by null, so leaving out b just ends it after a.
        VxMenu* m = VxMenu::create(a, b, nullptr);
        m->setPosition(VxPoint(200, 100));
        owner->addChild(m, 1);
        return m;
    }
    // GL points to the frame pixels (top left origin) the driver takes.
    static float vy(float glY) { return 640 - glY; }
    std::vector<std::string> shown(VxNode* n) { return VxDriver::displayedFrameNames(n); }

    VxScene* scene = nullptr;
    Owner* owner = nullptr;
    EventLog log;
};

TEST_F(MenuTest, TapCallsTheSelectorWithTheItemAsSender) {
    VxMenuItemSprite* a = item(0, 0);
    VxMenuItemSprite* b = item(0, 60);
    VxMenu* menu = menuWith(a, b);
    EXPECT_EQ(VxTouchDispatcher::sharedDispatcher()->getPriority(menu), kVxMenuHandlerPriority);
    EXPECT_EQ(a->getContentSize(), VxSize(80, 40));

    VxDriver::touchBegin(0, 230, vy(110));   // inside a: x 160..240, y 80..120
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(shown(a), (std::vector<std::string>{"menu_pressed.png"}));
    EXPECT_EQ(log.joined(), "");   // nothing yet, and the layer below never hears of it
    VxDriver::touchEnd(0, 230, vy(110));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(shown(a), (std::vector<std::string>{"menu_normal.png"}));
    VxDriver::tap(200, vy(160));   // b
    EXPECT_EQ(log.joined(), "press press");
    EXPECT_EQ(owner->m_vcSenders, (std::vector<VxObject*>{a, b}));
}

TEST_F(MenuTest, TouchesOffTheItemsFallThroughAndAHigherLayerComesFirst) {
    menuWith(item(0, 0));
    VxDriver::tap(100, vy(100));   // beside the item
    EXPECT_EQ(log.joined(), "layer:began layer:ended");
    log.clear();

    // A layer ahead of the menu priority takes the touch before the menu.
    Owner* top = new Owner();
    top->init();
    top->autorelease();
    EventLog topLog;
    top->m_pLog = &topLog;
    // One less than the menu's number puts this layer ahead of it; the layer claims each touch, so
    // neither the menu nor the owner hears of it.
    top->m_iPriority = kVxMenuHandlerPriority - 1;
    top->setTouchEnabled(true);
    scene->addChild(top);
    VxDriver::tap(200, vy(100));
    EXPECT_EQ(topLog.joined(), "layer:began layer:ended");
    EXPECT_EQ(log.joined(), "");
    // Once its touches are off, the same tap reaches the menu again.
    top->setTouchEnabled(false);
    VxDriver::tap(200, vy(100));
    EXPECT_EQ(log.joined(), "press");
}

TEST_F(MenuTest, ActivatesOnlyOnReleaseOverTheSameItem) {
    VxMenuItemSprite* a = item(0, 0);
    VxMenuItemSprite* b = item(100, 0);
    VxMenu* menu = menuWith(a, b);
    struct Step {
        char kind;   // b(egin), m(ove), e(nd), c(ancel)
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* events;
    };
    // What counts is the item under the finger at release, provided the touch began on an item.
    // Sliding from a (centre 200) to b (centre 300) therefore presses b. A touch beginning at x =
    // 250 lies in the gap between 240 and 260, so the menu does not claim it and moving onto a
    // later changes nothing. In the third case the end position alone is enough to drop the
    // selection.
    const Case cases[] = {
        {"out and released outside", {{'b', 200, 100}, {'m', 200, 200}, {'e', 200, 200}}, ""},
        {"out and back", {{'b', 200, 100}, {'m', 200, 200}, {'m', 210, 95}, {'e', 210, 95}}, "press"},
        {"ends off the item without a move", {{'b', 200, 100}, {'e', 200, 300}}, ""},
        {"slides onto the other item", {{'b', 200, 100}, {'m', 300, 100}, {'e', 300, 100}}, "press"},
        {"cancelled", {{'b', 200, 100}, {'c', 200, 100}}, ""},
        {"begins between the items", {{'b', 250, 100}, {'m', 200, 100}, {'e', 200, 100}}, "layer:began layer:ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const Step& s : c.steps) {
            if (s.kind == 'b') VxDriver::touchBegin(0, s.x, vy(s.y));
            if (s.kind == 'm') VxDriver::touchMove(0, s.x, vy(s.y));
            if (s.kind == 'e') VxDriver::touchEnd(0, s.x, vy(s.y));
            if (s.kind == 'c') VxDriver::touchCancel(0, s.x, vy(s.y));
        }
        EXPECT_EQ(log.joined(), c.events);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
        // Each sequence, the cancelled one included, must bring the menu back to waiting, or the
        // next case would start in the middle of a touch.
        EXPECT_EQ(menu->getState(), kVxMenuStateWaiting);
    }
    // The senders are not cleared between the cases, so this covers the whole table: two presses
    // in six sequences.
    EXPECT_EQ(owner->m_vcSenders, (std::vector<VxObject*>{a, b}));   // back onto a; slid onto b
}

TEST_F(MenuTest, DisabledItemsAndMenusTakeNoTouch) {
    VxMenuItemSprite* a = item(0, 0);
    VxMenuItemSprite* plain = item(0, 60, false);
    VxMenu* menu = menuWith(a, plain);
    a->setEnabled(false);
    plain->setEnabled(false);
    EXPECT_EQ(shown(a), (std::vector<std::string>{"menu_disabled.png"}));
    EXPECT_EQ(shown(plain), (std::vector<std::string>{"menu_normal.png"}));   // no disabled picture
    VxDriver::tap(200, vy(100));
    EXPECT_EQ(log.joined(), "layer:began layer:ended");
    log.clear();
    a->setEnabled(true);
    menu->setEnabled(false);
    VxDriver::tap(200, vy(100));
    EXPECT_EQ(log.joined(), "layer:began layer:ended");
    log.clear();
    menu->setEnabled(true);
    owner->setVisible(false);   // a hidden ancestor hides the menu
    VxDriver::tap(200, vy(100));
    // The hidden owner still receives the touch itself; being hidden stops the menu but not the
    // owner's own registration.
    EXPECT_EQ(log.joined(), "layer:began layer:ended");
    log.clear();
    owner->setVisible(true);
    // An item disabled while it is pressed is not activated.
    VxDriver::touchBegin(0, 200, vy(100));
    a->setEnabled(false);
    VxDriver::touchEnd(0, 200, vy(100));
    // The menu had claimed the touch at its start, so the release does not reach the layer below
    // either.
    EXPECT_EQ(log.joined(), "");
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, HandlerMayDisableItsItemOrRemoveTheMenu) {
    VxMenuItemSprite* a = item(0, 0);
    VxMenu* menu = menuWith(a);
    // The handler changes the very item that is in the middle of being activated.
    owner->onPress = [](VxObject* sender) { static_cast<VxMenuItem*>(sender)->setEnabled(false); };
    VxDriver::tap(200, vy(100));
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(shown(a), (std::vector<std::string>{"menu_disabled.png"}));
    VxDriver::tap(200, vy(100));   // now the touch goes past the menu
    EXPECT_EQ(log.joined(), "press layer:began layer:ended");

    // Removing the menu (and so the item) from inside the handler: both live until the call returns.
    a->setEnabled(true);
    log.clear();
    owner->onPress = [menu](VxObject* sender) {
        menu->removeFromParent();
        static_cast<VxMenuItem*>(sender)->setEnabled(false);
    };
    VxDriver::tap(200, vy(100));
    // After this step neither a nor menu may be used, so the remaining checks go through owner and
    // the log.
    VxDriver::stepFrame(0.0f);   // the pool drains: the menu is gone
    EXPECT_EQ(owner->getChildrenCount(), 0u);
    VxDriver::tap(200, vy(100));
    EXPECT_EQ(log.joined(), "press layer:began layer:ended");
}

TEST_F(MenuTest, LeavingTheStageEndsATrackedTouch) {
    VxMenuItemSprite* a = item(0, 0);
    VxMenu* menu = menuWith(a);
    // Removal drops the parent's reference; this one keeps the menu alive until it is added again.
    menu->retain();
    VxDriver::touchBegin(0, 200, vy(100));
    EXPECT_TRUE(a->isSelected());
    menu->removeFromParentAndCleanup(false);
    // The item is deselected on leaving, without waiting for the touch to end, and the late end
    // below then presses nothing.
    EXPECT_FALSE(a->isSelected());
    VxDriver::touchEnd(0, 200, vy(100));
    EXPECT_EQ(log.joined(), "");
    owner->addChild(menu);   // back on stage: takes touches again
    // The owner holds the menu again, so the extra reference can go.
    menu->release();
    VxDriver::tap(200, vy(100));
    EXPECT_EQ(log.joined(), "press");
}
}  // namespace
