#ifndef OS_API_ANDROID_H
#define OS_API_ANDROID_H

#include <deque>

#include "OsApiBase.h"
#include "RvMutexLock.h"
#include "VxObject.h"

struct JniMsg;

// The bridge on Android: each operation calls one static method of the host class. Host answers
// queued by the native entry points are drained on the engine thread, one per frame, through
// the bridge's own operations. An engine object only so that the scheduler can run the drain;
// that base comes first, so the scheduler's member calls need no pointer adjustment.
class OsApiAndroid : public VxObject, public OsApiBase {
public:
    // Schedules the drain every frame, paused while the queue is empty.
    OsApiAndroid();
    ~OsApiAndroid() override;

    void UpdateApkByUrl(const char* szUrl) override;
    void OpenWebView(const char* szUrl, WebEffectType eType, const char* szTitle, const char* szExtra1,
                     const char* szExtra2) override;
    const char* GetPhoneNum() override;
    void GameExit() override;
    int GetNetStatus() override;
    const char* GetNetStatusName() override;
    const char* GetMacAddr() override;
    const char* GetCheckVersionOsTypeName() override;
    const char* GetOsTypeName() override;
    void ShowOSMsg(const char* szText1, const char* szText2, const char* szText3, const char* szText4) override;
    const char* GetDeviceUserName() override;
    const char* GetOsVersion() override;
    int SendSMS(const char* szText, const char* szNumber) override;
    int GetSMSResult() override;
    bool CanSendSMS() override;
    using OsApiBase::GameShare;
    void GameShare(int iPlatform, const char* szText1, const char* szText2, const char* szText3, const char* szText4,
                   const char* szText5, const char* szText6) override;
    bool CanOpenApp(const char* szPackage) override;
    void OpenApp(const char* szText1, const char* szText2, const char* szText3, const char* szText4) override;
    void DownLoadApp(const char* szUrl) override;
    void LianTongVac(const char* szText1, const char* szText2, const char* szText3, const char* szText4,
                     const char* szText5, const char* szText6) override;
    void YiDongVac(const char* szText1, const char* szText2, const char* szText3, const char* szText4) override;
    void OpenBrowser(const char* szUrl) override;
    int GetNetWorkOperator() override;
    bool CheckNickNameCorrect(const char* szName) override;
    void SetScreenOrientation(int iOrientation) override;
    int GetScreenHeight() override;
    int GetScreenWidth() override;

    // The drain: dispatches the front host answer, pauses itself when the queue is empty.
    void OnVexoSchedulerTimer(float dt);

    // Appends a record (any thread; the queue owns it) and hands the wake to the engine thread.
    static void PushJniMsg(JniMsg* pMsg);
    static size_t GetJniMsgCount();

private:
    void DispatchJniMsg(JniMsg* pMsg);
    void PauseDrainWhenEmpty();
    static void WakeDrain();

    char m_szNetStatusName[32];
    char m_szOsTypeName[64];

    static std::deque<JniMsg*> m_vcJniMsg;
    static RvMutexLock m_JniLock;
    static OsApiAndroid* m_pDrainTarget;
};

#endif
