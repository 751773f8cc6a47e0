#ifndef ACT_INFO_H
#define ACT_INFO_H

#include <cstdint>

// One seat's claims on one discard.
struct ActInfo {
    int32_t m_iSeat;
    int32_t m_iHu;
    int32_t m_iGang;
    int32_t m_iPeng;
    int32_t m_iChi;
    int32_t m_iCount;       // hu + gang + peng + chi
    int32_t m_iResponse;    // recorded answer, 0 while unanswered
};

#endif
