/*
 * Loads a sprite from a file and registers the file name with the owner layer only after loading
 * has succeeded.
 */
#include "RvImageSprite.h"

#include "RvGameLayer.h"

RvImageSprite* RvImageSprite::spriteWithFile(const char* szFile, RvGameLayer* pOwner) {
    if (!szFile) return nullptr;
    RvImageSprite* pSprite = new RvImageSprite();
    if (!pSprite->initWithFile(szFile)) {
        delete pSprite;
        return nullptr;
    }
    pSprite->autorelease();
    if (pOwner) pOwner->AddTextureNoLoad(szFile);
    return pSprite;
}
