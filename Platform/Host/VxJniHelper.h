#ifndef VX_JNI_HELPER_H
#define VX_JNI_HELPER_H

#include <jni.h>

#include <string>
#include <vector>

// One static method found by VxJniHelper::getStaticMethodInfo. classID is a global reference
// owned by the helper's class cache: callers use it but never delete it.
struct VxJniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's native-interface utility: the VM handed over at library load, each thread's
// JNIEnv, class and static-method look-up, and text conversion between Java strings and UTF-8.
//
// Threads: getEnv() attaches a native thread on its first call and detaches it when the thread
// exits. Classes are looked up through the class loader cached at setJavaVM (the loader of
// "com/velmora/common/AndroidApi"), so look-ups from native threads find the host's classes.
//
// Text: Java strings are read and made through their UTF-16 form, never JNI's modified UTF-8, so
// texts outside the BMP travel as real UTF-8 (4 bytes) and an embedded U+0000 as a 0 byte.
// Invalid UTF-8 input becomes U+FFFD, one per maximal invalid subsequence; unpaired surrogates
// in a Java string become U+FFFD too.
class VxJniHelper {
public:
    static const char* const HOST_CLASS;  // "com/velmora/common/AndroidApi"

    // Called from JNI_OnLoad. Caches the host class loader. nullptr forgets the VM.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching it when needed; nullptr (and a log line) when
    // no VM is set or attaching fails.
    static JNIEnv* getEnv();

    // Class by JNI name ("com/velmora/common/AndroidApi"), as a cached global reference;
    // nullptr and a log line when missing, with the pending Java exception cleared.
    static jclass getClassID(const char* className);

    // Static method look-up; false and a log line when the class or method is missing (the
    // pending Java exception is cleared). info.env is the calling thread's environment.
    static bool getStaticMethodInfo(VxJniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Calls the static method methodName of className that takes args.size() Strings. With answer
    // null the method returns void; otherwise it returns a String, copied into *answer (a Java
    // null gives ""). False (answer empty) when the class or method is missing or the call threw;
    // the exception is logged and cleared.
    static bool callStaticStringMethod(const char* className, const char* methodName,
                                       const std::vector<std::string>& args, std::string* answer);

    // Java string to UTF-8 bytes; null gives "".
    static std::string jstring2string(JNIEnv* env, jstring str);
    // UTF-8 bytes (invalid sequences replaced) to a new local Java string; nullptr text gives "".
    static jstring newStringUTF8(JNIEnv* env, const char* utf8);
    static jstring newStringUTF8(JNIEnv* env, const std::string& utf8);

    // The conversions themselves (no VM needed).
    static std::string utf16ToUtf8(const jchar* chars, size_t count);
    static std::u16string utf8ToUtf16(const char* bytes, size_t count);

    // True when an exception was pending; it is described in the log and cleared.
    static bool clearException(JNIEnv* env, const char* context);
};

#endif
