#ifndef VX_JNI_HELPER_H
#define VX_JNI_HELPER_H

#include <jni.h>

// The engine's native-interface utility (filled in with the host stand-in).
class VxJniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
};

#endif
