#ifndef RV_BUTTON_H
#define RV_BUTTON_H

#include "RvTouchElement.h"
#include "VxMenu.h"
#include "VxMenuItem.h"

class VxMenuItemSprite;
class VxSprite;

// A one-item menu with a normal, a pressed and a disabled picture that calls a member function of its
// owner when tapped (with the menu item as sender), with an optional blinking overlay. The overlay
// and the above picture are shown on the owner, at the button's position.
class RvButton : public VxMenu, public RvTouchElement {
public:
    // Image files (each may be null); the files' textures stay registered while the button lives.
    static RvButton* buttonWithFile(const char* szNormal, const char* szPressed, const char* szDisabled,
                                    VxNode* pTarget, SEL_MenuHandler pSelector);
    // Sprite-frame names (each may be null).
    static RvButton* buttonWithSpriteFrame(const char* szNormal, const char* szPressed, const char* szDisabled,
                                           VxNode* pTarget, SEL_MenuHandler pSelector);
    ~RvButton() override;

    // The menu's items, null-terminated.
    bool CreateWithItems(VxMenuItem* pItem, ...);

    VxMenuItemSprite* getButtonObject() const { return m_pButtonObject; }
    // Whether pObject (a handler's sender) is this button's item.
    bool IsButtonObject(VxObject* pObject) const;
    void SetButtonEnabled(bool bEnabled);
    bool IsButtonEnabled() const;

    // The overlay's sprite frame; only the first call counts.
    void SetBtnSplashFile(const char* szFrame);
    // On: fades the overlay in and out iTimes, fDuration each way, then removes it; nothing while it
    // blinks. Off: StopBtnSplash.
    void ShowBtnSplash(bool bShow, int iTimes, float fDuration);
    void StopBtnSplash();
    // While the button is on stage: a sprite of the frame on the owner at the button's position.
    void SetBtnAboveImageFile(const char* szFrame);

    VxSprite* GetSplashSprite() const { return m_pSplashSprite; }
    VxSprite* GetAboveSprite() const { return m_pAboveSprite; }
    VxNode* GetOwner() const { return m_pOwner; }

    VxLayer* GetTouchLayer() override { return this; }
    bool IsButtonElement() const override { return true; }

private:
    RvButton(const char* szNormal, const char* szPressed, const char* szDisabled);
    template <class F>
    static RvButton* MakeButton(const char* szNormal, const char* szPressed, const char* szDisabled,
                                const char* szFileNormal, const char* szFilePressed, const char* szFileDisabled,
                                VxNode* pTarget, SEL_MenuHandler pSelector, F makeSprite);

    char m_szNormalFile[128];
    char m_szPressedFile[128];
    char m_szDisabledFile[128];
    VxMenuItemSprite* m_pButtonObject = nullptr;
    VxSprite* m_pSplashSprite = nullptr;   // retained
    VxSprite* m_pAboveSprite = nullptr;    // not owned
    VxNode* m_pOwner = nullptr;
};

#endif
