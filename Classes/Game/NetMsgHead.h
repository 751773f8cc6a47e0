#ifndef NET_MSG_HEAD_H
#define NET_MSG_HEAD_H

#include <stdint.h>

// Head of every message on a game connection (before encipherment): byte 0 is 3, byte 1 the
// type, bytes 2-7 zero, the payload from byte 8.
struct NetMsgHead {
    unsigned char cMark;
    unsigned char cType;
    char szReserve[6];
};

enum {
    NET_MSG_MARK = 3,
    NET_MSG_HEAD_SIZE = 8,
    NET_MSG_MAX_SIZE = 4096,       // any message
    NET_MSG_SEND_MAX_SIZE = 4080,  // sent enciphered: its ciphertext is 16 bytes longer
    NET_MSG_CIPHER_EXTRA = 16,
};

// Session message types.
enum SESSION_MSG_TYPE {
    MSG_NOW_VERSION = 1,
    MSG_PLAYER_INFO = 208,
    MSG_PLAYER_READY = 209,
    MSG_ESCAPE_NOTICE = 210,
    MSG_PLAYER_OFFLINE = 211,
    MSG_PLAYER_BACK = 212,
    MSG_JACKPOT = 213,
    MSG_HONGBAO = 214,
    MSG_KEEP_ALIVE = 224,
    MSG_AUTHEN = 225,
    MSG_SIT = 226,
    MSG_READY = 227,
    MSG_ESCAPE = 228,
    MSG_LEAVE = 230,
    MSG_AUTHEN_RES = 232,
    MSG_SIT_RES = 233,
    MSG_AGAIN_LOGIN_RES = 235,
    MSG_KICK_OUT = 236,
    MSG_GAME_RESULT = 237,
    MSG_BULL_INFO = 238,
    MSG_SERVER_LIST = 240,
    MSG_NET_TEST = 241,
    MSG_URGE_CARD = 248,
};

// 32-bit integers at a byte offset of a message, in either byte order.
int32_t NetGetBE32(const char* pMsg, int iOffset);
int32_t NetGetLE32(const char* pMsg, int iOffset);
uint16_t NetGetLE16(const char* pMsg, int iOffset);
void NetPutBE32(char* pMsg, int iOffset, int32_t iValue);
void NetPutLE32(char* pMsg, int iOffset, int32_t iValue);
// Length of the terminated text in a field of iSize bytes, or -1 when the field has no terminator.
int NetTextLen(const char* pField, int iSize);

#endif
