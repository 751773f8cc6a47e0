/*
 * Checks a carousel whose items slide under the finger, shrink away from the centre and snap to
 * the nearest one on release. The fixture stacks a touch-counting layer, then an owner that notes
 * pressed items, and puts the carousel inside the owner. Touches go through the driver as begin,
 * move and end, and Settle then runs enough frames for the snap to finish. Positions are read in
 * pixels straight from the items, so the expected numbers follow from a view centred on (400, 250)
 * and a slot of 120.
 */
#include <vector>

#include "RvGameLayerTestSupport.h"
#include "RvLayerSlideAuto.h"
#include "RvLayerSlideItem.h"
#include "VxGLState.h"
#include "VxSprite.h"
#include "VxTouch.h"

namespace {

// Notes the items its handler is called with.
class SlideOwner : public RvGameLayer {
public:
    // Has the signature that slideitem_selector expects; AddItems registers it on each item with
    // this layer as target.
    void OnItem(RvLayerSlideItem* pItem, int iTag) { m_vcPressed.push_back({pItem, iTag}); }
    struct Press {
        RvLayerSlideItem* pItem;
        int iTag;
    };
    std::vector<Press> m_vcPressed;
};

// A full-window layer below the carousel that counts the touches reaching it.
class BelowLayer : public VxLayer {
public:
    // The base class enters first and touches are switched on after it.
    void onEnter() override {
        VxLayer::onEnter();
        setTouchEnabled(true);
    }
    void ccTouchesBegan(VxArray*) override { ++m_iBegan; }
    void ccTouchesEnded(VxArray*) override { ++m_iEnded; }
    int m_iBegan = 0;
    int m_iEnded = 0;
};

class RvLayerSlideAutoTest : public LayerTest {
protected:
    // The order of the Show calls is the stacking order: the counting layer comes first and so
    // lies below the carousel. In this set-up neighbouring items stand 120 apart and shrink to 0.5
    // at the least.
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(UseFixtureAtlas("carousel", "carousel.plist"));
        m_pBelow = Show(new BelowLayer());
        m_pOwner = Show(new SlideOwner());
        m_pSlide = Show(new RvLayerSlideAuto(), m_pOwner);
        // view 300..500 x 200..300, centre (400, 250)
        m_pSlide->InitSlideLayer(20, 0.5f, VxRect(300, 200, 200, 100), VxSize(200, 100));
    }
    void AddItems(int n) {
        for (int i = 0; i < n; ++i) {
            RvLayerSlideItem* pItem = new RvLayerSlideItem();
            ASSERT_TRUE(pItem->InitSlideItem(m_pOwner, "item_n.png", "item_s.png",
                                             slideitem_selector(SlideOwner::OnItem)));
            // Tags restart at 100 with each call, so they equal 100 plus the index only when all
            // items are added at once.
            pItem->SetTag(100 + i);
            m_pSlide->AddTarget(pItem);
            // The carousel holds its own reference from AddTarget on; this gives up the one from
            // new.
            pItem->release();
        }
    }
    std::vector<float> ItemXs() const {
        std::vector<float> xs;
        for (RvLayerSlideItem* p : m_pSlide->GetItems()) xs.push_back(p->getPositionInPixels().x);
        return xs;
    }
    // Items other than the centred one move by fractional snap steps.
    void ExpectXs(const std::vector<float>& expected) const {
        std::vector<float> xs = ItemXs();
        ASSERT_EQ(xs.size(), expected.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3) << "item " << i;
    }
    // GL points to the driver's frame pixels (top left origin).
    static void Begin(float x, float y) { VxDriver::touchBegin(0, x, 640 - y); }
    static void Move(float x, float y) { VxDriver::touchMove(0, x, 640 - y); }
    static void End(float x, float y) { VxDriver::touchEnd(0, x, 640 - y); }
    // One move covers the whole distance, so the row shifts by toX - fromX at once. The snap is
    // only started by the release; callers run Settle to see it end.
    void Drag(float fromX, float toX) {
        Begin(fromX, 250);
        Move(toX, 250);
        End(toX, 250);
    }
    // 20 frames of 0.01 make 0.2 seconds, long enough for the snaps in these tests.
    void Settle() { Steps(20, 0.01f); }
    // A new carousel with three items in place of the old one.
    void Fresh() {
        m_pSlide->removeFromParent();
        m_pSlide = Show(new RvLayerSlideAuto(), m_pOwner);
        m_pSlide->InitSlideLayer(20, 0.5f, VxRect(300, 200, 200, 100), VxSize(200, 100));
        AddItems(3);
    }

    BelowLayer* m_pBelow = nullptr;
    SlideOwner* m_pOwner = nullptr;
    RvLayerSlideAuto* m_pSlide = nullptr;
};

TEST_F(RvLayerSlideAutoTest, ItemsAreLaidOutAroundTheCentreAndShrinkWithDistance) {
    AddItems(1);
    EXPECT_EQ(ItemXs(), (std::vector<float>{400}));
    EXPECT_EQ(m_pSlide->GetCurrent(), 0);

    // With each count the row is laid out again around its middle item: index 0 of one, index 1 of
    // three.
    AddItems(2);
    EXPECT_EQ(ItemXs(), (std::vector<float>{280, 400, 520}));
    EXPECT_EQ(m_pSlide->GetCurrent(), 1);
    const std::vector<RvLayerSlideItem*>& items = m_pSlide->GetItems();
    EXPECT_FLOAT_EQ(items[0]->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(items[1]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(items[2]->getScale(), 0.5f);
    for (RvLayerSlideItem* p : items) {
        EXPECT_EQ(p->getPositionInPixels().y, 250);
        EXPECT_TRUE(p->GetNormalSprite()->isVisible());
        EXPECT_FALSE(p->GetSelectedSprite()->isVisible());
    }

    // half a slot away: halfway between 1 and the minimum
    Begin(400, 250);
    // The row moves by -60. Items 1 and 2 are then both 60 from the centre, half a slot, which
    // gives 1 - 0.5 * 0.5 = 0.75. Item 0 is 180 away, more than a slot, and stays at the minimum.
    Move(340, 250);
    EXPECT_FLOAT_EQ(items[1]->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(items[2]->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(items[0]->getScale(), 0.5f);
    End(340, 250);
}

TEST_F(RvLayerSlideAutoTest, SmallMoveIsATapAndLargerOneDragsAndSnaps) {
    AddItems(3);
    RvLayerSlideItem* pMiddle = m_pSlide->GetItems()[1];

    // touched: the selected picture shows; 10 pixels stay a tap
    Begin(400, 250);
    EXPECT_TRUE(pMiddle->GetSelectedSprite()->isVisible());
    EXPECT_FALSE(pMiddle->GetNormalSprite()->isVisible());
    Move(390, 250);
    EXPECT_EQ(ItemXs(), (std::vector<float>{280, 400, 520}));
    End(390, 250);
    ASSERT_EQ(m_pOwner->m_vcPressed.size(), 1u);
    EXPECT_EQ(m_pOwner->m_vcPressed[0].pItem, pMiddle);
    // The middle item has index 1, hence tag 100 + 1.
    EXPECT_EQ(m_pOwner->m_vcPressed[0].iTag, 101);
    EXPECT_TRUE(pMiddle->GetNormalSprite()->isVisible());
    EXPECT_FALSE(pMiddle->GetSelectedSprite()->isVisible());

    // 15 pixels drag the row, show the normal picture, and snap back on release
    Begin(400, 250);
    Move(385, 250);
    // The whole 15 pixels count, with nothing taken off for the tap tolerance: 400 becomes 385.
    EXPECT_EQ(ItemXs(), (std::vector<float>{265, 385, 505}));
    EXPECT_FALSE(pMiddle->GetSelectedSprite()->isVisible());
    End(385, 250);
    EXPECT_EQ(m_pOwner->m_vcPressed.size(), 1u);
    EXPECT_EQ(m_pSlide->GetCurrent(), 1);
    // One short frame leaves the row between both places, which shows that the snap is animated
    // and not a jump.
    Step(0.03f);
    std::vector<float> xs = ItemXs();
    EXPECT_GT(xs[1], 385);
    EXPECT_LT(xs[1], 400);
    Settle();
    ExpectXs({280, 400, 520});
    // The snap must take its own scheduled update away when it ends, or it would run on every
    // later frame.
    EXPECT_FALSE(m_pSlide->isScheduled(schedule_selector(RvLayerSlideAuto::UpdateItemsAutoMove)));

    // once a drag started, small moves count too and the release is no tap
    Begin(400, 250);
    Move(380, 250);
    Move(375, 250);
    // Measured from the start of the touch: 375 - 400 = -25 moves 280 to 255. The release at 395
    // is only 5 from the start and would be a tap had no drag begun.
    EXPECT_EQ(ItemXs(), (std::vector<float>{255, 375, 495}));
    Move(385, 250);
    End(395, 250);
    EXPECT_EQ(m_pOwner->m_vcPressed.size(), 1u);
    Settle();
    ExpectXs({280, 400, 520});
}

TEST_F(RvLayerSlideAutoTest, NearestItemIsCentredAndATieGoesToTheLowerIndex) {
    struct Case {
        float toX;
        int current;
        std::vector<float> xs;
    };
    // A shift of -60 puts items 1 and 2 at 340 and 460, equally far from 400, so item 1 stays. One
    // pixel more gives distances of 61 and 59, and item 2 wins. A shift of +70 puts item 0 at 350,
    // 50 away, against 70 for item 1.
    const Case cases[] = {
        {340, 1, {280, 400, 520}},   // items 1 and 2 both 60 away
        {339, 2, {160, 280, 400}},
        {470, 0, {400, 520, 640}},
        {460, 0, {400, 520, 640}},   // items 0 and 1 both 60 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toX);
        // Starts from the same row each time, as the snap of the case before may have centred
        // another item.
        Fresh();
        Drag(400, c.toX);
        // The choice is made on release, before any frame of the snap has run.
        EXPECT_EQ(m_pSlide->GetCurrent(), c.current);
        Settle();
        ExpectXs(c.xs);
    }
}

TEST_F(RvLayerSlideAutoTest, DotsFollowTheCentredItemOnlyWhenConfiguredFirst) {
    m_pSlide->InitFocusPointInfo(6, 8, "dot_off.png", "dot_on.png");
    AddItems(3);
    // Two sprites for each item, stored as off, on, off, on: item j has its off dot at 2j and its
    // on dot at 2j + 1.
    ASSERT_EQ(m_pSlide->GetDots().size(), 6u);
    // x0 = 300 + (200 - 2 * (6 + 10)) / 2
    const float expectedX[] = {384, 400, 416};
    for (int j = 0; j < 3; ++j) {
        VxSprite* pOff = m_pSlide->GetDots()[j * 2];
        VxSprite* pOn = m_pSlide->GetDots()[j * 2 + 1];
        // The dots stand 16 apart, and their y is the view's bottom 200 plus the 8 passed in.
        EXPECT_EQ(pOff->getPositionInPixels(), VxPoint(expectedX[j], 208));
        EXPECT_EQ(pOn->getPositionInPixels(), VxPoint(expectedX[j], 208));
        EXPECT_TRUE(pOff->isVisible());
        // The off dot stays visible under the on dot, so only the on dots have to be switched.
        EXPECT_EQ(pOn->isVisible(), j == 1);
    }
    // A shift of -80 leaves item 1 80 away and item 2 only 40, so item 2 is picked.
    Drag(400, 320);
    Step(0.03f);
    EXPECT_TRUE(m_pSlide->GetDots()[3]->isVisible());   // changes when the snap ends
    Settle();
    EXPECT_EQ(m_pSlide->GetCurrent(), 2);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m_pSlide->GetDots()[j * 2 + 1]->isVisible(), j == 2);

    // leaving the stage drops items and dots; configured after an item, the dots stay off
    m_pSlide->retain();
    m_pSlide->removeFromParent();
    EXPECT_TRUE(m_pSlide->GetItems().empty());
    EXPECT_TRUE(m_pSlide->GetDots().empty());
    m_pOwner->addChild(m_pSlide);
    m_pSlide->release();
    m_pSlide->InitSlideLayer(20, 0.5f, VxRect(300, 200, 200, 100), VxSize(200, 100));
    AddItems(1);
    // The one item already present makes this call have no effect, also for the items added after
    // it.
    m_pSlide->InitFocusPointInfo(6, 8, "dot_off.png", "dot_on.png");
    AddItems(2);
    EXPECT_FALSE(m_pSlide->IsDotEnabled());
    EXPECT_TRUE(m_pSlide->GetDots().empty());
}

TEST_F(RvLayerSlideAutoTest, TouchesInsideAreSwallowedOthersFallThrough) {
    AddItems(3);
    struct Case {
        const char* name;
        float beginX, beginY, endX, endY;
        bool hidden;
        bool reachesBelow;
    };
    const Case cases[] = {
        {"inside, ends outside", 400, 250, 700, 500, false, false},
        {"outside the view", 200, 250, 200, 250, false, true},
        {"hidden carousel", 400, 250, 400, 250, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from zero counts, and the visibility is set anew so that a hidden case
        // does not carry over.
        m_pBelow->m_iBegan = m_pBelow->m_iEnded = 0;
        m_pSlide->setVisible(!c.hidden);
        Begin(c.beginX, c.beginY);
        // In the first case this goes 300 pixels to the right and out of the view. The touch still
        // belongs to the carousel because it began inside, and it is a drag, so no item is
        // pressed.
        Move(c.endX, c.endY);
        End(c.endX, c.endY);
        EXPECT_EQ(m_pBelow->m_iBegan, c.reachesBelow ? 1 : 0);
        EXPECT_EQ(m_pBelow->m_iEnded, c.reachesBelow ? 1 : 0);
        Settle();
    }
    EXPECT_TRUE(m_pOwner->m_vcPressed.empty());

    // an empty carousel claims nothing
    RvLayerSlideAuto* pEmpty = Show(new RvLayerSlideAuto(), m_pOwner);
    // The view fills the window, so only the lack of items can let the touch through; the first
    // carousel is hidden so that it cannot take it.
    pEmpty->InitSlideLayer(20, 0.5f, VxRect(0, 0, 960, 640), VxSize(960, 640));
    m_pSlide->setVisible(false);
    m_pBelow->m_iBegan = 0;
    Begin(100, 100);
    End(100, 100);
    EXPECT_EQ(m_pBelow->m_iBegan, 1);
}

TEST_F(RvLayerSlideAutoTest, DrawingIsClippedToTheViewMovedByTheParent) {
    AddItems(3);
    // The view's origin (300, 200) moves with the parent to (350, 230), while its size stays.
    m_pOwner->setPositionInPixels(VxPoint(50, 30));
    // Drops what earlier frames recorded, so the changes below come from a single frame.
    VxGLState::clearChanges();
    Step(0.01f);
    const std::vector<VxGLState::Change>& changes = VxGLState::changes();
    ASSERT_GE(changes.size(), 2u);
    bool bClipped = false;
    for (const VxGLState::Change& ch : changes) {
        if (ch.enabled && ch.rect.origin == VxPoint(350, 230) && ch.rect.size == VxSize(200, 100)) bClipped = true;
    }
    EXPECT_TRUE(bClipped);
    // Clipping must be off again after the carousel is drawn, or it would cut whatever is drawn
    // next.
    EXPECT_FALSE(VxGLState::isScissorEnabled());

    m_pSlide->setVisible(false);
    VxGLState::clearChanges();
    Step(0.01f);
    EXPECT_TRUE(VxGLState::changes().empty());
}

}  // namespace
