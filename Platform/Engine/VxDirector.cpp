/*
 * Holds the current scene and drives each frame. runWithScene and replaceScene only store a
 * retained next scene; mainLoop makes the switch after the scheduler's work and before the visit.
 * The reference taken there moves with the scene from next to running and is given up in
 * dismissScene. Scheduler, action manager and dispatchers are shared objects that the director
 * merely hands out.
 */
#include "VxDirector.h"

#include "RvInterface.h"
#include "VxActionManager.h"
#include "VxAutoreleasePool.h"
#include "VxCommon.h"
#include "VxEGLView.h"
#include "VxKeypadDispatcher.h"
#include "VxScene.h"
#include "VxScheduler.h"
#include "VxTouchDispatcher.h"

VxDirector* VxDirector::sharedDirector() {
    static VxDirector* s_instance = new VxDirector();
    return s_instance;
}

VxDirector::VxDirector() {
    // The action manager ticks from the first frame on.
    VxActionManager::sharedManager();
}

VxEGLView* VxDirector::getOpenGLView() const { return m_pOpenGLView ? m_pOpenGLView : VxEGLView::sharedOpenGLView(); }

void VxDirector::runWithScene(VxScene* scene) {
    if (!scene) return;
    if (m_pRunningScene || m_pNextScene) {
        VxLog("VxDirector::runWithScene a scene is already running");
        return;
    }
    scene->retain();
    m_pNextScene = scene;
}

void VxDirector::replaceScene(VxScene* scene) {
    if (!scene) return;
    // Retained before the pending scene is released, so passing that same scene again cannot
    // delete it.
    scene->retain();
    if (m_pNextScene) m_pNextScene->release();
    m_pNextScene = scene;
}

void VxDirector::dismissScene(VxScene* scene) {
    if (!scene) return;
    // The exit comes before the cleanup, and the release last, since it may delete the scene.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}

void VxDirector::setNextScene() {
    VxScene* old = m_pRunningScene;
    // Both pointers change before the old scene is dismissed, so a replaceScene called from its
    // onExit is kept and takes effect in the next frame. The old scene has exited by the time the
    // new one enters.
    m_pRunningScene = m_pNextScene;
    m_pNextScene = nullptr;
    dismissScene(old);
    if (m_pRunningScene) m_pRunningScene->onEnter();
}

void VxDirector::end() {
    if (m_pNextScene) {
        // A pending scene gets no onExit or cleanup here; only its reference is given up.
        m_pNextScene->release();
        m_pNextScene = nullptr;
    }
    VxScene* old = m_pRunningScene;
    // Cleared before the exit handlers run, so that when end is called from inside a scheduler
    // update, mainLoop does not visit the old scene afterwards.
    m_pRunningScene = nullptr;
    dismissScene(old);
}

void VxDirector::pause() { m_bPaused = true; }

void VxDirector::resume() { m_bPaused = false; }

void VxDirector::setAnimationInterval(double interval) {
    // An interval of 0 or less leaves the current one in place.
    if (interval > 0.0) m_dAnimationInterval = interval;
}

VxSize VxDirector::getWinSize() const { return getOpenGLView()->getDesignResolutionSize(); }

VxSize VxDirector::getWinSizeInPixels() const {
    VxSize points = getWinSize();
    // A window of 480 by 320 points at scale 2 gives 960 by 640 pixels.
    return VxSize(points.width * m_fContentScaleFactor, points.height * m_fContentScaleFactor);
}

void VxDirector::setContentScaleFactor(float scale) {
    if (scale > 0.0f) {
        m_fContentScaleFactor = scale;
    } else {
        VxLog("VxDirector::setContentScaleFactor invalid scale %f", scale);
    }
}

VxPoint VxDirector::convertToGL(const VxPoint& framePixels) const { return getOpenGLView()->convertToGL(framePixels); }

void VxDirector::mainLoop(float dt) {
    // A negative dt becomes 0, so time does not run backwards for the scheduler.
    m_fDeltaTime = dt > 0.0f ? dt : 0.0f;
    if (m_bPaused) {
        // A pause holds back the scheduler update, and with it the actions; scene changes, the
        // visit and the drain below still happen in each frame.
        VxScheduler::sharedScheduler()->runHandedOverWork();
    } else {
        VxScheduler::sharedScheduler()->update(m_fDeltaTime);
    }
    if (m_pNextScene) setNextScene();
    if (m_pRunningScene) m_pRunningScene->visit();
    ++m_uTotalFrames;
    if (RvInterface* hook = RvInterface::shareInterface(nullptr)) hook->RvRemoveChildManage_RemoveAllChild();
    // Objects autoreleased during this frame's update or visit, or by the removal hook, lose that
    // reference here, before the purge hook looks for unused textures.
    VxAutoreleasePool::sharedPool()->drain();
    if (RvInterface* hook = RvInterface::shareInterface(nullptr)) hook->RvResourceManage_RemoveAllUnusedTexture();
}

VxScheduler* VxDirector::getScheduler() const { return VxScheduler::sharedScheduler(); }

VxActionManager* VxDirector::getActionManager() const { return VxActionManager::sharedManager(); }

VxTouchDispatcher* VxDirector::getTouchDispatcher() const { return VxTouchDispatcher::sharedDispatcher(); }

VxKeypadDispatcher* VxDirector::getKeypadDispatcher() const { return VxKeypadDispatcher::sharedDispatcher(); }
