/*
 * Gives the bridge its fallback behaviour: requests to the device do nothing or return fixed
 * values, and the text getters return member buffers or literals. State enters through the
 * Set...Deleget methods and OpenWebView, which store a pointer or an effect type. The Callback...
 * and Send... forwarders later pass an answer on to the stored delegate and drop it while none is
 * set. A delegate therefore has to be registered before the request whose answer it wants.
 */
#include "OsApiBase.h"

#include <cstring>

#include "JniMsg.h"
#include "OsApiAndroid.h"
#include "RvPwdProtect.h"
#include "VxCommon.h"
#include "VxUserDefault.h"

// The local static is initialised once, on the first call, so the OsApiAndroid constructor must
// not call shareOsApi itself: re-entering the initialisation is undefined. Callers share one
// object and must not delete it.
OsApiBase* OsApiBase::shareOsApi() {
    static OsApiBase* s_pOsApi = new OsApiAndroid();
    return s_pOsApi;
}

OsApiBase::OsApiBase()
    : m_eWebEffectType(WEB_EFFECT_UMENG),
      m_pWebViewDelegate(nullptr),
      m_pChargeDelegate(nullptr),
      m_pGameShareDelegate(nullptr),
      m_pYiDongVacDelegate(nullptr) {
    // The buffers get a starting text here so that the getters have something to return before a
    // real value is written.
    JniMsg::CopyText(m_szPhoneNum, sizeof(m_szPhoneNum), "");
    JniMsg::CopyText(m_szMacAddr, sizeof(m_szMacAddr), "wnull");
    JniMsg::CopyText(m_szDeviceToken, sizeof(m_szDeviceToken), "Win32_DeviceToken");
    JniMsg::CopyText(m_szDeviceUserName, sizeof(m_szDeviceUserName), "null");
    JniMsg::CopyText(m_szOsVersion, sizeof(m_szOsVersion), "5.1");
    JniMsg::CopyText(m_szDeviceUDID, sizeof(m_szDeviceUDID), "null");
}

void OsApiBase::UpdateApkByUrl(const char*) {}

// The pointer is stored without taking ownership. Its owner has to set null here before it is
// destroyed, or the next callback would go through a dangling pointer. The other three delegate
// setters work the same way.
void OsApiBase::SetWebViewDeleget(ILobbyView* pDelegate) { m_pWebViewDelegate = pDelegate; }

void OsApiBase::OpenWebView(const char*, WebEffectType eType, const char*, const char*, const char*) {
    // Kept because the close callback carries no type of its own; CallbackCloseWebView reports
    // this value.
    m_eWebEffectType = eType;
}

void OsApiBase::OpenTwoWebView(WebEffectType, const char*, const char*) {}

void OsApiBase::CallbackCloseWebView() {
    // Reports the type of the latest OpenWebView, or WEB_EFFECT_UMENG if none was opened. The base
    // OpenTwoWebView leaves the type unchanged.
    if (m_pWebViewDelegate) m_pWebViewDelegate->CallbackCloseWebView(m_eWebEffectType);
}

void OsApiBase::SendAddCoinByAdScoreReq(char* szText, int iScore) {
    if (m_pWebViewDelegate) m_pWebViewDelegate->SendAddCoinByAdScoreReq(szText, iScore);
}

void OsApiBase::SendSetUserNameAndPwd(const char* szUserName, const char* szPwd, bool bRemember) {
    std::string szStored;
    // A null or empty password skips Protect and leaves szStored empty. After a failed Protect the
    // text is cleared, so nothing unprotected reaches the store, while the user name and the flag
    // are still written.
    if (szPwd && szPwd[0] && RvPwdProtect::Protect(szPwd, szStored) != RvPwdProtect::PWD_OK) {
        VxLog("OsApiBase::SendSetUserNameAndPwd password not protected, not stored");
        szStored.clear();
    }
    VxUserDefault* pStore = VxUserDefault::sharedUserDefault();
    pStore->setStringForKey("key_str_username", szUserName ? szUserName : "");
    // Written even when empty, so an earlier stored password is replaced and cannot remain beside
    // a new user name.
    pStore->setStringForKey("key_str_pwd", szStored);
    pStore->setBoolForKey("key_bool_rememberPwd", bRemember);
    // Comes after the three sets so that they go out together.
    pStore->flush();
}

const char* OsApiBase::GetPhoneNum() { return m_szPhoneNum; }

void OsApiBase::GameExit() {}

int OsApiBase::GetNetStatus() { return 2; }

const char* OsApiBase::GetNetStatusName() { return "WIFI"; }

const char* OsApiBase::GetMacAddr() { return "win32"; }

const char* OsApiBase::GetCheckVersionOsTypeName() { return "iPhone"; }

int OsApiBase::GetCheckVersionOsTypeID() {
    // The name comes through a virtual call, so a subclass that overrides the name alone also
    // changes the id: "android" gives 2, while the base name "iPhone" matches neither test and
    // gives 0. The comparison is case-sensitive.
    const char* szName = GetCheckVersionOsTypeName();
    if (strcmp(szName, "iPad") == 0) return 1;
    if (strcmp(szName, "android") == 0) return 2;
    return 0;
}

const char* OsApiBase::GetOsTypeName() { return "win32"; }

int OsApiBase::GotoWebSite(const char*) { return 1; }

void OsApiBase::ShowOSMsg(const char*, const char*, const char*, const char*) {}

void OsApiBase::SetDeviceToken(const char*) {}

const char* OsApiBase::GetDeviceToken() { return m_szDeviceToken; }

const char* OsApiBase::GetDeviceUserName() { return m_szDeviceUserName; }

const char* OsApiBase::GetOsVersion() { return m_szOsVersion; }

const char* OsApiBase::GetDeviceUDID() { return m_szDeviceUDID; }

int OsApiBase::SendSMS(const char*, const char*) { return 1; }

int OsApiBase::GetSMSResult() { return 0; }

bool OsApiBase::CanSendSMS() { return false; }

void OsApiBase::DataRecordByThirdPaltform() {}

void OsApiBase::SetChargeDeleget(IMallLayer* pDelegate) { m_pChargeDelegate = pDelegate; }

int OsApiBase::MakePayment(int, const char*) { return 1; }

void OsApiBase::CallbackChargeResult(int iCode, char* szReason, char* szReceipt) {
    if (m_pChargeDelegate) m_pChargeDelegate->CallbackChargeResult(iCode, szReason, szReceipt);
}

void OsApiBase::CompleteTransaction(int) {}

void OsApiBase::SetGameShareDeleget(IGameShare* pDelegate) { m_pGameShareDelegate = pDelegate; }

void OsApiBase::GameShare(const char*, const char*, const std::vector<std::string>&) {}

void OsApiBase::CloseShareWindow() {}

void OsApiBase::SendShareLogByPlatformType(int iPlatform, int iResult) {
    if (m_pGameShareDelegate) m_pGameShareDelegate->SendShareLogReq(iPlatform, iResult);
}

void OsApiBase::GameShare(int, const char*, const char*, const char*, const char*, const char*, const char*) {}

bool OsApiBase::CanOpenApp(const char*) { return false; }

void OsApiBase::OpenApp(const char*, const char*, const char*, const char*) {}

void OsApiBase::DownLoadApp(const char*) {}

int OsApiBase::IsStoreControllerPresented() { return 1; }

void OsApiBase::LianTongVac(const char*, const char*, const char*, const char*, const char*, const char*) {}

void OsApiBase::SetYiDongVacDeleget(IYiDongVacLayer* pDelegate) { m_pYiDongVacDelegate = pDelegate; }

void OsApiBase::CallbackYiDongVacResult(int iResult, char* szText) {
    if (m_pYiDongVacDelegate) m_pYiDongVacDelegate->CallbackYiDongVacResult(iResult, szText);
}

void OsApiBase::YiDongVac(const char*, const char*, const char*, const char*) {}

void OsApiBase::OpenBrowser(const char*) {}

int OsApiBase::GetNetWorkOperator() { return 0; }

bool OsApiBase::CheckNickNameCorrect(const char*) { return false; }

void OsApiBase::SetScreenOrientation(int) {}

int OsApiBase::GetScreenHeight() { return 0; }

int OsApiBase::GetScreenWidth() { return 0; }
