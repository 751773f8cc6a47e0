/*
 * Declares the device and host operations as virtual methods, so that code written against
 * OsApiBase reaches the platform class through shareOsApi. Calls run outwards through the request
 * methods, and answers come back through the Callback... and Send... methods to a delegate
 * registered earlier. The protected buffers and delegate pointers are shared with subclasses,
 * which can fill them or use them directly.
 */
#ifndef OS_API_BASE_H
#define OS_API_BASE_H

#include <string>
#include <vector>

#include "IGameShare.h"
#include "ILobbyView.h"
#include "IMallLayer.h"
#include "IYiDongVacLayer.h"
#include "OsApiBases.h"
#include "WebEffectType.h"

// The process-wide bridge to the device and the host application. The bodies here are neutral
// desktop defaults; OsApiAndroid answers through the host class. Host answers that come later
// reach the four delegates on the engine thread. Engine thread only.
class OsApiBase : public OsApiBases {
public:
    // The bridge, made on first use and never freed (an OsApiAndroid).
    static OsApiBase* shareOsApi();

    OsApiBase();
    ~OsApiBase() override {}

    // These three overrides connect the older OsApiBases names to the virtual methods below. A
    // subclass overrides SetScreenOrientation, GetScreenHeight and GetScreenWidth, and both sets
    // of names then give the same result.
    void SetGameScreenOrientation(int iOrientation) override { SetScreenOrientation(iOrientation); }
    int GetDeviceScreenHeight() override { return GetScreenHeight(); }
    int GetDeviceScreenWidth() override { return GetScreenWidth(); }

    virtual void UpdateApkByUrl(const char* szUrl);
    virtual void SetWebViewDeleget(ILobbyView* pDelegate);
    virtual void OpenWebView(const char* szUrl, WebEffectType eType, const char* szTitle, const char* szExtra1,
                             const char* szExtra2);
    virtual void OpenTwoWebView(WebEffectType eType, const char* szText1, const char* szText2);
    virtual void CallbackCloseWebView();
    virtual void SendAddCoinByAdScoreReq(char* szText, int iScore);
    virtual void SendSetUserNameAndPwd(const char* szUserName, const char* szPwd, bool bRemember);
    // The text getters return plain pointers, in several cases into the member buffers, so the
    // caller must not free them and should copy a text it wants to keep unchanged.
    virtual const char* GetPhoneNum();
    virtual void GameExit();
    virtual int GetNetStatus();
    virtual const char* GetNetStatusName();
    virtual const char* GetMacAddr();
    virtual const char* GetCheckVersionOsTypeName();
    // Derived from GetCheckVersionOsTypeName, so an override of either method has to keep the two
    // in agreement.
    virtual int GetCheckVersionOsTypeID();
    virtual const char* GetOsTypeName();
    virtual int GotoWebSite(const char* szUrl);
    virtual void ShowOSMsg(const char* szText1, const char* szText2, const char* szText3, const char* szText4);
    virtual void SetDeviceToken(const char* szToken);
    virtual const char* GetDeviceToken();
    virtual const char* GetDeviceUserName();
    virtual const char* GetOsVersion();
    virtual const char* GetDeviceUDID();
    // Both parameters have the same type, so swapped arguments compile without a warning: the text
    // comes first, the number second.
    virtual int SendSMS(const char* szText, const char* szNumber);
    virtual int GetSMSResult();
    virtual bool CanSendSMS();
    virtual void DataRecordByThirdPaltform();
    virtual void SetChargeDeleget(IMallLayer* pDelegate);
    virtual int MakePayment(int iPrice, const char* szText);
    virtual void CallbackChargeResult(int iCode, char* szReason, char* szReceipt);
    virtual void CompleteTransaction(int iValue);
    virtual void SetGameShareDeleget(IGameShare* pDelegate);
    // GameShare has two overloads. A subclass that declares just one of them hides the other for
    // calls made through the subclass type.
    virtual void GameShare(const char* szText1, const char* szText2, const std::vector<std::string>& vcTexts);
    virtual void CloseShareWindow();
    virtual void SendShareLogByPlatformType(int iPlatform, int iResult);
    virtual void GameShare(int iPlatform, const char* szText1, const char* szText2, const char* szText3,
                           const char* szText4, const char* szText5, const char* szText6);
    virtual bool CanOpenApp(const char* szPackage);
    virtual void OpenApp(const char* szText1, const char* szText2, const char* szText3, const char* szText4);
    virtual void DownLoadApp(const char* szUrl);
    virtual int IsStoreControllerPresented();
    virtual void LianTongVac(const char* szText1, const char* szText2, const char* szText3, const char* szText4,
                             const char* szText5, const char* szText6);
    virtual void SetYiDongVacDeleget(IYiDongVacLayer* pDelegate);
    virtual void CallbackYiDongVacResult(int iResult, char* szText);
    virtual void YiDongVac(const char* szText1, const char* szText2, const char* szText3, const char* szText4);
    virtual void OpenBrowser(const char* szUrl);
    virtual int GetNetWorkOperator();
    virtual bool CheckNickNameCorrect(const char* szName);
    virtual void SetScreenOrientation(int iOrientation);
    virtual int GetScreenHeight();
    virtual int GetScreenWidth();

protected:
    // Remembered from OpenWebView until the close callback needs it.
    WebEffectType m_eWebEffectType;
    // Not owned, like the three delegate pointers further down; null means that answers are
    // dropped.
    ILobbyView* m_pWebViewDelegate;
    // Sizes include the terminator, so this one holds at most 15 bytes of text. Writers should
    // pass sizeof of the array, as the constructor does, so that a changed size is followed
    // automatically.
    char m_szPhoneNum[16];
    char m_szMacAddr[32];
    char m_szDeviceToken[128];
    char m_szDeviceUserName[64];
    char m_szOsVersion[32];
    char m_szDeviceUDID[128];
    // The constructor's initialiser list follows this declaration order, which is the order in
    // which members are really initialised.
    IMallLayer* m_pChargeDelegate;
    IGameShare* m_pGameShareDelegate;
    IYiDongVacLayer* m_pYiDongVacDelegate;
};

#endif
