/*
 * Creates one Java VM for the test process and lets tests read or reset what the Java host class
 * and the native log recorded. HostTestVM must run before HostRecordedCalls or HostClearRecords,
 * because both reach Java through the VM that VxJniHelper holds. LogHas needs no VM, as it scans
 * VxRecord's lines.
 */
#include "HostJvmSupport.h"

#include <cstdlib>

#include "VxCommon.h"
#include "VxJniHelper.h"

JavaVM* HostTestVM() {
    static JavaVM* s_vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + MJ_HOST_JAR + ":" + MJ_HOST_TEST_JAR;
        JavaVMOption options[2];
        // classPath has to outlive JNI_CreateJavaVM, since the option holds just a pointer into
        // it.
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) abort();
        return vm;
    }();
    // Checked on every call, so after a test has set the helper's VM to null the same VM is
    // registered again.
    if (VxJniHelper::getJavaVM() != s_vm) VxJniHelper::setJavaVM(s_vm);
    return s_vm;
}

std::vector<std::vector<std::string>> HostRecordedCalls() {
    std::vector<std::vector<std::string>> calls;
    VxJniMethodInfo count, get;
    if (!VxJniHelper::getStaticMethodInfo(count, VxJniHelper::HOST_CLASS, "getCallCount", "()I") ||
        !VxJniHelper::getStaticMethodInfo(get, VxJniHelper::HOST_CLASS, "getCall", "(I)[Ljava/lang/String;"))
        return calls;
    JNIEnv* env = count.env;
    jint n = env->CallStaticIntMethod(count.classID, count.methodID);
    for (jint i = 0; i < n; ++i) {
        auto call = static_cast<jobjectArray>(env->CallStaticObjectMethod(get.classID, get.methodID, i));
        std::vector<std::string> parts;
        // A null entry skips this loop and is still pushed as an empty list, so positions keep
        // matching the Java index.
        for (jsize k = 0; call && k < env->GetArrayLength(call); ++k) {
            auto part = static_cast<jstring>(env->GetObjectArrayElement(call, k));
            parts.push_back(VxJniHelper::jstring2string(env, part));
            // No return to Java releases these references here, so they would pile up over a long
            // record.
            env->DeleteLocalRef(part);
        }
        env->DeleteLocalRef(call);
        calls.push_back(parts);
    }
    return calls;
}

void HostClearRecords() {
    VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "clearCalls", {}, nullptr);
    VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "clearAnswers", {}, nullptr);
    VxRecord::clear();
}

bool LogHas(const std::vector<std::string>& parts) {
    for (const std::string& line : VxRecord::logLines()) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}
