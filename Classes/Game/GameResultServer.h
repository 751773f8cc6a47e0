#ifndef GAME_RESULT_SERVER_H
#define GAME_RESULT_SERVER_H

#include <stddef.h>
#include <stdint.h>

#include "FanSlot.h"
#include "ResultType.h"

// Result message 237 of a hand, from the game server or the offline server. Integers are
// little-endian, seats are table numbers; the record is naturally aligned.
struct GameResultServer {
    enum {
        SEAT_COUNT = 4,
        HAND_SIZE = 14,
        NO_SEAT = 255,
        LIU_JU = 1,                 // cLiuJu of a drawn game
        NOT_LIU_JU = 255,
    };
    unsigned char szHead[8];
    int32_t iFee;                   // subtracted from every money change
    int32_t iMoney[SEAT_COUNT];     // money change per table number
    ResultType Melds[SEAT_COUNT];
    signed char cHandCard[SEAT_COUNT][HAND_SIZE];
    unsigned char cLiuJu;           // LIU_JU, else a win
    unsigned char cWinSeat;         // NO_SEAT when none
    unsigned char cLoseSeat;        // the discarder; NO_SEAT for a self-drawn win or a drawn game
    unsigned char cReserve663;
    int32_t iFan[FAN_SLOT_COUNT];
    unsigned char szReserve728[20];
    int32_t iLinkBanker;            // banker run of the banker involved, 0 when none
    unsigned char cYan;             // the winner had shown a listened hand
    unsigned char cAutoChangeDesk;
    unsigned char szReserve754[2];
    int32_t iBaseScore;
    int32_t iSmallGame;             // a side game follows the result
};

static_assert(sizeof(GameResultServer) == 764, "result message 237 is 764 bytes");
static_assert(offsetof(GameResultServer, iMoney) == 12 && offsetof(GameResultServer, Melds) == 28 &&
                  offsetof(GameResultServer, cHandCard) == 604 && offsetof(GameResultServer, cLiuJu) == 660 &&
                  offsetof(GameResultServer, iFan) == 664 && offsetof(GameResultServer, iLinkBanker) == 748 &&
                  offsetof(GameResultServer, cYan) == 752 && offsetof(GameResultServer, iBaseScore) == 756 &&
                  offsetof(GameResultServer, iSmallGame) == 760,
              "result message 237 layout");

#endif
