/*
 * Lays out a player record exactly as the message carries it: one-byte packing rules out padding,
 * and the assertions stop the build when an edit moves a checked field. The integers still need
 * converting from big-endian before use.
 */
#ifndef PLAYER_INFO_RES_EXTRA_H
#define PLAYER_INFO_RES_EXTRA_H

#include <stddef.h>
#include <stdint.h>

// Player record of the messages 232, 235 and 208 (136 bytes); integers big-endian. The fields
// named unused are not read by the client.
#pragma pack(push, 1)
struct PlayerInfoResExtra {
    int32_t iUserID;
    char szName[16];
    int32_t iUnused20;
    int32_t iMoney;
    char cUnused28;
    signed char cTableNum;
    char szUnused30[14];
    char szUnused44[3];
    unsigned char cReady;
    int32_t iGoldA;
    int32_t iUnused52;
    char szUnused56[20];
    int32_t iOnlineTime;
    int32_t iUnused80[8];
    int32_t iGoldB;
    char szUnused116[20];
};
#pragma pack(pop)

static_assert(sizeof(PlayerInfoResExtra) == 136, "player record is 136 bytes");
static_assert(offsetof(PlayerInfoResExtra, cTableNum) == 29, "table number at 29");
// The fields before it take 4+16+4+4+1+1+14+3 = 47 bytes.
static_assert(offsetof(PlayerInfoResExtra, cReady) == 47, "ready flag at 47");
static_assert(offsetof(PlayerInfoResExtra, iOnlineTime) == 76, "online time at 76");
static_assert(offsetof(PlayerInfoResExtra, iGoldB) == 112, "second gold part at 112");

#endif
