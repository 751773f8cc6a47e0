#ifndef RV_LAYER_SLIDE_ITEM_H
#define RV_LAYER_SLIDE_ITEM_H

#include "RvGameLayer.h"

class RvLayerSlideItem;
class VxSprite;

// Handler of a carousel item: a member function of the target layer taking the item and its tag.
typedef void (RvGameLayer::*SEL_SlideItemHandler)(RvLayerSlideItem*, int);
#define slideitem_selector(_SELECTOR) static_cast<SEL_SlideItemHandler>(&_SELECTOR)

// One picture item of a carousel: a normal and a selected picture, a tag and a handler. Both
// pictures are centred on the item's position; derived items add their own pictures in AddOtherItems.
class RvLayerSlideItem : public RvGameLayer {
public:
    RvLayerSlideItem() = default;
    ~RvLayerSlideItem() override;

    // Frame names of the two pictures; false when the normal frame is unknown.
    bool InitSlideItem(RvGameLayer* pTarget, const char* szNormalFrame, const char* szSelectedFrame,
                       SEL_SlideItemHandler pHandler);
    void SetTag(int iTag) { m_iItemTag = iTag; }
    int GetTag() const { return m_iItemTag; }
    // The normal picture's content size in pixels.
    const VxSize& GetSize() const { return m_sizeItem; }

    void onEnter() override;

    void IsSelected(bool bSelected);
    void OnPressed();
    // ptPixels in the carousel's space (pixels).
    bool IsContainTouchPoint(const VxPoint& ptPixels) const;

    VxSprite* GetNormalSprite() const { return m_pNormalSprite; }
    VxSprite* GetSelectedSprite() const { return m_pSelectedSprite; }

    virtual void AddOtherItems() {}

private:
    RvGameLayer* m_pTarget = nullptr;
    SEL_SlideItemHandler m_pHandler = nullptr;
    int m_iItemTag = 0;
    VxSprite* m_pNormalSprite = nullptr;     // retained
    VxSprite* m_pSelectedSprite = nullptr;   // retained
    VxSize m_sizeItem;
};

#endif
