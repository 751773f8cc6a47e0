/*
 * Makes zero-filled answer records and fills their fixed-size text fields.
 */
#include "JniMsg.h"

#include <cstring>

JniMsg* JniMsg::Create(int32_t iType) {
    JniMsg* pMsg = new JniMsg();
    memset(pMsg, 0, sizeof(JniMsg));
    pMsg->iMsgType = iType;
    return pMsg;
}

void JniMsg::CopyText(char* szDst, int iSize, const char* szSrc) {
    if (!szDst || iSize <= 0) return;
    size_t uLen = szSrc ? strlen(szSrc) : 0;
    if (uLen > static_cast<size_t>(iSize - 1)) uLen = static_cast<size_t>(iSize - 1);
    if (uLen) memcpy(szDst, szSrc, uLen);
    // Clears the whole rest: "abc" in 8 bytes is followed by five zeros.
    memset(szDst + uLen, 0, static_cast<size_t>(iSize) - uLen);
}
