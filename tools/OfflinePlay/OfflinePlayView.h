#ifndef OFFLINE_PLAY_VIEW_H
#define OFFLINE_PLAY_VIEW_H

#include "GameViewBase.h"
#include "OfflinePlayer.h"

class SingleServerMJ;
struct GameResultServer;

// A headless table for single games: the session's own queue and offline server, with the human
// seat on an OfflinePlayer. Every message taken from the queue goes to CallBackOfflineMsg first.
class OfflinePlayView : public GameViewBase {
public:
    enum { HAND_FRAME_MAX = 10000 };

    // Fills the game's global record for a single game of the user first, as the scene does
    // before it builds a game view.
    explicit OfflinePlayView(const char* szUserName);
    ~OfflinePlayView() override;

    // Enters the single game (seeding RvRand and lrand48 with uSeed) up to the first dealt hand's
    // start; the player is made by CallBackCreatePlayer.
    bool StartSingleGame(unsigned int uSeed);
    // Runs frames until the running hand's result has been handled; false when it does not end.
    bool PlayHand();
    // Asks the server for the next hand (message 227).
    void NextHand();

    SingleServerMJ* GetServer() const { return m_pServer; }
    OfflinePlayer* GetPlayer() const { return m_pPlayer; }
    int GetHandCount() const { return m_iHandCount; }
    const GameResultServer* GetLastResult() const;

    static void SeedRandom(unsigned int uSeed);
    static GameSceneBase* IniSingleGame(const char* szUserName);

    int CallBackLoadResource(int) override { return 100; }
    SingleServerBase* CallBackCreateSingleServer() override;
    void CallBackHandleMainSocketNetMsg(char* pMsg, int iLen) override;
    void CallBackGameResultServer(char* pMsg, int iLen) override;

protected:
    // Every table message and the result 237, before the player answers.
    virtual void CallBackOfflineMsg(const char* pMsg, int iLen) { (void)pMsg, (void)iLen; }
    virtual OfflinePlayer* CallBackCreatePlayer(SingleServerMJ* pServer) { return new OfflinePlayer(pServer); }

    SingleServerMJ* m_pServer;
    OfflinePlayer* m_pPlayer;
    int m_iHandCount;
    bool m_bHandEnd;
    char m_szResult[764];
};

#endif
