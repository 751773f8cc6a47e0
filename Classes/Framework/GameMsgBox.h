#ifndef GAME_MSG_BOX_H
#define GAME_MSG_BOX_H

#include <string>

#include "MessageBoxType.h"
#include "RvGameLayer.h"
#include "VxMenuItem.h"

class VxLabelTTF;

// The shared modal message box, shown on one owner layer at a time above everything else. A button
// press (or the automatic choice) posts the owner's handler to the owner's next-frame queue and
// closes the box 0.01 s later; kind 3 calls its confirm handler directly when its time is up.
// Made on first use and never freed; its pictures are frames of "msg-box.plist".
class GameMsgBox : public RvGameLayer {
public:
    static GameMsgBox* shareMessageBox();

    // Shows szText on pOwner, replacing a box shown before. pConfirm and pCancel are member
    // functions of pOwner (either may be null). fSeconds above 0 closes the box by itself after
    // that time with the automatic choice (1: cancel when there is a cancel handler, else confirm);
    // kind 4 counts those seconds down. bBlock switches every other touch element off while the box
    // is on stage. On an owner off stage the box appears when the owner enters. False without owner.
    bool ShowMessage(const char* szText, MessageBoxType eType, RvGameLayer* pOwner, SEL_CallFuncO pConfirm = nullptr,
                     SEL_CallFuncO pCancel = nullptr, float fSeconds = 0.0f, int iAutoChoice = 1, bool bBlock = true);
    MessageBoxType GetMsgBoxType() const { return m_eType; }
    // Takes the box off its owner now (its timers stop); nothing when it is closed.
    void CloseDialog(float dt = 0.0f);
    // While the box is on stage: a new text.
    void SetMsgInfo(const char* szText);

    void OnBtnConfirm(VxObject* pSender);
    void OnBtnCancel(VxObject* pSender);
    void OnAutoCloseTimer(float dt);
    void OnSecondTimer(float dt);
    void Timer(float dt);

    void onEnter() override;
    void onExit() override;

    RvGameLayer* GetOwner() const { return m_pOwner; }
    VxLabelTTF* GetLabel() const { return m_pLabel; }
    const std::string& GetMsgText() const { return m_szMsg; }
    int GetCountDown() const { return m_iCountDown; }

private:
    GameMsgBox();
    // Queues pFunc on the owner (when both are there) and closes the box 0.01 s later.
    void PostHandler(SEL_CallFuncO pFunc);
    void BuildBox();
    void AddButton(const char* szNormal, const char* szPressed, const VxPoint& ptPos, SEL_MenuHandler pSelector);
    void ShowLabelText();
    // On the first tick after entering: switches off what came on stage or was switched on after
    // the box entered (an owner entering with the box already added builds its children after it),
    // all but the box's own buttons.
    void OnDisableLateTouch(float dt);
    bool IsInBox(VxNode* pNode) const;

    RvGameLayer* m_pOwner = nullptr;
    SEL_CallFuncO m_pConfirmFunc = nullptr;
    SEL_CallFuncO m_pCancelFunc = nullptr;
    MessageBoxType m_eType = MSGBOX_TYPE_CONFIRM_CANCEL;
    VxLabelTTF* m_pLabel = nullptr;
    int m_iAutoChoice = 1;
    std::string m_szMsg;
    int m_iCountDown = 0;
    bool m_bCountDown = false;       // kind 4 with seconds: the label shows the count
    unsigned int m_uShowCount = 0;   // ShowMessage calls so far
};

#endif
