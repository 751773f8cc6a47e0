// The host's answers: native methods of com.velmora.common.AndroidApi, called on host threads.
// Each only queues a record; the bridge's drain hands it on on the engine thread.
#include <jni.h>

#include "JniMsg.h"
#include "OsApiHostCall.h"

namespace {

// The host string's UTF-8 bytes into a record field, cut to the field.
void CopyHostText(JNIEnv* env, jstring str, char* szDst, int iSize) {
    // Null for an empty or null host string, so CopyText has to accept null here; delete[] on null
    // does nothing. The temporary copy comes from new[], hence delete[] and not free.
    char* szText = jstringTostring(env, str);
    JniMsg::CopyText(szDst, iSize, szText);
    delete[] szText;
}

}  // namespace

extern "C" {

// JNI finds these functions by name: package, class and method are spelled out in it. Renaming
// either side alone breaks the link, unless the methods are registered explicitly.
JNIEXPORT void JNICALL Java_com_velmora_common_AndroidApi_nativeWebViewClose(JNIEnv*, jclass) {
    PushJniMsg(JniMsg::Create(JNI_WebViewClose));
}

JNIEXPORT void JNICALL Java_com_velmora_common_AndroidApi_nativeSendShareLogByPlatformType(JNIEnv*, jclass,
                                                                                         jint platform, jint result) {
    JniMsg* pMsg = JniMsg::Create(JNI_SendShareLogByPlatformType);
    // The fields are filled before the push because the queue owns the record afterwards, and the
    // engine thread may already be reading it.
    pMsg->stShareLog.iPlatform = platform;
    pMsg->stShareLog.iResult = result;
    PushJniMsg(pMsg);
}

JNIEXPORT void JNICALL Java_com_velmora_common_AndroidApi_nativeSendAddCoinByAdScoreReq(JNIEnv* env, jclass,
                                                                                      jstring text, jint score) {
    JniMsg* pMsg = JniMsg::Create(JNI_SendAddCoinByAdScoreReq);
    // The text is copied during this call, since env and the string reference are valid just on
    // this thread and until the method returns.
    CopyHostText(env, text, pMsg->stAdScore.szText, sizeof(pMsg->stAdScore.szText));
    pMsg->stAdScore.iScore = score;
    PushJniMsg(pMsg);
}

JNIEXPORT void JNICALL Java_com_velmora_common_AndroidApi_nativeSendSetUserNameAndPwdReq(JNIEnv* env, jclass,
                                                                                       jstring account,
                                                                                       jstring password) {
    JniMsg* pMsg = JniMsg::Create(JNI_SendSetUserNameAndPwdReq);
    CopyHostText(env, account, pMsg->stUserPwd.szUserName, sizeof(pMsg->stUserPwd.szUserName));
    CopyHostText(env, password, pMsg->stUserPwd.szPwd, sizeof(pMsg->stUserPwd.szPwd));
    // The host passes no such choice, so logins arriving this way are marked as remembered.
    pMsg->stUserPwd.bRemember = true;
    PushJniMsg(pMsg);
}

JNIEXPORT void JNICALL Java_com_velmora_common_AndroidApi_nativeCallbackYiDongVacResult(JNIEnv* env, jclass,
                                                                                      jint result, jstring text) {
    JniMsg* pMsg = JniMsg::Create(JNI_CallbackYiDongVacResultReq);
    pMsg->stYiDongVac.iResult = result;
    // Text longer than the field is cut, not refused.
    CopyHostText(env, text, pMsg->stYiDongVac.szText, sizeof(pMsg->stYiDongVac.szText));
    PushJniMsg(pMsg);
}

}  // extern "C"
