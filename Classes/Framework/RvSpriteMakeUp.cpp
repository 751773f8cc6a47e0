/*
 * Builds a symmetric picture by hanging flipped copies of a frame on a base sprite, then moving
 * the base's anchor to the seam so that the whole is centred on its position.
 */
#include "RvSpriteMakeUp.h"

#include "VxSprite.h"

namespace {
// A mirrored copy of the base's frame in the base's own space (position in pixels).
void AddMirror(VxSprite* pBase, const char* szFrame, bool bFlipX, bool bFlipY, const VxPoint& ptAnchor,
               const VxPoint& ptPixels) {
    VxSprite* pCopy = VxSprite::createWithSpriteFrameName(szFrame);
    if (!pCopy) return;
    pCopy->setFlipX(bFlipX);
    pCopy->setFlipY(bFlipY);
    pCopy->setAnchorPoint(ptAnchor);
    pCopy->setPositionInPixels(ptPixels);
    pBase->addChild(pCopy);
}
}   // namespace

VxSprite* RvSpriteMakeUp::spriteWithItemFileName(const char* szFrame, SPRITE_MAKEUP_TYPE eType) {
    if (!szFrame) return nullptr;
    VxSprite* pBase = VxSprite::createWithSpriteFrameName(szFrame);
    if (!pBase) return nullptr;
    float w = pBase->getContentSizeInPixels().width;
    switch (eType) {
    case SPRITE_MAKEUP_FOUR:
        // For a 100 x 80 frame the base covers x 0 to 100 and y 0 to 80 and this copy x 100 to
        // 200; the next two hang from their top edge at y 0, down to -80. The centre is then (100,
        // 0), the base's anchor (1, 0).
        AddMirror(pBase, szFrame, true, false, VxPoint(0, 0), VxPoint(w, 0));
        AddMirror(pBase, szFrame, true, true, VxPoint(0, 1), VxPoint(w, 0));
        AddMirror(pBase, szFrame, false, true, VxPoint(0, 1), VxPoint(0, 0));
        pBase->setAnchorPoint(VxPoint(1, 0));
        break;
    case SPRITE_MAKEUP_TWO:
        AddMirror(pBase, szFrame, true, false, VxPoint(0, 0), VxPoint(w, 0));
        pBase->setAnchorPoint(VxPoint(1, 0.5f));
        break;
    default:
        break;
    }
    return pBase;
}
