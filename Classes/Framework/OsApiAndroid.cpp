/*
 * Passes game requests by name to static methods of the host class and brings the host's later
 * answers back to the engine thread. Device facts return at once as text, which is compared or
 * converted here; some are fetched once and kept. Later answers take another path: PushJniMsg
 * queues a record under a lock and posts WakeDrain, the timer takes one record per frame, and
 * DispatchJniMsg hands it to the matching inherited operation.
 */
#include "OsApiAndroid.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "JniMsg.h"
#include "OsApiHostCall.h"
#include "VxCommon.h"
#include "VxScheduler.h"

namespace {

const int kAnswerSize = 256;
const size_t kShortFactLength = 11;

bool g_bMacAddrFetched = false;
bool g_bOsVersionFetched = false;
bool g_bDeviceUserNameFetched = false;
bool g_bOsTypeNameFetched = false;

// Only the exact text "1" means yes; "true", "10" or an empty answer means no.
bool AnswerIsOne(const char* szAnswer) { return strcmp(szAnswer, "1") == 0; }

// Asks the host once per process into the field; true on that first call. uCut 0 keeps it whole.
bool FetchOnce(bool& bFetched, const char* szMethod, char* szField, int iSize, size_t uCut) {
    if (bFetched) return false;
    // Set before the call, so an empty answer is kept too and not asked for again. With uCut 11, a
    // 14-character answer keeps its first 11 characters.
    bFetched = true;
    GetStringByJavaNoParam(szMethod, szField, iSize);
    if (uCut && strlen(szField) > uCut) szField[uCut] = '\0';
    return true;
}

}  // namespace

// Static, so that host threads can queue answers while no bridge object exists; reached only under
// m_JniLock.
std::deque<JniMsg*> OsApiAndroid::m_vcJniMsg;
RvMutexLock OsApiAndroid::m_JniLock;
OsApiAndroid* OsApiAndroid::m_pDrainTarget = nullptr;

OsApiAndroid::OsApiAndroid() {
    JniMsg::CopyText(m_szNetStatusName, sizeof(m_szNetStatusName), "");
    JniMsg::CopyText(m_szOsTypeName, sizeof(m_szOsTypeName), "");
    // Set before the pending check below: a push that comes after that check posts its own wake,
    // which then finds this target.
    m_pDrainTarget = this;
    VxScheduler::sharedScheduler()->scheduleSelector(schedule_selector(OsApiAndroid::OnVexoSchedulerTimer), this,
                                                     0.0f, true);
    // Answers queued before the bridge existed are drained from the next frame.
    m_JniLock.Lock();
    const bool bPending = !m_vcJniMsg.empty();
    m_JniLock.UnLock();
    if (bPending) VxScheduler::sharedScheduler()->resumeTarget(this);
}

OsApiAndroid::~OsApiAndroid() {
    // Clears only its own registration, so a bridge made later keeps receiving wakes. A wake still
    // on its way finds null and does nothing; queued records stay for the next bridge.
    if (m_pDrainTarget == this) m_pDrainTarget = nullptr;
}

void OsApiAndroid::UpdateApkByUrl(const char* szUrl) { CallJavaOneStringParam("UpdateApkByUrl", szUrl); }

void OsApiAndroid::OpenWebView(const char* szUrl, WebEffectType eType, const char* szTitle, const char* szExtra1,
                               const char* szExtra2) {
    // The close record has no field for the page kind, so the kind is remembered here, even for a
    // type that opens nothing below.
    m_eWebEffectType = eType;
    switch (eType) {
        case WEB_EFFECT_UMENG:
            CallJavaTwoStringParam("OpenUMengView", szTitle, szExtra2);
            break;
        case WEB_EFFECT_YOUMI:
            CallJavaThreeStringParam("OpenYoumiView", szTitle, szExtra1, szExtra2);
            break;
        case WEB_EFFECT_ACTIVITY:
            CallJavaThreeStringParam("OpenWebView", szUrl, szTitle, "0");
            break;
        case WEB_EFFECT_OUT_CHARGE:
        case WEB_EFFECT_GOLD_EXCHANGE:
        case WEB_EFFECT_RECORD:
        case WEB_EFFECT_ONLINE_QUESTION:
            CallJavaThreeStringParam("OpenWebView", szUrl, szTitle, "1");
            break;
        default:
            break;
    }
}

// Asks the host on each call. An answer with "null" anywhere in it counts as no number and becomes
// an empty string.
const char* OsApiAndroid::GetPhoneNum() {
    GetStringByJavaNoParam("GetPhoneNum", m_szPhoneNum, sizeof(m_szPhoneNum));
    if (strstr(m_szPhoneNum, "null")) m_szPhoneNum[0] = '\0';
    return m_szPhoneNum;
}

void OsApiAndroid::GameExit() { CallJavaOneStringParam("GameExit", "exit"); }

// Matches by case-sensitive substring, WIFI first; an empty or unknown name falls through to 1. It
// also refreshes m_szNetStatusName, the buffer that GetNetStatusName returns.
int OsApiAndroid::GetNetStatus() {
    const char* szName = GetNetStatusName();
    if (strstr(szName, "WIFI")) return 2;
    if (strstr(szName, "NO NETWORK")) return 0;
    return 1;
}

const char* OsApiAndroid::GetNetStatusName() {
    GetStringByJavaNoParam("GetNetStatusName", m_szNetStatusName, sizeof(m_szNetStatusName));
    return m_szNetStatusName;
}

const char* OsApiAndroid::GetMacAddr() {
    if (FetchOnce(g_bMacAddrFetched, "GetMacAddr", m_szMacAddr, sizeof(m_szMacAddr), 0))
        VxLog("OsApiAndroid getmac [%s]", m_szMacAddr);
    return m_szMacAddr;
}

const char* OsApiAndroid::GetCheckVersionOsTypeName() { return "android"; }

const char* OsApiAndroid::GetOsTypeName() {
    FetchOnce(g_bOsTypeNameFetched, "GetDeviceUserName", m_szOsTypeName, sizeof(m_szOsTypeName), kShortFactLength);
    return m_szOsTypeName;
}

void OsApiAndroid::ShowOSMsg(const char* szText1, const char* szText2, const char* szText3, const char* szText4) {
    CallJavaFourStringParam("ShowOSMsg", szText1, szText2, szText3, szText4);
}

const char* OsApiAndroid::GetDeviceUserName() {
    FetchOnce(g_bDeviceUserNameFetched, "GetDeviceUserName", m_szDeviceUserName, sizeof(m_szDeviceUserName), 0);
    return m_szDeviceUserName;
}

const char* OsApiAndroid::GetOsVersion() {
    FetchOnce(g_bOsVersionFetched, "GetOsVersion", m_szOsVersion, sizeof(m_szOsVersion), kShortFactLength);
    return m_szOsVersion;
}

int OsApiAndroid::SendSMS(const char* szText, const char* szNumber) {
    CallJavaTwoStringParam("SendSMS", szText, szNumber);
    return 1;
}

int OsApiAndroid::GetSMSResult() { return 0; }

bool OsApiAndroid::CanSendSMS() {
    char szAnswer[kAnswerSize];
    GetStringByJavaNoParam("CanSendSMS", szAnswer, sizeof(szAnswer));
    return AnswerIsOne(szAnswer);
}

void OsApiAndroid::GameShare(int iPlatform, const char* szText1, const char* szText2, const char* szText3,
                             const char* szText4, const char* szText5, const char* szText6) {
    const std::string szPlatform = std::to_string(iPlatform);
    CallJavaSevenStringParam("GameShare", szPlatform.c_str(), szText1, szText2, szText3, szText4, szText5, szText6);
}

bool OsApiAndroid::CanOpenApp(const char* szPackage) {
    char szAnswer[kAnswerSize];
    GetStringByJavaOneParam("CanOpenApp", szPackage, szAnswer, sizeof(szAnswer));
    return AnswerIsOne(szAnswer);
}

void OsApiAndroid::OpenApp(const char* szText1, const char* szText2, const char* szText3, const char* szText4) {
    CallJavaFourStringParam("OpenApp", szText1, szText2, szText3, szText4);
}

void OsApiAndroid::DownLoadApp(const char* szUrl) { CallJavaOneStringParam("DownLoadApp", szUrl); }

void OsApiAndroid::LianTongVac(const char* szText1, const char* szText2, const char* szText3, const char* szText4,
                               const char* szText5, const char* szText6) {
    CallJavaSixStringParam("LianTongVac", szText1, szText2, szText3, szText4, szText5, szText6);
}

void OsApiAndroid::YiDongVac(const char* szText1, const char* szText2, const char* szText3, const char* szText4) {
    CallJavaFourStringParam("YiDongVac", szText1, szText2, szText3, szText4);
}

void OsApiAndroid::OpenBrowser(const char* szUrl) { CallJavaOneStringParam("OpenBrowser", szUrl); }

int OsApiAndroid::GetNetWorkOperator() {
    char szAnswer[kAnswerSize];
    GetStringByJavaNoParam("GetNetWorkOperator", szAnswer, sizeof(szAnswer));
    // Exact match: "2" gives 2, while "12", "02" or an empty answer gives 0.
    if (strcmp(szAnswer, "1") == 0 || strcmp(szAnswer, "2") == 0 || strcmp(szAnswer, "3") == 0)
        return szAnswer[0] - '0';
    return 0;
}

bool OsApiAndroid::CheckNickNameCorrect(const char* szName) {
    char szAnswer[kAnswerSize];
    GetStringByJavaOneParam("CheckNickNameCorrect", szName, szAnswer, sizeof(szAnswer));
    return AnswerIsOne(szAnswer);
}

void OsApiAndroid::SetScreenOrientation(int iOrientation) {
    CallJavaOneStringParam("SetScreenOrientation", std::to_string(iOrientation).c_str());
}

int OsApiAndroid::GetScreenHeight() {
    char szAnswer[kAnswerSize];
    GetStringByJavaNoParam("GetScreenHeight", szAnswer, sizeof(szAnswer));
    // atoi yields 0 when the answer does not start with a number.
    return atoi(szAnswer);
}

int OsApiAndroid::GetScreenWidth() {
    char szAnswer[kAnswerSize];
    GetStringByJavaNoParam("GetScreenWidth", szAnswer, sizeof(szAnswer));
    return atoi(szAnswer);
}

void OsApiAndroid::OnVexoSchedulerTimer(float dt) {
    (void)dt;
    m_JniLock.Lock();
    if (m_vcJniMsg.empty()) {
        // Pausing under the lock loses no answer: a record pushed after this check posts a wake
        // that runs later on this same thread and resumes the drain.
        VxScheduler::sharedScheduler()->pauseTarget(this);
        m_JniLock.UnLock();
        return;
    }
    JniMsg* pMsg = m_vcJniMsg.front();
    m_vcJniMsg.pop_front();
    m_JniLock.UnLock();
    // Dispatched outside the lock: host threads are never held up by a delegate, and a delegate
    // whose host call queues an answer does not lock again.
    DispatchJniMsg(pMsg);
    // The texts handed to the delegates point into this record and end with it; whoever needs them
    // longer must copy them during the call.
    delete pMsg;
    // Looks again, since answers may have arrived during the dispatch. With three queued, the
    // drain runs for three frames and pauses in the third.
    PauseDrainWhenEmpty();
}

// iMsgType tells which union member is filled; the members share the same bytes, so a case must
// read only its own. A type without a case is dropped, and the caller still frees the record.
void OsApiAndroid::DispatchJniMsg(JniMsg* pMsg) {
    switch (pMsg->iMsgType) {
        case JNI_WebViewClose:
            VxLog("OsApiAndroid::OnVexoSchedulerTimer  JNI_WebViewClose");
            CallbackCloseWebView();
            break;
        case JNI_SendShareLogByPlatformType:
            VxLog("OsApiAndroid::OnVexoSchedulerTimer  JNI_SendShareLogByPlatformType  %d %d",
                  pMsg->stShareLog.iPlatform, pMsg->stShareLog.iResult);
            SendShareLogByPlatformType(pMsg->stShareLog.iPlatform, pMsg->stShareLog.iResult);
            break;
        case JNI_SendAddCoinByAdScoreReq:
            VxLog("OsApiAndroid::OnVexoSchedulerTimer  JNI_SendAddCoinByAdScoreReq  %s %d", pMsg->stAdScore.szText,
                  pMsg->stAdScore.iScore);
            SendAddCoinByAdScoreReq(pMsg->stAdScore.szText, pMsg->stAdScore.iScore);
            break;
        case JNI_SendSetUserNameAndPwdReq:
            VxLog("OsApiAndroid::OnVexoSchedulerTimer  JNI_SendSetUserNameAndPwdReq  %s %s", pMsg->stUserPwd.szUserName,
                  "");
            SendSetUserNameAndPwd(pMsg->stUserPwd.szUserName, pMsg->stUserPwd.szPwd, pMsg->stUserPwd.bRemember);
            break;
        case JNI_CallbackYiDongVacResultReq:
            VxLog("OsApiAndroid::OnVexoSchedulerTimer  JNI_CallbackYiDongVacResultReq  %d %s",
                  pMsg->stYiDongVac.iResult, pMsg->stYiDongVac.szText);
            CallbackYiDongVacResult(pMsg->stYiDongVac.iResult, pMsg->stYiDongVac.szText);
            break;
        default:
            break;
    }
}

void OsApiAndroid::PauseDrainWhenEmpty() {
    m_JniLock.Lock();
    if (m_vcJniMsg.empty()) VxScheduler::sharedScheduler()->pauseTarget(this);
    m_JniLock.UnLock();
}

void OsApiAndroid::PushJniMsg(JniMsg* pMsg) {
    if (!pMsg) return;
    m_JniLock.Lock();
    // From here on the record may be dispatched and deleted at any moment once the lock is free,
    // so the caller must not touch it again.
    m_vcJniMsg.push_back(pMsg);
    m_JniLock.UnLock();
    // Posted after the push, so the wake finds the record in place. resumeTarget thereby runs on
    // the engine thread, like the drain's own pause calls, and the two cannot interleave.
    VxScheduler::sharedScheduler()->postToEngineThread(&OsApiAndroid::WakeDrain);
}

size_t OsApiAndroid::GetJniMsgCount() {
    m_JniLock.Lock();
    // A record being dispatched has already left the queue and is not counted.
    const size_t uCount = m_vcJniMsg.size();
    m_JniLock.UnLock();
    return uCount;
}

void OsApiAndroid::WakeDrain() {
    // Null while no bridge exists; the records then wait for the pending check in the constructor.
    if (m_pDrainTarget) VxScheduler::sharedScheduler()->resumeTarget(m_pDrainTarget);
}
