/*
 * Checks that a sprite made from a file registers its texture name with the owning layer, and that
 * the resource manager's use count falls back when that layer leaves the stage. An unreadable file
 * still gives a sprite, while undecodable data or a null name gives none.
 */
#include "RvButtonTestSupport.h"
#include "RvImageSprite.h"
#include "RvResourceManage.h"

namespace {

using RvImageSpriteTest = WidgetTest;

int UseCount(const char* szFile) { return RvResourceManage::sharedResourceManage()->GetTextureUseCount(szFile); }

TEST_F(RvImageSpriteTest, TextureLivesAsLongAsTheOwnerStaysOnStage) {
    RvImageSprite* pSprite = RvImageSprite::spriteWithFile("btn_normal.png", m_pOwner);
    ASSERT_NE(pSprite, nullptr);
    m_pOwner->addChild(pSprite);
    EXPECT_EQ(pSprite->getContentSizeInPixels(), VxSize(80, 40));
    EXPECT_EQ(UseCount("btn_normal.png"), 1);
    Step();
    EXPECT_EQ(UseCount("btn_normal.png"), 1);
    m_pOwner->removeFromParent();
    EXPECT_EQ(UseCount("btn_normal.png"), 0);
}

TEST_F(RvImageSpriteTest, UnreadableFileShowsThePlaceholderAndUndecodableGivesNothing) {
    RvImageSprite* pMissing = RvImageSprite::spriteWithFile("no_such_file.png", m_pOwner);
    ASSERT_NE(pMissing, nullptr);
    // 1 x 1 is the size of the placeholder image, not of a real file.
    EXPECT_EQ(pMissing->getContentSizeInPixels(), VxSize(1, 1));
    EXPECT_EQ(UseCount("no_such_file.png"), 1);

    EXPECT_EQ(RvImageSprite::spriteWithFile("broken.png", m_pOwner), nullptr);
    EXPECT_EQ(UseCount("broken.png"), 0);
    // The one entry is from no_such_file.png; the failed broken.png left nothing behind.
    EXPECT_EQ(m_pOwner->GetTextureArray()->count(), 1u);
    EXPECT_EQ(RvImageSprite::spriteWithFile(nullptr, m_pOwner), nullptr);

    ASSERT_NE(RvImageSprite::spriteWithFile("btn_pressed.png", nullptr), nullptr);   // no owner: nothing registered
    EXPECT_EQ(UseCount("btn_pressed.png"), 0);
}

}   // namespace
