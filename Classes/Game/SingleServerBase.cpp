/*
 * Passes messages between the view and the derived offline server, dropping null ones and those
 * shorter than the 8-byte head. Replies are stamped in the caller's own buffer, which must be
 * writable.
 */
#include "SingleServerBase.h"

#include "GameViewBase.h"
#include "NetMsgHead.h"

SingleServerBase::~SingleServerBase() = default;

void SingleServerBase::HandleServerNetMsg(char* pMsg, int iLen) {
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE) return;
    CallBackHandleGameNetMsg(pMsg, iLen);
}

void SingleServerBase::SendMsgToGameView(char* pMsg, int iType, int iLen) {
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE || !m_pGameView) return;
    pMsg[0] = NET_MSG_MARK;
    pMsg[1] = static_cast<char>(iType);
    m_pGameView->SingleServerCallbackTCPReadData(pMsg, iLen);
}
