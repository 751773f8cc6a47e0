/*
 * Shows one modal message at a time by moving a single shared layer from owner to owner.
 * ShowMessage records the request, adds the box to the owner and starts the timers of its kind;
 * the pictures, buttons and label are built only when the box enters the stage. A button press or
 * a timer then leads to the owner's handler and to CloseDialog. The handlers are member functions
 * called on the owner, so the owner passed in must be the object they belong to.
 */
#include "GameMsgBox.h"

#include <cstdio>

#include "BasePT.h"
#include "RvButton.h"
#include "RvTouchElement.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxLabelTTF.h"
#include "VxSprite.h"

namespace {
const int kMsgBoxZOrder = 10000;
const float kCloseDelay = 0.01f;
const int kDefaultAutoCloseSeconds = 3;
const char* const kMsgBoxFont = "Arial";

bool HasButtons(MessageBoxType eType) { return eType == MSGBOX_TYPE_CONFIRM_CANCEL || eType == MSGBOX_TYPE_CONFIRM; }

VxPoint WindowCentre() {
    return VxPoint(static_cast<float>(BasePT::g_iWindowWidth / 2), static_cast<float>(BasePT::g_iWindowHeight / 2));
}
}  // namespace

GameMsgBox::GameMsgBox() {}

GameMsgBox* GameMsgBox::shareMessageBox() {
    // held by this pointer for the whole process, so that an owner's removal never frees it
    static GameMsgBox* s_pMsgBox = new GameMsgBox();
    return s_pMsgBox;
}

bool GameMsgBox::ShowMessage(const char* szText, MessageBoxType eType, RvGameLayer* pOwner, SEL_CallFuncO pConfirm,
                             SEL_CallFuncO pCancel, float fSeconds, int iAutoChoice, bool bBlock) {
    if (!pOwner) {
        VxLog("GameMsgBox ShowMessage without owner [%s]", szText ? szText : "");
        return false;
    }
    ++m_uShowCount;
    // The old showing goes first, while owner and blocking flag are still its own. Leaving the
    // owner stops its timers, so a close still pending from an earlier button press cannot shut
    // the new message.
    CloseDialog(0.0f);
    SetNeedDiableOtherTouch(bBlock);
    m_pOwner = pOwner;
    m_pConfirmFunc = pConfirm;
    m_pCancelFunc = pCancel;
    // what the box shows is built when it enters (now, or when an owner off stage enters)
    m_szMsg = szText ? szText : "";
    m_eType = eType;
    // A count-down of 5.5 s starts at 5 and shows 5 to 1 at one-second ticks; without seconds
    // there is no count and no timer.
    m_bCountDown = eType == MSGBOX_TYPE_COUNT_DOWN && fSeconds > 0.0f;
    m_iCountDown = m_bCountDown ? static_cast<int>(fSeconds) : 0;
    pOwner->addChild(this, kMsgBoxZOrder);
    if (eType == MSGBOX_TYPE_AUTO_CLOSE) {
        // This timer takes whole seconds only: 2.7 gives 2 s, and the default of 0 gives 3 s.
        int iSeconds = static_cast<int>(fSeconds);
        if (iSeconds <= 0) iSeconds = kDefaultAutoCloseSeconds;
        scheduleOnce(schedule_selector(GameMsgBox::Timer), static_cast<float>(iSeconds));
    }
    if (fSeconds > 0.0f) {
        if (eType == MSGBOX_TYPE_COUNT_DOWN) {
            schedule(schedule_selector(GameMsgBox::OnSecondTimer), 1.0f);
        } else {
            scheduleOnce(schedule_selector(GameMsgBox::OnAutoCloseTimer), fSeconds);
        }
        m_iAutoChoice = iAutoChoice;
    }
    return true;
}

void GameMsgBox::onEnter() {
    RvGameLayer::onEnter();
    AddPlist("msg-box.plist");
    // made after the other elements were switched off, so the box's own buttons stay on
    BuildBox();
    if (m_bNeedDisableOtherTouch) scheduleOnce(schedule_selector(GameMsgBox::OnDisableLateTouch), 0.0f);
}

void GameMsgBox::onExit() {
    RvGameLayer::onExit();
    m_pLabel = nullptr;
}

void GameMsgBox::BuildBox() {
    bool bButtons = HasButtons(m_eType);
    VxSprite* pBg = VxSprite::createWithSpriteFrameName(bButtons ? "msg-box-bg-1.png" : "msg-box-bg-0.png");
    if (pBg) {
        pBg->setPositionInPixels(WindowCentre());
        addChild(pBg);
    }
    if (m_eType == MSGBOX_TYPE_CONFIRM_CANCEL) {
        AddButton("msg-confirm-1.png", "msg-confirm-2.png", BasePT::g_ptMsgBoxLeftBtn,
                  menu_selector(GameMsgBox::OnBtnConfirm));
        AddButton("msg-cancel-1.png", "msg-cancel-2.png", BasePT::g_ptMsgBoxRightBtn,
                  menu_selector(GameMsgBox::OnBtnCancel));
    } else if (m_eType == MSGBOX_TYPE_CONFIRM) {
        AddButton("msg-confirm-1.png", "msg-confirm-2.png", BasePT::g_ptMsgBoxCenterBtn,
                  menu_selector(GameMsgBox::OnBtnConfirm));
    }
    // Font size and text area are divided by the scale, so 26 at scale 2 becomes 13. Positions are
    // set through the pixel calls and are not divided.
    float fScale = VxDirector::sharedDirector()->getContentScaleFactor();
    if (bButtons) {
        m_pLabel = VxLabelTTF::create(m_szMsg.c_str(), kMsgBoxFont, 26.0f / fScale,
                                      VxSize(BasePT::g_sizeMsgBoxStrSize.width / fScale,
                                             BasePT::g_sizeMsgBoxStrSize.height / fScale),
                                      kVxTextAlignmentCenter, kVxVerticalTextAlignmentCenter);
    } else {
        m_pLabel = VxLabelTTF::create(m_szMsg.c_str(), kMsgBoxFont, 24.0f / fScale);
        if (m_pLabel) {
            m_pLabel->setHorizontalAlignment(kVxTextAlignmentCenter);
            m_pLabel->setVerticalAlignment(kVxVerticalTextAlignmentCenter);
        }
    }
    if (!m_pLabel) return;
    m_pLabel->setPositionInPixels(bButtons ? BasePT::g_ptMsgBoxLabelPos : WindowCentre());
    addChild(m_pLabel);
    ShowLabelText();
}

void GameMsgBox::AddButton(const char* szNormal, const char* szPressed, const VxPoint& ptPos, SEL_MenuHandler pSelector) {
    RvButton* pButton = RvButton::buttonWithSpriteFrame(szNormal, szPressed, nullptr, this, pSelector);
    if (!pButton) return;
    pButton->setPositionInPixels(ptPos);
    addChild(pButton);
}

void GameMsgBox::ShowLabelText() {
    if (!m_pLabel) return;
    if (!m_bCountDown) {
        m_pLabel->setString(m_szMsg.c_str());
        return;
    }
    char szText[256];
    snprintf(szText, sizeof(szText), "%s (%d)", m_szMsg.c_str(), m_iCountDown);
    m_pLabel->setString(szText);
}

void GameMsgBox::SetMsgInfo(const char* szText) {
    // A text for a box that still waits for its owner to enter is dropped. On stage it replaces
    // the stored text too, so later count-down ticks keep showing it.
    if (!isRunning()) return;
    m_szMsg = szText ? szText : "";
    ShowLabelText();
}

void GameMsgBox::CloseDialog(float dt) {
    (void)dt;
    // also when the owner has not entered yet: a closed box has no parent
    if (m_pOwner && getParent()) removeFromParentAndCleanup(true);
}

void GameMsgBox::PostHandler(SEL_CallFuncO pFunc) {
    // the close first: in a frame that reaches both, the box is gone before the owner's tick
    scheduleOnce(schedule_selector(GameMsgBox::CloseDialog), kCloseDelay);
    // Without a handler the box still closes.
    if (m_pOwner && pFunc) m_pOwner->AddNextFrameToDo(pFunc);
}

void GameMsgBox::OnBtnConfirm(VxObject* pSender) {
    (void)pSender;
    PostHandler(m_pConfirmFunc);
}

void GameMsgBox::OnBtnCancel(VxObject* pSender) {
    (void)pSender;
    PostHandler(m_pCancelFunc);
}

void GameMsgBox::OnAutoCloseTimer(float dt) {
    (void)dt;
    // A choice of 1 without a cancel handler falls back to confirm. The choice goes through the
    // button handlers, so it has the same delayed close as a press.
    if (m_iAutoChoice == 1 && m_pCancelFunc) {
        OnBtnCancel(this);
    } else {
        OnBtnConfirm(this);
    }
}

void GameMsgBox::OnSecondTimer(float dt) {
    (void)dt;
    // From 5, the fifth tick reaches 0 and makes the automatic choice. The timer is stopped before
    // that, so that no further tick can choose again while the box waits to close.
    --m_iCountDown;
    if (m_iCountDown > 0) {
        ShowLabelText();
        return;
    }
    // a count of less than one whole second ends at the first tick as well
    unschedule(schedule_selector(GameMsgBox::OnSecondTimer));
    OnAutoCloseTimer(0.0f);
}

void GameMsgBox::Timer(float dt) {
    (void)dt;
    // Here the handler is called at once instead of being queued. If it shows another message, the
    // count goes from, say, 4 to 5, and the mismatch keeps the new box open.
    unsigned int uShowCount = m_uShowCount;
    if (m_pOwner && m_pConfirmFunc) (m_pOwner->*m_pConfirmFunc)(this);
    // the handler may have shown the next message, which must stay
    if (uShowCount == m_uShowCount) CloseDialog(0.0f);
}

bool GameMsgBox::IsInBox(VxNode* pNode) const {
    for (; pNode; pNode = pNode->getParent()) {
        if (pNode == this) return true;
    }
    return false;
}

void GameMsgBox::OnDisableLateTouch(float dt) {
    (void)dt;
    std::vector<RvTouchElement*> vcAll = RvTouchElement::GetAllTouch();
    for (RvTouchElement* p : vcAll) {
        VxLayer* pLayer = p->GetTouchLayer();
        if (!pLayer || !pLayer->isRunning() || IsInBox(pLayer)) continue;
        // Depth 0 means the element is not switched off at the moment, as with one that came on
        // stage after the box.
        if (p->GetDisableDepth() == 0) {
            RvTouchElement::DisableTouch(p);
            continue;
        }
        // switched on again after the box switched it off (an owner that enters with the box goes
        // on entering after it): off until the box closes, then on
        bool bTouch = pLayer->isTouchEnabled();
        bool bKeypad = pLayer->isKeypadEnabled();
        if (p->GetDisableDepth() != 1 || (!bTouch && !bKeypad)) continue;
        // Both flags were read before this call because it can change them. They are then merged
        // back, so that DisableTouch finds everything on that was on before or after the recovery.
        RvTouchElement::RecoverTouch(p);
        pLayer->setTouchEnabled(pLayer->isTouchEnabled() || bTouch);
        pLayer->setKeypadEnabled(pLayer->isKeypadEnabled() || bKeypad);
        RvTouchElement::DisableTouch(p);
    }
}
