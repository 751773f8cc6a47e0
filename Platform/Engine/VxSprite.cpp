/*
 * Ties a node to a texture rectangle and keeps its size and display name in step with it. The
 * creators go through make(), which runs one init and deletes the sprite if that fails. File inits
 * get the texture from the texture cache and pass through initWithTexture(), while frame inits end
 * in setDisplayFrame(). The sprite holds its own reference to both the texture and the frame.
 */
#include "VxSprite.h"

#include "VxSpriteFrame.h"
#include "VxSpriteFrameCache.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

VxSprite::VxSprite() { setAnchorPoint(VxPoint(0.5f, 0.5f)); }

VxSprite::~VxSprite() {
    VX_SAFE_RELEASE(m_pDisplayFrame);
    VX_SAFE_RELEASE(m_pTexture);
}

template <class F>
VxSprite* VxSprite::make(F init) {
    VxSprite* sprite = new VxSprite();
    if (!init(sprite)) {
        // The sprite is not in the autorelease pool yet and its count is 1, so plain delete is
        // allowed.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

VxSprite* VxSprite::create() {
    return make([](VxSprite*) { return true; });
}

VxSprite* VxSprite::create(const char* file) {
    return make([file](VxSprite* s) { return s->initWithFile(file); });
}

VxSprite* VxSprite::create(const char* file, const VxRect& rect) {
    return make([file, &rect](VxSprite* s) { return s->initWithFile(file, rect); });
}

VxSprite* VxSprite::createWithTexture(VxTexture2D* texture) {
    return make([texture](VxSprite* s) {
        // The null check must come first, because the rectangle is built from the texture's size.
        return texture && s->initWithTexture(texture, VxRect(VxPoint(), texture->getContentSize()));
    });
}

VxSprite* VxSprite::createWithTexture(VxTexture2D* texture, const VxRect& rect) {
    return make([texture, &rect](VxSprite* s) { return s->initWithTexture(texture, rect); });
}

VxSprite* VxSprite::createWithSpriteFrame(VxSpriteFrame* frame) {
    return make([frame](VxSprite* s) { return s->initWithSpriteFrame(frame); });
}

VxSprite* VxSprite::createWithSpriteFrameName(const char* name) {
    return make([name](VxSprite* s) { return s->initWithSpriteFrameName(name); });
}

bool VxSprite::initWithFile(const char* file) {
    VxTexture2D* texture = VxTextureCache::sharedTextureCache()->addImage(file);
    return texture && initWithFile(file, VxRect(VxPoint(), texture->getContentSize()));
}

bool VxSprite::initWithFile(const char* file, const VxRect& rect) {
    VxTexture2D* texture = VxTextureCache::sharedTextureCache()->addImage(file);
    if (!texture || !initWithTexture(texture, rect)) return false;
    // Set last, because initWithTexture() has just stored the texture's key as the name.
    m_szDisplayName = file;
    return true;
}

bool VxSprite::initWithTexture(VxTexture2D* texture, const VxRect& rect) {
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect);
    // A sprite shown from a plain texture has no frame, so displayFrame() returns null from here
    // on.
    VX_SAFE_RELEASE(m_pDisplayFrame);
    m_szDisplayName = texture->getKey();
    return true;
}

bool VxSprite::initWithSpriteFrame(VxSpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    setDisplayFrame(frame);
    return true;
}

bool VxSprite::initWithSpriteFrameName(const char* name) {
    return initWithSpriteFrame(VxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

void VxSprite::setTexture(VxTexture2D* texture) {
    // Setting the same texture again leaves its reference count untouched.
    if (texture == m_pTexture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

void VxSprite::setTextureRect(const VxRect& rect) {
    // Stored before the size is set, because the setContentSize() of VxScale9Sprite lays out its
    // pieces from this rectangle.
    m_rectTexture = rect;
    m_bRectRotated = false;
    setContentSize(rect.size);
}

void VxSprite::setDisplayFrame(VxSpriteFrame* frame) {
    if (!frame) return;
    // Retained before the old frame is released, because both may be the same object; at count 1,
    // releasing first would delete it.
    frame->retain();
    VX_SAFE_RELEASE(m_pDisplayFrame);
    m_pDisplayFrame = frame;
    setTexture(frame->getTexture());
    // Set directly and not through setTextureRect(), which would clear the rotation flag and take
    // the rectangle's size instead of the untrimmed one.
    m_rectTexture = frame->getRect();
    m_bRectRotated = frame->isRotated();
    setContentSize(frame->getOriginalSize());
    m_szDisplayName = frame->getName();
}

bool VxSprite::setDisplayFrameName(const char* name) {
    VxSpriteFrame* frame = VxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}
