/*
 * Builds a menu that holds a single sprite item and adds effects around it. Both factories go
 * through MakeButton and differ in how a name becomes a sprite and in whether file names are kept
 * for later release. The splash is prepared once by SetBtnSplashFile, then shown and stopped as a
 * child of the owner node, not of the button. Its parent pointer therefore tells whether it is on
 * show.
 */
#include "RvButton.h"

#include <cstdio>

#include "RvResourceManage.h"
#include "VxActionCall.h"
#include "VxActionFade.h"
#include "VxActionRepeat.h"
#include "VxActionSequence.h"
#include "VxMenuItemSprite.h"
#include "VxSprite.h"

namespace {
// Taking the array by reference keeps its size, so sizeof gives 128 and not a pointer's size.
// Names are cut to 127 bytes, and null becomes an empty name.
void CopyName(char (&szDest)[128], const char* szName) { snprintf(szDest, sizeof(szDest), "%s", szName ? szName : ""); }
}   // namespace

RvButton::RvButton(const char* szNormal, const char* szPressed, const char* szDisabled) {
    CopyName(m_szNormalFile, szNormal);
    CopyName(m_szPressedFile, szPressed);
    CopyName(m_szDisabledFile, szDisabled);
}

RvButton::~RvButton() {
    for (const char* szName : {m_szNormalFile, m_szPressedFile, m_szDisabledFile}) {
        // Matches the AddTextureNoLoad made for a file in buttonWithFile. Buttons made from sprite
        // frames store empty names and skip this.
        if (szName[0]) RvResourceManage::sharedResourceManage()->RemoveTextureNoLoad(szName);
    }
    VX_SAFE_RELEASE(m_pSplashSprite);
}

// makeSprite turns one name into a sprite, or null for a null name. The szFile... names are those
// the destructor hands back to the resource manager, so they must be null when nothing was
// registered.
template <class F>
RvButton* RvButton::MakeButton(const char* szNormal, const char* szPressed, const char* szDisabled,
                               const char* szFileNormal, const char* szFilePressed, const char* szFileDisabled,
                               VxNode* pTarget, SEL_MenuHandler pSelector, F makeSprite) {
    VxMenuItemSprite* pItem = VxMenuItemSprite::create(makeSprite(szNormal), makeSprite(szPressed),
                                                       makeSprite(szDisabled), pTarget, pSelector);
    RvButton* pButton = new RvButton(szFileNormal, szFilePressed, szFileDisabled);
    pButton->CreateWithItems(pItem, nullptr);
    pButton->autorelease();
    // The item and the target are stored without a retain here; the target also serves as the
    // parent for the splash and above sprites.
    pButton->m_pButtonObject = pItem;
    pButton->m_pOwner = pTarget;
    return pButton;
}

RvButton* RvButton::buttonWithFile(const char* szNormal, const char* szPressed, const char* szDisabled,
                                   VxNode* pTarget, SEL_MenuHandler pSelector) {
    return MakeButton(szNormal, szPressed, szDisabled, szNormal, szPressed, szDisabled, pTarget, pSelector,
                      [](const char* szFile) -> VxNode* {
                          if (!szFile) return nullptr;
                          VxSprite* pSprite = VxSprite::create(szFile);
                          RvResourceManage::sharedResourceManage()->AddTextureNoLoad(szFile);
                          return pSprite;
                      });
}

RvButton* RvButton::buttonWithSpriteFrame(const char* szNormal, const char* szPressed, const char* szDisabled,
                                          VxNode* pTarget, SEL_MenuHandler pSelector) {
    return MakeButton(szNormal, szPressed, szDisabled, nullptr, nullptr, nullptr, pTarget, pSelector,
                      [](const char* szFrame) -> VxNode* {
                          return szFrame ? VxSprite::createWithSpriteFrameName(szFrame) : nullptr;
                      });
}

bool RvButton::CreateWithItems(VxMenuItem* pItem, ...) {
    va_list args;
    va_start(args, pItem);
    bool bOk = initWithItems(pItem, args);
    va_end(args);
    return bOk;
}

// Compares identity, not content. The first test keeps a null object from matching a button
// without an item.
bool RvButton::IsButtonObject(VxObject* pObject) const { return pObject && pObject == m_pButtonObject; }

void RvButton::SetButtonEnabled(bool bEnabled) {
    if (m_pButtonObject) m_pButtonObject->setEnabled(bEnabled);
}

bool RvButton::IsButtonEnabled() const { return m_pButtonObject && m_pButtonObject->isEnabled(); }

void RvButton::SetBtnSplashFile(const char* szFrame) {
    // The first sprite made stays for the button's lifetime, and later names are ignored. If
    // creation gave null, a later call can try again.
    if (m_pSplashSprite || !szFrame) return;
    m_pSplashSprite = VxSprite::createWithSpriteFrameName(szFrame);
    // The button's own reference keeps the sprite alive while it has no parent, so it can be shown
    // again.
    VX_SAFE_RETAIN(m_pSplashSprite);
}

void RvButton::ShowBtnSplash(bool bShow, int iTimes, float fDuration) {
    if (!m_pSplashSprite || !m_pOwner) return;
    if (!bShow) {
        StopBtnSplash();
        return;
    }
    // Already on show: a repeated call neither restarts the blinking nor adds the sprite a second
    // time.
    if (m_pSplashSprite->getParent()) return;
    m_pOwner->addChild(m_pSplashSprite);
    // The sprite sits beside the button under m_pOwner, so it takes the button's position as it is
    // now; later moves of the button are not followed.
    m_pSplashSprite->setPositionInPixels(getPositionInPixels());
    m_pSplashSprite->stopAllActions();
    m_pSplashSprite->setVisible(true);
    VxActionInterval* pBlink = VxSequence::create(VxFadeIn::create(fDuration), VxFadeOut::create(fDuration), nullptr);
    // Blinks and then calls StopBtnSplash, which takes the sprite off again. With iTimes 3 and
    // fDuration 0.5, three blinks of 0.5 in and 0.5 out last 3.0 in all. A negative iTimes is
    // raised to 0, as the cast would turn it into a huge count.
    m_pSplashSprite->runAction(
        VxSequence::create(VxRepeat::create(pBlink, iTimes > 0 ? static_cast<unsigned int>(iTimes) : 0u),
                           VxCallFunc::create(this, callfunc_selector(RvButton::StopBtnSplash)), nullptr));
}

void RvButton::StopBtnSplash() {
    if (!m_pSplashSprite) return;
    m_pSplashSprite->stopAllActions();
    // Leaving the parent is also what allows the next ShowBtnSplash to start.
    if (m_pSplashSprite->getParent()) m_pSplashSprite->removeFromParentAndCleanup(true);
}

void RvButton::SetBtnAboveImageFile(const char* szFrame) {
    // Does nothing until the button is running, so a call made while the scene is still being
    // built has no effect.
    if (!isRunning() || !m_pOwner || !szFrame) return;
    VxSprite* pSprite = VxSprite::createWithSpriteFrameName(szFrame);
    if (!pSprite) return;
    m_pOwner->addChild(pSprite);
    pSprite->setPositionInPixels(getPositionInPixels());
    m_pAboveSprite = pSprite;
}
