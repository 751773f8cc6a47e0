#ifndef EXTRA_MJAI_H
#define EXTRA_MJAI_H

#include <vector>

#include "ActInfo.h"
#include "CardChar.h"
#include "ResultType.h"

// Answers of GetAISendCard.
enum AISendType {
    AI_SEND_NORMAL = 0,     // plain discard
    AI_SEND_TING = 1,       // discard that leaves the hand ready
    AI_SEND_AN_GANG = 2,    // concealed kong
    AI_SEND_ADD_GANG = 3,   // added kong
    AI_SEND_ZI_MO = 4       // self-drawn win
};

// Answers of JudgeAISpecial.
enum AISpecialType {
    AI_SPECIAL_NONE = 0,
    AI_SPECIAL_CHI = 1,
    AI_SPECIAL_PENG = 2,
    AI_SPECIAL_GANG = 3,
    AI_SPECIAL_HU = 4
};

// The wall and hands of an offline game, and the computer seats' decisions.
class ExtraMJAI {
public:
    static const int DEAL_COUNT = 13;
    static const int DEAL_END = 4 * DEAL_COUNT;     // first undealt wall position
    static const int HUMAN_SEAT = 1;

    ExtraMJAI();
    ~ExtraMJAI();

    void DefaultShuffle();
    void GainCard(const CardChar* pcCards, int iSeat, int iTimes);
    bool ChangeCard(CardChar cGive, CardChar cWant, int iSeat);
    int GetHandCard(CardChar* pcOut, int iSeat);
    bool SendCardToPlayer(CardChar& cCard, int iSeat);
    void SetPlayerSendCards(const CardChar* pcCards, int iSeat, int iNum);
    void JudgeSendCard(CardChar cCard, int iSeat);
    int GetAISendCard(CardChar& cCard, ResultType* pMelds, int iSeat, int iListen);
    int JudgeAISpecial(CardChar* pcOut, std::vector<ActInfo>& vcAct, int iSendSeat, int iBanker, int iLastSendSeat,
                       CardChar cCard, const int* piListen);
    int GetGameResultSum(int* piFan, ResultType& melds, int iSeat, CardChar cCard, int iBanker, int iZiMo);

protected:
    static bool IsSeat(int iSeat) { return iSeat >= 0 && iSeat < 4; }
    // Deletes the first copy of the tile and closes the gap; false when it is not held.
    bool RemoveHandCard(int iSeat, CardChar cCard);
    bool HoldsCard(int iSeat, CardChar cCard) const;

    CardChar m_cWall[CARD_WALL_COUNT];
    CardChar m_cHandCard[4][CARD_HAND_MAX];
    int m_iHandCount[4];
    int m_iSendPos;
};

#endif
