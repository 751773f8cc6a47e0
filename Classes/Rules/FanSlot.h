#ifndef FAN_SLOT_H
#define FAN_SLOT_H

// Slots of the fan array int32[FAN_SLOT_COUNT]; slot 0 is the total.
enum FanSlot {
    FAN_TOTAL = 0,
    FAN_DA_SI_XI = 1,       // big four winds, 30
    FAN_DA_SAN_YUAN = 2,    // big three dragons, 30
    FAN_ZI_YI_SE = 3,       // all honours, 30
    FAN_XIAO_SI_XI = 4,     // little four winds, 12
    FAN_XIAO_SAN_YUAN = 5,  // little three dragons, 12
    FAN_QI_DUI = 6,         // seven pairs, 8
    FAN_QING_YI_SE = 7,     // full flush, 8
    FAN_UNUSED = 8,
    FAN_HUN_YI_SE = 9,      // half flush, 4
    FAN_PENG_PENG_HU = 10,  // all triplets, 4
    FAN_MEN_QING = 11,      // concealed hand, 1
    FAN_ZI_MO = 12,         // self-drawn, 1
    FAN_PING_HU = 13,       // basic win, 1
    FAN_ZI_KE = 14,         // honour triplets, one each
    FAN_BANKER = 15,        // banker involved, 1
    FAN_SLOT_COUNT = 16
};

#endif
