#ifndef GAME_VIEW_BASE_H
#define GAME_VIEW_BASE_H

#include "GlobalInfo.h"
#include "INetLogic.h"
#include "RvGameLayer.h"
#include "RvTouchElement.h"

class GameSceneBase;

// Base of the table screen. Holds the game's global record for the whole process, fills it at the
// entry into a game and keeps the three local settings files of the writable path:
// "single.conf" (offline statistics), "setting.conf" (sound and animation settings) and
// "guide.conf" (read only). Each file holds one decimal integer per line.
class GameViewBase : public RvGameLayer, public INetLogic, public RvTouchElement {
public:
    GameViewBase(GameSceneBase* pScene, RvLoadingBase* pLoading);
    ~GameViewBase() override;

    static GlobalInfo m_GlobalInfo;

    // Clears the record and stores the entry's values; a user id of 0 is stored as 999. The server
    // address and session text are kept empty when null. With bUseProxy the proxy comes from
    // "pt_base.conf". Then the local settings are read.
    static void IniParaInfo(const char* szOsTypeName, GAME_TYPE eGameType, int iHeadIndex, const char* szUserName,
                            int iGold, int iMoney, int iTicketNum, int iRoomLockValue, const char* szServerIP,
                            unsigned int uServerPort, int iUserID, const char* szSessionKey, bool bUseProxy,
                            int iEntryFlag);
    // "single.conf" (single games only), "setting.conf" and "guide.conf"; missing values keep their
    // defaults. The sound settings go to the sound service.
    static void ReadLocalSetting();
    static void WriteSingleInfo();
    static void WriteSettingInfo();

    // Whether the main socket exists and is connected.
    virtual bool IsMainSocketConnect();
    // One run of the view's update while the scene waits for the authentication.
    virtual void UpdateNetMsgByScene(float dt);
    void GameEnterBackGround();
    void GameEnterForeGround();
    virtual void CallBackGameEnterBackGround() {}
    virtual void CallBackGameEnterForeGround() {}

    // Leaves the table; the handler of the authentication error box.
    virtual void QuitGame(VxObject* pSender);
    // Why entering a game failed, shown on pLayer with pHandler on the box's button; code 17 shows
    // nothing. The text is "authen_error_<code>" of "pt_base.conf", or a built-in one with the code.
    static void ShowGameAuthenErrorMsg(int iCode, RvGameLayer* pLayer, SEL_CallFuncO pHandler);

protected:
    GameSceneBase* m_pGameScene;

private:
    // Reads up to iCount values of the file into piValue; values the file lacks are left alone.
    static void ReadLocalFile(const char* szName, int* piValue, int iCount);
    static void WriteLocalFile(const char* szName, const int* piValue, int iCount);
};

#endif
