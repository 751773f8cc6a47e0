#ifndef SINGLE_SERVER_BASE_H
#define SINGLE_SERVER_BASE_H

class GameViewBase;

// The offline server's link to the game view: it takes every message the view sends in a single
// game and answers through GameViewBase::SingleServerCallbackTCPReadData, synchronously.
class SingleServerBase {
public:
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
    GameViewBase* m_pGameView;
};

#endif
