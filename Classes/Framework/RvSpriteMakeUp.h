#ifndef RV_SPRITE_MAKE_UP_H
#define RV_SPRITE_MAKE_UP_H

class VxSprite;

enum SPRITE_MAKEUP_TYPE {
    SPRITE_MAKEUP_FOUR = 0,   // the picture is the top-left quarter: 2w x 2h
    SPRITE_MAKEUP_TWO = 1,    // the picture is the left half: 2w x h
};

// Large symmetric backgrounds made of one picture and its mirrored copies.
class RvSpriteMakeUp {
public:
    RvSpriteMakeUp() = default;
    ~RvSpriteMakeUp() = default;

    // The sprite of the frame with its mirrored copies as children, the whole centred on the sprite's
    // position; any other type gives the plain sprite. Null when there is no such frame.
    static VxSprite* spriteWithItemFileName(const char* szFrame, SPRITE_MAKEUP_TYPE eType);
};

#endif
