#ifndef CHECK_SPECIAL_H
#define CHECK_SPECIAL_H

#include <vector>

#include "ActInfo.h"
#include "CardChar.h"
#include "ResultType.h"

// Listen state of a seat.
enum ListenState {
    LISTEN_NONE = 0,
    LISTEN_TING = 1,        // listened
    LISTEN_SHOWN = 2        // listened with the hand shown
};

// Answers of JudgeOtherPengGang.
enum PengGangClaim {
    CLAIM_NONE = 0,
    CLAIM_PENG = 1,
    CLAIM_GANG = 2,
    CLAIM_GANG_PENG = 3
};

// Claims of the other seats on a discard, their precedence, and the fan total of a win. No state.
// Hands are 14 tile bytes packed at the front, 0 in the empty places; a hand with an invalid byte or
// more than four of a tile claims nothing.
class CheckSpecial {
public:
    CheckSpecial() {}
    ~CheckSpecial() {}

    static bool JudgeOtherHu(const CardChar* pcHand, CardChar cCard, int iListen);
    static int JudgeOtherPengGang(const CardChar* pcHand, CardChar cCard, int iListen);
    static bool JudgeOtherChi(const CardChar* pcHand, CardChar cCard, int iListen);
    static ActInfo JudgeOtherSpecial(const CardChar* pcHand, CardChar cCard, int iSendSeat, int iSeat, int iListen);
    // Every seat that can claim, ordered win > kong > pung > chi, ties in turn order after the discarder.
    static std::vector<ActInfo> CheckTableSpecial(const CardChar pcHands[4][CARD_HAND_MAX], CardChar cCard,
                                                  int iSendSeat, const int* piListen);
    // -1 no claim; 1 decided (one claim left, answered); 0 claims still open.
    static int SendCardSpecialTurn(std::vector<ActInfo>& vcAct);

    // Fan total of a winning hand (14 tile bytes, the winning tile among them). Returns slot 0, or -1
    // when the hand or the melds are refused (fans left unchanged).
    static int GameResult(int* piFan, const CardChar* pcHand, ResultType& melds, int iZiMo, int iBanker);

    // Non-zero tiles of a valid hand; -1 for an invalid byte or more than four of a tile.
    static int CountHandCards(const CardChar* pcHand);
};

#endif
