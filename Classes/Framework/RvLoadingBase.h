#ifndef RV_LOADING_BASE_H
#define RV_LOADING_BASE_H

#include "RvGameLayer.h"

// Base of the loading screens a layer shows while it loads: the progress (0 to 100), the gap
// between loading steps and the minimum time the screen stays up.
class RvLoadingBase : public RvGameLayer {
public:
    RvLoadingBase();

    // Stores the progress; a screen that shows it overrides this and calls the base.
    virtual void SetProNum(int iProNum) { m_iProNum = iProNum; }
    int GetProNum() const { return m_iProNum; }
    float GetLoadTimeGap() const { return m_fLoadTimeGap; }
    void SetLoadTimeGap(float fGap) { m_fLoadTimeGap = fGap; }
    // Minimum display time in milliseconds.
    int GetLimitTime() const { return m_iLimitTime; }
    void SetLimitTime(int iLimitTime) { m_iLimitTime = iLimitTime; }

protected:
    int m_iProNum = 0;
    float m_fLoadTimeGap = 0.05f;
    int m_iLimitTime = 0;
};

#endif
