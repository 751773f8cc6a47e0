/*
 * Checks how atlases and textures are counted by name and freed once nobody uses them. A screen
 * registers its atlas on entering and gives it up on leaving; a name whose count reaches zero
 * becomes pending, and the purge at the end of the frame frees it unless it was registered again
 * before. The tests watch this through use counts, the pending list, the caches and the image load
 * counter. A test that registers something has to release it and run a Step before it ends,
 * because TearDown expects nothing pending.
 */
#include <string>

#include "RvGameLayerTestSupport.h"
#include "RvResourceManage.h"
#include "VxFileUtils.h"
#include "VxSprite.h"
#include "VxSpriteFrameCache.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

namespace {

// The atlas is counted under its plist name, while its texture lies in the cache under the image
// name.
const char* kAtlas = "msg-box.plist";
const char* kTexture = "msg-box.png";

// A screen that registers the message-box atlas when it enters and may show one of its frames.
class AtlasScreen : public RvGameLayer {
public:
    explicit AtlasScreen(bool bSprite = false) : m_bSprite(bSprite) {}
    void onEnter() override {
        RvGameLayer::onEnter();
        // Must come before the sprite is made, which finds its picture by frame name among the
        // loaded atlases.
        AddPlist(kAtlas);
        if (m_bSprite) addChild(VxSprite::createWithSpriteFrameName("msg_ok.png"));
    }
    bool m_bSprite;
};

// The package is the layer fixtures: an atlas whose texture is a scrambled PNG.
class ResourceTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        m_szOldRoot = VxFileUtils::sharedFileUtils()->getPackageRoot();
        VxFileUtils::sharedFileUtils()->setPackageRoot(std::string(MJ_FIXTURES_DIR) + "/layer");
        // Both caches outlive a test, so they are emptied here for loads and counts to start from
        // a known state.
        Frames()->removeSpriteFrames();
        Textures()->removeAllTextures();
    }
    void TearDown() override {
        // Looks at what the test left behind before the clean-up below could hide it.
        EXPECT_TRUE(Manage()->GetPendingNames().empty());
        EXPECT_EQ(Manage()->GetPlistUseCount(kAtlas), 0);
        LayerTest::TearDown();
        Frames()->removeSpriteFrames();
        Textures()->removeAllTextures();
        VxFileUtils::sharedFileUtils()->setPackageRoot(m_szOldRoot);
    }
    static RvResourceManage* Manage() { return RvResourceManage::sharedResourceManage(); }
    static VxSpriteFrameCache* Frames() { return VxSpriteFrameCache::sharedSpriteFrameCache(); }
    static VxTextureCache* Textures() { return VxTextureCache::sharedTextureCache(); }
    static bool AtlasInMemory() {
        // Frames and texture are separate caches and can be freed apart, so both are asked.
        return Frames()->spriteFrameByName("msg_bg.png") && Frames()->spriteFrameByName("msg_ok.png") &&
               Textures()->textureForKey(kTexture);
    }
    static int WarningCount() {
        int iCount = 0;
        for (const std::string& szLine : VxRecord::logLines()) {
            // Comparing with 0 accepts only lines that begin with this text; whatever follows the
            // name is left open.
            if (szLine.find("Rv_WaringError:::::RvResourceManage::RemoveAllUnusedTexture msg-box.png retainCount") == 0)
                ++iCount;
        }
        return iCount;
    }
    std::string m_szOldRoot;
};

TEST_F(ResourceTest, FirstRegistrationLoadsTheAtlasThroughTheImageHook) {
    AtlasScreen* pScreen = Show(new AtlasScreen());
    ASSERT_TRUE(AtlasInMemory());
    VxTexture2D* pTexture = Textures()->textureForKey(kTexture);
    EXPECT_EQ(pTexture->getPixelsWide(), 64u);   // the scrambled PNG was undone
    EXPECT_EQ(pTexture->getPixelsHigh(), 32u);
    EXPECT_EQ(Manage()->GetPlistUseCount(kAtlas), 1);
    pScreen->removeFromParent();
    Step();
}

TEST_F(ResourceTest, SwapInOneFrameLoadsNothingAndFreesNothing) {
    AtlasScreen* pOld = Show(new AtlasScreen(true));
    Step();
    // Taken after the first screen has loaded the atlas, so any rise from here on is a second
    // load.
    unsigned int uLoads = Textures()->getImageLoadCount();
    VxTexture2D* pTexture = Textures()->textureForKey(kTexture);
    pOld->removeFromParent();   // releases the atlas: pending
    EXPECT_TRUE(Manage()->IsPending(kAtlas));
    // Entering in the same frame takes the name off the pending list before the purge sees it.
    // Were the frame to end in between, the atlas would be freed and read again.
    AtlasScreen* pNew = Show(new AtlasScreen(true));
    EXPECT_FALSE(Manage()->IsPending(kAtlas));
    Steps(3);
    EXPECT_EQ(Textures()->getImageLoadCount(), uLoads);
    EXPECT_EQ(Textures()->textureForKey(kTexture), pTexture);
    EXPECT_TRUE(AtlasInMemory());
    pNew->removeFromParent();
    Step();
}

TEST_F(ResourceTest, LastReleaseFreesFramesAndTextureAtTheEndOfThatFrame) {
    RvGameLayer* pFirst = Show(new AtlasScreen());
    RvGameLayer* pSecond = Show(new AtlasScreen());
    EXPECT_EQ(Manage()->GetPlistUseCount(kAtlas), 2);
    // The count goes from 2 to 1, so the name never becomes pending and the purge leaves it alone.
    pFirst->removeFromParent();
    Step();
    EXPECT_EQ(Manage()->GetPlistUseCount(kAtlas), 1);
    EXPECT_TRUE(AtlasInMemory());
    pSecond->removeFromParent();
    EXPECT_TRUE(AtlasInMemory());   // until the end of the frame
    Step();
    EXPECT_FALSE(Frames()->isAtlasLoaded(kAtlas));
    EXPECT_EQ(Frames()->getFrameCount(), 0u);
    EXPECT_EQ(Textures()->textureForKey(kTexture), nullptr);
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(ResourceTest, AtlasComingBackWhileItsTextureIsHeldGetsItsFramesAgain) {
    RvGameLayer* pScreen = Show(new AtlasScreen());
    VxTexture2D* pHeld = Textures()->textureForKey(kTexture);
    // An extra reference that the manager does not count: the use count drops to zero, but the
    // texture cannot be freed yet.
    pHeld->retain();   // somebody else still uses the texture
    pScreen->removeFromParent();
    Step();
    Step();
    // One warning for each of the two frames; the name stays pending between them.
    EXPECT_EQ(WarningCount(), 2);   // tried again every frame
    EXPECT_TRUE(Manage()->IsPending(kAtlas));
    EXPECT_EQ(Textures()->textureForKey(kTexture), pHeld);

    unsigned int uLoads = Textures()->getImageLoadCount();
    RvGameLayer* pAgain = Show(new AtlasScreen(true));   // its sprite needs a frame of the atlas
    EXPECT_TRUE(AtlasInMemory());
    // The child is the sprite, so its frame was found as soon as the atlas was registered again.
    EXPECT_EQ(pAgain->getChildrenCount(), 1u);
    EXPECT_EQ(Textures()->getImageLoadCount(), uLoads);   // the texture was still there

    pAgain->removeFromParent();
    // Given back before the Step, so this purge finds no other user, frees the texture and adds no
    // third warning.
    pHeld->release();
    Step();
    EXPECT_EQ(Textures()->textureForKey(kTexture), nullptr);
    EXPECT_EQ(WarningCount(), 2);
}

TEST_F(ResourceTest, TextureNamesCountWithoutLoading) {
    unsigned int uLoads = Textures()->getImageLoadCount();
    Manage()->AddTextureNoLoad(kTexture);
    // Counted twice, so the first removal below leaves one use and the name does not become
    // pending.
    Manage()->AddTextureNoLoad(kTexture);
    EXPECT_EQ(Textures()->getImageLoadCount(), uLoads);
    EXPECT_EQ(Textures()->getTextureCount(), 0u);
    Manage()->RemoveTextureNoLoad(kTexture);
    EXPECT_FALSE(Manage()->IsPending(kTexture));
    Textures()->addImage(kTexture);   // a button loads it
    Manage()->RemoveTextureNoLoad(kTexture);
    // The count is already zero and must not go below it, and the name must not be listed as
    // pending twice.
    Manage()->RemoveTextureNoLoad(kTexture);   // no longer registered: nothing
    Manage()->RemovePlist("never.plist");
    EXPECT_EQ(Manage()->GetPendingNames(), std::vector<std::string>{kTexture});
    Step();
    EXPECT_EQ(Textures()->getTextureCount(), 0u);
}

TEST_F(ResourceTest, FirstPurgeLogsItsFirstRun) {
    Step();
    const char* kFirst = "\n----RvResourceManage::RemoveAllUnusedTexture() -----first run\n";
    int iCount = 0;
    for (const std::string& szLine : VxRecord::logLines()) iCount += szLine == kFirst;
    // only the very first purge of the process writes it; this test may not be the first
    EXPECT_LE(iCount, 1);
    // Clears the log so that the check after the next Step sees only a later purge, which must not
    // write the line again.
    VxRecord::clear();
    Step();
    for (const std::string& szLine : VxRecord::logLines()) EXPECT_NE(szLine, kFirst);
}

}  // namespace
