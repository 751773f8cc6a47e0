#ifndef RV_LAYER_SLIDE_AUTO_H
#define RV_LAYER_SLIDE_AUTO_H

#include <vector>

#include "RvGameLayer.h"
#include "RvTouchElement.h"

class RvLayerSlideItem;
class VxSprite;

// A horizontal carousel of items clipped to a view rectangle. A drag moves the row; on release the
// item nearest to the centre snaps to it in about 0.1 s; items shrink with their distance from the
// centre; optional page dots show the centred item; a tap presses the items under it. Geometry is in
// pixels in the carousel's space.
class RvLayerSlideAuto : public RvGameLayer, public RvTouchElement {
public:
    RvLayerSlideAuto() = default;

    void InitSlideLayer(int iItemGap, float fMinScale, const VxRect& rectView, const VxSize& sizeView);
    // Dots are enabled only when no item has been added yet.
    void InitFocusPointInfo(int iDotGap, float fDotOffsetY, const char* szOffDotFrame, const char* szOnDotFrame);
    void AddTarget(RvLayerSlideItem* pItem);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void visit() override;

    bool ccTouchBegan(VxTouch* pTouch) override;
    void ccTouchMoved(VxTouch* pTouch) override;
    void ccTouchEnded(VxTouch* pTouch) override;

    void UpdateItemsScale();
    void UpdateItemsAutoMove(float dt);

    int GetCurrent() const { return m_iCurrent; }
    const std::vector<RvLayerSlideItem*>& GetItems() const { return m_vcItems; }
    const std::vector<VxSprite*>& GetDots() const { return m_vcDots; }
    bool IsDotEnabled() const { return m_bDotEnabled; }

    VxLayer* GetTouchLayer() override { return this; }

private:
    VxPoint TouchToPixels(VxTouch* pTouch) const;
    void MoveItemsBy(float fDx, RvLayerSlideItem* pExcept);
    void ShowCurrentDot();

    int m_iCurrent = 0;
    float m_fSnapDistance = 0.0f;
    int m_iItemGap = 0;
    float m_fMinScale = 1.0f;
    VxRect m_rectView;
    VxSize m_sizeView;
    VxSize m_sizeItem;
    int m_iDotGap = 0;
    float m_fDotOffsetY = 0.0f;
    char m_szOffDotFrame[128] = {};
    char m_szOnDotFrame[128] = {};
    bool m_bDotEnabled = false;
    std::vector<RvLayerSlideItem*> m_vcItems;   // children
    std::vector<VxSprite*> m_vcDots;            // children: off dot, on dot per item
    VxPoint m_ptTouchStart;
    VxPoint m_ptTouchLast;
    VxPoint m_ptCenter;
    bool m_bMoved = false;
};

#endif
