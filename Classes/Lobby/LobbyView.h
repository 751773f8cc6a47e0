#ifndef LOBBY_VIEW_H
#define LOBBY_VIEW_H

#include "LobbyViewBase.h"

// The lobby's root view: loads behind the loading screen the scene made (the logo screen at
// start-up) and then shows the login screen or the room hub.
class LobbyView : public LobbyViewBase {
public:
    explicit LobbyView(RvLoadingBase* pLoading);

    int CallBackLoadResource(int iProNum) override;
    void CallBackLoadingEnd() override;
    void ShowGameViewAuthenError(int iCode, int iValueA, int iValueB) override;
    void SetSelfMoneyData(int iMoney, int iGold, int iTicketNum) override;

private:
    int m_iLastErrorCode;
};

#endif
