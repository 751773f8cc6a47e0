#ifndef WAIT_ANI_H
#define WAIT_ANI_H

#include "RvGameLayer.h"

class VxSprite;

// The shared busy indicator: a background and a spinning picture of eight frames of
// "wait_ani.plist", shown on one layer at a time. Made on first use and never freed.
class WaitAni : public RvGameLayer {
public:
    static WaitAni* sharedWaitAni();

    // Shows the indicator on pLayer at ptPos (pixels), above everything else; one shown elsewhere
    // leaves its old layer first. On a layer off stage it appears when the layer enters.
    void ShowWaitAni(RvGameLayer* pLayer, const VxPoint& ptPos);
    void HideWaitAni();
    void PlayWaitAni(float dt);

    void onEnter() override;
    void onExit() override;

    RvGameLayer* GetOwnerLayer() const { return m_pOwnerLayer; }
    unsigned int GetFrameCount() const { return m_pFrameArray->count(); }
    VxSprite* GetAniSprite() const { return m_pAniSprite; }
    int GetFrameIndex() const { return m_iFrameIndex; }

private:
    WaitAni();

    RvGameLayer* m_pOwnerLayer = nullptr;
    VxArray* m_pFrameArray;            // VxSpriteFrame, in playing order
    VxSprite* m_pAniSprite = nullptr;
    int m_iFrameIndex = 0;
    VxPoint m_ptPos;
};

#endif
