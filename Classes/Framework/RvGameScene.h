#ifndef RV_GAME_SCENE_H
#define RV_GAME_SCENE_H

#include "VxScene.h"

// The engine scene of the run. Its construction registers the engine's hook object (RvCommon), so
// every image the engine loads from then on goes through the image hook.
class RvGameScene : public VxScene {
public:
    RvGameScene();
};

#endif
