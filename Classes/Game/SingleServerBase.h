#ifndef SINGLE_SERVER_BASE_H
#define SINGLE_SERVER_BASE_H

class GameViewBase;

// The offline server's link to the game view: it takes every message the view sends in a single
// game and answers through GameViewBase::SingleServerCallbackTCPReadData, synchronously. Every
// message goes to CallBackHandleGameNetMsg; an offline server passes it to HandleSessionNetMsg
// first, which answers the session messages as a game server would.
class SingleServerBase {
public:
    enum {
        SEAT_COUNT = 4,
        SELF_TABLE_NUM = 1,         // the human's seat
        OTHER_USER_ID = 100,        // made-up opponent i has id 100 + i
        AUTHEN_RES_LEN = 404,
        SIT_RES_LEN = 20,
        PLAYER_HEAD_LEN = 12,
        PLAYER_RECORD_LEN = 136,
        PLAYER_RECORD_SHORT_LEN = 116,
        ESCAPE_NOTICE_LEN = 24,
    };

    explicit SingleServerBase(GameViewBase* pGameView) : m_pGameView(pGameView) {}
    virtual ~SingleServerBase();
    virtual void CallBackGameStart() {}
    virtual void CallBackHandleGameNetMsg(char* pMsg, int iLen) {
        (void)pMsg;
        (void)iLen;
    }

    // Entry of every message the view sends while offline.
    void HandleServerNetMsg(char* pMsg, int iLen);
    // Writes 3 and the type into bytes 0 and 1 and delivers the message to the view.
    void SendMsgToGameView(char* pMsg, int iType, int iLen);

protected:
    // Authentication 225, sit 226, ready 227 (CallBackGameStart) and escape 228; false for other
    // types, which are left to the caller.
    bool HandleSessionNetMsg(char* pMsg, int iLen);
    // 225: the authentication reply 232 with the offline statistics.
    void HandleAuthenReq();
    // 226: the sit reply 233, then the four players in 208.
    void HandleSitReq();
    // 228: the escape notice 210 for the own player.
    void HandleEscapeReq(const char* pMsg, int iLen);

    GameViewBase* m_pGameView;
};

#endif
