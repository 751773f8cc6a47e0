/*
 * Checks how image files become cached textures and how atlas files become named sprite frames.
 * Textures are cached by file name, and a frame holds a reference to its atlas texture, so the
 * tests follow both caches through load counts and retain counts. Both caches are shared
 * singletons, which is why the fixture empties them before and after each test and points file
 * lookup at the engine fixtures. The last test puts frames on sprites and follows the texture
 * until nothing but the cache holds it.
 */
#include "EngineTestSupport.h"
#include "VxFileUtils.h"
#include "VxSprite.h"
#include "VxSpriteFrame.h"
#include "VxSpriteFrameCache.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

namespace {
// Image hook that reads the package file itself and records the paths it was asked for.
struct ImageHook : RvInterface {
    std::vector<std::string> paths;
    bool giveNothing = false;
    unsigned char* RvEncImageLoader_GetImageData(const char* path, unsigned long* size) override {
        // Recorded before the outcome is known, so a request that gets nothing is counted too.
        paths.push_back(path);
        *size = 0;
        // The size is already zero here, so a null buffer never comes with a stale length.
        if (giveNothing) return nullptr;
        return VxFileUtils::sharedFileUtils()->getFileData(path, "rb", size);
    }
};

class TextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/engine");
        // Names and counts left by another test would otherwise satisfy or spoil the checks on
        // getTextureCount and getFrameCount.
        frames->removeSpriteFrames();
        textures->removeAllTextures();
    }
    void TearDown() override {
        frames->removeSpriteFrames();
        textures->removeAllTextures();
        EngineTest::TearDown();
    }
    // Looks for the text anywhere in a logged line. Tests that check several inputs in a loop
    // clear the log each time, or a line from an earlier input could match.
    bool logged(const std::string& part) const {
        for (const std::string& line : VxRecord::logLines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    VxTextureCache* textures = VxTextureCache::sharedTextureCache();
    VxSpriteFrameCache* frames = VxSpriteFrameCache::sharedSpriteFrameCache();
};
}  // namespace

TEST_F(TextureTest, PngSizeComesFromTheHeaderAndTexturesAreCachedByName) {
    // The load count is a running total, so the test compares against its value at the start.
    unsigned int loads = textures->getImageLoadCount();
    VxTexture2D* tex = textures->addImage("atlas.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->getPixelsWide(), 64u);
    EXPECT_EQ(tex->getPixelsHigh(), 32u);
    EXPECT_EQ(tex->getKey(), "atlas.png");
    EXPECT_EQ(tex->retainCount(), 1u);   // held by the cache alone
    EXPECT_EQ(textures->addImage("atlas.png"), tex);
    // Two addImage calls for the same name cost one load.
    EXPECT_EQ(textures->getImageLoadCount(), loads + 1);
    EXPECT_EQ(textures->textureForKey("atlas.png"), tex);
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    // Content size is the pixel size divided by the scale: 64 / 2 = 32 and 32 / 2 = 16. The
    // texture was loaded before the scale changed, so the division happens when the size is asked
    // for.
    EXPECT_EQ(tex->getContentSize(), VxSize(32, 16));
    // The cache held the only reference, so tex must not be used after this call.
    textures->removeTextureForKey("atlas.png");
    EXPECT_EQ(textures->textureForKey("atlas.png"), nullptr);
}

TEST_F(TextureTest, EveryLoadAndReloadGoesThroughTheImageHookWithThePackageName) {
    ImageHook hook;
    RvInterface::shareInterface(&hook);
    ASSERT_NE(textures->addImage("single.png"), nullptr);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("atlas.plist"));
    // The hook is asked for the atlas image but not for atlas.plist, and it gets the name inside
    // the package rather than a full path.
    EXPECT_EQ(hook.paths, (std::vector<std::string>{"single.png", "atlas.png"}));
    hook.paths.clear();
    textures->reloadAllTextures();
    // A reload asks once more for both names, here with atlas.png first although it was loaded
    // second.
    EXPECT_EQ(hook.paths, (std::vector<std::string>{"atlas.png", "single.png"}));
    // a reload that gets nothing keeps the texture as it was
    hook.giveNothing = true;
    textures->reloadAllTextures();
    EXPECT_EQ(textures->textureForKey("single.png")->getPixelsWide(), 20u);
    // The same empty answer on a first load gives null, as there is no earlier content to keep.
    EXPECT_EQ(textures->addImage("legacy.png"), nullptr);
}

TEST_F(TextureTest, BadImagesGiveNoTextureAndALogLine) {
    const char* bad[] = {"missing.png", "not_png.png", "truncated.png", ""};
    for (const char* name : bad) {
        VxRecord::clear();
        EXPECT_EQ(textures->addImage(name), nullptr) << name;
        // A failed load leaves no entry under the name, so a broken image is not mistaken for a
        // cached one.
        EXPECT_EQ(textures->textureForKey(name), nullptr) << name;
        // The empty name must fail like the others, but no log line is demanded for it.
        if (name[0]) {
            EXPECT_TRUE(logged(std::string("cannot load image ") + name)) << name;
        }
    }
    EXPECT_EQ(textures->addImage(nullptr), nullptr);
    EXPECT_EQ(VxSprite::create("missing.png"), nullptr);
    EXPECT_EQ(textures->getTextureCount(), 0u);
}

TEST_F(TextureTest, AtlasFramesAreReadAndFound) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_TRUE(frames->isAtlasLoaded("atlas.plist"));
    VxSpriteFrame* a = frames->spriteFrameByName("tile_a.png");
    VxSpriteFrame* b = frames->spriteFrameByName("tile_b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getRectInPixels().size, VxSize(32, 32));
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(b->getRectInPixels().origin, vxp(32, 0));
    EXPECT_EQ(b->getRectInPixels().size, VxSize(30, 28));
    EXPECT_TRUE(b->isRotated());
    // Trimming 32 by 32 down to 30 by 28 removes 2 and 4 pixels; the offset of 1 and -2 is half of
    // each in size.
    EXPECT_EQ(b->getOffsetInPixels(), vxp(1, -2));
    EXPECT_EQ(b->getOriginalSizeInPixels(), VxSize(32, 32));
    VxTexture2D* tex = textures->textureForKey("atlas.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(a->getTexture(), tex);
    EXPECT_EQ(tex->retainCount(), 3u);   // the cache and two frames
    EXPECT_EQ(frames->spriteFrameByName("tile_c.png"), nullptr);
    EXPECT_TRUE(logged("frame tile_c.png not found"));
    // read once only
    unsigned int loads = textures->getImageLoadCount();
    // An atlas that is already loaded counts as success, and the unchanged load count shows its
    // image was not read again.
    EXPECT_TRUE(frames->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_EQ(textures->getImageLoadCount(), loads);
}

TEST_F(TextureTest, OtherAtlasFormatsAndTheDefaultTextureName) {
    // format 0 without metadata: texture legacy.png; the malformed entry is skipped
    ASSERT_TRUE(frames->addSpriteFramesWithFile("legacy.plist"));
    VxSpriteFrame* dot = frames->spriteFrameByName("dot.png");
    ASSERT_NE(dot, nullptr);
    // With no texture named in the file, the name comes from the atlas itself, with .plist
    // replaced by .png.
    EXPECT_EQ(dot->getTexture(), textures->textureForKey("legacy.png"));
    EXPECT_EQ(dot->getRectInPixels().origin, vxp(2, 0));
    EXPECT_EQ(dot->getOriginalSizeInPixels(), VxSize(8, 8));
    EXPECT_EQ(frames->spriteFrameByName("broken.png"), nullptr);
    // A bad entry costs only itself: the atlas still loads and dot.png is usable.
    EXPECT_TRUE(logged("malformed frame broken.png skipped"));
    // format 3 with an alias
    ASSERT_TRUE(frames->addSpriteFramesWithFile("aliases.plist"));
    // The same pointer is expected, so an alias is a second name for one frame and not a copy of
    // it.
    EXPECT_EQ(frames->spriteFrameByName("tile_a_copy.png"), frames->spriteFrameByName("tile_a.png"));
    EXPECT_EQ(frames->spriteFrameByName("tile_a.png")->getRectInPixels().origin, vxp(0, 16));
}

TEST_F(TextureTest, BadAtlasesAddNothing) {
    struct Case {
        const char* plist;
        const char* log;
    };
    const Case cases[] = {
        {"missing.plist", "cannot read atlas missing.plist"},
        {"malformed.plist", "malformed atlas malformed.plist"},
        {"noframes.plist", "malformed atlas noframes.plist (no frames)"},
        {"notexture.plist", "atlas notexture.plist has no texture notexture.png"},
        {"not_png.png", "malformed atlas not_png.png"},
    };
    for (const Case& c : cases) {
        VxRecord::clear();
        EXPECT_FALSE(frames->addSpriteFramesWithFile(c.plist)) << c.plist;
        // A failed atlas must not be marked as loaded, since a loaded one returns success without
        // being read.
        EXPECT_FALSE(frames->isAtlasLoaded(c.plist)) << c.plist;
        EXPECT_TRUE(logged(c.log)) << c.plist;
    }
    EXPECT_EQ(frames->getFrameCount(), 0u);
    EXPECT_FALSE(frames->addSpriteFramesWithFile(nullptr));
    // Nothing is checked afterwards: removing an atlas that was never loaded just has to return
    // normally.
    frames->removeSpriteFramesFromFile("never-loaded.plist");
}

TEST_F(TextureTest, SpritesShowFramesAndRemovingAnAtlasFreesItsTextureWhenUnused) {
    VxScene* scene = runScene();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("atlas.plist"));
    VxSprite* sprite = VxSprite::createWithSpriteFrameName("tile_a.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    VxSprite* plain = VxSprite::create("single.png");
    ASSERT_NE(plain, nullptr);
    // The order of -1 puts this sprite behind the other, so it comes first in the displayed names
    // although it was added second.
    scene->addChild(plain, -1);
    EXPECT_EQ(sprite->getContentSize(), VxSize(32, 32));
    EXPECT_EQ(plain->getContentSize(), VxSize(20, 10));
    EXPECT_EQ(VxDriver::displayedFrameNames(), (std::vector<std::string>{"single.png", "tile_a.png"}));
    EXPECT_TRUE(sprite->setDisplayFrameName("tile_b.png"));
    // An unknown name is refused and the sprite keeps the frame it had, which the next two checks
    // confirm.
    EXPECT_FALSE(sprite->setDisplayFrameName("nope.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->spriteFrameByName("tile_b.png")));
    EXPECT_EQ(VxDriver::displayedFrameNames(), (std::vector<std::string>{"single.png", "tile_b.png"}));
    EXPECT_EQ(VxSprite::createWithSpriteFrameName("nope.png"), nullptr);

    VxTexture2D* tex = textures->textureForKey("atlas.png");
    frames->removeSpriteFramesFromFile("atlas.plist");
    VxDriver::stepFrame(0.016f);   // the pool lets go of the frames made while reading
    EXPECT_EQ(frames->spriteFrameByName("tile_a.png"), nullptr);
    // tile_b.png has left the frame cache, but the sprite still shows it, and that keeps the frame
    // and its texture alive.
    EXPECT_EQ(tex->retainCount(), 3u);   // cache, the sprite, its frame
    // Something besides the cache still holds the texture, so this sweep has to leave it in place.
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->textureForKey("atlas.png"), tex);
    scene->removeChild(sprite, true);
    // Stepping a frame lets pending releases take place; after it only the cache holds the texture
    // and the next sweep drops it.
    VxDriver::stepFrame(0.016f);
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->textureForKey("atlas.png"), nullptr);
    // read again after the removal
    EXPECT_TRUE(frames->addSpriteFramesWithFile("atlas.plist"));
    EXPECT_NE(frames->spriteFrameByName("tile_a.png"), nullptr);
}
