#ifndef LOGO_LAYER_H
#define LOGO_LAYER_H

#include "RvLoadingBase.h"

class VxArray;
class VxSprite;

// The start-up screen: the maker's logo on a white page, a phone that slides in and a short frame
// animation that plays once. It is the loading screen of the first lobby view.
class LogoLayer : public RvLoadingBase {
public:
    LogoLayer();
    ~LogoLayer() override;

    void onEnter() override;
    void onExit() override;

    // The animation tick, every 0.05 s.
    void PlayPhoneAni(float dt);

    static const int PHONE_SLIDE_COUNT = 34;
    static const int ANI_FRAME_COUNT = 12;
    static const int m_iPhoneSlideX[PHONE_SLIDE_COUNT];

    // Progress of the animation, kept for the run (the screen is shown once).
    static float m_fAniTime;
    static int m_iAniStage;
    static int m_iAniStep;

private:
    VxSprite* m_pLogoText;
    VxSprite* m_pPhone;
    VxSprite* m_pAniSprite;
    VxArray* m_pAniFrames;
};

#endif
