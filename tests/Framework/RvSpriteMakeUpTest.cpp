/*
 * Checks that a sprite built from one frame plus mirrored copies of it forms a picture centred on
 * the sprite's position. Each row of the table gives a type, the expected world rectangle and the
 * flips of the child copies; Extent measures the rectangle and the loop reads the flips from the
 * children. A missing frame must give null.
 */
#include <algorithm>

#include "RvButtonTestSupport.h"
#include "RvSpriteMakeUp.h"
#include "VxSprite.h"

namespace {

using RvSpriteMakeUpTest = WidgetTest;

// The union of the sprite's and its children's rectangles, in world points: {left, bottom, right, top}.
std::vector<float> Extent(VxSprite* pBase) {
    VxSize size = pBase->getContentSize();
    float fMin[2] = {0, 0}, fMax[2] = {size.width, size.height};   // base space
    // A child's bounding box is in its parent's space, so it can be merged directly with the
    // base's own rectangle; the conversion to world points comes once, at the end.
    for (VxObject* pObj : pBase->getChildren()->data()) {
        VxRect box = static_cast<VxNode*>(pObj)->boundingBox();
        fMin[0] = std::min(fMin[0], box.origin.x);
        fMin[1] = std::min(fMin[1], box.origin.y);
        fMax[0] = std::max(fMax[0], box.origin.x + box.size.width);
        fMax[1] = std::max(fMax[1], box.origin.y + box.size.height);
    }
    VxPoint ptMin = pBase->convertToWorldSpace(VxPoint(fMin[0], fMin[1]));
    VxPoint ptMax = pBase->convertToWorldSpace(VxPoint(fMax[0], fMax[1]));
    return {ptMin.x, ptMin.y, ptMax.x, ptMax.y};
}

TEST_F(RvSpriteMakeUpTest, MirroredCopiesMakeAPictureCentredOnTheSprite) {
    struct Case {
        int iType;
        std::vector<float> vcExtent;        // a 100 x 80 frame at (400, 300)
        std::vector<std::string> vcFlips;   // of the copies, in order
    } cases[] = {
        {1, {300, 260, 500, 340}, {"x"}},
        {0, {300, 220, 500, 380}, {"x", "xy", "y"}},
        {7, {350, 260, 450, 340}, {}},
    };
    // Type 1 doubles the width, 400 - 100 to 400 + 100; type 0 doubles the height as well, 300 -
    // 80 to 300 + 80; type 7 stays the bare 100 x 80 frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iType);
        VxSprite* pBack = RvSpriteMakeUp::spriteWithItemFileName("bg_half.png", static_cast<SPRITE_MAKEUP_TYPE>(c.iType));
        ASSERT_NE(pBack, nullptr);
        pBack->setPosition(VxPoint(400, 300));
        m_pOwner->addChild(pBack);
        EXPECT_EQ(Extent(pBack), c.vcExtent);
        std::vector<std::string> vcFlips;
        for (VxObject* pObj : pBack->getChildren()->data()) {
            VxSprite* pCopy = static_cast<VxSprite*>(pObj);
            EXPECT_EQ(pCopy->getDisplayFrameName(), "bg_half.png");
            vcFlips.push_back(std::string(pCopy->isFlipX() ? "x" : "") + (pCopy->isFlipY() ? "y" : ""));
        }
        EXPECT_EQ(vcFlips, c.vcFlips);
        pBack->removeFromParent();
    }
    EXPECT_EQ(RvSpriteMakeUp::spriteWithItemFileName("no_frame.png", SPRITE_MAKEUP_TWO), nullptr);
}

}   // namespace
