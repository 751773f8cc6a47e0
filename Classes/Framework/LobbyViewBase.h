#ifndef LOBBY_VIEW_BASE_H
#define LOBBY_VIEW_BASE_H

#include "RvGameLayer.h"

// The lobby's root view as the scene sees it: the few lobby events that come from outside.
class LobbyViewBase : public RvGameLayer {
public:
    explicit LobbyViewBase(RvLoadingBase* pLoading) : RvGameLayer(pLoading) {}

    // Entering a table failed with iCode; code 17 carries a lock server's pair in iValueA, iValueB.
    virtual void ShowGameViewAuthenError(int iCode, int iValueA, int iValueB) = 0;
    // The player's money values after a game.
    virtual void SetSelfMoneyData(int iMoney, int iGold, int iTicketNum) = 0;
    virtual void GameEnterBackGround() {}
    virtual void GameEnterForeGround() {}
};

#endif
