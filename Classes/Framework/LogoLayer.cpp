/*
 * Builds a white logo page on entering the stage and plays a timed animation on it. onEnter loads
 * the atlas, creates the sprites and schedules PlayPhoneAni, which goes through four stages: wait,
 * slide, swap, frames. Stage, step and elapsed time are static and outlive the layer, while the
 * sprite pointers and the frame array belong to one stay on stage and are dropped in onExit.
 */
#include "LogoLayer.h"

#include <cstdio>

#include "BasePT.h"
#include "RvHelpers.h"
#include "VxArray.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxLayerColor.h"
#include "VxSprite.h"
#include "VxSpriteFrame.h"
#include "VxSpriteFrameCache.h"

// Pixel offsets from the window centre, one per slide step. The first, -200, equals the start
// position set in onEnter, so the phone does not jump; the gaps shrink from 42 to 1, so it slows
// to a stop. In a window 800 wide it moves from x 200 to x 640.
const int LogoLayer::m_iPhoneSlideX[PHONE_SLIDE_COUNT] = {
    -200, -158, -120, -86, -55, -27, -1,  23,  45,  64,  82,  99,  114, 128, 141, 153, 164,
    174,  182,  190,  198, 204, 210, 215, 220, 224, 227, 231, 233, 235, 237, 238, 239, 240};

float LogoLayer::m_fAniTime = 0.0f;
int LogoLayer::m_iAniStage = 0;
int LogoLayer::m_iAniStep = 0;

namespace {
const char* const kLogoAtlas = "logo_ani.plist";
const float kAniTick = 0.05f;
unsigned int g_uShownTime = 0;

VxSprite* AddLogoSprite(VxNode* pParent, const char* szFrame, float fX, float fY, bool bVisible) {
    VxSprite* pSprite = VxSprite::createWithSpriteFrameName(szFrame);
    if (!pSprite) return nullptr;
    pSprite->setPositionInPixels(VxPoint(fX, fY));
    pSprite->setVisible(bVisible);
    pParent->addChild(pSprite);
    return pSprite;
}
}  // namespace

LogoLayer::LogoLayer() : m_pLogoText(nullptr), m_pPhone(nullptr), m_pAniSprite(nullptr), m_pAniFrames(nullptr) {}

LogoLayer::~LogoLayer() { VX_SAFE_RELEASE(m_pAniFrames); }

void LogoLayer::onEnter() {
    RvLoadingBase::onEnter();
    AddPlist(kLogoAtlas);
    const float w = static_cast<float>(BasePT::g_iWindowWidth);
    const float h = static_cast<float>(BasePT::g_iWindowHeight);

    VxLayerColor* pWhite = VxLayerColor::create(VxColor4B(255, 255, 255, 255));
    pWhite->setContentSizeInPixels(VxSize(w, h));
    addChild(pWhite);
    AddLogoSprite(this, "logo_icon-0.png", w / 2, h / 2 + 50, true);
    m_pLogoText = AddLogoSprite(this, "logo_icon-1.png", w / 2, h / 2 - 130, false);
    m_pPhone = AddLogoSprite(this, "logo_icon-2.png", w / 2 - 200, h / 2 - 135, false);

    VX_SAFE_RELEASE(m_pAniFrames);
    m_pAniFrames = new VxArray();
    VxSpriteFrameCache* pCache = VxSpriteFrameCache::sharedSpriteFrameCache();
    for (int i = 0; i < ANI_FRAME_COUNT; ++i) {
        char szName[32];
        snprintf(szName, sizeof(szName), "logo_ani-%d.png", i);
        if (VxSpriteFrame* pFrame = pCache->spriteFrameByName(szName)) m_pAniFrames->addObject(pFrame);
    }
    m_pAniSprite = nullptr;
    // All or nothing: one missing frame leaves m_pAniSprite null, and the tick then runs its
    // stages without showing frames. With a full array, indexes 0 to 11 are valid.
    if (m_pAniFrames->count() == ANI_FRAME_COUNT) {
        m_pAniSprite = VxSprite::createWithSpriteFrame(static_cast<VxSpriteFrame*>(m_pAniFrames->objectAtIndex(0)));
        m_pAniSprite->setPositionInPixels(VxPoint(w / 2 + 225, h / 2 - 127));
        m_pAniSprite->setVisible(false);
        addChild(m_pAniSprite);
    }
    schedule(schedule_selector(LogoLayer::PlayPhoneAni), kAniTick);
    g_uShownTime = GetTime();
    VxLog("LogoLayer onEnter shown, minimum time %d ms", GetLimitTime());
}

void LogoLayer::onExit() {
    VxLog("LogoLayer onExit after %u ms on stage", GetTime() - g_uShownTime);
    RvLoadingBase::onExit();
    // The tick reads the frame array only behind a check of m_pAniSprite, so both are dropped
    // together.
    m_pLogoText = m_pPhone = m_pAniSprite = nullptr;
    VX_SAFE_RELEASE(m_pAniFrames);
}

void LogoLayer::PlayPhoneAni(float dt) {
    m_fAniTime += dt;
    switch (m_iAniStage) {
        case 0:
            if (m_fAniTime < 1.0f) return;
            m_fAniTime = 0.0f;
            m_iAniStage = 1;
            if (m_pPhone) m_pPhone->setVisible(true);
            if (m_pLogoText) m_pLogoText->setVisible(true);
            VxLog("LogoLayer PlayPhoneAni phone slides in");
            break;
        case 1:
            // The limit lies below the 0.05 s tick, so a tick normally moves one step and the 34
            // steps take about 1.7 s.
            if (m_fAniTime < 0.03f) return;
            m_fAniTime = 0.0f;
            if (m_pPhone) {
                VxPoint pt = m_pPhone->getPositionInPixels();
                pt.x = BasePT::g_iWindowWidth / 2.0f + m_iPhoneSlideX[m_iAniStep];
                m_pPhone->setPositionInPixels(pt);
            }
            if (++m_iAniStep >= PHONE_SLIDE_COUNT) m_iAniStage = 2;
            break;
        case 2:
            if (m_fAniTime < 0.1f) return;
            m_fAniTime = 0.0f;
            // The counter was the slide index and now becomes the frame index; frame 0 is already
            // on the sprite.
            m_iAniStep = 0;
            m_iAniStage = 3;
            if (m_pPhone) m_pPhone->setVisible(false);
            if (m_pAniSprite) m_pAniSprite->setVisible(true);
            break;
        default:
            if (m_fAniTime < 0.03f) return;
            m_fAniTime = 0.0f;
            // Steps 1 to 11 set a frame; reaching 12 stops the timer and leaves the last frame
            // visible.
            if (++m_iAniStep > ANI_FRAME_COUNT - 1) {
                unschedule(schedule_selector(LogoLayer::PlayPhoneAni));
                VxLog("LogoLayer PlayPhoneAni animation done");
            } else if (m_pAniSprite) {
                m_pAniSprite->setDisplayFrame(static_cast<VxSpriteFrame*>(m_pAniFrames->objectAtIndex(m_iAniStep)));
            }
            break;
    }
}
