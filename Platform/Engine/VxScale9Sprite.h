#ifndef VX_SCALE9_SPRITE_H
#define VX_SCALE9_SPRITE_H

#include <vector>

#include "VxSprite.h"

// A nine-patch sprite: the picture (an image file, a part of one, or a sprite frame) is cut by the
// cap insets into a 3 x 3 grid; drawn at any size, the corners keep their size, the edges stretch
// along their side and the centre both ways. The cap insets are the centre rectangle in the
// picture's points, origin at its top left; a zero rectangle means the middle third each way, and
// insets reaching past the picture are cut to it. The size (content size, or the preferred size)
// starts as the picture's; a size smaller than two caps shrinks those caps in proportion and leaves
// the centre empty.
class VxScale9Sprite : public VxSprite {
public:
    // One cell of the grid: where it is cut from the picture (points, origin top left) and where it
    // is drawn in the sprite (points, origin lower left).
    struct Piece {
        VxRect rectSource;
        VxRect rectDest;
    };

    // Autoreleased; null (logged) when the picture cannot be had.
    static VxScale9Sprite* create(const char* file);
    static VxScale9Sprite* create(const char* file, const VxRect& rect, const VxRect& capInsets);
    static VxScale9Sprite* create(const VxRect& capInsets, const char* file);
    static VxScale9Sprite* createWithSpriteFrame(VxSpriteFrame* frame);
    static VxScale9Sprite* createWithSpriteFrame(VxSpriteFrame* frame, const VxRect& capInsets);
    static VxScale9Sprite* createWithSpriteFrameName(const char* name);
    static VxScale9Sprite* createWithSpriteFrameName(const char* name, const VxRect& capInsets);

    void setContentSize(const VxSize& size) override;
    void setPreferredSize(const VxSize& size) { setContentSize(size); }
    const VxSize& getPreferredSize() const { return m_sizePreferred; }
    void setCapInsets(const VxRect& capInsets);
    const VxRect& getCapInsets() const { return m_rectCapInsets; }
    // The picture's size (points).
    VxSize getOriginalSize() const { return getTextureRect().size; }

    // The nine cells, top row first, left to right.
    const std::vector<Piece>& getPieces() const { return m_vcPieces; }

private:
    template <class F>
    static VxScale9Sprite* make(F init, const VxRect& capInsets);
    void relayout();

    VxSize m_sizePreferred;
    VxRect m_rectCapInsets;
    std::vector<Piece> m_vcPieces;
};

#endif
