#ifndef VX_DIRECTOR_H
#define VX_DIRECTOR_H

#include "VxTypes.h"

class VxActionManager;
class VxEGLView;
class VxKeypadDispatcher;
class VxScene;
class VxScheduler;
class VxTouchDispatcher;

// The director: one per process; runs the scene and the frame.
//
// One frame, mainLoop(dt), is exactly:
//  1. the scheduler: VxScheduler::update(dt), which first runs the work handed over by other threads,
//     then the per-frame updates (actions first) and the timed selectors; while the director is
//     paused only the handed-over work runs;
//  2. the scene switch, when a scene was given to runWithScene or replaceScene since the last frame:
//     the old scene exits and is cleaned up and released, the new one enters;
//  3. drawing: the running scene is visited;
//  4. the removal hook RvRemoveChildManage_RemoveAllChild(), when a hook object is registered;
//  5. the autorelease pool is drained;
//  6. the purge hook RvResourceManage_RemoveAllUnusedTexture(), when a hook object is registered.
//
// Window size in points is the GL view's design size (the frame size until a design resolution is
// set); in pixels it is that times the content scale factor (1 at start).
class VxDirector {
public:
    static VxDirector* sharedDirector();

    void setOpenGLView(VxEGLView* view) { m_pOpenGLView = view; }
    VxEGLView* getOpenGLView() const;   // the shared GL view when none was set

    // First scene: it enters in the next frame. Ignored (logged) when a scene already runs.
    void runWithScene(VxScene* scene);
    // Next scene: the switch happens in the next frame.
    void replaceScene(VxScene* scene);
    VxScene* getRunningScene() const { return m_pRunningScene; }
    // Exits and releases the running scene (and a pending one) at once.
    void end();

    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_dAnimationInterval; }

    VxSize getWinSize() const;
    VxSize getWinSizeInPixels() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scale);
    // Frame pixels (origin top left) to GL points.
    VxPoint convertToGL(const VxPoint& framePixels) const;

    // GL state after the drawing context was recreated (headless: counted).
    void setGLDefaultValues() { ++m_uGLDefaultsCount; }
    unsigned int getGLDefaultsCount() const { return m_uGLDefaultsCount; }

    void mainLoop(float dt);
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    float getDeltaTime() const { return m_fDeltaTime; }

    VxScheduler* getScheduler() const;
    VxActionManager* getActionManager() const;
    VxTouchDispatcher* getTouchDispatcher() const;
    VxKeypadDispatcher* getKeypadDispatcher() const;

private:
    VxDirector();
    void setNextScene();
    // Exits (when running), cleans up and releases a scene that leaves the director.
    static void dismissScene(VxScene* scene);

    VxEGLView* m_pOpenGLView = nullptr;
    VxScene* m_pRunningScene = nullptr;   // retained
    VxScene* m_pNextScene = nullptr;      // retained
    bool m_bPaused = false;
    double m_dAnimationInterval = 1.0 / 60.0;
    float m_fContentScaleFactor = 1.0f;
    float m_fDeltaTime = 0.0f;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uGLDefaultsCount = 0;
};

#endif
