/*
 * Checks the hooks that the layer fixture installs in the engine: image loading, which must yield
 * a texture even for a missing file, and the removal queue, which is emptied through m_common.
 */
#include <string>

#include "RvGameLayerTestSupport.h"
#include "RvRemoveChildManage.h"
#include "VxFileUtils.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

namespace {

TEST_F(LayerTest, HookObjectGivesTheEngineAnImageForEveryPath) {
    VxTextureCache* pCache = VxTextureCache::sharedTextureCache();
    std::string szFixtures = std::string(MJ_FIXTURES_DIR) + "/image/";
    // scrambled, read from the device
    VxTexture2D* pPicture = pCache->addImage((szFixtures + "enc_picture.png").c_str());
    ASSERT_NE(pPicture, nullptr);
    // The fixture's real size, which tells a decoded picture from the 1 x 1 placeholder.
    EXPECT_EQ(pPicture->getPixelsWide(), 3u);
    EXPECT_EQ(pPicture->getPixelsHigh(), 2u);
    // missing: the transparent placeholder, never a failed load
    VxTexture2D* pMissing = pCache->addImage("no-such-image.png");
    ASSERT_NE(pMissing, nullptr);
    EXPECT_EQ(pMissing->getPixelsWide(), 1u);
    // The cache is shared, so its textures would otherwise stay for later tests.
    pCache->removeAllTextures();
}

TEST_F(LayerTest, HookObjectCarriesOutQueuedRemovalsAfterDrawing) {
    VxNode* pNode = VxNode::create();
    m_pScene->addChild(pNode);
    RvRemoveChildManage::sharedRemoveChildManage()->RemoveChild(pNode, nullptr);
    m_common.RvRemoveChildManage_RemoveAllChild();
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
}

}  // namespace
