/*
 * Runs the client side of a game session: connecting, authenticating, taking a seat, tracking the
 * other players and leaving, with game-specific work passed to CallBack hooks. Each update polls
 * both sockets; most main-socket messages wait in m_vcDelayMsg and are handled one per update
 * while no lock is set. With an offline server, main-socket messages go to and from
 * m_pSingleServer in plain form instead. Players are stored by table number in m_PlayerNode, and
 * m_pPosPlayer points into that array by position, the own player at 1. The static m_GlobalInfo
 * must be filled before a view is made, because the constructor reads it.
 */
#include "GameViewBase.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stddef.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "AesCipher.h"
#include "GameMsgBox.h"
#include "GameSceneBase.h"
#include "PlayerInfoResExtra.h"
#include "RvConfValue.h"
#include "RvHelpers.h"
#include "SingleServerBase.h"
#include "SoundManage.h"
#include "TcpClientSock.h"
#include "VxCommon.h"
#include "VxFileUtils.h"
#include "VxUserDefault.h"

GlobalInfo GameViewBase::m_GlobalInfo = {};
// Queued main-socket messages are held back while this count is above 0 or the lock time is not 0.
// Both are static, so the constructor zeroes them to keep a lock of an earlier view from blocking
// the new one.
int GameViewBase::m_iLockMainMsgCount = 0;
int GameViewBase::m_iLockMainMsgTime = 0;
// The session clock is static and carries over from one view to the next until ResetSessionClock
// clears it. The first update after that sets both times to the current time, so a keep-alive is
// not due at once.
bool GameViewBase::m_bSessionClockStart = false;
unsigned int GameViewBase::m_uKeepAliveTime = 0;
unsigned int GameViewBase::m_uLockTickTime = 0;

namespace {
const char* const kSingleFile = "single.conf";
const char* const kSettingFile = "setting.conf";
const char* const kGuideFile = "guide.conf";
const int kLocalLineSize = 128;

// Copies at most N - 1 characters and always terminates a non-null text. A null text leaves the
// field as it was, which in IniParaInfo means empty because of the memset before it.
template <size_t N>
void CopyText(char (&szDest)[N], const char* szText) {
    if (!szText) return;
    snprintf(szDest, N, "%s", szText);
}

std::string LocalPath(const char* szName) { return VxFileUtils::sharedFileUtils()->getWritablePath() + szName; }

// Volume 0..1 as the integer percentage the file keeps.
int VolumeToPercent(float fVolume) { return static_cast<int>(std::lround(fVolume * 100.0f)); }

// Key argument of the message cipher: a short one selects the key of "net_cipher.conf"; its
// content is not read.
const char kNetKeyArg[] = "gkey";
const int kNetKeyArgLen = 4;

// A text of at most iSrcSize bytes into a zeroed field of iSize bytes, cut to iSize - 1.
void PutTextField(char* pField, int iSize, const char* szText, int iSrcSize) {
    // The search stops at the size of the source too, so a source field without a terminator is
    // not read past its end. A 52-byte field takes at most 51 bytes, and its last byte, zeroed by
    // the caller, ends the text.
    const size_t uLen = strnlen(szText, static_cast<size_t>(std::min(iSize - 1, iSrcSize)));
    memcpy(pField, szText, uLen);
}
}  // namespace

GameViewBase::GameViewBase(GameSceneBase* pScene, RvLoadingBase* pLoading)
    : RvGameLayer(pLoading), m_iSeatCount(4), m_pGameScene(pScene), m_pSingleServer(nullptr),
      m_pMainSocket(nullptr), m_pAllSocket(nullptr), m_iMsgLen(0), m_iServerIndex(0), m_uNetTestSendTime(0),
      m_uNetTestRecvTime(0), m_iQuitState(QUIT_NONE), m_bUserJqLib(true) {
    memset(m_szMsgBuf, 0, sizeof(m_szMsgBuf));
    ClearPlayerNodes();
    srand48(time(nullptr));
    m_iLockMainMsgCount = 0;
    m_iLockMainMsgTime = 0;
    setKeypadEnabled(true);
    // An online view connects right here, with the address from m_GlobalInfo since no server list
    // has arrived yet. A failed connect therefore reaches m_pGameScene before this constructor has
    // returned. An offline game waits for onEnter, where its server is made.
    if (m_GlobalInfo.eGameType == GAME_TYPE_ONLINE) IniMainSocketAuthen();
}

GameViewBase::~GameViewBase() {
    delete m_pSingleServer;
    delete m_pMainSocket;
    delete m_pAllSocket;
}

void GameViewBase::IniParaInfo(const char* szOsTypeName, GAME_TYPE eGameType, int iHeadIndex, const char* szUserName,
                               int iGold, int iMoney, int iTicketNum, int iRoomLockValue, const char* szServerIP,
                               unsigned int uServerPort, int iUserID, const char* szSessionKey, bool bUseProxy,
                               int iEntryFlag) {
    GlobalInfo& info = m_GlobalInfo;
    // Wipes what an earlier session left. Fields without a parameter here, such as
    // szClientVersion, start out empty and have to be set after this call.
    memset(&info, 0, sizeof(info));
    CopyText(info.szOsTypeName, szOsTypeName);
    info.eGameType = eGameType;
    info.iHeadIndex = iHeadIndex;
    CopyText(info.szUserName, szUserName);
    info.iGold = iGold;
    info.iMoney = iMoney;
    info.iTicketNum = iTicketNum;
    info.iRoomLockValue = iRoomLockValue;
    CopyText(info.szServerIP, szServerIP);
    info.usServerPort = static_cast<unsigned short>(uServerPort);
    info.iUserID = iUserID == 0 ? 999 : iUserID;
    CopyText(info.szSessionKey, szSessionKey);
    info.bUseProxy = bUseProxy;
    info.iEntryFlag = iEntryFlag;
    if (bUseProxy) {
        GetConfValue(info.szProxyHost, "proxy_server", "pt_base.conf", "game_base_info", "");
        GetConfValue(&info.iProxyPort, "proxy_port", "pt_base.conf", "game_base_info", "0");
    }
    // Comes after the game type is stored, because the score file is read for a single-player game
    // only.
    ReadLocalSetting();
}

void GameViewBase::ReadLocalSetting() {
    GlobalInfo& info = m_GlobalInfo;
    if (info.eGameType == GAME_TYPE_SINGLE) {
        int aiSingle[3] = {0, 0, 0};
        ReadLocalFile(kSingleFile, aiSingle, 3);
        info.iSingleScore = aiSingle[0];
        info.iSingleWin = aiSingle[1];
        info.iSingleLose = aiSingle[2];
    }

    // These defaults stay for whatever the file lacks, since ReadLocalFile overwrites only the
    // entries it reads. Without a file both volumes become 0.5 and music, sound and animation are
    // on; a file of two lines changes the volumes alone.
    int aiSetting[6] = {50, 50, 1, 1, 1, 0};
    ReadLocalFile(kSettingFile, aiSetting, 6);
    info.bMusicOn = aiSetting[2] != 0;
    info.bAniOn = aiSetting[4] != 0;
    info.iSixthSetting = aiSetting[5];
    SoundManage::shareSoundManage()->SetAllAttribute(aiSetting[0] / 100.0f, aiSetting[1] / 100.0f, aiSetting[2] != 0,
                                                     aiSetting[3] != 0);

    int aiGuide[3] = {0, 0, 0};
    ReadLocalFile(kGuideFile, aiGuide, 3);
    memcpy(info.iGuide, aiGuide, sizeof(aiGuide));
}

void GameViewBase::WriteSingleInfo() {
    const int aiSingle[3] = {m_GlobalInfo.iSingleScore, m_GlobalInfo.iSingleWin, m_GlobalInfo.iSingleLose};
    WriteLocalFile(kSingleFile, aiSingle, 3);
}

void GameViewBase::WriteSettingInfo() {
    float fMusicVolume = 0.0f;
    float fSoundVolume = 0.0f;
    bool bMusicOn = false;
    bool bSoundOn = false;
    SoundManage::shareSoundManage()->GetAllAttribute(fMusicVolume, fSoundVolume, bMusicOn, bSoundOn);
    // The order must match the indexes used in ReadLocalSetting. Volumes and the music and sound
    // switches are taken from SoundManage, not from m_GlobalInfo, so bMusicOn there has no
    // influence on what is saved.
    const int aiSetting[6] = {VolumeToPercent(fMusicVolume),  VolumeToPercent(fSoundVolume), bMusicOn ? 1 : 0,
                              bSoundOn ? 1 : 0, m_GlobalInfo.bAniOn ? 1 : 0, m_GlobalInfo.iSixthSetting};
    WriteLocalFile(kSettingFile, aiSetting, 6);
}

void GameViewBase::ReadLocalFile(const char* szName, int* piValue, int iCount) {
    FILE* pFile = fopen(LocalPath(szName).c_str(), "rb");
    if (!pFile) return;
    char szLine[kLocalLineSize];
    int iIndex = 0;
    bool bEnd = false;
    while (iIndex < iCount && !bEnd) {
        // One line, its first 127 bytes kept; the rest of a longer line is skipped.
        int iLen = 0;
        int c;
        while ((c = fgetc(pFile)) != EOF) {
            if (iLen < kLocalLineSize - 1) szLine[iLen++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        // The end of the file is noted but the line is still converted, because WriteLocalFile
        // puts no newline after the last value and that value therefore arrives together with EOF.
        bEnd = c == EOF;
        // Nothing before EOF means that the file is empty or ended with a newline, so there is no
        // further value.
        if (iLen == 0) break;
        szLine[iLen] = 0;
        if (strcmp(szLine, "\r\n") == 0 || strcmp(szLine, "\n") == 0) continue;
        piValue[iIndex++] = ConfTextToInt(szLine);
    }
    fclose(pFile);
}

void GameViewBase::WriteLocalFile(const char* szName, const int* piValue, int iCount) {
    FILE* pFile = fopen(LocalPath(szName).c_str(), "wb+");
    if (!pFile) return;
    for (int i = 0; i < iCount; ++i) fprintf(pFile, i == 0 ? "%d" : "\n%d", piValue[i]);
    fclose(pFile);
}

// ---- session core ----

void GameViewBase::ResetSessionClock() {
    m_bSessionClockStart = false;
    m_uKeepAliveTime = 0;
    m_uLockTickTime = 0;
}

void GameViewBase::onEnter() {
    RvGameLayer::onEnter();
    ClearPlayerNodes();
    if (m_GlobalInfo.eGameType == GAME_TYPE_SINGLE) {
        delete m_pSingleServer;
        // The offline server must exist before IniMainSocketAuthen runs: SendMsgToSocket passes
        // the authentication request to it only when m_pSingleServer is set, and would otherwise
        // try the unconnected socket.
        m_pSingleServer = CallBackCreateSingleServer();
        IniMainSocketAuthen();
    }
    // With a loading layer the updates start in CallBackLoadingEnd instead. Until then sockets are
    // polled and messages handled only if UpdateNetMsgByScene is called.
    if (!m_pLoading) scheduleUpdate();
}

void GameViewBase::onExit() {
    RvGameLayer::onExit();
    delete m_pSingleServer;
    // The pointers are nulled here because the destructor deletes the same objects again, for a
    // view that has sockets from its constructor but never reached the stage.
    m_pSingleServer = nullptr;
    CloseSockets();
    delete m_pMainSocket;
    m_pMainSocket = nullptr;
    delete m_pAllSocket;
    m_pAllSocket = nullptr;
}

void GameViewBase::CallBackLoadingEnd() { scheduleUpdate(); }

void GameViewBase::CreateSockets() {
    const GlobalInfo& info = m_GlobalInfo;
    // Asking for a proxy is not enough: with an empty host or a port of 0 or less both sockets
    // connect directly.
    const bool bProxy = info.bUseProxy && info.szProxyHost[0] && info.iProxyPort > 0;
    // The index in this array becomes the node ID that the socket passes back in its callbacks, so
    // the order must agree with SOCKET_MAIN and SOCKET_ALL. A socket that already exists is kept,
    // which lets this method run before every connect.
    TcpClientSock** apSocket[2] = {&m_pMainSocket, &m_pAllSocket};
    for (int i = 0; i < 2; ++i) {
        if (*apSocket[i]) continue;
        *apSocket[i] = new TcpClientSock(i, this, SOCKET_BUF_SIZE, SOCKET_BUF_SIZE);
        if (bProxy) {
            (*apSocket[i])->IniProxyInfo(info.szProxyHost, static_cast<uint16_t>(info.iProxyPort), PROXY_HTTP,
                                         nullptr, nullptr);
        }
    }
}

void GameViewBase::CloseSockets() {
    // Reason 1 stands for a close made on this side. CallbackDelSocketNode treats only reason 0 as
    // a lost connection, so these closes never end in CallBackNetDisconnect.
    if (m_pMainSocket) m_pMainSocket->DisconnectServer(1, false);
    if (m_pAllSocket) m_pAllSocket->DisconnectServer(1, false);
}

// Connects the main socket and sends the authentication request. Online it tries the servers of
// m_vcServerInfo in order, or once the address already in m_GlobalInfo when the list is empty. If
// the first of three servers fails and the second accepts, the address of the second stays in
// m_GlobalInfo, where ConnectAllSocket needs it.
void GameViewBase::IniMainSocketAuthen() {
    CreateSockets();
    GlobalInfo& info = m_GlobalInfo;
    if (info.eGameType == GAME_TYPE_ONLINE) {
        for (;;) {
            m_pMainSocket->DisconnectServer(1, false);
            const bool bList = !m_vcServerInfo.empty();
            if (bList) {
                const ServerInfo& server = m_vcServerInfo[m_iServerIndex];
                in_addr addr;
                // The address bytes were copied from the server list as they came and go into
                // in_addr without a conversion; only the port was decoded.
                addr.s_addr = server.uAddress;
                inet_ntop(AF_INET, &addr, info.szServerIP, sizeof(info.szServerIP));
                info.usServerPort = server.usPort;
            }
            if (m_pMainSocket->ConnectServer(info.szServerIP, info.usServerPort) > 0) break;
            VxLog("GameViewBase IniMainSocketAuthen connect [%s:%d] failed", info.szServerIP, info.usServerPort);
            // No server is left to try. Emptying the list makes a later call fall back to the
            // address in m_GlobalInfo, which is by now the last one tried.
            if (!bList || m_iServerIndex + 1 >= static_cast<int>(m_vcServerInfo.size())) {
                m_iServerIndex = 0;
                m_vcServerInfo.clear();
                if (m_pGameScene) m_pGameScene->GameViewAuthenResult(static_cast<char>(AUTHEN_NO_SERVER), 0, 0);
                return;
            }
            ++m_iServerIndex;
        }
    }
    // An offline game skips the connect and comes straight here, where the request goes to
    // m_pSingleServer. Through a proxy the socket holds the request back until its handshake is
    // complete.
    SendAuthenReq(SOCKET_MAIN);
    m_iServerIndex = 0;
    m_vcServerInfo.clear();
}

bool GameViewBase::IsMainSocketConnect() { return m_pMainSocket && m_pMainSocket->IsSocketConnectOK(); }

void GameViewBase::UpdateNetMsgByScene(float dt) { update(dt); }

void GameViewBase::update(float dt) {
    (void)dt;
    const unsigned int uNow = GetTime();
    if (!m_bSessionClockStart) {
        m_bSessionClockStart = true;
        m_uKeepAliveTime = uNow;
        m_uLockTickTime = uNow;
    }
    if (uNow - m_uKeepAliveTime > static_cast<unsigned int>(KEEP_ALIVE_GAP)) {
        m_uKeepAliveTime = uNow;
        SendKeepAliveReq();
    }

    // Frames found here come back through CallbackTCPReadData during the call. They are queued
    // before the queue is looked at below, so with an empty queue and no lock a message is
    // received and handled in the same update.
    if (m_pMainSocket) m_pMainSocket->ReadSocketNodeData();
    if (m_pAllSocket) m_pAllSocket->ReadSocketNodeData();

    // The time lock goes down by at most one LOCK_TICK_STEP per update, even after a long pause,
    // and stops at 0. The count lock is not affected by time and holds until it is lowered.
    if (uNow - m_uLockTickTime > static_cast<unsigned int>(LOCK_TICK_GAP)) {
        m_uLockTickTime = uNow;
        if (m_iLockMainMsgTime > 0) m_iLockMainMsgTime = std::max(0, m_iLockMainMsgTime - LOCK_TICK_STEP);
    }

    // Only one message is taken per update, so a lock set by its handler already holds back the
    // next one. A negative count is brought back to 0; left at -1, it would swallow the next lock,
    // as -1 + 1 is 0.
    if (m_iLockMainMsgCount <= 0 && m_iLockMainMsgTime == 0) {
        m_iLockMainMsgCount = 0;
        if (!m_vcDelayMsg.empty()) {
            // Taken off the queue before it is handled: handling may queue more messages (the offline
            // server answers at once) or put a message back at the front.
            DelayMsg msg = m_vcDelayMsg.front();
            m_vcDelayMsg.pop_front();
            HandleMainSocketNetMsg(msg.szData, msg.iLen);
        }
    }
    CallBackUpdate(uNow);
}

void GameViewBase::GameEnterBackGround() { CallBackGameEnterBackGround(); }

void GameViewBase::GameEnterForeGround() { CallBackGameEnterForeGround(); }

// The senders of this class end here. The mark and the type are written into the first two bytes
// of the caller's buffer, then the message goes to the offline server as it is, or enciphered to
// the socket. The caller gets no result: a message that is dropped shows at most in the log.
void GameViewBase::SendMsgToSocket(TcpClientSock* pSocket, char* pMsg, int iType, int iLen) {
    // The limit depends on the path: on a socket the enciphered message has to fit szCipher, while
    // the offline server takes the plain one.
    const int iMax = m_pSingleServer && pSocket == m_pMainSocket ? NET_MSG_MAX_SIZE : NET_MSG_SEND_MAX_SIZE;
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE || iLen > iMax) {
        VxLog("GameViewBase SendMsg type[%d] len[%d] out of range, not sent", iType, iLen);
        return;
    }
    pMsg[0] = NET_MSG_MARK;
    pMsg[1] = static_cast<char>(iType);
    if (pSocket == m_pMainSocket && m_pSingleServer) {
        // The server may answer inside this call through SingleServerCallbackTCPReadData, so an
        // answer can be in the queue before the sender returns. State that an answer depends on
        // must be set before sending.
        m_pSingleServer->HandleServerNetMsg(pMsg, iLen);
        return;
    }
    if (!pSocket) return;
    // A buffer of its own: a message may be sent while a received one is being handled.
    char szCipher[NET_MSG_MAX_SIZE];
    int32_t iCipherLen = 0;
    if (aes_enc_r(pMsg, iLen, kNetKeyArg, kNetKeyArgLen, szCipher, &iCipherLen) != 0) {
        VxLog("GameViewBase SendMsg type[%d] cannot be enciphered", iType);
        return;
    }
    pSocket->SendMsg(szCipher, iCipherLen);
}

void GameViewBase::SendMsgToMainSocket(char* pMsg, int iType, int iLen) {
    SendMsgToSocket(m_pMainSocket, pMsg, iType, iLen);
}

void GameViewBase::SendMsgToAllSocket(char* pMsg, int iType, int iLen) {
    // An offline game has no second server, so callers such as SendKeepAliveReq can address both
    // sockets without asking for the game type.
    if (m_GlobalInfo.eGameType == GAME_TYPE_SINGLE || !m_pAllSocket) return;
    SendMsgToSocket(m_pAllSocket, pMsg, iType, iLen);
}

void GameViewBase::SingleServerCallbackTCPReadData(char* pMsg, int iLen) { CallbackTCPReadData(SOCKET_MAIN, pMsg, iLen); }

// Leaves the plain message in m_szMsgBuf and its length in m_iMsgLen, which is 0 after a failure.
// The payload may be NET_MSG_CIPHER_EXTRA bytes longer than the largest message. The next payload
// overwrites the buffer, so whoever needs the message later must copy it.
bool GameViewBase::DecipherNetMsg(int iNodeID, const char* pData, int iLen) {
    m_iMsgLen = 0;
    if (!pData || iLen < NET_MSG_CIPHER_EXTRA || iLen - NET_MSG_CIPHER_EXTRA > NET_MSG_MAX_SIZE) {
        VxLog("GameViewBase CallbackTCPReadData node[%d] payload len[%d] dropped", iNodeID, iLen);
        return false;
    }
    int32_t iOut = 0;
    if (aes_dec_r(pData, iLen, kNetKeyArg, kNetKeyArgLen, m_szMsgBuf, &iOut) != 0) {
        VxLog("GameViewBase CallbackTCPReadData node[%d] payload len[%d] cannot be deciphered", iNodeID, iLen);
        return false;
    }
    m_iMsgLen = iOut;
    return true;
}

unsigned char GameViewBase::CallbackTCPReadData(int iNodeID, char* pData, int iLen) {
    char* pMsg = pData;
    int iMsgLen = iLen;
    // Only main-node messages in a game with an offline server are plain already; the others are
    // deciphered first.
    if (iNodeID != SOCKET_MAIN || !m_pSingleServer) {
        if (!DecipherNetMsg(iNodeID, pData, iLen)) return 1;
        pMsg = m_szMsgBuf;
        iMsgLen = m_iMsgLen;
    }
    // Checked for both paths, since everything after this reads the type at byte 1 and the queue
    // entry has room for NET_MSG_MAX_SIZE bytes.
    if (!pMsg || iMsgLen < NET_MSG_HEAD_SIZE || iMsgLen > NET_MSG_MAX_SIZE) {
        VxLog("GameViewBase CallbackTCPReadData node[%d] message len[%d] dropped", iNodeID, iMsgLen);
        return 1;
    }
    // Only main-socket messages can be queued. What comes on the other socket is handled during
    // the poll, even while a lock holds back the main queue.
    if (iNodeID == SOCKET_MAIN) {
        FirstHandleMainSocketNetMsg(pMsg, iMsgLen);
    } else if (static_cast<unsigned char>(pMsg[1]) == MSG_BULL_INFO) {
        CallBackShowBullInfo(pMsg, iMsgLen);
    } else {
        CallBackHandleAllSocketNetMsg(pMsg, iMsgLen);
    }
    return 1;
}

// Answers a few messages on arrival and queues the rest. A net test must not wait, because the
// time spent in the queue would count as network delay. CallBackFirstHandleMainSocketNetMsg can
// take further types out of the queue by returning true.
void GameViewBase::FirstHandleMainSocketNetMsg(char* pMsg, int iLen) {
    const int iType = static_cast<unsigned char>(pMsg[1]);
    if (iType == MSG_NET_TEST) {
        HandleTestNetNotice(pMsg, iLen);
        return;
    }
    if (iType == MSG_URGE_CARD) {
        CallBackUrgrCard(pMsg, iLen);
        return;
    }
    if (CallBackFirstHandleMainSocketNetMsg(pMsg, iLen)) return;
    m_vcDelayMsg.emplace_back();
    DelayMsg& msg = m_vcDelayMsg.back();
    // The message is copied because pMsg may point into m_szMsgBuf, which the next payload
    // overwrites. CallbackTCPReadData has already limited iLen to the size of szData.
    memcpy(msg.szData, pMsg, iLen);
    msg.iLen = iLen;
}

bool GameViewBase::CallBackFirstHandleMainSocketNetMsg(char* pMsg, int iLen) {
    (void)pMsg;
    (void)iLen;
    return false;
}

void GameViewBase::CallbackDelSocketNode(int iNodeID, int iReason) {
    if ((iNodeID == SOCKET_MAIN || iNodeID == SOCKET_ALL) && iReason == 0) CallBackNetDisconnect(iNodeID);
}

void GameViewBase::CallBackNetDisconnect(int iNodeID) {
    (void)iNodeID;
    // Losing either connection is treated like being sent off by the server, with a code of its
    // own.
    CallBackKickOutServerNotice(KICK_OUT_NET_DISCONNECT);
}

void GameViewBase::HandleMainSocketNetMsg(char* pMsg, int iLen) {
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE) return;
    // The type byte is read as unsigned because types go beyond 127: the result message 237 would
    // be -19 as a signed char and match no case.
    switch (static_cast<unsigned char>(pMsg[1])) {
        case MSG_SERVER_LIST: HandleGetCServerLIstMsg(pMsg, iLen); break;
        case MSG_AUTHEN_RES: HandleAuthenRes(pMsg, iLen); break;
        case MSG_AGAIN_LOGIN_RES: HandleAgainLoginRes(pMsg, iLen); break;
        case MSG_PLAYER_INFO: HandlePlayerInfoNotice(pMsg, iLen); break;
        case MSG_SIT_RES: HandleSitRes(pMsg, iLen); break;
        case MSG_ESCAPE_NOTICE: HandleEscapeNotice(pMsg, iLen); break;
        case MSG_KICK_OUT: HandleKickOutServer(pMsg, iLen); break;
        case MSG_LEAVE: OnWaitQuitGame(0.0f); break;
        case MSG_PLAYER_OFFLINE: HandleWaitLoginAgainNotice(pMsg, iLen); break;
        case MSG_PLAYER_BACK: HandleLoginAgainNotice(pMsg, iLen); break;
        case MSG_PLAYER_READY: HandleReadyNotice(pMsg, iLen); break;
        case MSG_NET_TEST: HandleTestNetNotice(pMsg, iLen); break;
        case MSG_GAME_RESULT: CallBackGameResultServer(pMsg, iLen); break;
        case MSG_HONGBAO: CallBackHongBaoNotice(pMsg, iLen); break;
        case MSG_JACKPOT: CallBackJackPotNotice(pMsg, iLen); break;
        default: CallBackHandleMainSocketNetMsg(pMsg, iLen); break;
    }
}

void GameViewBase::CallBackHandleMainSocketNetMsg(char* pMsg, int iLen) {
    VxLog("GameViewBase HandleMainSocketNetMsg unknown type[%d] len[%d] dropped", static_cast<unsigned char>(pMsg[1]),
          iLen);
}

void GameViewBase::CallBackHandleAllSocketNetMsg(char* pMsg, int iLen) {
    VxLog("GameViewBase HandleAllSocketNetMsg unknown type[%d] len[%d] dropped", static_cast<unsigned char>(pMsg[1]),
          iLen);
}

// ---- senders ----

void GameViewBase::SendNowVersionsReq(int iVersion) {
    char szMsg[20] = {0};
    // This version is little-endian, while the authentication and net-test requests carry
    // big-endian integers. The byte order belongs to the single message, so it has to be checked
    // for each one.
    NetPutLE32(szMsg, 8, iVersion);
    SendMsgToMainSocket(szMsg, MSG_NOW_VERSION, sizeof(szMsg));
}

void GameViewBase::SendKeepAliveReq() {
    char szMsg[12] = {0};
    SendMsgToMainSocket(szMsg, MSG_KEEP_ALIVE, sizeof(szMsg));
    char szAll[12] = {0};
    SendMsgToAllSocket(szAll, MSG_KEEP_ALIVE, sizeof(szAll));
}

void GameViewBase::SendAuthenReq(int iSocket) {
    const GlobalInfo& info = m_GlobalInfo;
    char szMsg[84] = {0};
    NetPutBE32(szMsg, 8, info.iUserID);
    szMsg[12] = 1;
    // The session key takes bytes 13 to 64 and the client version bytes 65 to 74. Longer texts are
    // cut, and since szMsg starts zeroed, each field still ends with a zero byte.
    PutTextField(szMsg + 13, 52, info.szSessionKey, sizeof(info.szSessionKey));
    PutTextField(szMsg + 65, 10, info.szClientVersion, sizeof(info.szClientVersion));
    szMsg[75] = 2;
    szMsg[76] = static_cast<char>(info.iEntryFlag);
    NetPutBE32(szMsg, 80, info.iRoomLockValue);
    if (iSocket == SOCKET_MAIN) {
        SendMsgToMainSocket(szMsg, MSG_AUTHEN, sizeof(szMsg));
    } else {
        SendMsgToAllSocket(szMsg, MSG_AUTHEN, sizeof(szMsg));
    }
}

void GameViewBase::SendSitReq() {
    char szMsg[28] = {0};
    SendMsgToMainSocket(szMsg, MSG_SIT, sizeof(szMsg));
}

void GameViewBase::SendReadyReq() {
    char szMsg[12] = {0};
    SendMsgToMainSocket(szMsg, MSG_READY, sizeof(szMsg));
}

void GameViewBase::SendEscapeReq(int iType) {
    char szMsg[12] = {0};
    szMsg[8] = static_cast<char>(iType);
    SendMsgToMainSocket(szMsg, MSG_ESCAPE, sizeof(szMsg));
    // Leaving does not depend on an answer: if none comes within a second, the timer calls
    // OnWaitQuitGame. A notice that arrives earlier calls it directly and cancels the timer.
    if (iType == ESCAPE_LEAVE) scheduleOnce(schedule_selector(GameViewBase::OnWaitQuitGame), 1.0f);
}

// Kind 0 starts a measurement and stores the send time; the other kinds carry a measured delay at
// byte 12. There is one send time only, so a new kind 0 request replaces that of a request still
// unanswered.
void GameViewBase::SendTestNetReq(int iKind, int iDelay) {
    char szMsg[20] = {0};
    if (iKind == 0) {
        m_uNetTestSendTime = GetTime();
    } else {
        szMsg[8] = static_cast<char>(iKind);
        NetPutBE32(szMsg, 12, iDelay);
    }
    SendMsgToMainSocket(szMsg, MSG_NET_TEST, sizeof(szMsg));
}

void GameViewBase::CallBackSendNowVersion() { SendNowVersionsReq(2); }

void GameViewBase::CallBackAuthenResOK() { SendSitReq(); }

// ---- session handlers ----

namespace {
// Whether a received message holds iNeed bytes; logs the drop otherwise.
bool CheckMsgLen(const char* szName, int iLen, int iNeed) {
    if (iLen >= iNeed) return true;
    VxLog("GameViewBase %s len[%d] shorter than [%d], dropped", szName, iLen, iNeed);
    return false;
}

bool ValidTableNum(const char* szName, int iTableNum) {
    if (iTableNum >= 0 && iTableNum < GameViewBase::PLAYER_NODE_COUNT) return true;
    VxLog("GameViewBase %s table number[%d] out of range, dropped", szName, iTableNum);
    return false;
}

// Every record's name carries its terminator.
bool CheckRecordNames(const char* szName, const char* pRecords, int iCount) {
    for (int i = 0; i < iCount; ++i) {
        const char* pRec = pRecords + i * static_cast<int>(sizeof(PlayerInfoResExtra));
        if (NetTextLen(pRec + offsetof(PlayerInfoResExtra, szName), sizeof(PlayerInfoResExtra::szName)) < 0) {
            VxLog("GameViewBase %s record[%d] name without terminator, dropped", szName, i);
            return false;
        }
    }
    return true;
}

// Records that the message holds from iOffset on, at most iCount.
int RecordsHeld(int iLen, int iOffset, int iCount) {
    if (iCount <= 0 || iOffset < 0 || iOffset > iLen) return 0;
    // The division drops a record that is cut off at the end of the message, so callers never read
    // beyond iLen.
    return std::min(iCount, (iLen - iOffset) / static_cast<int>(sizeof(PlayerInfoResExtra)));
}

const int kAuthenOfflineLen = 236;
const int kAuthenOnlineLen = 424;
const int kAgainLoginLen = 140;
const int kNickNameSize = 23;
const int kAgainNickNameSize = 16;
}  // namespace

void GameViewBase::ShowSessionError(int iCode) {
    // Code 17 too: on the table nothing else would tell the player.
    ShowGameErrorText(iCode, this, callfuncO_selector(GameViewBase::QuitGame));
}

void GameViewBase::HandleGetCServerLIstMsg(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandleGetCServerLIstMsg", iLen, 12)) return;
    m_vcServerInfo.clear();
    m_iServerIndex = 0;
    const int iCount = NetGetLE32(pMsg, 8);
    if (iCount == 0 || iCount == -1) {
        // Counts of 0 and -1 are answers in their own right, an empty list and a refusal, and go
        // to the scene as error codes. Other counts without a single complete entry are only
        // logged.
        const int iCode = iCount == 0 ? AUTHEN_EMPTY_SERVER_LIST : AUTHEN_SERVER_REFUSED;
        if (m_pGameScene) m_pGameScene->GameViewAuthenResult(static_cast<char>(iCode), 0, 0);
        return;
    }
    // A count larger than what arrived is cut: count 5 in a message of 36 bytes gives (36 - 12) /
    // 8 = 3 servers.
    const int iHeld = iCount > 0 ? std::min(iCount, (iLen - 12) / 8) : 0;
    if (iHeld == 0) {
        VxLog("GameViewBase HandleGetCServerLIstMsg count[%d] len[%d] holds no server, dropped", iCount, iLen);
        return;
    }
    for (int i = 0; i < iHeld; ++i) {
        const char* pEntry = pMsg + 12 + 8 * i;
        ServerInfo server;
        memcpy(&server.uAddress, pEntry, 4);
        server.usPort = NetGetLE16(pEntry, 4);
        m_vcServerInfo.push_back(server);
    }
    // Closes the main connection and authenticates again, this time with the first listed server
    // that can be reached.
    IniMainSocketAuthen();
}

void GameViewBase::HandleAuthenRes(char* pMsg, int iLen) {
    const bool bOnline = m_GlobalInfo.eGameType == GAME_TYPE_ONLINE;
    // An error answer needs only the first 60 bytes, up to the two integers passed to the scene.
    // The full length is demanded further down, for a good result only.
    if (!CheckMsgLen("HandleAuthenRes", iLen, 60)) return;
    // The hook may replace the code of the server, and everything below goes by the value it
    // returns.
    const int iCode = CallBackCompeteAuthen(static_cast<signed char>(pMsg[8]));
    if (iCode == 0) {
        // a good result is only taken whole
        if (!CheckMsgLen("HandleAuthenRes", iLen, bOnline ? kAuthenOnlineLen : kAuthenOfflineLen)) return;
        if (NetTextLen(pMsg + 9, kNickNameSize) < 0) {
            VxLog("GameViewBase HandleAuthenRes nickname without terminator, dropped");
            return;
        }
        const PlayerInfoResExtra* pOwn = reinterpret_cast<const PlayerInfoResExtra*>(pMsg + 100);
        if (!CheckRecordNames("HandleAuthenRes", reinterpret_cast<const char*>(pOwn), 1)) return;
    }
    if (bOnline && m_pGameScene) {
        // The scene hears of the result, good or bad, before the fields below are stored, so it
        // cannot yet find the new values in m_GlobalInfo.
        m_pGameScene->GameViewAuthenResult(static_cast<char>(iCode), NetGetBE32(pMsg, 56), NetGetBE32(pMsg, 52));
    }
    if (iCode != 0) return;

    GlobalInfo& info = m_GlobalInfo;
    if (bOnline) {
        info.iUserID = NetGetBE32(pMsg, 420);
        info.iDeskMoney = NetGetBE32(pMsg, 416);
        info.iGiftCount = NetGetBE32(pMsg, 236);
    }
    snprintf(info.szNickName, sizeof(info.szNickName), "%s", pMsg + 9);
    info.bAuthen = true;
    PlayerInfoResExtra own;
    // The seat is not known before the sit request, so the own record is put into a local node
    // instead of m_PlayerNode. The pointer given to the hook is valid during the call only.
    memcpy(&own, pMsg + 100, sizeof(own));
    PlayerNode node;
    node.Clear();
    SetPlayerExtraToPlayerNode(&node, &own);
    CallBackAuthenPlayerInfo(&node);

    if (bOnline) {
        CallBackSendNowVersion();
        if (!m_pAllSocket || !m_pAllSocket->IsSocketConnectOK()) {
            // A failed connect has already shown its error, and without the second connection no
            // seat is asked for.
            if (!ConnectAllSocket(false)) return;
        }
    }
    // By default this sends the sit request; HandleSitRes stores the seat and answers with
    // SendReadyReq, which completes the way to the table.
    CallBackAuthenResOK();
    VxUserDefault::sharedUserDefault()->setBoolForKey("IS_FROM_LOGIN", false);
    VxUserDefault::sharedUserDefault()->flush();
}

// Connects the second socket to the host of the main one, one port higher: with the main server on
// port 7000 it uses 7001. An existing connection is closed first. On failure the player sees an
// error whose handler is QuitGame, and the caller must stop.
bool GameViewBase::ConnectAllSocket(bool bNotifyClose) {
    CreateSockets();
    const GlobalInfo& info = m_GlobalInfo;
    m_pAllSocket->DisconnectServer(1, bNotifyClose);
    if (m_pAllSocket->ConnectServer(info.szServerIP, info.usServerPort + 1) <= 0) {
        VxLog("GameViewBase ConnectAllSocket [%s:%d] failed", info.szServerIP, info.usServerPort + 1);
        ShowSessionError(AUTHEN_NO_SERVER);
        return false;
    }
    SendAuthenReq(SOCKET_ALL);
    return true;
}

// Puts the player back at a table after a broken connection. Everything in the message is checked
// before any state changes, so a dropped message leaves players and seats as they were.
void GameViewBase::HandleAgainLoginRes(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandleAgainLoginRes", iLen, kAgainLoginLen)) return;
    const int iOwnTable = static_cast<signed char>(pMsg[26]);
    if (!ValidTableNum("HandleAgainLoginRes", iOwnTable)) return;
    if (NetTextLen(pMsg + 9, kAgainNickNameSize) < 0) {
        VxLog("GameViewBase HandleAgainLoginRes nickname without terminator, dropped");
        return;
    }
    const int iOffset = NetGetBE32(pMsg, 136);
    const int iCount = static_cast<signed char>(pMsg[32]);
    if (iCount > 0 && (iOffset < kAgainLoginLen || iOffset > iLen)) {
        VxLog("GameViewBase HandleAgainLoginRes record offset[%d] len[%d] out of range, dropped", iOffset, iLen);
        return;
    }
    const int iHeld = RecordsHeld(iLen, iOffset, iCount);
    if (!CheckRecordNames("HandleAgainLoginRes", pMsg + iOffset, iHeld)) return;

    if (!isRunning()) {
        // answers the authentication before the table is shown: handled again once it runs
        m_vcDelayMsg.emplace_front();
        // It goes to the front so that messages received after it are still handled after it. The
        // source is the local copy made in update, which the change to the queue does not touch.
        memcpy(m_vcDelayMsg.front().szData, pMsg, iLen);
        m_vcDelayMsg.front().iLen = iLen;
        if (m_pGameScene) m_pGameScene->GameViewAuthenResult(0, 0, 0);
        return;
    }

    // With all nodes emptied, LoadPlayerRecords counts each player as a newcomer and reports the
    // joins again, and nobody who left in the meantime stays at the table.
    for (PlayerNode& node : m_PlayerNode) node.Clear();
    if (!ConnectAllSocket(true)) return;
    CallBackSendNowVersion();
    if (!CallBackCompeteLoginAgainState()) return;

    GlobalInfo& info = m_GlobalInfo;
    info.iDeskNum = static_cast<signed char>(pMsg[25]);
    info.iTableNum = iOwnTable;
    memset(info.szNickName, 0, sizeof(info.szNickName));
    memcpy(info.szNickName, pMsg + 9, kAgainNickNameSize);
    info.iGiftCount = NetGetBE32(pMsg, 80);
    LoadPlayerRecords(pMsg + iOffset, iHeld);
    if (m_pPosPlayer[1]) CallBackAuthenPlayerInfo(m_pPosPlayer[1]);
    // Called once the players have their positions, so the hook can look them up while it reads
    // the rest of the message.
    CallBackAgainLogin(pMsg, iLen);
    for (int iPos = 0; iPos < PLAYER_NODE_COUNT; ++iPos) {
        PlayerNode* pNode = m_pPosPlayer[iPos];
        if (!pNode || pNode->IsEmpty()) continue;
        const int t = pNode->cTableNum;
        // Byte 53 plus the table number is 1 for a player who is offline; table number 2 is found
        // at byte 55. This comes last because the records do not carry the flag and the join
        // callbacks should come before the disconnect ones.
        if (t < 0 || t >= PLAYER_NODE_COUNT || pMsg[53 + t] != 1) continue;
        pNode->bOffline = true;
        CallBackOtherPlayerDisconnect(iPos);
    }
}

void GameViewBase::HandlePlayerInfoNotice(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandlePlayerInfoNotice", iLen, 12)) return;
    const int iHeld = RecordsHeld(iLen, 12, static_cast<signed char>(pMsg[8]));
    if (!CheckRecordNames("HandlePlayerInfoNotice", pMsg + 12, iHeld)) return;
    LoadPlayerRecords(pMsg + 12, iHeld);
}

// Stores the records, works out the positions and only then reports the newcomers. They are
// remembered by user ID because the own table number, on which every position depends, may itself
// come with these records. A newcomer without a position is not reported.
void GameViewBase::LoadPlayerRecords(const char* pRecords, int iCount) {
    std::vector<uint32_t> vcNewcomer;
    SetPlayerNodeInfo(pRecords, iCount, &vcNewcomer);
    SetTablePlayerPos();
    for (uint32_t uUserID : vcNewcomer) {
        for (int iPos = 0; iPos < PLAYER_NODE_COUNT; ++iPos) {
            if (m_pPosPlayer[iPos] && m_pPosPlayer[iPos]->uUserID == uUserID) {
                CallBackPlayerJoinTable(iPos);
                break;
            }
        }
    }
}

void GameViewBase::SetPlayerNodeInfo(const char* pRecords, int iCount, std::vector<uint32_t>* pNewcomer) {
    const uint32_t uOwnID = static_cast<uint32_t>(m_GlobalInfo.iUserID);
    for (int i = 0; i < iCount; ++i) {
        PlayerInfoResExtra rec;
        memcpy(&rec, pRecords + i * static_cast<int>(sizeof(rec)), sizeof(rec));
        const int t = rec.cTableNum;
        if (t < 0 || t >= PLAYER_NODE_COUNT) {
            VxLog("GameViewBase SetPlayerNodeInfo record[%d] table number[%d] out of range, skipped", i, t);
            continue;
        }
        const uint32_t uUserID = ntohl(static_cast<uint32_t>(rec.iUserID));
        // The own record moves the own seat, and SetTablePlayerPos has to run afterwards because
        // all positions are counted from it.
        if (uUserID == uOwnID) m_GlobalInfo.iTableNum = t;
        PlayerNode& node = m_PlayerNode[t];
        // Asked before the node is filled. Records for an occupied seat just refresh it and cause
        // no join callback.
        if (node.IsEmpty() && pNewcomer) pNewcomer->push_back(uUserID);
        SetPlayerExtraToPlayerNode(&node, &rec);
    }
}

void GameViewBase::SetPlayerExtraToPlayerNode(PlayerNode* pNode, const PlayerInfoResExtra* pRecord) {
    if (!pNode || !pRecord) return;
    // Clear is followed by filling in the record, which has no offline flag, so the known flag is
    // carried over by hand.
    const bool bOffline = pNode->bOffline;
    pNode->Clear();
    pNode->uUserID = ntohl(static_cast<uint32_t>(pRecord->iUserID));
    memcpy(pNode->szName, pRecord->szName, sizeof(pNode->szName));
    pNode->szName[sizeof(pNode->szName) - 1] = 0;
    pNode->iMoney = static_cast<int32_t>(ntohl(static_cast<uint32_t>(pRecord->iMoney)));
    pNode->cTableNum = pRecord->cTableNum;
    pNode->bReady = pRecord->cReady != 0;
    // The two parts are summed as unsigned numbers, where an overflow wraps instead of being
    // undefined.
    pNode->iGold = static_cast<int32_t>(ntohl(static_cast<uint32_t>(pRecord->iGoldA)) +
                                        ntohl(static_cast<uint32_t>(pRecord->iGoldB)));
    pNode->iOnlineTime = static_cast<int32_t>(ntohl(static_cast<uint32_t>(pRecord->iOnlineTime)));
    pNode->bOffline = bOffline;
}

// Turns the table so that the own player is at 1 and the others follow in table order. With own
// table number 2 of 4 seats, table 3 gives 2, table 0 gives 3 and table 1 gives 0. For table 0 the
// difference is -1, which the added n lifts to 3 before the second modulo.
int GameViewBase::TableNumToPos(int iTableNum) const {
    const int n = m_iSeatCount > 0 ? m_iSeatCount : 1;
    return ((iTableNum - m_GlobalInfo.iTableNum + 1) % n + n) % n;
}

// Rebuilds all positions from the own table number; when that is out of range every position stays
// null. Position 1 is set even if the own node is empty, so users of m_pPosPlayer test IsEmpty as
// well as null. Another node with the own user ID is left out, so the own player cannot appear
// twice.
void GameViewBase::SetTablePlayerPos() {
    for (PlayerNode*& pSlot : m_pPosPlayer) pSlot = nullptr;
    const int iOwn = m_GlobalInfo.iTableNum;
    if (iOwn < 0 || iOwn >= PLAYER_NODE_COUNT) return;
    m_pPosPlayer[1] = &m_PlayerNode[iOwn];
    const uint32_t uOwnID = static_cast<uint32_t>(m_GlobalInfo.iUserID);
    for (int t = 0; t < m_iSeatCount && t < PLAYER_NODE_COUNT; ++t) {
        const PlayerNode& node = m_PlayerNode[t];
        if (t == iOwn || node.IsEmpty() || node.uUserID == uOwnID) continue;
        m_pPosPlayer[TableNumToPos(t)] = &m_PlayerNode[t];
    }
}

// Searches the occupied positions instead of calculating like TableNumToPos, so an empty seat
// gives -1. A result of 0 or more thus guarantees a non-null entry in m_pPosPlayer, on which the
// seat notice handlers rely.
int GameViewBase::GetTablePosByTableNumExtra(int iTableNum) {
    for (int iPos = 0; iPos < PLAYER_NODE_COUNT; ++iPos) {
        const PlayerNode* pNode = m_pPosPlayer[iPos];
        if (pNode && !pNode->IsEmpty() && pNode->cTableNum == iTableNum) return iPos;
    }
    return -1;
}

PlayerNode* GameViewBase::GetPlayerNodeByPos(int iPos) {
    return iPos >= 0 && iPos < PLAYER_NODE_COUNT ? m_pPosPlayer[iPos] : nullptr;
}

// May return an empty node: only the range of the table number is checked, not whether anybody
// sits there.
PlayerNode* GameViewBase::GetPlayerNodeByTableNum(int iTableNum) {
    return iTableNum >= 0 && iTableNum < PLAYER_NODE_COUNT ? &m_PlayerNode[iTableNum] : nullptr;
}

void GameViewBase::ClearPlayerNodes() {
    for (PlayerNode& node : m_PlayerNode) node.Clear();
    for (PlayerNode*& pSlot : m_pPosPlayer) pSlot = nullptr;
}

void GameViewBase::HandleSitRes(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandleSitRes", iLen, 17)) return;
    const int iResult = static_cast<unsigned char>(pMsg[8]);
    if (iResult != 1) {
        // a refused sit would leave the table waiting for nothing
        VxLog("GameViewBase HandleSitRes refused result[%d]", iResult);
        ShowSessionError(iResult);
        return;
    }
    // Read as signed, so a byte of 255 becomes -1 and is turned down by the range check.
    const int iOwnTable = static_cast<signed char>(pMsg[16]);
    if (!ValidTableNum("HandleSitRes", iOwnTable)) return;
    m_GlobalInfo.iDeskNum = NetGetLE32(pMsg, 12);
    m_GlobalInfo.iTableNum = iOwnTable;
    SendReadyReq();
}

// When the notice names the own user, the whole table is cleared, or the game is left if the type
// says so. For another user only that seat is freed.
void GameViewBase::HandleEscapeNotice(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandleEscapeNotice", iLen, 17)) return;
    const uint32_t uUserID = static_cast<uint32_t>(NetGetBE32(pMsg, 12));
    const int iType = static_cast<unsigned char>(pMsg[16]);
    if (uUserID == static_cast<uint32_t>(m_GlobalInfo.iUserID)) {
        if (iType == ESCAPE_LEAVE) {
            OnWaitQuitGame(0.0f);
            return;
        }
        VxLog("Handle escape msg type[%d]", iType);
        for (int iPos = 0; iPos < PLAYER_NODE_COUNT; ++iPos) {
            PlayerNode* pNode = m_pPosPlayer[iPos];
            if (!pNode || pNode->IsEmpty()) continue;
            // The hook runs before the node is cleared, so it can still read who is leaving.
            CallBackPlayerLeaveTable(iPos);
            pNode->Clear();
            m_pPosPlayer[iPos] = nullptr;
        }
        // After types 0 and 1 a new seat is asked for at once; what follows any other type is up
        // to the hook.
        if (iType == 0 || iType == 1) {
            SendSitReq();
        } else {
            CallBackEscapeNotice(iType);
        }
        return;
    }
    for (int iPos = 0; iPos < PLAYER_NODE_COUNT; ++iPos) {
        PlayerNode* pNode = m_pPosPlayer[iPos];
        if (!pNode || pNode->IsEmpty() || pNode->uUserID != uUserID) continue;
        CallBackPlayerLeaveTable(iPos);
        pNode->Clear();
        m_pPosPlayer[iPos] = nullptr;
        return;
    }
    VxLog("GameViewBase HandleEscapeNotice user[%u] not at the table", uUserID);
}

void GameViewBase::HandleKickOutServer(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandleKickOutServer", iLen, 9)) return;
    CallBackKickOutServerNotice(static_cast<signed char>(pMsg[8]));
}

namespace {
// Position of the table number at byte 8 of a seat notice, or -1 (logged).
int SeatNoticePos(GameViewBase* pView, const char* szName, const char* pMsg, int iLen) {
    if (!CheckMsgLen(szName, iLen, 9)) return -1;
    const int iTableNum = static_cast<signed char>(pMsg[8]);
    const int iPos = pView->GetTablePosByTableNumExtra(iTableNum);
    if (iPos < 0) VxLog("GameViewBase %s table number[%d] has no position, ignored", szName, iTableNum);
    return iPos;
}
}  // namespace

void GameViewBase::HandleWaitLoginAgainNotice(char* pMsg, int iLen) {
    const int iPos = SeatNoticePos(this, "HandleWaitLoginAgainNotice", pMsg, iLen);
    if (iPos < 0) return;
    m_pPosPlayer[iPos]->bOffline = true;
    CallBackOtherPlayerDisconnect(iPos);
}

void GameViewBase::HandleLoginAgainNotice(char* pMsg, int iLen) {
    const int iPos = SeatNoticePos(this, "HandleLoginAgainNotice", pMsg, iLen);
    if (iPos < 0) return;
    m_pPosPlayer[iPos]->bOffline = false;
    CallBackOtherPlayerLoginAgain(iPos);
}

void GameViewBase::HandleReadyNotice(char* pMsg, int iLen) {
    const int iPos = SeatNoticePos(this, "HandleReadyNotice", pMsg, iLen);
    if (iPos < 0) return;
    m_pPosPlayer[iPos]->bReady = true;
    CallBackPlayerReady(iPos);
}

// Byte 8 is 0 in the answer to an own request. With a request sent at 1000 and answered at 1180,
// the delay of 180 is reported to the server as kind 2. Any other value brings the delay of a seat
// at the table, with the delay at byte 12 and the table number at byte 16.
void GameViewBase::HandleTestNetNotice(char* pMsg, int iLen) {
    if (!CheckMsgLen("HandleTestNetNotice", iLen, 9)) return;
    if (pMsg[8] == 0) {
        m_uNetTestRecvTime = GetTime();
        SendTestNetReq(2, static_cast<int>(m_uNetTestRecvTime - m_uNetTestSendTime));
        return;
    }
    if (!CheckMsgLen("HandleTestNetNotice", iLen, 17)) return;
    const int iDelay = NetGetBE32(pMsg, 12);
    const int iTableNum = static_cast<signed char>(pMsg[16]);
    const int iPos = GetTablePosByTableNumExtra(iTableNum);
    if (iPos < 0) {
        VxLog("GameViewBase HandleTestNetNotice table number[%d] has no position, ignored", iTableNum);
        return;
    }
    CallBackPlayerNetDelay(iPos, iDelay > NET_TEST_SLOW);
}

void GameViewBase::StartNetTest() { schedule(schedule_selector(GameViewBase::OnNetTestTimer), 15.0f); }

void GameViewBase::StopNetTest() { unschedule(schedule_selector(GameViewBase::OnNetTestTimer)); }

void GameViewBase::OnNetTestTimer(float dt) {
    (void)dt;
    SendTestNetReq();
}

// ---- leaving, back key, background ----

void GameViewBase::QuitGame(VxObject* pSender) {
    (void)pSender;
    // Online, the first call sends the escape request and sets this state, so further calls while
    // waiting do nothing. OnWaitQuitGame then sets QUIT_LEAVING and calls again, which returns to
    // the lobby. A single-player game goes there on the first call.
    if (m_iQuitState == QUIT_ESCAPE_SENT) return;
    if (m_GlobalInfo.eGameType == GAME_TYPE_SINGLE || m_iQuitState == QUIT_LEAVING) {
        if (m_pGameScene) m_pGameScene->GameViewQuitReturnLobby();
    } else {
        m_iQuitState = QUIT_ESCAPE_SENT;
        SendEscapeReq(ESCAPE_LEAVE);
    }
    // Reached on the first request too, so the sound stops while the answer is still awaited.
    SoundManage::shareSoundManage()->StopBackgroundMusic();
    SoundManage::shareSoundManage()->StopAllSound();
}

void GameViewBase::OnWaitQuitGame(float dt) {
    (void)dt;
    // Message handlers call this method directly while the timer from SendEscapeReq may still be
    // pending; left running, it would quit a second time.
    unschedule(schedule_selector(GameViewBase::OnWaitQuitGame));
    m_iQuitState = QUIT_LEAVING;
    QuitGame(nullptr);
}

void GameViewBase::keyBackClicked() {
    char szText[256];
    GetConfValue(szText, "quit_ask_txt", "pt_base.conf", "game coution info", "");
    VxLog("GameViewBase keyBackClicked [%s]", szText);
    GameMsgBox::shareMessageBox()->ShowMessage(szText, MSGBOX_TYPE_CONFIRM_CANCEL, this,
                                               callfuncO_selector(GameViewBase::QuitGame));
}

void GameViewBase::CallBackGameEnterBackGround() {
    // The sockets are closed but not deleted, so they can be connected again later. Queued
    // messages are thrown away as well, because they belong to the closed connection and to seats
    // that are now empty.
    CloseSockets();
    ClearPlayerNodes();
    ClearDelayMsg();
    SoundManage::shareSoundManage()->StopBackgroundMusic();
    SoundManage::shareSoundManage()->StopAllSound();
}

void GameViewBase::ShowGameAuthenErrorMsg(int iCode, RvGameLayer* pLayer, SEL_CallFuncO pHandler) {
    // Code 17 shows nothing on this path; ShowSessionError calls ShowGameErrorText directly to get
    // a message for it as well.
    if (iCode == 17) return;
    ShowGameErrorText(iCode, pLayer, pHandler);
}

void GameViewBase::ShowGameErrorText(int iCode, RvGameLayer* pLayer, SEL_CallFuncO pHandler) {
    char szKey[32];
    // The text is looked up by code, so code 5 reads the key authen_error_5. A code without an
    // entry gives an empty text and is replaced by a general message that contains the number.
    snprintf(szKey, sizeof(szKey), "authen_error_%d", iCode);
    char szText[256];
    GetConfValue(szText, szKey, "pt_base.conf", "game authen error", "");
    if (!szText[0]) snprintf(szText, sizeof(szText), "游戏出现异常[%d],请重新登录", iCode);
    VxLog("GameViewBase ShowGameAuthenErrorMsg [%s]", szText);
    GameMsgBox::shareMessageBox()->ShowMessage(szText, MSGBOX_TYPE_CONFIRM, pLayer, pHandler, nullptr, 0.0f, 1, true);
}
