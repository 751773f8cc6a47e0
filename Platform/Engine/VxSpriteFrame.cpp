/*
 * Describes pictures that share one retained texture and keep their geometry in pixels. Both
 * factories return autoreleased frames, so a caller that keeps one must retain it. The functions
 * working in points ask the director for the content scale factor at each call, so their results
 * follow a later change of scale while the stored pixels stay as they are.
 */
#include "VxSpriteFrame.h"

#include "VxDirector.h"
#include "VxTexture2D.h"

VxSpriteFrame::~VxSpriteFrame() { VX_SAFE_RELEASE(m_pTexture); }

VxSpriteFrame* VxSpriteFrame::create(VxTexture2D* texture, const VxRect& rectInPixels, bool rotated,
                                     const VxPoint& offsetInPixels, const VxSize& originalSizeInPixels) {
    VxSpriteFrame* frame = new VxSpriteFrame();
    frame->m_pTexture = texture;
    VX_SAFE_RETAIN(texture);
    frame->m_rectInPixels = rectInPixels;
    frame->m_bRotated = rotated;
    frame->m_ptOffsetInPixels = offsetInPixels;
    frame->m_sizeOriginalInPixels = originalSizeInPixels;
    frame->autorelease();
    return frame;
}

VxSpriteFrame* VxSpriteFrame::createWithTexture(VxTexture2D* texture, const VxRect& rect) {
    float s = VxDirector::sharedDirector()->getContentScaleFactor();
    // At scale 2 the point rectangle 10, 20, 30, 40 is stored as 20, 40, 60, 80 in pixels.
    VxRect px(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s);
    return create(texture, px, false, VxPoint(), px.size);
}

VxRect VxSpriteFrame::getRect() const {
    float s = VxDirector::sharedDirector()->getContentScaleFactor();
    return VxRect(m_rectInPixels.origin.x / s, m_rectInPixels.origin.y / s, m_rectInPixels.size.width / s,
                  m_rectInPixels.size.height / s);
}

VxSize VxSpriteFrame::getOriginalSize() const {
    float s = VxDirector::sharedDirector()->getContentScaleFactor();
    return VxSize(m_sizeOriginalInPixels.width / s, m_sizeOriginalInPixels.height / s);
}
