#ifndef GAME_TABLE_MSG_H
#define GAME_TABLE_MSG_H

#include <stddef.h>
#include <stdint.h>

// Table messages of a hand. Integers are little-endian (the records are used in place on a
// little-endian host), seats are table numbers, tiles are tile bytes with 0 for hidden or none.

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "table records are little-endian in place");

enum GAME_MSG_TYPE {
    MSG_SEND_CARDS_REQ = 22,        // own discard
    MSG_SPECIAL_CARDS_REQ = 23,     // own action
    MSG_SEND_CARDS_NOTICE = 55,     // discard
    MSG_SPECIAL_CARD_NOTICE = 56,   // claim notice
    MSG_TING_CARD_NOTICE = 57,      // listen
    MSG_DEAL_CARD_SERVER = 71,      // deal
    MSG_SEND_CARDS_SERVER = 72,     // draw
    MSG_SPECIAL_CARDS_SERVER = 73,  // claim offer
};

// Kinds of a claim notice (56) and of an own action (23; 0 is the pass there).
enum SPECIAL_CARD_KIND {
    SPECIAL_KIND_PASS = 0,
    SPECIAL_KIND_HU = 1,            // win on a discard
    SPECIAL_KIND_PENG = 2,
    SPECIAL_KIND_CHI = 3,
    SPECIAL_KIND_MING_GANG = 4,     // exposed kong on a discard
    SPECIAL_KIND_AN_GANG = 5,       // concealed kong
    SPECIAL_KIND_ADD_GANG = 6,      // a fourth tile added to a pung
    SPECIAL_KIND_ZI_MO = 7,         // self-drawn win
};

// 71, the deal.
struct DealCardServer {
    unsigned char szHead[8];
    unsigned char szUnused[20];
    signed char cCard[13];          // the receiver's tiles
    unsigned char cBanker;
    unsigned char szPad[2];
    int32_t iLinkBanker;
    int32_t iDeskMoney;
    int32_t iTaskID;                // below 0 none
    unsigned char szTaskInfo[24];
    int32_t iLinkDisplay;
};

// 72, a seat's turn.
struct SendCardsServer {
    unsigned char szHead[8];
    unsigned char cSeat;
    signed char cCard;              // the drawn tile, for its owner only; 0 without a draw
    unsigned char szPad[2];
};

// 73, a claim offered to a seat.
struct SpecialCardsServer {
    unsigned char szHead[8];
    unsigned char cSeat;
    unsigned char cChi;
    unsigned char cGang;
    unsigned char cPeng;
    unsigned char cHu;
    unsigned char szPad[3];
};

// 55, a discard.
struct SendCardsNotice {
    unsigned char szHead[8];
    unsigned char cSeat;
    signed char cCard;
    unsigned char szPad[2];
};

// 56, a claim, kong or win.
struct SpecialCardNotice {
    unsigned char szHead[8];
    unsigned char cSeat;
    unsigned char cKind;            // SPECIAL_CARD_KIND 1 .. 7
    unsigned char cSendSeat;        // the discarder, 255 for kinds 5 to 7
    signed char cCard;              // chi: the lower hand tile
    signed char cChiCard;           // chi: the higher hand tile
    signed char cChiTarget;         // chi: the claimed tile
    unsigned char szPad[2];
};

// 57, a listen declared.
struct TingCardNotice {
    unsigned char szHead[8];
    unsigned char cSeat;
    unsigned char cTing;            // 1
    unsigned char szPad[2];
};

static_assert(sizeof(DealCardServer) == 84 && offsetof(DealCardServer, cCard) == 28 &&
                  offsetof(DealCardServer, cBanker) == 41 && offsetof(DealCardServer, iLinkBanker) == 44 &&
                  offsetof(DealCardServer, iDeskMoney) == 48 && offsetof(DealCardServer, iTaskID) == 52 &&
                  offsetof(DealCardServer, szTaskInfo) == 56 && offsetof(DealCardServer, iLinkDisplay) == 80,
              "deal 71 is 84 bytes");
static_assert(sizeof(SendCardsServer) == 12 && sizeof(SendCardsNotice) == 12 && sizeof(TingCardNotice) == 12,
              "72, 55 and 57 are 12 bytes");
static_assert(sizeof(SpecialCardsServer) == 16 && offsetof(SpecialCardsServer, cHu) == 12, "offer 73 is 16 bytes");
static_assert(sizeof(SpecialCardNotice) == 16 && offsetof(SpecialCardNotice, cChiTarget) == 13,
              "claim notice 56 is 16 bytes");

#endif
