#ifndef RV_IMAGE_SPRITE_H
#define RV_IMAGE_SPRITE_H

#include "VxSprite.h"

class RvGameLayer;

// A sprite read from an image file whose texture is registered with the layer that shows it, so that
// it is released when that layer leaves the stage.
class RvImageSprite : public VxSprite {
public:
    // Autoreleased; pOwner may be null (nothing registered). Null, with nothing registered, when the
    // file cannot be decoded; an unreadable file shows the placeholder image.
    static RvImageSprite* spriteWithFile(const char* szFile, RvGameLayer* pOwner);
};

#endif
