#ifndef SINGLE_SERVER_MJ_H
#define SINGLE_SERVER_MJ_H

#include "CardChar.h"
#include "ResultType.h"
#include "SingleServerBase.h"

class ExtraMJAI;

// The offline server of a single game: deals, plays the three computer seats, arbitrates claims,
// scores the hand and keeps the banker. The human sits at seat 1; every answer goes to the view
// from inside the call that caused it, so one human message runs up to the human's next decision.
class SingleServerMJ : public SingleServerBase {
public:
    enum {
        HUMAN_SEAT = SELF_TABLE_NUM,
        BANKER_RUN_MAX = 6,
        DESK_MONEY = 1,
        BASE_SCORE = 2,
    };
    // Modes of a turn.
    enum SEND_MODE {
        SEND_MODE_ANNOUNCE = 0,     // announce the turn only (after a claim by the human)
        SEND_MODE_DRAW = 1,         // draw, then announce
        SEND_MODE_SILENT = 2,       // neither (a computer discards at once after a claim)
    };
    // What the server waits for from the human.
    enum WAIT_STATE {
        WAIT_NONE = 0,              // no hand running
        WAIT_OTHER = 1,             // the computer seats are playing
        WAIT_DISCARD = 2,           // the human's turn: 22, or 23 kinds 5 to 7
        WAIT_CLAIM = 3,             // a claim was offered with 73: 23 kinds 0 to 4
    };

    explicit SingleServerMJ(GameViewBase* pGameView);
    ~SingleServerMJ() override;

    // Starts a hand (refused while one is running).
    void CallBackGameStart() override;
    // The session messages (SingleServerBase::HandleSessionNetMsg), the human's discard 22 and
    // action 23; other types are ignored, and so are 22 and 23 out of turn or naming tiles the
    // human does not hold.
    void CallBackHandleGameNetMsg(char* pMsg, int iLen) override;

    void SendSendCardServer(int iSeat, int iMode);
    void JudgeNextSendCard(int iSendSeat);
    // Scoring, message 237 and banker succession; iWinSeat -1 is a drawn game.
    void SendGameResult(int* piFan, int iZiMo, int iWinSeat, int iLoseSeat);
    void SendLiuJu();

    int GetBanker() const { return m_iBanker; }
    int GetBankerRun() const { return m_iBankerRun; }
    bool IsStarted() const { return m_bStarted; }
    int GetWaitState() const { return m_iWaitState; }
    const ResultType& GetMelds(int iSeat) const { return m_Melds[iSeat & 3]; }
    int GetListenState(int iSeat) const { return m_iListen[iSeat & 3]; }
    ExtraMJAI* GetMJAI() const { return m_pMJAI; }

protected:
    void HandleSendCardReq(const char* pMsg, int iLen);
    void HandleSpecialCardReq(const char* pMsg, int iLen);
    // A computer seat's decision after its draw or claim.
    void PlayAISendCard(int iSeat);
    // A computer seat's claim on the last discard.
    void PlayAISpecial(int iSeat, int iSpecial, const CardChar* pcCards);
    // A claim (pung, chi, exposed kong on the last discard) or a kong from the hand: the meld, its
    // notice 56, then the seat's turn.
    void LayDownMeld(int iSeat, int iKind, CardChar cCard, CardChar cSecond = 0);
    // Self-drawn or discard win of a seat, ending the hand.
    void PlayWin(int iSeat, CardChar cCard, bool bZiMo);
    void SendDiscard(int iSeat, CardChar cCard, bool bTing);
    void SendSpecialNotice(int iSeat, int iKind, int iSendSeat, CardChar cCard, CardChar cChiCard = 0,
                           CardChar cChiTarget = 0);
    // Melds of a claim or kong; false (message box shown) when the seat's melds cannot take it.
    bool AddChiMeld(int iSeat, CardChar cFirst, CardChar cSecond, CardChar cTarget);
    bool AddDuiMeld(int iSeat, CardChar cCard, int iGangType, int iShow);
    bool RaisePengToGang(int iSeat, CardChar cCard);
    // Index of the seat's pung of the tile, or -1.
    int FindPeng(int iSeat, CardChar cCard) const;
    int CountHandCard(int iSeat, CardChar cCard) const;
    void ShowSpecialError();

    ExtraMJAI* m_pMJAI;
    int m_iBanker;
    int m_iBankerRun;
    bool m_bStarted;
    CardChar m_cLastCard;
    int m_iLastSendSeat;
    ResultType m_Melds[SEAT_COUNT];
    int m_iListen[SEAT_COUNT];
    int m_iDeskMoney;
    int m_iBaseScore;
    int m_iWaitState;
    unsigned char m_cOffer[5];      // the last claim offer 73, bytes 8 to 12
};

#endif
