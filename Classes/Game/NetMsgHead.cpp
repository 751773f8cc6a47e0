/*
 * Integers are read and written one byte at a time with shifts, so neither the host's byte order
 * nor the alignment of the offset matters. The caller must keep the offset plus the field's width
 * inside the buffer.
 */
#include "NetMsgHead.h"

namespace {
// Going through unsigned char keeps a byte such as 0x80 from being sign-extended, which would set
// all the higher bits in the OR.
uint32_t Byte(const char* p, int i) { return static_cast<unsigned char>(p[i]); }
}  // namespace

int32_t NetGetBE32(const char* pMsg, int iOffset) {
    const char* p = pMsg + iOffset;
    return static_cast<int32_t>(Byte(p, 0) << 24 | Byte(p, 1) << 16 | Byte(p, 2) << 8 | Byte(p, 3));
}

int32_t NetGetLE32(const char* pMsg, int iOffset) {
    const char* p = pMsg + iOffset;
    return static_cast<int32_t>(Byte(p, 3) << 24 | Byte(p, 2) << 16 | Byte(p, 1) << 8 | Byte(p, 0));
}

uint16_t NetGetLE16(const char* pMsg, int iOffset) {
    const char* p = pMsg + iOffset;
    return static_cast<uint16_t>(Byte(p, 1) << 8 | Byte(p, 0));
}

void NetPutBE32(char* pMsg, int iOffset, int32_t iValue) {
    const uint32_t u = static_cast<uint32_t>(iValue);
    for (int i = 0; i < 4; ++i) pMsg[iOffset + i] = static_cast<char>(u >> (24 - 8 * i));
}

void NetPutLE32(char* pMsg, int iOffset, int32_t iValue) {
    const uint32_t u = static_cast<uint32_t>(iValue);
    for (int i = 0; i < 4; ++i) pMsg[iOffset + i] = static_cast<char>(u >> (8 * i));
}

// An empty text gives 0.
int NetTextLen(const char* pField, int iSize) {
    for (int i = 0; i < iSize; ++i) {
        if (pField[i] == 0) return i;
    }
    return -1;
}
