#ifndef GLOBAL_INFO_H
#define GLOBAL_INFO_H

// Kind of game: against a game server over TCP, or offline against the computer players.
enum GAME_TYPE {
    GAME_TYPE_ONLINE = 0,
    GAME_TYPE_SINGLE = 1,
};

// The game's global record: what the lobby hands over at the entry into a game, the local settings
// and the values of the authentication reply. Text fields are terminated and cut to their size.
struct GlobalInfo {
    int iUserID;
    char szServerIP[20];
    unsigned short usServerPort;
    char szSessionKey[20];
    char szClientVersion[22];
    GAME_TYPE eGameType;
    int iHeadIndex;
    char szOsTypeName[32];
    int iRoomLockValue;
    bool bUseProxy;
    char szProxyHost[67];
    int iProxyPort;
    int iMoney;
    int iGold;
    int iTicketNum;
    char szUserName[52];
    int iSingleScore;
    int iSingleWin;
    int iSingleLose;
    bool bAniOn;
    bool bMusicOn;
    int iSixthSetting;
    int iGuide[3];
    bool bAuthen;
    char szNickName[23];
    int iDeskNum;
    int iTableNum;
    int iDeskMoney;
    int iGiftCount;
    int iEntryFlag;
};

#endif
