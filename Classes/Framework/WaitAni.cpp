/*
 * Plays a looping picture animation on whichever layer asked for it last. ShowWaitAni only stores
 * the position and joins the layer; onEnter then makes the sprites, fills the frame list and
 * starts the timer that drives PlayWaitAni. onExit drops the sprite pointer and the frames, which
 * the next onEnter sets again.
 */
#include "WaitAni.h"

#include <cstdio>

#include "VxSprite.h"
#include "VxSpriteFrame.h"
#include "VxSpriteFrameCache.h"

namespace {
const int kWaitAniZOrder = 10000;
const int kWaitAniFrames = 8;
const float kWaitAniGap = 0.1f;
}  // namespace

WaitAni::WaitAni() : m_pFrameArray(new VxArray()) {}

WaitAni* WaitAni::sharedWaitAni() {
    // held by this pointer for the whole process, so that an owner's removal never frees it
    static WaitAni* s_pWaitAni = new WaitAni();
    return s_pWaitAni;
}

void WaitAni::ShowWaitAni(RvGameLayer* pLayer, const VxPoint& ptPos) {
    if (!pLayer) return;
    // shown elsewhere, or added to a layer that has not entered yet
    if (getParent()) removeFromParentAndCleanup(true);
    m_pOwnerLayer = pLayer;
    m_ptPos = ptPos;
    pLayer->addChild(this, kWaitAniZOrder);
}

void WaitAni::HideWaitAni() {
    // The owner pointer stays set after hiding; the parent tells whether the indicator is shown,
    // so a second hide does nothing.
    if (m_pOwnerLayer && getParent()) removeFromParentAndCleanup(true);
}

void WaitAni::onEnter() {
    RvGameLayer::onEnter();
    AddPlist("wait_ani.plist");
    // the pictures come from the atlas, so they are made once it is registered
    VxSprite* pBg = VxSprite::createWithSpriteFrameName("wait_ani_bg.png");
    if (pBg) {
        pBg->setPositionInPixels(m_ptPos);
        addChild(pBg);
    }
    m_pAniSprite = VxSprite::createWithSpriteFrameName("wait_ani-0.png");
    if (m_pAniSprite) {
        m_pAniSprite->setPositionInPixels(m_ptPos);
        addChild(m_pAniSprite);
    }
    m_pFrameArray->removeAllObjects();
    VxSpriteFrameCache* pCache = VxSpriteFrameCache::sharedSpriteFrameCache();
    for (int i = 0; i < kWaitAniFrames; ++i) {
        char szName[32];
        snprintf(szName, sizeof(szName), "wait_ani-%d.png", i);
        VxSpriteFrame* pFrame = pCache->spriteFrameByName(szName);
        // A missing picture is skipped, so the list may hold fewer than eight frames and
        // PlayWaitAni has to wrap at the real count.
        if (pFrame) m_pFrameArray->addObject(pFrame);
    }
    if (m_pFrameArray->count() > 0 && m_pAniSprite) {
        m_iFrameIndex = 0;
        schedule(schedule_selector(WaitAni::PlayWaitAni), kWaitAniGap);
    }
}

void WaitAni::onExit() {
    RvGameLayer::onExit();
    m_pAniSprite = nullptr;
    m_pFrameArray->removeAllObjects();
}

void WaitAni::PlayWaitAni(float dt) {
    (void)dt;
    unsigned int uCount = m_pFrameArray->count();
    if (!m_pAniSprite || uCount == 0) return;
    if (m_iFrameIndex < 0 || static_cast<unsigned int>(m_iFrameIndex) >= uCount) m_iFrameIndex = 0;
    m_pAniSprite->setDisplayFrame(static_cast<VxSpriteFrame*>(m_pFrameArray->objectAtIndex(m_iFrameIndex)));
    // Advances after showing: with eight frames the index runs from 0 to 7 and back to 0, one
    // round in 0.8 seconds.
    if (static_cast<unsigned int>(++m_iFrameIndex) >= uCount) m_iFrameIndex = 0;
}
