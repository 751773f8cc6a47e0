/*
 * Initialises the scene, then installs a new RvCommon as the shared interface.
 */
#include "RvGameScene.h"

#include "RvCommon.h"
#include "VxCommon.h"

RvGameScene::RvGameScene() {
    init();
    RvInterface::shareInterface(new RvCommon());
    VxLog("RvGameScene hook object registered");
}
