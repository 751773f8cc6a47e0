#ifndef PLAYER_NODE_H
#define PLAYER_NODE_H

#include <stdint.h>

// One player of the table session; a user id of 0 marks an empty seat.
struct PlayerNode {
    uint32_t uUserID;
    char szName[16];
    int iMoney;
    signed char cTableNum;
    bool bReady;
    int iGold;        // both gold parts of the player record
    int iOnlineTime;  // seconds
    bool bOffline;

    void Clear();
    bool IsEmpty() const { return uUserID == 0; }
};

#endif
