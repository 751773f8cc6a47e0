/*
 * Pairs two buttons and shows one of them according to a flag. The constructor retains both and
 * onEnter makes them children; from then on a change of the flag swaps their visibility. Position
 * and enabled state go to both, so the hidden button is already right when its turn comes.
 */
#include "RvSelButton.h"

#include "RvButton.h"

RvSelButton::RvSelButton(RvButton* pUnSel, RvButton* pSel) : m_pBtnUnSel(pUnSel), m_pBtnSel(pSel) {
    // Held from construction on, because the buttons become children only in onEnter; the
    // destructor gives back these two references.
    m_pBtnUnSel->retain();
    m_pBtnSel->retain();
}

RvSelButton::~RvSelButton() {
    VX_SAFE_RELEASE(m_pBtnUnSel);
    VX_SAFE_RELEASE(m_pBtnSel);
}

RvSelButton* RvSelButton::selBtnWithSpriteFrame(const char* szNormal, const char* szPressed, const char* szDisabled,
                                                const char* szSelNormal, const char* szSelPressed,
                                                const char* szSelDisabled, VxNode* pTarget,
                                                SEL_MenuHandler pSelector) {
    RvSelButton* pSelButton =
        new RvSelButton(RvButton::buttonWithSpriteFrame(szNormal, szPressed, szDisabled, pTarget, pSelector),
                        RvButton::buttonWithSpriteFrame(szSelNormal, szSelPressed, szSelDisabled, pTarget, pSelector));
    pSelButton->autorelease();
    return pSelButton;
}

void RvSelButton::onEnter() {
    RvGameLayer::onEnter();
    addChild(m_pBtnUnSel);
    addChild(m_pBtnSel);
    ShowState();
}

void RvSelButton::ShowState() {
    m_pBtnUnSel->setVisible(!m_bSelected);
    m_pBtnSel->setVisible(m_bSelected);
}

void RvSelButton::SetButtonSelected(bool bSelected) {
    if (bSelected == m_bSelected) return;
    m_bSelected = bSelected;
    // Before onEnter the flag is only stored, and onEnter's own ShowState call applies it.
    if (isRunning()) ShowState();
}

void RvSelButton::SetButtonPosition(const VxPoint& pt) {
    m_pBtnUnSel->setPositionInPixels(pt);
    m_pBtnSel->setPositionInPixels(pt);
}

bool RvSelButton::IsButtonObject(VxObject* pObject) const {
    return m_pBtnUnSel->IsButtonObject(pObject) || m_pBtnSel->IsButtonObject(pObject);
}

void RvSelButton::SetButtonEnabled(bool bEnabled) {
    m_pBtnUnSel->SetButtonEnabled(bEnabled);
    m_pBtnSel->SetButtonEnabled(bEnabled);
}

// One button answers for the pair, which holds as long as the state is changed through
// SetButtonEnabled and not on a single button.
bool RvSelButton::IsButtonEnabled() const { return m_pBtnUnSel->IsButtonEnabled(); }
