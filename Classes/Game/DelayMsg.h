#ifndef DELAY_MSG_H
#define DELAY_MSG_H

#include "NetMsgHead.h"

// One message of the delayed-message queue.
struct DelayMsg {
    char szData[NET_MSG_MAX_SIZE];
    int iLen;
};

#endif
