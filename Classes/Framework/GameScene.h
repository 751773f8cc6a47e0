#ifndef GAME_SCENE_H
#define GAME_SCENE_H

#include "GameSceneBase.h"

// The scene with the concrete screens behind its factories.
class GameScene : public GameSceneBase {
public:
    LobbyViewBase* CreateInstanceLobbyView(RvLoadingBase* pLoading) override;
    GameViewBase* CreateInstanceGameView(RvLoadingBase* pLoading, int iArg) override;
    RvLoadingBase* CreateInstanceLogo() override;
    RvLoadingBase* CreateInstanceLoading() override;
};

#endif
