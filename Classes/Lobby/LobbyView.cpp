/*
 * Receives the lobby's loading and data callbacks: they write their arguments to the log, the
 * resource step also hands help_ui.plist to AddPlist, and an authentication error leaves its code
 * in m_iLastErrorCode.
 */
#include "LobbyView.h"

#include "VxCommon.h"

LobbyView::LobbyView(RvLoadingBase* pLoading) : LobbyViewBase(pLoading), m_iLastErrorCode(0) {}

int LobbyView::CallBackLoadResource(int iProNum) {
    VxLog("LobbyView CallBackLoadResource [%d]", iProNum);
    AddPlist("help_ui.plist");
    // The result is 100 for any iProNum, after one AddPlist call.
    return 100;
}

void LobbyView::CallBackLoadingEnd() { VxLog("LobbyView CallBackLoadingEnd show the login screen"); }

void LobbyView::ShowGameViewAuthenError(int iCode, int iValueA, int iValueB) {
    m_iLastErrorCode = iCode;
    VxLog("LobbyView ShowGameViewAuthenError code[%d] [%d,%d]", iCode, iValueA, iValueB);
}

void LobbyView::SetSelfMoneyData(int iMoney, int iGold, int iTicketNum) {
    VxLog("LobbyView SetSelfMoneyData money[%d] gold[%d] tickets[%d]", iMoney, iGold, iTicketNum);
}
