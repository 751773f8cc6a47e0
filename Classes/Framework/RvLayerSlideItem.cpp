/*
 * Holds a normal and a selected picture and shows at most one of them at a time. InitSlideItem
 * makes and retains them, onEnter adds them as children, and the destructor drops the extra
 * references. The carousel switches the pictures with IsSelected, tests touches with
 * IsContainTouchPoint and calls OnPressed, which runs the handler on the target layer.
 */
#include "RvLayerSlideItem.h"

#include "VxSprite.h"

RvLayerSlideItem::~RvLayerSlideItem() {
    if (m_pNormalSprite) m_pNormalSprite->release();
    if (m_pSelectedSprite) m_pSelectedSprite->release();
}

bool RvLayerSlideItem::InitSlideItem(RvGameLayer* pTarget, const char* szNormalFrame, const char* szSelectedFrame,
                                     SEL_SlideItemHandler pHandler) {
    m_pTarget = pTarget;
    m_pHandler = pHandler;
    if (m_pNormalSprite) m_pNormalSprite->release();
    if (m_pSelectedSprite) m_pSelectedSprite->release();
    m_pNormalSprite = szNormalFrame ? VxSprite::createWithSpriteFrameName(szNormalFrame) : nullptr;
    m_pSelectedSprite = szSelectedFrame ? VxSprite::createWithSpriteFrameName(szSelectedFrame) : nullptr;
    // The pictures become children only in onEnter; until then this reference is what keeps them
    // alive.
    if (m_pNormalSprite) m_pNormalSprite->retain();
    if (m_pSelectedSprite) m_pSelectedSprite->retain();
    m_sizeItem = m_pNormalSprite ? m_pNormalSprite->getContentSizeInPixels() : VxSize();
    return m_pNormalSprite != nullptr;
}

void RvLayerSlideItem::onEnter() {
    RvGameLayer::onEnter();
    if (m_pNormalSprite) {
        m_pNormalSprite->setPositionInPixels(VxPoint(0, 0));
        m_pNormalSprite->setVisible(true);
        addChild(m_pNormalSprite);
    }
    if (m_pSelectedSprite) {
        m_pSelectedSprite->setPositionInPixels(VxPoint(0, 0));
        m_pSelectedSprite->setVisible(false);
        addChild(m_pSelectedSprite);
    }
    AddOtherItems();
}

void RvLayerSlideItem::IsSelected(bool bSelected) {
    if (m_pSelectedSprite) m_pSelectedSprite->setVisible(bSelected);
    if (m_pNormalSprite) m_pNormalSprite->setVisible(!bSelected);
}

void RvLayerSlideItem::OnPressed() {
    if (m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)(this, m_iItemTag);
}

bool RvLayerSlideItem::IsContainTouchPoint(const VxPoint& ptPixels) const {
    if (!m_pNormalSprite) return false;
    // Both pictures sit at the item's origin, so taking off the item's position turns a carousel
    // point into one relative to the picture.
    return m_pNormalSprite->isPointInContentRectPixels(ptPixels - getPositionInPixels());
}
