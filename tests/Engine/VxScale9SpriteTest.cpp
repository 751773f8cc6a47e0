/*
 * Checks how a nine-slice sprite cuts its picture and lays the pieces out for a requested size.
 * Each test creates a sprite from a file or an atlas frame, sets a size, and passes the expected
 * spans per axis to expectPieces, which derives the nine source and destination rectangles from
 * them. Sizes are in points, so the content scale factor matters.
 */
#include "EngineTestSupport.h"
#include "VxFileUtils.h"
#include "VxScale9Sprite.h"
#include "VxSpriteFrameCache.h"

namespace {
class Scale9Test : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the picture and atlas names used below are then looked
        // up under this fixture folder.
        EngineTest::SetUp();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/engine");
    }
};

// Per axis: the three spans as cut and as drawn; the pieces are their products.
struct Axis {
    // Spans run left to right on the horizontal axis and top to bottom on the vertical one.
    float from[3];
    float to[3];
};

// Pieces are stored row by row, top row first. Source y grows downwards while destination y grows
// upwards, so destTop starts at the full height and drops by each row's height before use. For
// drawn rows of 8, 24 and 8 it starts at 40 and gives 32, 8 and 0.
void expectPieces(const VxScale9Sprite* s, const Axis& h, const Axis& v) {
    const std::vector<VxScale9Sprite::Piece>& pieces = s->getPieces();
    // A failed assertion leaves this function before the loop indexes up to piece 8.
    ASSERT_EQ(pieces.size(), 9u);
    float srcY = 0, destTop = v.to[0] + v.to[1] + v.to[2];
    for (int row = 0; row < 3; ++row) {
        float srcX = 0, destX = 0;
        destTop -= v.to[row];
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const VxScale9Sprite::Piece& p = pieces[row * 3 + col];
            EXPECT_EQ(p.rectSource.origin, VxPoint(srcX, srcY));
            EXPECT_EQ(p.rectSource.size, VxSize(h.from[col], v.from[row]));
            EXPECT_FLOAT_EQ(p.rectDest.origin.x, destX);
            EXPECT_FLOAT_EQ(p.rectDest.origin.y, destTop);
            EXPECT_FLOAT_EQ(p.rectDest.size.width, h.to[col]);
            EXPECT_FLOAT_EQ(p.rectDest.size.height, v.to[row]);
            srcX += h.from[col];
            destX += h.to[col];
        }
        srcY += v.from[row];
    }
}

TEST_F(Scale9Test, CornersKeepTheirSizeAndTheCentreStretches) {
    // Empty insets cut the picture into thirds. With own insets the last span is what remains: 30
    // - 4 - 20 = 6 wide, and the centre takes 64 - 4 - 6 = 54. Insets past the edge are cut to the
    // picture, 30 - 25 = 5, leaving no right cap. When the size is below the caps' sum, the caps
    // shrink in proportion, 5 wide giving 2.5 each, and the centre gets 0.
    struct Case {
        const char* name;
        VxRect insets;
        VxSize size;
        Axis h, v;
    };
    // The picture is 30 x 24.
    const Case cases[] = {
        {"picture size, thirds", VxRect(), VxSize(30, 24), {{10, 10, 10}, {10, 10, 10}}, {{8, 8, 8}, {8, 8, 8}}},
        {"stretched, thirds", VxRect(), VxSize(100, 40), {{10, 10, 10}, {10, 80, 10}}, {{8, 8, 8}, {8, 24, 8}}},
        {"own insets", VxRect(4, 6, 20, 10), VxSize(64, 50), {{4, 20, 6}, {4, 54, 6}}, {{6, 10, 8}, {6, 36, 8}}},
        {"insets past the picture", VxRect(25, 20, 30, 30), VxSize(40, 30), {{25, 5, 0}, {25, 15, 0}},
         {{20, 4, 0}, {20, 10, 0}}},
        {"smaller than the caps", VxRect(), VxSize(5, 4), {{10, 10, 10}, {2.5f, 0, 2.5f}}, {{8, 8, 8}, {2, 0, 2}}},
        {"no size", VxRect(), VxSize(0, 0), {{10, 10, 10}, {0, 0, 0}}, {{8, 8, 8}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VxScale9Sprite* s = VxScale9Sprite::create(c.insets, "scale9_box.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getOriginalSize(), VxSize(30, 24));
        EXPECT_EQ(s->getPreferredSize(), VxSize(30, 24));
        s->setPreferredSize(c.size);
        EXPECT_EQ(s->getContentSize(), c.size);
        expectPieces(s, c.h, c.v);
    }
}

TEST_F(Scale9Test, FromAFrameSizedLikeAnyNode) {
    ASSERT_TRUE(VxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("atlas.plist"));
    VxScene* scene = runScene();
    VxScale9Sprite* s = VxScale9Sprite::createWithSpriteFrameName("tile_a.png", VxRect(8, 8, 16, 16));
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    s->setPosition(VxPoint(100, 100));
    // Setting the content size also has to update the preferred size. The height of 36 leaves 36 -
    // 8 - 8 = 20 for the centre row.
    s->setContentSize(VxSize(32, 9 * 4));   // rows of a growing list
    EXPECT_EQ(s->getPreferredSize(), VxSize(32, 36));
    EXPECT_EQ(s->boundingBox().size, VxSize(32, 36));
    expectPieces(s, {{8, 16, 8}, {8, 16, 8}}, {{8, 16, 8}, {8, 20, 8}});
    EXPECT_EQ(VxDriver::displayedFrameNames(), (std::vector<std::string>{"tile_a.png"}));
    s->setCapInsets(VxRect());
    EXPECT_EQ(s->getContentSize(), VxSize(32, 36));   // new insets keep the size
    // Piece 4 is the centre. The 32-high frame is now cut into thirds, so two caps of 32 / 3 are
    // taken off the height.
    EXPECT_FLOAT_EQ(s->getPieces()[4].rectDest.size.height, 36 - 2 * 32.0f / 3);
    EXPECT_EQ(VxScale9Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(VxScale9Sprite::create("missing.png"), nullptr);
}

TEST_F(Scale9Test, SizesAreInPoints) {
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    // At scale factor 2 the picture measures 15 x 12 points, so its thirds are 5 and 4, and a
    // width of 50 leaves 40 for the centre.
    VxScale9Sprite* s = VxScale9Sprite::create("scale9_box.png");   // 30 x 24 pixels
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getOriginalSize(), VxSize(15, 12));
    s->setPreferredSize(VxSize(50, 12));
    EXPECT_EQ(s->getContentSizeInPixels(), VxSize(100, 24));
    expectPieces(s, {{5, 5, 5}, {5, 40, 5}}, {{4, 4, 4}, {4, 4, 4}});
}
}  // namespace
