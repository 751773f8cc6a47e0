#include "SingleServerBase.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "GameViewBase.h"
#include "NetMsgHead.h"
#include "PlayerInfoResExtra.h"

SingleServerBase::~SingleServerBase() = default;

void SingleServerBase::HandleServerNetMsg(char* pMsg, int iLen) {
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE) return;
    CallBackHandleGameNetMsg(pMsg, iLen);
}

bool SingleServerBase::HandleSessionNetMsg(char* pMsg, int iLen) {
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE) return false;
    switch (static_cast<unsigned char>(pMsg[1])) {
        case MSG_AUTHEN: HandleAuthenReq(); return true;
        case MSG_SIT: HandleSitReq(); return true;
        case MSG_READY: CallBackGameStart(); return true;
        case MSG_ESCAPE: HandleEscapeReq(pMsg, iLen); return true;
        default: return false;
    }
}

void SingleServerBase::SendMsgToGameView(char* pMsg, int iType, int iLen) {
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE || !m_pGameView) return;
    pMsg[0] = NET_MSG_MARK;
    pMsg[1] = static_cast<char>(iType);
    m_pGameView->SingleServerCallbackTCPReadData(pMsg, iLen);
}

void SingleServerBase::HandleAuthenReq() {
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    char szMsg[AUTHEN_RES_LEN];
    memset(szMsg, 0, sizeof(szMsg));
    NetPutBE32(szMsg, 124, info.iSingleScore);
    NetPutBE32(szMsg, 132, info.iSingleWin);
    NetPutBE32(szMsg, 136, info.iSingleLose);
    NetPutBE32(szMsg, 400, info.iUserID);
    SendMsgToGameView(szMsg, MSG_AUTHEN_RES, sizeof(szMsg));
}

void SingleServerBase::HandleSitReq() {
    char szSit[SIT_RES_LEN];
    memset(szSit, 0, sizeof(szSit));
    szSit[8] = 1;
    NetPutLE32(szSit, 12, 1);
    SendMsgToGameView(szSit, MSG_SIT_RES, sizeof(szSit));

    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    const int iRecordLen =
        m_pGameView && !m_pGameView->GetGameUserJqLib() ? PLAYER_RECORD_SHORT_LEN : PLAYER_RECORD_LEN;
    std::vector<char> vcMsg(PLAYER_HEAD_LEN + SEAT_COUNT * iRecordLen, 0);
    vcMsg[8] = SEAT_COUNT;
    for (int i = 0; i < SEAT_COUNT; ++i) {
        char* pRecord = &vcMsg[PLAYER_HEAD_LEN + i * iRecordLen];
        int iScore = info.iSingleScore;
        int iWin = info.iSingleWin;
        int iLose = info.iSingleLose;
        if (i == SELF_TABLE_NUM) {
            NetPutBE32(pRecord, offsetof(PlayerInfoResExtra, iUserID), info.iUserID);
            // The name field is 16 bytes: a longer user name is cut to 15 and terminated.
            memcpy(pRecord + offsetof(PlayerInfoResExtra, szName), info.szUserName,
                   strnlen(info.szUserName, sizeof(PlayerInfoResExtra::szName) - 1));
        } else {
            NetPutBE32(pRecord, offsetof(PlayerInfoResExtra, iUserID), OTHER_USER_ID + i);
            iScore += static_cast<int>(lrand48() % 200) - 100;
            iWin += static_cast<int>(lrand48() % 100) - 50;
            iLose += static_cast<int>(lrand48() % 100) - 50;
        }
        NetPutBE32(pRecord, offsetof(PlayerInfoResExtra, iMoney), iScore);
        NetPutBE32(pRecord, 32, iWin);
        NetPutBE32(pRecord, 36, iLose);
        pRecord[offsetof(PlayerInfoResExtra, cTableNum)] = static_cast<char>(i);
    }
    SendMsgToGameView(vcMsg.data(), MSG_PLAYER_INFO, static_cast<int>(vcMsg.size()));
}

void SingleServerBase::HandleEscapeReq(const char* pMsg, int iLen) {
    char szMsg[ESCAPE_NOTICE_LEN];
    memset(szMsg, 0, sizeof(szMsg));
    szMsg[8] = 1;
    NetPutBE32(szMsg, 12, GameViewBase::m_GlobalInfo.iUserID);
    szMsg[16] = iLen > 8 ? pMsg[8] : 0;
    SendMsgToGameView(szMsg, MSG_ESCAPE_NOTICE, sizeof(szMsg));
}
