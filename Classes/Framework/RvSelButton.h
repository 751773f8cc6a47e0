#ifndef RV_SEL_BUTTON_H
#define RV_SEL_BUTTON_H

#include "RvGameLayer.h"
#include "VxMenuItem.h"

class RvButton;

// A two-state toggle: one button per state, the current state's shown. Both call the same selector.
class RvSelButton : public RvGameLayer {
public:
    // Normal, pressed and disabled frames of the unselected state, then of the selected state.
    static RvSelButton* selBtnWithSpriteFrame(const char* szNormal, const char* szPressed, const char* szDisabled,
                                              const char* szSelNormal, const char* szSelPressed,
                                              const char* szSelDisabled, VxNode* pTarget, SEL_MenuHandler pSelector);
    ~RvSelButton() override;

    void onEnter() override;

    void SetButtonSelected(bool bSelected);
    bool IsButtonSelected() const { return m_bSelected; }
    // Both buttons at the point (pixels).
    void SetButtonPosition(const VxPoint& pt);
    bool IsButtonObject(VxObject* pObject) const;
    void SetButtonEnabled(bool bEnabled);
    bool IsButtonEnabled() const;

    RvButton* GetUnSelButton() const { return m_pBtnUnSel; }
    RvButton* GetSelButton() const { return m_pBtnSel; }

private:
    RvSelButton(RvButton* pUnSel, RvButton* pSel);
    void ShowState();

    RvButton* m_pBtnUnSel;   // retained
    RvButton* m_pBtnSel;     // retained
    bool m_bSelected = false;
};

#endif
