#ifndef SHUN_H
#define SHUN_H

#include <cstdint>

// A sequence of three tiles of one suit.
struct Shun {
    int32_t m_iType;        // suit
    int32_t m_iValue;       // lowest value, 1 .. 7
    int32_t m_iChiValue;    // value of the tile taken on a discard; 0 when found by a decomposition
    uint8_t m_ucShow;       // 1 when claimed on a discard
};

#endif
