/*
 * Keeps a z-ordered tree of nodes and passes enter, exit, cleanup and drawing down it. Handlers
 * run during these passes may add, move or remove nodes, so the passes walk a retained copy of the
 * child list. Enter, exit and remove-all also check the parent again before acting on a child. The
 * running flag ties a node to the scheduler and the action manager: both are paused and resumed
 * along with it, and work added while it is false starts paused. Coordinates pass between spaces
 * one parent at a time through a pair of inverse mappings.
 */
#include "VxNode.h"

#include <cmath>

#include "VxActionManager.h"
#include "VxCommon.h"
#include "VxDirector.h"

namespace {
// Children held for the length of a pass over them, so that the pass survives changes it causes.
struct ChildSnapshot {
    std::vector<VxNode*> nodes;
    explicit ChildSnapshot(const VxArray* children) {
        for (VxObject* obj : children->data()) {
            VxNode* node = static_cast<VxNode*>(obj);
            // This reference keeps a node valid even when a handler removes it from its parent
            // during the pass.
            node->retain();
            nodes.push_back(node);
        }
    }
    ~ChildSnapshot() {
        for (VxNode* node : nodes) node->release();
    }
};

float contentScale() { return VxDirector::sharedDirector()->getContentScaleFactor(); }
}  // namespace

VxNode::VxNode() : m_pChildren(new VxArray()) {}

VxNode::~VxNode() {
    VxActionManager::sharedManager()->removeAllActionsFromTarget(this);
    // Children may be held elsewhere and outlive this node, so their unretained parent pointers
    // are cleared. Selectors are dropped afterwards by the VxObject destructor.
    for (VxObject* obj : m_pChildren->data()) static_cast<VxNode*>(obj)->setParent(nullptr);
    m_pChildren->release();
}

VxNode* VxNode::create() {
    VxNode* node = new VxNode();
    node->init();
    node->autorelease();
    return node;
}

void VxNode::insertChild(VxNode* child, int zOrder) {
    const std::vector<VxObject*>& data = m_pChildren->data();
    // Searches from the back and stops at the first child whose z is not greater, so a newcomer
    // lands behind its equals. With z values 0, 1, 1, 5 and a new child of z 1, the index goes
    // from 4 to 3, between the last 1 and the 5.
    unsigned int index = static_cast<unsigned int>(data.size());
    while (index > 0 && static_cast<VxNode*>(data[index - 1])->m_iZOrder > zOrder) --index;
    child->m_iZOrder = zOrder;
    m_pChildren->insertObject(child, index);
}

void VxNode::addChild(VxNode* child) {
    if (child) addChild(child, child->m_iZOrder, child->m_iTag);
}

void VxNode::addChild(VxNode* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_iTag);
}

void VxNode::addChild(VxNode* child, int zOrder, int tag) {
    if (!child || child == this) return;
    // A child must leave its old parent first; otherwise the call is refused and the child keeps
    // its place, z order and tag.
    if (child->m_pParent) {
        VxLog("VxNode::addChild child already has a parent");
        return;
    }
    insertChild(child, zOrder);
    child->m_iTag = tag;
    child->setParent(this);
    // Entering comes last so that onEnter already sees the parent, z order and tag.
    if (m_bRunning) child->onEnter();
}

void VxNode::detachChild(VxNode* child, bool cleanup) {
    // Exit and cleanup run while the child is still linked, so their handlers can still reach the
    // parent.
    if (m_bRunning && child->m_bRunning) child->onExit();
    if (cleanup) child->cleanup();
    if (child->m_pParent == this) {
        child->setParent(nullptr);
        m_pChildren->removeObject(child);
    }
}

void VxNode::removeChild(VxNode* child, bool cleanup) {
    if (!child || child->m_pParent != this) return;
    child->retain();
    detachChild(child, cleanup);
    child->release();
}

void VxNode::removeChildByTag(int tag, bool cleanup) {
    VxNode* child = getChildByTag(tag);
    if (child) {
        removeChild(child, cleanup);
    } else {
        VxLog("VxNode::removeChildByTag child with tag %d not found", tag);
    }
}

void VxNode::removeAllChildrenWithCleanup(bool cleanup) {
    ChildSnapshot snap(m_pChildren);
    for (VxNode* child : snap.nodes) {
        if (child->m_pParent == this) detachChild(child, cleanup);
    }
}

void VxNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void VxNode::reorderChild(VxNode* child, int zOrder) {
    if (!child || child->m_pParent != this) return;
    child->retain();
    m_pChildren->removeObject(child);
    insertChild(child, zOrder);
    child->release();
}

void VxNode::setZOrder(int zOrder) {
    if (m_pParent) {
        // Even an unchanged z moves the node behind its equals: with A and B both at 0, setting A
        // to 0 again gives B, A.
        m_pParent->reorderChild(this, zOrder);
    } else {
        m_iZOrder = zOrder;
    }
}

VxNode* VxNode::getChildByTag(int tag) const {
    for (VxObject* obj : m_pChildren->data()) {
        VxNode* node = static_cast<VxNode*>(obj);
        if (node->m_iTag == tag) return node;
    }
    return nullptr;
}

void VxNode::onEnter() {
    // Set before the children are walked, so that a child added by a handler is entered by
    // addChild. The test in the loop keeps a child that is already running from entering twice.
    m_bRunning = true;
    resumeSchedulerAndActions();
    ChildSnapshot snap(m_pChildren);
    for (VxNode* child : snap.nodes) {
        if (child->m_pParent == this && m_bRunning && !child->m_bRunning) child->onEnter();
    }
}

void VxNode::onExit() {
    pauseSchedulerAndActions();
    m_bRunning = false;
    ChildSnapshot snap(m_pChildren);
    for (VxNode* child : snap.nodes) {
        if (child->m_pParent == this && child->m_bRunning) child->onExit();
    }
}

void VxNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snap(m_pChildren);
    for (VxNode* child : snap.nodes) child->cleanup();
}

void VxNode::visit() {
    if (!m_bVisible) return;
    ChildSnapshot snap(m_pChildren);
    size_t i = 0;
    // The index carries over to the second loop: with children at z -1, 0 and 2, the first is
    // visited, then this node is drawn, then the other two are visited.
    for (; i < snap.nodes.size() && snap.nodes[i]->m_iZOrder < 0; ++i) snap.nodes[i]->visit();
    draw();
    for (; i < snap.nodes.size(); ++i) snap.nodes[i]->visit();
}

void VxNode::setPositionInPixels(const VxPoint& pos) { setPosition(pos * (1.0f / contentScale())); }

VxPoint VxNode::getPositionInPixels() const { return m_ptPosition * contentScale(); }

VxPoint VxNode::getAnchorPointInPoints() const {
    return VxPoint(m_ptAnchorPoint.x * m_sizeContentSize.width, m_ptAnchorPoint.y * m_sizeContentSize.height);
}

void VxNode::setContentSizeInPixels(const VxSize& size) {
    float s = contentScale();
    setContentSize(VxSize(size.width / s, size.height / s));
}

VxSize VxNode::getContentSizeInPixels() const {
    float s = contentScale();
    return VxSize(m_sizeContentSize.width * s, m_sizeContentSize.height * s);
}

VxPoint VxNode::toParent(const VxPoint& local) const {
    VxPoint anchor = m_bIgnoreAnchorPointForPosition ? VxPoint() : getAnchorPointInPoints();
    // Scales about the anchor. For position (100, 50), size 40 by 20, a centre anchor and scale 2,
    // the local origin maps to (100 - 20 * 2, 50 - 10 * 2) = (60, 30).
    return VxPoint(m_ptPosition.x + (local.x - anchor.x) * m_fScaleX, m_ptPosition.y + (local.y - anchor.y) * m_fScaleY);
}

VxPoint VxNode::fromParent(const VxPoint& parent) const {
    VxPoint anchor = m_bIgnoreAnchorPointForPosition ? VxPoint() : getAnchorPointInPoints();
    // A zero scale has no inverse; using 1 avoids a division by zero.
    float sx = m_fScaleX != 0.0f ? m_fScaleX : 1.0f;
    float sy = m_fScaleY != 0.0f ? m_fScaleY : 1.0f;
    return VxPoint((parent.x - m_ptPosition.x) / sx + anchor.x, (parent.y - m_ptPosition.y) / sy + anchor.y);
}

VxRect VxNode::boundingBox() const {
    VxPoint a = toParent(VxPoint());
    VxPoint b = toParent(VxPoint(m_sizeContentSize.width, m_sizeContentSize.height));
    // A negative scale swaps the two corners, so the smaller coordinate becomes the origin and the
    // size is made positive.
    return VxRect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

VxPoint VxNode::convertToWorldSpace(const VxPoint& local) const {
    VxPoint p = local;
    for (const VxNode* n = this; n; n = n->m_pParent) p = n->toParent(p);
    return p;
}

VxPoint VxNode::convertToNodeSpace(const VxPoint& world) const {
    std::vector<const VxNode*> chain;
    for (const VxNode* n = this; n; n = n->m_pParent) chain.push_back(n);
    VxPoint p = world;
    // The chain runs from this node up to the root, so it is walked backwards to undo the
    // outermost transform first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->fromParent(p);
    return p;
}

bool VxNode::isPointInContentRectPixels(const VxPoint& pixels) const {
    VxSize size = getContentSizeInPixels();
    VxPoint centre = getPositionInPixels();
    // A 40 point width at content scale 2 and node scale 1.5 gives 80 * 1.5 / 2 = 60 pixels to
    // each side of the centre.
    float halfW = std::fabs(size.width * m_fScaleX) / 2.0f;
    float halfH = std::fabs(size.height * m_fScaleY) / 2.0f;
    return std::fabs(pixels.x - centre.x) <= halfW && std::fabs(pixels.y - centre.y) <= halfH;
}

void VxNode::scheduleUpdateWithPriority(int priority) {
    // The last argument starts the update paused while the node is off stage; onEnter resumes it.
    VxScheduler::sharedScheduler()->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void VxNode::unscheduleUpdate() { VxScheduler::sharedScheduler()->unscheduleUpdateForTarget(this); }

void VxNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, VX_REPEAT_FOREVER, 0.0f);
}

void VxNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    VxScheduler::sharedScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void VxNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void VxNode::unschedule(SEL_SCHEDULE selector) { VxScheduler::sharedScheduler()->unscheduleSelector(selector, this); }

void VxNode::unscheduleAllSelectors() { VxScheduler::sharedScheduler()->unscheduleAllForTarget(this); }

bool VxNode::isScheduled(SEL_SCHEDULE selector) const {
    return VxScheduler::sharedScheduler()->isScheduled(selector, const_cast<VxNode*>(this));
}

void VxNode::pauseSchedulerAndActions() {
    VxScheduler::sharedScheduler()->pauseTarget(this);
    VxActionManager::sharedManager()->pauseTarget(this);
}

void VxNode::resumeSchedulerAndActions() {
    VxScheduler::sharedScheduler()->resumeTarget(this);
    VxActionManager::sharedManager()->resumeTarget(this);
}

VxAction* VxNode::runAction(VxAction* action) {
    VxActionManager::sharedManager()->addAction(action, this, !m_bRunning);
    return action;
}

void VxNode::stopAllActions() { VxActionManager::sharedManager()->removeAllActionsFromTarget(this); }

void VxNode::stopAction(VxAction* action) { VxActionManager::sharedManager()->removeAction(action); }

void VxNode::stopActionByTag(int tag) { VxActionManager::sharedManager()->removeActionByTag(tag, this); }

VxAction* VxNode::getActionByTag(int tag) const {
    return VxActionManager::sharedManager()->getActionByTag(tag, const_cast<VxNode*>(this));
}

unsigned int VxNode::numberOfRunningActions() const {
    return VxActionManager::sharedManager()->numberOfRunningActionsInTarget(const_cast<VxNode*>(this));
}
