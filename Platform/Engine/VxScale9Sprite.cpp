/*
 * Cuts a picture into nine cells and places them for the drawn size, working out each axis
 * separately. The creators all end in make(), which runs one of the inherited inits and then sets
 * the insets and the size. setCapInsets() and setContentSize() store their value and call
 * relayout(), which rebuilds the whole piece list from the texture rectangle, the insets and the
 * preferred size.
 */
#include "VxScale9Sprite.h"

#include <algorithm>

namespace {
// The three spans of one axis: caps and centre, as cut (from) and as drawn (to).
struct Spans {
    float from[3];
    float to[3];
};

// length: the picture's; start, centre: the insets on this axis; target: the size drawn.
Spans splitAxis(float length, float start, float centre, float target) {
    Spans s;
    // The clamps run in this order so that no source span is negative and the three add up to
    // length: length 30, start 25 and centre 10 give 25, 5 and 0.
    float first = std::min(std::max(start, 0.0f), length);
    float middle = std::min(std::max(centre, 0.0f), length - first);
    float last = length - first - middle;
    s.from[0] = first, s.from[1] = middle, s.from[2] = last;
    float caps = first + last;
    target = std::max(target, 0.0f);
    if (target >= caps) {
        s.to[0] = first, s.to[1] = target - caps, s.to[2] = last;
    } else {
        // Both caps shrink by one factor so that together they fill the target: caps of 10 and 10
        // at target 15 give k = 0.75 and spans of 7.5, 0 and 7.5.
        float k = caps > 0.0f ? target / caps : 0.0f;
        s.to[0] = first * k, s.to[1] = 0.0f, s.to[2] = last * k;
    }
    return s;
}
}  // namespace

template <class F>
VxScale9Sprite* VxScale9Sprite::make(F init, const VxRect& capInsets) {
    VxScale9Sprite* sprite = new VxScale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->setCapInsets(capInsets);
    // For a sprite frame, init has set the frame's untrimmed size; this replaces it with the size
    // of the rectangle that is cut.
    sprite->setContentSize(sprite->getOriginalSize());
    sprite->autorelease();
    return sprite;
}

VxScale9Sprite* VxScale9Sprite::create(const char* file) { return create(VxRect(), file); }

VxScale9Sprite* VxScale9Sprite::create(const char* file, const VxRect& rect, const VxRect& capInsets) {
    return make([file, &rect](VxScale9Sprite* s) { return s->initWithFile(file, rect); }, capInsets);
}

VxScale9Sprite* VxScale9Sprite::create(const VxRect& capInsets, const char* file) {
    return make([file](VxScale9Sprite* s) { return s->initWithFile(file); }, capInsets);
}

VxScale9Sprite* VxScale9Sprite::createWithSpriteFrame(VxSpriteFrame* frame) {
    return createWithSpriteFrame(frame, VxRect());
}

VxScale9Sprite* VxScale9Sprite::createWithSpriteFrame(VxSpriteFrame* frame, const VxRect& capInsets) {
    return make([frame](VxScale9Sprite* s) { return s->initWithSpriteFrame(frame); }, capInsets);
}

VxScale9Sprite* VxScale9Sprite::createWithSpriteFrameName(const char* name) {
    return createWithSpriteFrameName(name, VxRect());
}

VxScale9Sprite* VxScale9Sprite::createWithSpriteFrameName(const char* name, const VxRect& capInsets) {
    return make([name](VxScale9Sprite* s) { return s->initWithSpriteFrameName(name); }, capInsets);
}

void VxScale9Sprite::setContentSize(const VxSize& size) {
    m_sizePreferred = size;
    VxSprite::setContentSize(size);
    relayout();
}

void VxScale9Sprite::setCapInsets(const VxRect& capInsets) {
    m_rectCapInsets = capInsets;
    relayout();
}

void VxScale9Sprite::relayout() {
    VxSize picture = getOriginalSize();
    VxRect insets = m_rectCapInsets;
    // One missing extent is enough to drop the whole rectangle, so both axes then use thirds.
    if (insets.size.width <= 0.0f || insets.size.height <= 0.0f) {
        insets = VxRect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    }
    Spans h = splitAxis(picture.width, insets.origin.x, insets.size.width, m_sizePreferred.width);
    Spans v = splitAxis(picture.height, insets.origin.y, insets.size.height, m_sizePreferred.height);
    m_vcPieces.clear();
    float srcY = 0.0f;
    float destTop = v.to[0] + v.to[1] + v.to[2];
    for (int row = 0; row < 3; ++row) {
        float srcX = 0.0f;
        float destX = 0.0f;
        // Source rows run down from the top while drawn positions count up from the bottom, so the
        // row's height comes off first and destTop is its lower edge: heights 10, 30 and 10 give
        // 40, 10 and 0.
        destTop -= v.to[row];
        for (int col = 0; col < 3; ++col) {
            Piece p;
            p.rectSource = VxRect(srcX, srcY, h.from[col], v.from[row]);
            p.rectDest = VxRect(destX, destTop, h.to[col], v.to[row]);
            m_vcPieces.push_back(p);
            srcX += h.from[col];
            destX += h.to[col];
        }
        srcY += v.from[row];
    }
}
