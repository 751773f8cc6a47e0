// The library's entry points from the host: library load and the renderer's surface start.
#include <jni.h>

#include "AppDelegate.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxDriver.h"
#include "VxJniHelper.h"
#include "VxNotificationCenter.h"
#include "VxTextureCache.h"

namespace {
bool g_bSurfaceReady = false;
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    VxJniHelper::setJavaVM(vm);
    VxLog("JNI_OnLoad interface version 1.4");
    return JNI_VERSION_1_4;
}

// Called on the renderer thread, which is the engine thread, each time a drawing surface was made.
JNIEXPORT void JNICALL Java_com_velmora_common_VxRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    if (!g_bSurfaceReady) {
        g_bSurfaceReady = true;
        VxLog("nativeInit first surface: set frame size [%d,%d]", static_cast<int>(width), static_cast<int>(height));
        VxDriver::setFrameSize(static_cast<float>(width), static_cast<float>(height));
        AppDelegate* pApp = new AppDelegate();
        pApp->run();
    } else {
        VxLog("nativeInit drawing context recreated [%d,%d]", static_cast<int>(width), static_cast<int>(height));
        VxTextureCache::sharedTextureCache()->reloadAllTextures();
        VxNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
        VxDirector::sharedDirector()->setGLDefaultValues();
    }
}

}  // extern "C"
