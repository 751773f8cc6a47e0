#ifndef I_LOBBY_VIEW_H
#define I_LOBBY_VIEW_H

#include "WebEffectType.h"

// The bridge's web-view delegate: a web page was closed, an ad-wall score arrived.
class ILobbyView {
public:
    virtual ~ILobbyView() {}
    virtual void CallbackCloseWebView(WebEffectType eType) = 0;
    virtual void SendAddCoinByAdScoreReq(char* szText, int iScore) = 0;
};

#endif
