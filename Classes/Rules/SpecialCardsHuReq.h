#ifndef SPECIAL_CARDS_HU_REQ_H
#define SPECIAL_CARDS_HU_REQ_H

#include <cstdint>

// Kinds of a kong option.
enum SpecialGangType {
    SPECIAL_GANG_ADD = 1,       // a fourth tile added to a pung
    SPECIAL_GANG_MING = 3,      // exposed kong on another seat's discard
    SPECIAL_GANG_AN = 4         // concealed kong
};

// Options of one decision; tile fields are tile numbers, empty slots -1.
struct SpecialCardsHuReq {
    uint8_t m_ucHu;             // 1 when the hand may declare a win now
    uint8_t m_ucReserved[3];
    int32_t m_iTotal;           // chi + pung + kong + listen counts + win
    int32_t m_iChiCount;
    int32_t m_iChiCard[3][2];
    int32_t m_iPengCount;
    int32_t m_iPengCard;
    int32_t m_iGangCount;
    int32_t m_iGangCard[3];
    int32_t m_iGangType[3];     // SpecialGangType
    int32_t m_iTingCount;       // discard candidates
    int32_t m_iTingCard[14];
    int32_t m_iHuCard[14][13];  // waits per candidate, ascending
};

static_assert(sizeof(SpecialCardsHuReq) == 215 * 4, "option record of 215 words");

#endif
