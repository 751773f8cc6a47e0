#ifndef VX_NODE_H
#define VX_NODE_H

#include <climits>

#include "VxArray.h"
#include "VxObject.h"
#include "VxScheduler.h"
#include "VxTypes.h"

class VxAction;

#define VX_NODE_TAG_INVALID -1

// A node of the scene graph.
// Children are kept in z order, lowest first; children with equal z keep the order in which they were
// added (reorderChild counts as a new addition). Adding a child to a running node enters the child at
// once. Removing a child from a running node exits it; with cleanup its actions and selectors stop,
// in its whole subtree. Enter and exit reach the children in z order after the node itself is marked.
// Positions, sizes and anchors are in points; the ...InPixels forms go through the director's
// content scale. Selectors and actions of a node that is not running wait until it enters.
class VxNode : public VxObject {
public:
    VxNode();
    ~VxNode() override;

    static VxNode* create();   // autoreleased
    virtual bool init() { return true; }

    // Children.
    virtual void addChild(VxNode* child);                  // the child's own z order
    virtual void addChild(VxNode* child, int zOrder);
    virtual void addChild(VxNode* child, int zOrder, int tag);
    virtual void removeChild(VxNode* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(VxNode* child, int zOrder);
    VxNode* getChildByTag(int tag) const;
    VxArray* getChildren() const { return m_pChildren; }
    unsigned int getChildrenCount() const { return m_pChildren->count(); }
    VxNode* getParent() const { return m_pParent; }

    int getTag() const { return m_iTag; }
    void setTag(int tag) { m_iTag = tag; }
    int getZOrder() const { return m_iZOrder; }
    void setZOrder(int zOrder);   // reorders within the parent when there is one
    void* getUserData() const { return m_pUserData; }
    void setUserData(void* data) { m_pUserData = data; }

    // Stage.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_bRunning; }
    // Stops actions and selectors of this node and its whole subtree.
    virtual void cleanup();

    // Drawing: visit draws the children below z 0, the node, then the others; invisible nodes are
    // skipped with their subtree.
    virtual void visit();
    virtual void draw() {}

    // Geometry (points).
    virtual void setPosition(const VxPoint& pos) { m_ptPosition = pos; }
    void setPosition(float x, float y) { setPosition(VxPoint(x, y)); }
    const VxPoint& getPosition() const { return m_ptPosition; }
    float getPositionX() const { return m_ptPosition.x; }
    float getPositionY() const { return m_ptPosition.y; }
    void setPositionX(float x) { setPosition(VxPoint(x, m_ptPosition.y)); }
    void setPositionY(float y) { setPosition(VxPoint(m_ptPosition.x, y)); }
    void setPositionInPixels(const VxPoint& pos);
    VxPoint getPositionInPixels() const;
    virtual void setAnchorPoint(const VxPoint& anchor) { m_ptAnchorPoint = anchor; }
    const VxPoint& getAnchorPoint() const { return m_ptAnchorPoint; }
    VxPoint getAnchorPointInPoints() const;
    virtual void setContentSize(const VxSize& size) { m_sizeContentSize = size; }
    const VxSize& getContentSize() const { return m_sizeContentSize; }
    void setContentSizeInPixels(const VxSize& size);
    VxSize getContentSizeInPixels() const;
    // Scene and layers place their lower left corner at the position.
    void ignoreAnchorPointForPosition(bool ignore) { m_bIgnoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }

    virtual void setScale(float scale) { m_fScaleX = m_fScaleY = scale; }
    float getScale() const { return m_fScaleX; }   // the x scale when they differ
    virtual void setScaleX(float scale) { m_fScaleX = scale; }
    float getScaleX() const { return m_fScaleX; }
    virtual void setScaleY(float scale) { m_fScaleY = scale; }
    float getScaleY() const { return m_fScaleY; }
    void setSkewX(float skew) { m_fSkewX = skew; }
    float getSkewX() const { return m_fSkewX; }
    void setSkewY(float skew) { m_fSkewY = skew; }
    float getSkewY() const { return m_fSkewY; }
    void setRotation(float degrees) { m_fRotation = degrees; }
    float getRotation() const { return m_fRotation; }

    virtual void setVisible(bool visible) { m_bVisible = visible; }
    bool isVisible() const { return m_bVisible; }
    virtual void setOpacity(unsigned char opacity) { m_cOpacity = opacity; }
    unsigned char getOpacity() const { return m_cOpacity; }
    virtual void setColor(const VxColor3B& color) { m_colorColor = color; }
    const VxColor3B& getColor() const { return m_colorColor; }

    // Bounding box in the parent's space (points): content rectangle scaled about the anchor.
    VxRect boundingBox() const;
    // Conversions between this node's space and world (scene) space, in points.
    VxPoint convertToNodeSpace(const VxPoint& world) const;
    VxPoint convertToWorldSpace(const VxPoint& local) const;
    // Point in pixels, in the parent's space: inside the rectangle of content size in pixels times the
    // scale, centred on the position in pixels (the anchor is not used); edges count as inside.
    bool isPointInContentRectPixels(const VxPoint& pixels) const;

    // Scheduling (the node is the target; paused while the node is not running).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    bool isScheduled(SEL_SCHEDULE selector) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions.
    VxAction* runAction(VxAction* action);
    void stopAllActions();
    void stopAction(VxAction* action);
    void stopActionByTag(int tag);
    VxAction* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

protected:
    void insertChild(VxNode* child, int zOrder);
    // Exits (when running) and optionally cleans up a child of this node (held by the caller), then
    // unlinks it unless a handler already moved it.
    void detachChild(VxNode* child, bool cleanup);
    void setParent(VxNode* parent) { m_pParent = parent; }
    // Node to parent, without rotation or skew.
    VxPoint toParent(const VxPoint& local) const;
    VxPoint fromParent(const VxPoint& parent) const;

    VxNode* m_pParent = nullptr;   // not retained
    VxArray* m_pChildren;
    int m_iZOrder = 0;
    int m_iTag = VX_NODE_TAG_INVALID;
    void* m_pUserData = nullptr;
    bool m_bRunning = false;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;
    VxPoint m_ptPosition;
    VxPoint m_ptAnchorPoint;
    VxSize m_sizeContentSize;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fSkewX = 0.0f;
    float m_fSkewY = 0.0f;
    float m_fRotation = 0.0f;
    unsigned char m_cOpacity = 255;
    VxColor3B m_colorColor;
};

#endif
