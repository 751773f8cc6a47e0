#ifndef GAME_VIEW_BASE_H
#define GAME_VIEW_BASE_H

#include <deque>
#include <vector>

#include "DelayMsg.h"
#include "GlobalInfo.h"
#include "INetLogic.h"
#include "NetMsgHead.h"
#include "PlayerNode.h"
#include "RvGameLayer.h"
#include "RvTouchElement.h"
#include "ServerInfo.h"

class GameSceneBase;
class SingleServerBase;
class TcpClientSock;
struct PlayerInfoResExtra;

// Base of the table screen and owner of the session with the game server: the main and the
// broadcast socket (enciphered frames), or the offline server in a single game; the delayed-message
// queue, which the per-frame update hands out one message per frame while nothing holds it; the
// players of the table and their positions; keep-alive, net test and leaving.
//
// It also holds the game's global record for the whole process, fills it at the entry into a game
// and keeps the three local settings files of the writable path: "single.conf" (offline
// statistics), "setting.conf" (sound and animation settings) and "guide.conf" (read only). Each
// file holds one decimal integer per line.
class GameViewBase : public RvGameLayer, public INetLogic, public RvTouchElement {
public:
    enum {
        SOCKET_MAIN = 0,
        SOCKET_ALL = 1,
        PLAYER_NODE_COUNT = 10,
        SOCKET_BUF_SIZE = 4096,
        KEEP_ALIVE_GAP = 19999,     // ms
        LOCK_TICK_GAP = 99,         // ms
        LOCK_TICK_STEP = 100,       // ms
        NET_TEST_SLOW = 4999,       // ms
        AUTHEN_NO_SERVER = 125,
        AUTHEN_SERVER_REFUSED = 126,
        AUTHEN_EMPTY_SERVER_LIST = 1,
        ESCAPE_LEAVE = 10,
        KICK_OUT_NET_DISCONNECT = 1001,
    };
    enum QUIT_STATE {
        QUIT_NONE = 0,
        QUIT_ESCAPE_SENT = 1,
        QUIT_LEAVING = 2,
    };

    GameViewBase(GameSceneBase* pScene, RvLoadingBase* pLoading);
    ~GameViewBase() override;

    static GlobalInfo m_GlobalInfo;
    // Hold count and hold time (ms, multiples of 100) of the delayed-message queue.
    static int m_iLockMainMsgCount;
    static int m_iLockMainMsgTime;

    // Clears the record and stores the entry's values; a user id of 0 is stored as 999. The server
    // address and session text are kept empty when null. With bUseProxy the proxy comes from
    // "pt_base.conf". Then the local settings are read.
    static void IniParaInfo(const char* szOsTypeName, GAME_TYPE eGameType, int iHeadIndex, const char* szUserName,
                            int iGold, int iMoney, int iTicketNum, int iRoomLockValue, const char* szServerIP,
                            unsigned int uServerPort, int iUserID, const char* szSessionKey, bool bUseProxy,
                            int iEntryFlag);
    // "single.conf" (single games only), "setting.conf" and "guide.conf"; missing values keep their
    // defaults. The sound settings go to the sound service.
    static void ReadLocalSetting();
    static void WriteSingleInfo();
    static void WriteSettingInfo();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void CallBackLoadingEnd() override;
    void keyBackClicked() override;

    // INetLogic
    void CallbackDelSocketNode(int iNodeID, int iReason) override;
    unsigned char CallbackTCPReadData(int iNodeID, char* pData, int iLen) override;

    // Connects the main socket (walking the server list of message 240) and sends the
    // authentication; when no server can be reached the scene gets result 125.
    void IniMainSocketAuthen();
    // Whether the main socket exists and is connected.
    virtual bool IsMainSocketConnect();
    // One run of the view's update while the scene waits for the authentication.
    virtual void UpdateNetMsgByScene(float dt);
    void GameEnterBackGround();
    void GameEnterForeGround();

    // Send path: bytes 0 and 1 are set here, bytes 2-7 must be zero. Offline the message goes to the
    // offline server, online enciphered in one frame on the socket.
    void SendMsgToMainSocket(char* pMsg, int iType, int iLen);
    void SendMsgToAllSocket(char* pMsg, int iType, int iLen);
    void SendNowVersionsReq(int iVersion);
    void SendKeepAliveReq();
    void SendAuthenReq(int iSocket);
    void SendSitReq();
    void SendReadyReq();
    void SendEscapeReq(int iType);
    // Kind 0 is the probe (its send time is noted); kind 2 answers an echo with the round trip.
    void SendTestNetReq(int iKind = 0, int iDelay = 0);

    static void LockMainMsg() { ++m_iLockMainMsgCount; }
    static void UnLockMainMsg() { --m_iLockMainMsgCount; }
    static void LockMainMsgTimer(int iMs) { m_iLockMainMsgTime += iMs; }

    // The offline server's answers come in here, as node 0.
    void SingleServerCallbackTCPReadData(char* pMsg, int iLen);
    bool GetGameUserJqLib() const { return m_bUserJqLib; }

    // Router of a queued message.
    void HandleMainSocketNetMsg(char* pMsg, int iLen);
    void HandleGetCServerLIstMsg(char* pMsg, int iLen);
    void HandleAuthenRes(char* pMsg, int iLen);
    void HandleAgainLoginRes(char* pMsg, int iLen);
    void HandlePlayerInfoNotice(char* pMsg, int iLen);
    void HandleSitRes(char* pMsg, int iLen);
    void HandleEscapeNotice(char* pMsg, int iLen);
    void HandleKickOutServer(char* pMsg, int iLen);
    void HandleWaitLoginAgainNotice(char* pMsg, int iLen);
    void HandleLoginAgainNotice(char* pMsg, int iLen);
    void HandleReadyNotice(char* pMsg, int iLen);
    void HandleTestNetNotice(char* pMsg, int iLen);

    // Fills the nodes of the records' table numbers; the user ids of seats that were empty are
    // added to pNewcomer when given.
    void SetPlayerNodeInfo(const char* pRecords, int iCount, std::vector<uint32_t>* pNewcomer = nullptr);
    static void SetPlayerExtraToPlayerNode(PlayerNode* pNode, const PlayerInfoResExtra* pRecord);
    void SetTablePlayerPos();
    // Position of the player with that table number, or -1.
    int GetTablePosByTableNumExtra(int iTableNum);
    // Position of table number iTableNum seen from the own table number.
    int TableNumToPos(int iTableNum) const;
    PlayerNode* GetPlayerNodeByPos(int iPos);
    PlayerNode* GetPlayerNodeByTableNum(int iTableNum);

    // Net-test probe every 15 s.
    void StartNetTest();
    void StopNetTest();
    void OnNetTestTimer(float dt);

    // Leaves the table: online it asks the server first and leaves on its answer or after 1 s.
    virtual void QuitGame(VxObject* pSender);
    void OnWaitQuitGame(float dt);
    int GetQuitState() const { return m_iQuitState; }
    // Why entering a game failed, shown on pLayer with pHandler on the box's button; code 17 shows
    // nothing. The text is "authen_error_<code>" of "pt_base.conf", or a built-in one with the code.
    static void ShowGameAuthenErrorMsg(int iCode, RvGameLayer* pLayer, SEL_CallFuncO pHandler);

    void SetSeatCount(int iSeatCount) { m_iSeatCount = iSeatCount; }
    int GetSeatCount() const { return m_iSeatCount; }
    int GetDelayMsgCount() const { return static_cast<int>(m_vcDelayMsg.size()); }
    SingleServerBase* GetSingleServer() const { return m_pSingleServer; }

    // Hooks for the table screen.
    virtual SingleServerBase* CallBackCreateSingleServer() { return nullptr; }
    virtual void SetGameClientVersion() {}
    virtual void CallBackSendNowVersion();
    virtual void CallBackHandleMainSocketNetMsg(char* pMsg, int iLen);
    virtual bool CallBackFirstHandleMainSocketNetMsg(char* pMsg, int iLen);
    virtual void CallBackHandleAllSocketNetMsg(char* pMsg, int iLen);
    virtual void CallBackAuthenPlayerInfo(PlayerNode* pNode) { (void)pNode; }
    virtual void CallBackAuthenResOK();
    virtual void CallBackPlayerJoinTable(int iPos) { (void)iPos; }
    virtual void CallBackPlayerLeaveTable(int iPos) { (void)iPos; }
    virtual void CallBackOtherPlayerDisconnect(int iPos) { (void)iPos; }
    virtual void CallBackOtherPlayerLoginAgain(int iPos) { (void)iPos; }
    virtual void CallBackAgainLogin(char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual void CallBackPlayerReady(int iPos) { (void)iPos; }
    virtual void CallBackKickOutServerNotice(int iType) { (void)iType; }
    virtual void CallBackGameResultServer(char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual void CallBackShowBullInfo(char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual void CallBackUrgrCard(char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual void CallBackJackPotNotice(char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual void CallBackHongBaoNotice(char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual void CallBackEscapeNotice(int iType) { (void)iType; }
    virtual void CallBackPlayerNetDelay(int iPos, bool bSlow) { (void)iPos, (void)bSlow; }
    virtual void CallBackUpdate(unsigned int uNow) { (void)uNow; }
    virtual void CallBackGameEnterBackGround();
    virtual void CallBackGameEnterForeGround() {}
    virtual void CallBackNetDisconnect(int iNodeID);
    virtual bool CallBackCompeteLoginAgainState() { return true; }
    virtual int CallBackCompeteAuthen(int iResult) { return iResult; }

protected:
    // Deciphered payload of a socket; false (logged) when it cannot be deciphered or is too long.
    bool DecipherNetMsg(int iNodeID, const char* pData, int iLen);
    void FirstHandleMainSocketNetMsg(char* pMsg, int iLen);
    void SendMsgToSocket(TcpClientSock* pSocket, char* pMsg, int iType, int iLen);
    void CreateSockets();
    // Connects the broadcast socket to the server's port + 1 and authenticates there; on failure the
    // player is told and the table quits on confirmation.
    bool ConnectAllSocket(bool bNotifyClose);
    // Loads player records like message 208: nodes, positions, then the newcomers' join callbacks.
    void LoadPlayerRecords(const char* pRecords, int iCount);
    void ClearPlayerNodes();
    void ClearDelayMsg() { m_vcDelayMsg.clear(); }
    void CloseSockets();
    // The text of ShowGameAuthenErrorMsg for any code, on this view; its confirmation quits the table.
    void ShowSessionError(int iCode);
    // The process-wide keep-alive and hold-tick clocks start again at the next update.
    static void ResetSessionClock();

    int m_iSeatCount;
    GameSceneBase* m_pGameScene;
    SingleServerBase* m_pSingleServer;
    TcpClientSock* m_pMainSocket;
    TcpClientSock* m_pAllSocket;
    char m_szMsgBuf[NET_MSG_MAX_SIZE];
    int m_iMsgLen;
    std::deque<DelayMsg> m_vcDelayMsg;
    std::vector<ServerInfo> m_vcServerInfo;
    int m_iServerIndex;
    PlayerNode m_PlayerNode[PLAYER_NODE_COUNT];
    PlayerNode* m_pPosPlayer[PLAYER_NODE_COUNT];
    unsigned int m_uNetTestSendTime;
    unsigned int m_uNetTestRecvTime;
    int m_iQuitState;
    bool m_bUserJqLib;

    static bool m_bSessionClockStart;
    static unsigned int m_uKeepAliveTime;
    static unsigned int m_uLockTickTime;

private:
    static void ShowGameErrorText(int iCode, RvGameLayer* pLayer, SEL_CallFuncO pHandler);
    // Reads up to iCount values of the file into piValue; values the file lacks are left alone.
    static void ReadLocalFile(const char* szName, int* piValue, int iCount);
    static void WriteLocalFile(const char* szName, const int* piValue, int iCount);
};

#endif
