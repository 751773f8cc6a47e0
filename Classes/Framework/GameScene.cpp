/*
 * Supplies the concrete lobby and logo screens to the scene base class, which takes over the
 * reference from new and releases it through DeleteView.
 */
#include "GameScene.h"

#include <cstdio>

#include "GameViewBase.h"
#include "LobbyView.h"
#include "LogoLayer.h"
#include "VxCommon.h"

namespace {
const int kLogoLimitTime = 4000;
}

LobbyViewBase* GameScene::CreateInstanceLobbyView(RvLoadingBase* pLoading) { return new LobbyView(pLoading); }

GameViewBase* GameScene::CreateInstanceGameView(RvLoadingBase* pLoading, int iArg) {
    (void)pLoading;
    (void)iArg;
    snprintf(GameViewBase::m_GlobalInfo.szClientVersion, sizeof(GameViewBase::m_GlobalInfo.szClientVersion), "V1.00");
    VxLog("GameScene CreateInstanceGameView no table screen in this build");
    return nullptr;
}

RvLoadingBase* GameScene::CreateInstanceLogo() {
    LogoLayer* pLogo = new LogoLayer();
    pLogo->SetLimitTime(kLogoLimitTime);
    return pLogo;
}

// Null makes LobbyViewTryEnterGame return false before it asks for a game view, and
// OnLoadLobbyViewTimer return without building a lobby.
RvLoadingBase* GameScene::CreateInstanceLoading() {
    VxLog("GameScene CreateInstanceLoading no table loading screen in this build");
    return nullptr;
}
