/*
 * Lays the items out in a row, moves the row with the finger and brings the nearest item to the
 * centre on release. InitSlideLayer must come before AddTarget, which places items by its gap and
 * centre, and InitFocusPointInfo in between if dots are wanted. The touch methods share the start
 * point, last point and moved flag; a drag ends by setting m_iCurrent and m_fSnapDistance and
 * scheduling UpdateItemsAutoMove, which shifts the row tick by tick until that item is centred.
 * Scales follow from positions, so they are computed again after each shift.
 */
#include "RvLayerSlideAuto.h"

#include <cmath>
#include <cstdio>

#include "RvLayerSlideItem.h"
#include "VxDirector.h"
#include "VxGLState.h"
#include "VxSprite.h"
#include "VxTouch.h"
#include "VxTouchDispatcher.h"

namespace {
const int kMoveThreshold = 14;
const float kSnapInterval = 0.03f;
const float kSnapTime = 0.1f;

void CopyName(char* szDst, const char* szSrc) { snprintf(szDst, 128, "%s", szSrc ? szSrc : ""); }

// The casts drop fractions, so 14.9 pixels still count as 14 and as a tap. Either axis is enough,
// so a vertical slide also stops a press.
bool IsDrag(const VxPoint& ptFrom, const VxPoint& ptTo) {
    int iDx = static_cast<int>(ptTo.x - ptFrom.x);
    int iDy = static_cast<int>(ptTo.y - ptFrom.y);
    return std::abs(iDx) > kMoveThreshold || std::abs(iDy) > kMoveThreshold;
}
}  // namespace

void RvLayerSlideAuto::InitSlideLayer(int iItemGap, float fMinScale, const VxRect& rectView, const VxSize& sizeView) {
    m_iItemGap = iItemGap;
    m_fMinScale = fMinScale;
    m_rectView = rectView;
    m_sizeView = sizeView;
    m_ptCenter = VxPoint(rectView.origin.x + rectView.size.width / 2, rectView.origin.y + rectView.size.height / 2);
    m_bDotEnabled = false;
}

void RvLayerSlideAuto::InitFocusPointInfo(int iDotGap, float fDotOffsetY, const char* szOffDotFrame,
                                          const char* szOnDotFrame) {
    m_iDotGap = iDotGap;
    m_fDotOffsetY = fDotOffsetY;
    CopyName(m_szOffDotFrame, szOffDotFrame);
    CopyName(m_szOnDotFrame, szOnDotFrame);
    // Dots are made in AddTarget, one pair per item, and pair j stands for item j; starting after
    // the first item would shift them.
    if (m_vcItems.empty()) m_bDotEnabled = true;
}

void RvLayerSlideAuto::AddTarget(RvLayerSlideItem* pItem) {
    if (!pItem) return;
    addChild(pItem);
    m_vcItems.push_back(pItem);
    m_sizeItem = pItem->GetSize();

    size_t n = m_vcItems.size();
    if (n == 1) {
        pItem->setPositionInPixels(m_ptCenter);
        m_iCurrent = 0;
    } else {
        // Item 1 lands on the centre: with centre 480, width 200 and gap 20 the row starts at 260
        // and goes on to 480 and 700. The whole row is placed again on each call, by the size of
        // the item just added.
        float fX0 = m_ptCenter.x - m_iItemGap - m_sizeItem.width;
        for (size_t i = 0; i < n; ++i) {
            m_vcItems[i]->setPositionInPixels(
                VxPoint(fX0 + static_cast<float>(i) * (m_sizeItem.width + m_iItemGap), m_ptCenter.y));
        }
        UpdateItemsScale();
        m_iCurrent = 1;
    }

    if (!m_bDotEnabled) return;
    VxSprite* pOff = VxSprite::createWithSpriteFrameName(m_szOffDotFrame);
    VxSprite* pOn = VxSprite::createWithSpriteFrameName(m_szOnDotFrame);
    if (!pOff || !pOn) return;
    addChild(pOff);
    addChild(pOn);
    m_vcDots.push_back(pOff);
    m_vcDots.push_back(pOn);
    float fDotWidth = m_vcDots[0]->getContentSizeInPixels().width;
    // n dots span n - 1 steps: three dots 10 wide with gap 20 in a view from 0 to 960 start at
    // (960 - 60) / 2 = 450, then 480 and 510.
    float fX0 = m_rectView.origin.x +
                (m_rectView.size.width - static_cast<float>(n - 1) * (m_iDotGap + fDotWidth)) / 2;
    float fY = m_rectView.origin.y + m_fDotOffsetY;
    for (size_t j = 0; j * 2 + 1 < m_vcDots.size(); ++j) {
        VxPoint pt(fX0 + static_cast<float>(j) * (m_iDotGap + fDotWidth), fY);
        m_vcDots[j * 2]->setPositionInPixels(pt);
        m_vcDots[j * 2]->setVisible(true);
        m_vcDots[j * 2 + 1]->setPositionInPixels(pt);
    }
    ShowCurrentDot();
}

void RvLayerSlideAuto::ShowCurrentDot() {
    for (size_t j = 0; j * 2 + 1 < m_vcDots.size(); ++j) {
        m_vcDots[j * 2 + 1]->setVisible(static_cast<int>(j) == m_iCurrent);
    }
}

void RvLayerSlideAuto::onEnter() {
    RvGameLayer::onEnter();
    setTouchEnabled(true);
}

void RvLayerSlideAuto::onExit() {
    RvGameLayer::onExit();
    m_vcItems.clear();
    m_vcDots.clear();
}

void RvLayerSlideAuto::registerWithTouchDispatcher() {
    VxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, -128, true);
}

void RvLayerSlideAuto::visit() {
    if (!isVisible()) return;
    VxPoint ptParent = getParent() ? getParent()->getPositionInPixels() : VxPoint();
    VxGLState::enableScissor();
    VxGLState::setScissor(m_rectView.origin.x + ptParent.x, m_rectView.origin.y + ptParent.y, m_rectView.size.width,
                          m_rectView.size.height);
    RvGameLayer::visit();
    VxGLState::disableScissor();
}

VxPoint RvLayerSlideAuto::TouchToPixels(VxTouch* pTouch) const {
    return convertToNodeSpace(pTouch->getLocation()) * VxDirector::sharedDirector()->getContentScaleFactor();
}

void RvLayerSlideAuto::UpdateItemsScale() {
    float fSpan = m_sizeItem.width + m_iItemGap;
    for (RvLayerSlideItem* pItem : m_vcItems) {
        float fDist = std::fabs(m_ptCenter.x - pItem->getPositionInPixels().x);
        // Linear from 1 at the centre to the minimum one span away: with span 220 and minimum 0.8,
        // an item 110 off gets 1 - 0.5 * 0.2 = 0.9. Farther items are held at the minimum below.
        float fScale = fSpan > 0 ? 1.0f - fDist / fSpan * (1.0f - m_fMinScale) : 1.0f;
        if (fScale < m_fMinScale) fScale = m_fMinScale;
        pItem->setScale(fScale);
    }
}

void RvLayerSlideAuto::MoveItemsBy(float fDx, RvLayerSlideItem* pExcept) {
    for (RvLayerSlideItem* pItem : m_vcItems) {
        if (pItem == pExcept) continue;
        VxPoint pt = pItem->getPositionInPixels();
        pItem->setPositionInPixels(VxPoint(pt.x + fDx, pt.y));
    }
}

bool RvLayerSlideAuto::ccTouchBegan(VxTouch* pTouch) {
    if (m_vcItems.empty() || !isVisible()) return false;
    // A touch takes over from a running snap, which would otherwise move the row against the
    // finger.
    unschedule(schedule_selector(RvLayerSlideAuto::UpdateItemsAutoMove));
    VxPoint pt = TouchToPixels(pTouch);
    if (!m_rectView.containsPoint(pt)) return false;
    m_ptTouchStart = m_ptTouchLast = pt;
    m_bMoved = false;
    for (RvLayerSlideItem* pItem : m_vcItems) {
        if (pItem->IsContainTouchPoint(pt)) {
            pItem->IsSelected(true);
            break;
        }
    }
    return true;
}

void RvLayerSlideAuto::ccTouchMoved(VxTouch* pTouch) {
    VxPoint pt = TouchToPixels(pTouch);
    // m_ptTouchLast stays at the start point until the threshold is passed, so slow small moves
    // add up; after that, each move shifts the row, however short.
    if (!IsDrag(m_ptTouchLast, pt) && !m_bMoved) return;
    m_bMoved = true;
    float fDx = static_cast<float>(static_cast<int>(pt.x - m_ptTouchLast.x));
    MoveItemsBy(fDx, nullptr);
    for (RvLayerSlideItem* pItem : m_vcItems) pItem->IsSelected(false);
    m_ptTouchLast = pt;
    UpdateItemsScale();
}

void RvLayerSlideAuto::ccTouchEnded(VxTouch* pTouch) {
    VxPoint pt = TouchToPixels(pTouch);
    for (RvLayerSlideItem* pItem : m_vcItems) pItem->IsSelected(false);
    // m_bMoved catches a drag that came back near its start, which must not press an item.
    if (IsDrag(m_ptTouchStart, pt) || m_bMoved) {
        if (m_vcItems.empty()) return;
        int iNearest = 0;
        float fBest = 0.0f;
        for (size_t i = 0; i < m_vcItems.size(); ++i) {
            float fDist = std::fabs(m_ptCenter.x - m_vcItems[i]->getPositionInPixels().x);
            if (i == 0 || fDist < fBest) {
                fBest = fDist;
                iNearest = static_cast<int>(i);
            }
        }
        m_iCurrent = iNearest;
        m_fSnapDistance = m_ptCenter.x - m_vcItems[m_iCurrent]->getPositionInPixels().x;
        if (m_fSnapDistance != 0.0f) {
            schedule(schedule_selector(RvLayerSlideAuto::UpdateItemsAutoMove), kSnapInterval);
        }
        return;
    }
    // a handler may take the carousel off the stage: walk a retained copy
    std::vector<RvLayerSlideItem*> vcItems = m_vcItems;
    retain();
    for (RvLayerSlideItem* pItem : vcItems) pItem->retain();
    for (RvLayerSlideItem* pItem : vcItems) {
        if (pItem->IsContainTouchPoint(pt)) pItem->OnPressed();
    }
    for (RvLayerSlideItem* pItem : vcItems) pItem->release();
    release();
}

void RvLayerSlideAuto::UpdateItemsAutoMove(float dt) {
    if (m_iCurrent < 0 || m_iCurrent >= static_cast<int>(m_vcItems.size())) {
        unschedule(schedule_selector(RvLayerSlideAuto::UpdateItemsAutoMove));
        return;
    }
    RvLayerSlideItem* pCurrent = m_vcItems[m_iCurrent];
    // The step is the tick's share of the whole distance: 60 pixels at 0.03 s a tick gives 18, 18
    // and 18, and the last 6 are taken by the branch below.
    float fStep = dt / kSnapTime * m_fSnapDistance;
    float fRemain = m_ptCenter.x - pCurrent->getPositionInPixels().x;
    if (std::fabs(fRemain) <= std::fabs(fStep)) {
        fStep = std::copysign(std::fabs(fRemain), fStep);
        VxPoint pt = pCurrent->getPositionInPixels();
        // Set to the centre itself rather than moved by the rest, since the comparison at the end
        // is exact and a rounding error would keep the timer running; the others move by the same
        // rest.
        pCurrent->setPositionInPixels(VxPoint(m_ptCenter.x, pt.y));
        MoveItemsBy(fStep, pCurrent);
    } else {
        MoveItemsBy(fStep, nullptr);
    }
    UpdateItemsScale();
    if (pCurrent->getPositionInPixels().x == m_ptCenter.x) {
        if (m_bDotEnabled) ShowCurrentDot();
        unschedule(schedule_selector(RvLayerSlideAuto::UpdateItemsAutoMove));
    }
}
