/*
 * Maps the design area onto the frame and turns host touches into dispatched touch objects. A
 * change of frame or design size recomputes the scales and the viewport, which the point
 * conversion then uses. Each finger that is down has one entry in the touch map, from its begin
 * until its end or cancel.
 */
#include "VxEGLView.h"

#include <algorithm>

#include "VxCommon.h"
#include "VxTouch.h"
#include "VxTouchDispatcher.h"

VxEGLView* VxEGLView::sharedOpenGLView() {
    static VxEGLView* s_view = new VxEGLView();
    return s_view;
}

void VxEGLView::setFrameSize(float width, float height) {
    m_sizeFrame = VxSize(width, height);
    updateScale();
}

void VxEGLView::setDesignResolutionSize(float width, float height, VxResolutionPolicy policy) {
    // A zero size would make updateScale divide by zero, so a bad call leaves the previous design
    // in place.
    if (width <= 0.0f || height <= 0.0f) {
        VxLog("VxEGLView::setDesignResolutionSize invalid size %f x %f", width, height);
        return;
    }
    m_sizeDesign = VxSize(width, height);
    m_ePolicy = policy;
    m_bDesignSet = true;
    updateScale();
}

VxSize VxEGLView::getDesignResolutionSize() const { return m_bDesignSet ? m_sizeDesign : m_sizeFrame; }

void VxEGLView::updateScale() {
    if (!m_bDesignSet || m_sizeFrame.width <= 0.0f || m_sizeFrame.height <= 0.0f) {
        m_fScaleX = m_fScaleY = 1.0f;
        m_rectViewPort = VxRect(0, 0, m_sizeFrame.width, m_sizeFrame.height);
        return;
    }
    m_fScaleX = m_sizeFrame.width / m_sizeDesign.width;
    m_fScaleY = m_sizeFrame.height / m_sizeDesign.height;
    // The smaller scale makes the whole design fit. A 480x320 design in a 1136x640 frame has
    // scales 2.37 and 2, so both become 2; the viewport is 960x640 and starts at x 88.
    if (m_ePolicy == kResolutionShowAll) m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
    float w = m_sizeDesign.width * m_fScaleX;
    float h = m_sizeDesign.height * m_fScaleY;
    m_rectViewPort = VxRect((m_sizeFrame.width - w) / 2.0f, (m_sizeFrame.height - h) / 2.0f, w, h);
}

VxPoint VxEGLView::convertToGL(const VxPoint& p) const {
    // The y axis is flipped before the border is taken off. With that same layout, frame point
    // (568, 320) becomes (240, 160), and a touch in the left border gets a negative x.
    float fromBottom = m_sizeFrame.height - p.y;
    return VxPoint((p.x - m_rectViewPort.origin.x) / m_fScaleX, (fromBottom - m_rectViewPort.origin.y) / m_fScaleY);
}

void VxEGLView::handleTouchBegin(int id, float x, float y) {
    if (m_mapTouches.count(id)) handleTouchCancel(id, x, y);
    VxTouch* touch = new VxTouch(id);
    touch->setTouchInfo(convertToGL(VxPoint(x, y)), VxPoint(x, y));
    // The map holds the reference from new; handleTouchEnd or handleTouchCancel releases it.
    m_mapTouches[id] = touch;
    VxTouchDispatcher::sharedDispatcher()->touchBegan(touch);
}

void VxEGLView::handleTouchMove(int id, float x, float y) {
    auto it = m_mapTouches.find(id);
    if (it == m_mapTouches.end()) return;
    VxTouch* touch = it->second;
    touch->setTouchInfo(convertToGL(VxPoint(x, y)), VxPoint(x, y));
    VxTouchDispatcher::sharedDispatcher()->touchMoved(touch);
}

VxTouch* VxEGLView::finishTouch(int id, float x, float y) {
    auto it = m_mapTouches.find(id);
    if (it == m_mapTouches.end()) return nullptr;
    VxTouch* touch = it->second;
    // The entry goes before the caller dispatches, so a handler already sees this id as up. The
    // reference passes to the caller.
    m_mapTouches.erase(it);
    touch->setTouchInfo(convertToGL(VxPoint(x, y)), VxPoint(x, y));
    return touch;
}

void VxEGLView::handleTouchEnd(int id, float x, float y) {
    VxTouch* touch = finishTouch(id, x, y);
    if (!touch) return;
    VxTouchDispatcher::sharedDispatcher()->touchEnded(touch);
    touch->release();
}

void VxEGLView::handleTouchCancel(int id, float x, float y) {
    VxTouch* touch = finishTouch(id, x, y);
    if (!touch) return;
    VxTouchDispatcher::sharedDispatcher()->touchCancelled(touch);
    touch->release();
}

void VxEGLView::cancelAllTouches() {
    // Works on a copy, because handleTouchCancel erases from the member map and would invalidate
    // the loop's iterator.
    std::map<int, VxTouch*> touches = m_mapTouches;
    for (auto& kv : touches) {
        VxPoint view = kv.second->getLocationInView();
        handleTouchCancel(kv.first, view.x, view.y);
    }
}
