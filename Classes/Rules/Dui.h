#ifndef DUI_H
#define DUI_H

#include <cstdint>

enum DuiGangType {
    DUI_PENG = 0,           // triplet
    DUI_GANG_MING = 1,      // exposed kong, or a pung raised by an added fourth tile
    DUI_GANG_AN = 2         // concealed kong
};

// A triplet or a kong.
struct Dui {
    int32_t m_iType;        // suit
    int32_t m_iValue;
    int32_t m_iGangType;    // DuiGangType
    uint8_t m_ucShow;       // 1 when claimed on another seat's discard
};

#endif
