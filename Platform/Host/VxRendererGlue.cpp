// The host renderer's entry points that drive the engine (com.velmora.common.VxRenderer).
// nativeInit belongs to the library itself; everything here runs on the renderer thread.
#include <jni.h>

#include <string>

#include "VxDriver.h"
#include "VxFileUtils.h"
#include "VxJniHelper.h"
#include "VxTime.h"

extern "C" {

// The VM binds this function by its exported name, which spells out package, class and method, so
// renaming any of them on the Java side needs the same change here. The frame's dt reaches the
// driver unchanged.
JNIEXPORT void JNICALL Java_com_velmora_common_VxRenderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
    VxDriver::stepFrame(dt);
}

// Host touches: surface pixels, origin top left.
#define VX_TOUCH_ENTRY(entry, driverCall)                                                        \
    JNIEXPORT void JNICALL Java_com_velmora_common_VxRenderer_##entry(JNIEnv*, jclass, jint id, jfloat x, \
                                                                    jfloat y) {                         \
        VxDriver::driverCall(id, x, y);                                                         \
    }

// The macro pastes the entry into the exported name and uses the second argument as the VxDriver
// method, so this line makes nativeTouchesBegin forward to VxDriver::touchBegin.
VX_TOUCH_ENTRY(nativeTouchesBegin, touchBegin)
VX_TOUCH_ENTRY(nativeTouchesMove, touchMove)
VX_TOUCH_ENTRY(nativeTouchesEnd, touchEnd)
VX_TOUCH_ENTRY(nativeTouchesCancel, touchCancel)

#undef VX_TOUCH_ENTRY

JNIEXPORT void JNICALL Java_com_velmora_common_VxRenderer_nativeKeyBack(JNIEnv*, jclass) { VxDriver::keyBack(); }

JNIEXPORT void JNICALL Java_com_velmora_common_VxRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring packageRoot,
                                                                       jstring writablePath) {
    VxFileUtils* files = VxFileUtils::sharedFileUtils();
    // A null path leaves the current setting alone; without the check, jstring2string would turn
    // null into "" and that would be set as the root.
    if (packageRoot) files->setPackageRoot(VxJniHelper::jstring2string(env, packageRoot));
    if (writablePath) files->setWritablePath(VxJniHelper::jstring2string(env, writablePath));
}

JNIEXPORT void JNICALL Java_com_velmora_common_VxRenderer_nativeUseManualClock(JNIEnv*, jclass) {
    VxTime::useManualClock();
}

}  // extern "C"
