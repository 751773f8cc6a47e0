/*
 * Loads the built game library into the test VM, drives the engine through the Java renderer's
 * static methods and reads the director, view and clock to see the effect. The order of calls
 * matters: the load registers the VM that callRenderer needs, the manual clock is switched on
 * before time is read, and nativeInit comes before frames and touches.
 */
#include <gtest/gtest.h>

#include <cstdarg>

#include "HostJvmSupport.h"
#include "VxDirector.h"
#include "VxEGLView.h"
#include "VxJniHelper.h"
#include "VxTime.h"

namespace {

long long nowUsec() {
    vx_timeval tv;
    VxTime::gettimeofdayVx(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

// Floats passed through the ellipsis arrive as doubles, which is what JNI's va_list call reads for
// an F parameter.
void callRenderer(const char* method, const char* signature, ...) {
    VxJniMethodInfo info;
    ASSERT_TRUE(VxJniHelper::getStaticMethodInfo(info, "com/velmora/common/VxRenderer", method, signature));
    va_list args;
    va_start(args, signature);
    info.env->CallStaticVoidMethodV(info.classID, info.methodID, args);
    va_end(args);
    EXPECT_FALSE(VxJniHelper::clearException(info.env, method));
}

}  // namespace

// The real library loaded into the VM: its JNI_OnLoad hands the VM over, and the renderer's
// entries reach the engine, whose manual clock moves by exactly the frames' dt.
TEST(VxRendererGlueJvm, LoadedLibraryTakesTheVmAndFramesMoveTheManualClock) {
    JavaVM* vm = HostTestVM();
    // Undoes the registration made by HostTestVM, so the getJavaVM check after the load shows that
    // loading the library set it.
    VxJniHelper::setJavaVM(nullptr);
    JNIEnv* env = nullptr;
    // Raw JNI calls are used until the load, as the helper has no VM to work with.
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
    jclass probe = env->FindClass("com/velmora/hosttest/HostProbe");
    ASSERT_NE(probe, nullptr);
    jmethodID load = env->GetStaticMethodID(probe, "load", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(MJ_BINARY_DIR "/lib/libmjgame.so");
    env->CallStaticVoidMethod(probe, load, path);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(VxJniHelper::getJavaVM(), vm);

    callRenderer("nativeUseManualClock", "()V");
    callRenderer("nativeInit", "(II)V", 960, 640);
    VxDirector* director = VxDirector::sharedDirector();
    VxEGLView* view = director->getOpenGLView();
    EXPECT_EQ(view->getFrameSize().width, 960);
    EXPECT_EQ(view->getFrameSize().height, 640);

    unsigned int frames = director->getTotalFrames();
    long long start = nowUsec();
    callRenderer("nativeRender", "(F)V", 0.25f);
    callRenderer("nativeRender", "(F)V", 0.5f);
    // 0.25 s + 0.5 s = 750000 us. Both steps are exact in binary, so no tolerance is needed.
    EXPECT_EQ(nowUsec() - start, 750000);
    EXPECT_EQ(director->getTotalFrames(), frames + 2);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);

    callRenderer("nativeTouchesBegin", "(IFF)V", 1, 10.0, 20.0);
    callRenderer("nativeTouchesBegin", "(IFF)V", 2, 30.0, 40.0);
    EXPECT_EQ(view->activeTouchCount(), 2u);
    callRenderer("nativeTouchesMove", "(IFF)V", 1, 12.0, 22.0);
    callRenderer("nativeTouchesEnd", "(IFF)V", 1, 12.0, 22.0);
    // Cancel removes a touch just as end does, which brings the count from 2 to 0.
    callRenderer("nativeTouchesCancel", "(IFF)V", 2, 30.0, 40.0);
    EXPECT_EQ(view->activeTouchCount(), 0u);
    callRenderer("nativeKeyBack", "()V");
    callRenderer("nativeRender", "(F)V", 0.125f);
    EXPECT_EQ(nowUsec() - start, 875000);

    // A second surface is a recreated context: the frame size stays, the GL defaults are restored.
    unsigned int defaults = director->getGLDefaultsCount();
    callRenderer("nativeInit", "(II)V", 800, 480);
    EXPECT_EQ(director->getGLDefaultsCount(), defaults + 1);
    EXPECT_EQ(view->getFrameSize().width, 960);
    // The clock setting is global and would stay manual for later tests in this process.
    VxTime::useSystemClock();
}
