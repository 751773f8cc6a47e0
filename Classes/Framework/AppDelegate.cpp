/*
 * Starts the scene at launch, and on a move to or from the background tells the scene first and
 * the director second.
 */
#include "AppDelegate.h"

#include "GameScene.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxEGLView.h"

bool AppDelegate::applicationDidFinishLaunching() {
    VxLog("AppDelegate applicationDidFinishLaunching");
    VxDirector* pDirector = VxDirector::sharedDirector();
    // The view must be set before the scene is made, because the GameSceneBase constructor fetches
    // it to set the design resolution.
    pDirector->setOpenGLView(VxEGLView::sharedOpenGLView());
    GameScene* pScene = new GameScene();
    pScene->autorelease();
    pDirector->runWithScene(pScene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    if (GameSceneBase* pScene = GameSceneBase::shareGameScene()) pScene->GameEnterBackGround();
    VxDirector::sharedDirector()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    if (GameSceneBase* pScene = GameSceneBase::shareGameScene()) pScene->GameEnterForeGround();
    VxDirector::sharedDirector()->resume();
}
