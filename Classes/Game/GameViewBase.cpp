#include "GameViewBase.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "GameSceneBase.h"
#include "RvConfValue.h"
#include "SoundManage.h"
#include "VxCommon.h"
#include "VxFileUtils.h"

GlobalInfo GameViewBase::m_GlobalInfo = {};

namespace {
const char* const kSingleFile = "single.conf";
const char* const kSettingFile = "setting.conf";
const char* const kGuideFile = "guide.conf";
const int kLocalLineSize = 128;

template <size_t N>
void CopyText(char (&szDest)[N], const char* szText) {
    if (!szText) return;
    snprintf(szDest, N, "%s", szText);
}

std::string LocalPath(const char* szName) { return VxFileUtils::sharedFileUtils()->getWritablePath() + szName; }

// Volume 0..1 as the integer percentage the file keeps.
int VolumeToPercent(float fVolume) { return static_cast<int>(std::lround(fVolume * 100.0f)); }
}  // namespace

GameViewBase::GameViewBase(GameSceneBase* pScene, RvLoadingBase* pLoading)
    : RvGameLayer(pLoading), m_pGameScene(pScene) {}

GameViewBase::~GameViewBase() = default;

void GameViewBase::IniParaInfo(const char* szOsTypeName, GAME_TYPE eGameType, int iHeadIndex, const char* szUserName,
                               int iGold, int iMoney, int iTicketNum, int iRoomLockValue, const char* szServerIP,
                               unsigned int uServerPort, int iUserID, const char* szSessionKey, bool bUseProxy,
                               int iEntryFlag) {
    GlobalInfo& info = m_GlobalInfo;
    memset(&info, 0, sizeof(info));
    CopyText(info.szOsTypeName, szOsTypeName);
    info.eGameType = eGameType;
    info.iHeadIndex = iHeadIndex;
    CopyText(info.szUserName, szUserName);
    info.iGold = iGold;
    info.iMoney = iMoney;
    info.iTicketNum = iTicketNum;
    info.iRoomLockValue = iRoomLockValue;
    CopyText(info.szServerIP, szServerIP);
    info.usServerPort = static_cast<unsigned short>(uServerPort);
    info.iUserID = iUserID == 0 ? 999 : iUserID;
    CopyText(info.szSessionKey, szSessionKey);
    info.bUseProxy = bUseProxy;
    info.iEntryFlag = iEntryFlag;
    if (bUseProxy) {
        GetConfValue(info.szProxyHost, "proxy_server", "pt_base.conf", "game_base_info", "");
        GetConfValue(&info.iProxyPort, "proxy_port", "pt_base.conf", "game_base_info", "0");
    }
    ReadLocalSetting();
}

void GameViewBase::ReadLocalSetting() {
    GlobalInfo& info = m_GlobalInfo;
    if (info.eGameType == GAME_TYPE_SINGLE) {
        int aiSingle[3] = {0, 0, 0};
        ReadLocalFile(kSingleFile, aiSingle, 3);
        info.iSingleScore = aiSingle[0];
        info.iSingleWin = aiSingle[1];
        info.iSingleLose = aiSingle[2];
    }

    int aiSetting[6] = {50, 50, 1, 1, 1, 0};
    ReadLocalFile(kSettingFile, aiSetting, 6);
    info.bMusicOn = aiSetting[2] != 0;
    info.bAniOn = aiSetting[4] != 0;
    info.iSixthSetting = aiSetting[5];
    SoundManage::shareSoundManage()->SetAllAttribute(aiSetting[0] / 100.0f, aiSetting[1] / 100.0f, aiSetting[2] != 0,
                                                     aiSetting[3] != 0);

    int aiGuide[3] = {0, 0, 0};
    ReadLocalFile(kGuideFile, aiGuide, 3);
    memcpy(info.iGuide, aiGuide, sizeof(aiGuide));
}

void GameViewBase::WriteSingleInfo() {
    const int aiSingle[3] = {m_GlobalInfo.iSingleScore, m_GlobalInfo.iSingleWin, m_GlobalInfo.iSingleLose};
    WriteLocalFile(kSingleFile, aiSingle, 3);
}

void GameViewBase::WriteSettingInfo() {
    float fMusicVolume = 0.0f;
    float fSoundVolume = 0.0f;
    bool bMusicOn = false;
    bool bSoundOn = false;
    SoundManage::shareSoundManage()->GetAllAttribute(fMusicVolume, fSoundVolume, bMusicOn, bSoundOn);
    const int aiSetting[6] = {VolumeToPercent(fMusicVolume),  VolumeToPercent(fSoundVolume), bMusicOn ? 1 : 0,
                              bSoundOn ? 1 : 0, m_GlobalInfo.bAniOn ? 1 : 0, m_GlobalInfo.iSixthSetting};
    WriteLocalFile(kSettingFile, aiSetting, 6);
}

void GameViewBase::ReadLocalFile(const char* szName, int* piValue, int iCount) {
    FILE* pFile = fopen(LocalPath(szName).c_str(), "rb");
    if (!pFile) return;
    char szLine[kLocalLineSize];
    int iIndex = 0;
    bool bEnd = false;
    while (iIndex < iCount && !bEnd) {
        // One line, its first 127 bytes kept; the rest of a longer line is skipped.
        int iLen = 0;
        int c;
        while ((c = fgetc(pFile)) != EOF) {
            if (iLen < kLocalLineSize - 1) szLine[iLen++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        bEnd = c == EOF;
        if (iLen == 0) break;
        szLine[iLen] = 0;
        if (strcmp(szLine, "\r\n") == 0 || strcmp(szLine, "\n") == 0) continue;
        piValue[iIndex++] = ConfTextToInt(szLine);
    }
    fclose(pFile);
}

void GameViewBase::WriteLocalFile(const char* szName, const int* piValue, int iCount) {
    FILE* pFile = fopen(LocalPath(szName).c_str(), "wb+");
    if (!pFile) return;
    for (int i = 0; i < iCount; ++i) fprintf(pFile, i == 0 ? "%d" : "\n%d", piValue[i]);
    fclose(pFile);
}

bool GameViewBase::IsMainSocketConnect() { return false; }

void GameViewBase::UpdateNetMsgByScene(float dt) { (void)dt; }

void GameViewBase::GameEnterBackGround() { CallBackGameEnterBackGround(); }

void GameViewBase::GameEnterForeGround() { CallBackGameEnterForeGround(); }

void GameViewBase::QuitGame(VxObject* pSender) {
    (void)pSender;
    if (m_GlobalInfo.eGameType == GAME_TYPE_SINGLE && m_pGameScene) m_pGameScene->GameViewQuitReturnLobby();
}

void GameViewBase::ShowGameAuthenErrorMsg(int iCode, RvGameLayer* pLayer, SEL_CallFuncO pHandler) {
    if (iCode == 17) return;
    char szKey[32];
    snprintf(szKey, sizeof(szKey), "authen_error_%d", iCode);
    char szText[256];
    GetConfValue(szText, szKey, "pt_base.conf", "game authen error", "");
    if (!szText[0]) snprintf(szText, sizeof(szText), "游戏出现异常[%d],请重新登录", iCode);
    (void)pLayer;
    (void)pHandler;
    VxLog("GameViewBase ShowGameAuthenErrorMsg [%s]", szText);
}
