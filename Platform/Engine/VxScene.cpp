/*
 * Takes the window size from the director both on construction and in init(), so a scene is sized
 * even before init() runs.
 */
#include "VxScene.h"

#include "VxDirector.h"

VxScene::VxScene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(VxPoint(0.5f, 0.5f));
    setContentSize(VxDirector::sharedDirector()->getWinSize());
}

VxScene* VxScene::create() {
    VxScene* scene = new VxScene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool VxScene::init() {
    setContentSize(VxDirector::sharedDirector()->getWinSize());
    return true;
}
