#ifndef JNI_MSG_H
#define JNI_MSG_H

#include <stdint.h>

// Kinds of the answers the host hands back through the native entry points.
enum JNI_MSG_TYPE {
    JNI_WebViewClose = 1,
    JNI_SendShareLogByPlatformType = 2,
    JNI_SendAddCoinByAdScoreReq = 3,
    JNI_SendSetUserNameAndPwdReq = 4,
    JNI_CallbackYiDongVacResultReq = 5
};

struct JniMsgShareLog {
    int32_t iPlatform;
    int32_t iResult;
};

struct JniMsgAdScore {
    char szText[64];
    int32_t iScore;
};

struct JniMsgUserPwd {
    char szUserName[32];
    char szPwd[32];
    bool bRemember;
};

struct JniMsgYiDongVac {
    int32_t iResult;
    char szText[128];
};

// One queued host answer: its kind, then the fields of that kind. Made zero-filled by Create
// (new), freed with delete by the drain after dispatch.
struct JniMsg {
    int32_t iMsgType;
    union {
        JniMsgShareLog stShareLog;
        JniMsgAdScore stAdScore;
        JniMsgUserPwd stUserPwd;
        JniMsgYiDongVac stYiDongVac;
    };

    static JniMsg* Create(int32_t iType);
    // Copies szSrc (null as empty) into a field of iSize bytes, cut to iSize - 1 and terminated.
    static void CopyText(char* szDst, int iSize, const char* szSrc);
};

#endif
