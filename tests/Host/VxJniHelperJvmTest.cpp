/*
 * Checks the VxJniHelper bridge against a live VM: calls in both directions, text conversion,
 * failed lookups and threads. Each test starts from cleared records, calls through the helper and
 * compares the returned text, the recorded calls or the log. HostProbe supplies Java behaviour
 * such as throwing or calling back from another thread. The tests share one VM, so a native entry
 * registered by a test has to be removed again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "HostJvmSupport.h"
#include "VxJniHelper.h"

namespace {

const char* const PROBE = "com/velmora/hosttest/HostProbe";
// Four bytes in UTF-8 and a surrogate pair in UTF-16. JNI's modified UTF-8 spends six bytes on it,
// so it exposes a conversion that relies on the plain JNI string calls.
const std::string SMILE = "\xF0\x9F\x98\x80";  // U+1F600

class VxJniHelperJvm : public ::testing::Test {
protected:
    void SetUp() override {
        // The VM has to exist before the records are cleared, as clearing calls into Java. A fatal
        // failure here also keeps the test body from running.
        ASSERT_NE(HostTestVM(), nullptr);
        HostClearRecords();
    }
};

std::string callText(const char* cls, const char* method, const std::vector<std::string>& args) {
    // A start value that no test expects, so an answer left untouched is told apart from an empty
    // one.
    std::string answer = "unset";
    EXPECT_TRUE(VxJniHelper::callStaticStringMethod(cls, method, args, &answer)) << method;
    return answer;
}

// What the test's native entry saw.
std::string g_entryText;
// Written on another thread and read without a lock, so the test depends on addCoinOnHostThread
// returning after the entry has finished.
int g_entryScore = 0;
std::thread::id g_entryThread;

// The parameters have to match the signature string given to RegisterNatives, since JNI does not
// check it against the C++ function.
void JNICALL testAddCoinEntry(JNIEnv* env, jclass, jstring text, jint score) {
    g_entryText = VxJniHelper::jstring2string(env, text);
    g_entryScore = score;
    g_entryThread = std::this_thread::get_id();
}

}  // namespace

TEST_F(VxJniHelperJvm, JavaAnswersAreReadNativelyAndCallsRecorded) {
    VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "setAnswer", {"GetMacAddr", "00:11:22:33:44:55"},
                                        nullptr);
    VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "setAnswer", {"CanOpenApp", "1"}, nullptr);
    EXPECT_EQ(callText(VxJniHelper::HOST_CLASS, "GetMacAddr", {}), "00:11:22:33:44:55");
    EXPECT_EQ(callText(VxJniHelper::HOST_CLASS, "CanOpenApp", {"com.velmora.other"}), "1");
    EXPECT_EQ(callText(VxJniHelper::HOST_CLASS, "GetOsVersion", {}), "");  // no answer set
    EXPECT_TRUE(VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "GameShare",
                                                    {"2", "a", "b", "c", "d", "e", "f"}, nullptr));

    auto calls = HostRecordedCalls();
    // The setAnswer calls are absent from the record. Each entry holds the method name before its
    // arguments, so GameShare with 7 arguments gives 8 strings.
    std::vector<std::vector<std::string>> expected = {{"GetMacAddr"},
                                                      {"CanOpenApp", "com.velmora.other"},
                                                      {"GetOsVersion"},
                                                      {"GameShare", "2", "a", "b", "c", "d", "e", "f"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(VxJniHelperJvm, TextOutsideBmpArrivesAsTheSameUtf8BothWays) {
    // Java to native: an answer built from code points in Java.
    VxJniHelper::callStaticStringMethod(PROBE, "setSmileAnswer", {"GetDeviceUserName"}, nullptr);
    EXPECT_EQ(callText(VxJniHelper::HOST_CLASS, "GetDeviceUserName", {}), SMILE + "\xE4\xB8\xAD-ok");

    // Native to Java: Java's own UTF-8 encoding of what arrived.
    struct Case {
        std::string text;
        const char* hex;
    };
    // The expected hex is standard UTF-8, two digits a byte. The explicit length 3 is needed
    // because a string built from the bare literal would end at the zero byte.
    const Case cases[] = {
        {SMILE, "F09F9880"},
        {"\xC3\xA9\xE4\xB8\xAD", "C3A9E4B8AD"},
        {std::string("a\0b", 3), "610062"},  // a real 0 byte, not modified UTF-8's C0 80
        {"x\xFFy", "78EFBFBD79"},           // invalid input becomes U+FFFD
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(callText(PROBE, "utf8Hex", {c.text}), c.hex) << c.hex;

    // And back through Java unchanged.
    VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "setAnswer", {"GetPhoneNum", SMILE + SMILE},
                                        nullptr);
    EXPECT_EQ(callText(VxJniHelper::HOST_CLASS, "GetPhoneNum", {}), SMILE + SMILE);
}

TEST_F(VxJniHelperJvm, NativeEntryCalledFromJavaOnAHostThread) {
    JNIEnv* env = VxJniHelper::getEnv();
    jclass api = VxJniHelper::getClassID(VxJniHelper::HOST_CLASS);
    ASSERT_NE(api, nullptr);
    JNINativeMethod entry = {const_cast<char*>("nativeSendAddCoinByAdScoreReq"),
                             const_cast<char*>("(Ljava/lang/String;I)V"), reinterpret_cast<void*>(testAddCoinEntry)};
    ASSERT_EQ(env->RegisterNatives(api, &entry, 1), 0);

    VxJniMethodInfo smile, fire;
    ASSERT_TRUE(VxJniHelper::getStaticMethodInfo(smile, PROBE, "smileText", "()Ljava/lang/String;"));
    ASSERT_TRUE(VxJniHelper::getStaticMethodInfo(fire, PROBE, "addCoinOnHostThread", "(Ljava/lang/String;I)V"));
    jobject text = env->CallStaticObjectMethod(smile.classID, smile.methodID);
    env->CallStaticVoidMethod(fire.classID, fire.methodID, text, 42);
    // An exception thrown in Java stays pending on this thread until it is cleared, and would
    // disturb the tests that follow.
    EXPECT_FALSE(VxJniHelper::clearException(env, "test"));
    env->DeleteLocalRef(text);

    EXPECT_EQ(g_entryText, SMILE + " score");
    EXPECT_EQ(g_entryScore, 42);
    EXPECT_NE(g_entryThread, std::this_thread::get_id());
    // The binding belongs to the class in the shared VM and would otherwise outlive this test.
    env->UnregisterNatives(api);
}

TEST_F(VxJniHelperJvm, MissingClassOrMethodGivesAClearResult) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        const char* logged;
    };
    // In order: a missing class, a missing method, wrong parameters and a wrong return type. JNI
    // looks a method up by its full signature, so getCallCount, which returns an int, is not found
    // as returning a String.
    const Case cases[] = {
        {"com/velmora/common/NoSuchHost", "GetMacAddr", "()Ljava/lang/String;", "com/velmora/common/NoSuchHost"},
        {VxJniHelper::HOST_CLASS, "GetSomethingNew", "()Ljava/lang/String;", "GetSomethingNew"},
        {VxJniHelper::HOST_CLASS, "GetMacAddr", "(Ljava/lang/String;)Ljava/lang/String;", "GetMacAddr"},
        {VxJniHelper::HOST_CLASS, "getCallCount", "()Ljava/lang/String;", "getCallCount"},
    };
    JNIEnv* env = VxJniHelper::getEnv();
    for (const Case& c : cases) {
        VxJniMethodInfo info;
        // A made-up non-null value, so that the null check below proves the failed lookup reset
        // the field.
        info.methodID = reinterpret_cast<jmethodID>(1);
        EXPECT_FALSE(VxJniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature)) << c.method;
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        // JNI leaves an error pending after a failed lookup, so the helper has to clear it.
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_TRUE(LogHas({"not found", c.logged})) << c.logged;
    }
    std::string answer = "stale";
    EXPECT_FALSE(VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "GetSomethingNew", {}, &answer));
    EXPECT_EQ(answer, "");

    // A host method that throws is a failed call, with the exception cleared and logged.
    EXPECT_FALSE(VxJniHelper::callStaticStringMethod(PROBE, "fail", {"host says no"}, &answer));
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(LogHas({"IllegalStateException", "host says no"}));
    EXPECT_TRUE(VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "GetNetStatusName", {}, &answer));
}

TEST_F(VxJniHelperJvm, NativeThreadAttachesFindsHostClassesAndDetachesAtExit) {
    // A JNIEnv belongs to one thread, which is why the worker must get a different one.
    JNIEnv* mainEnv = VxJniHelper::getEnv();
    VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "setAnswer", {"GetNetStatusName", SMILE + "WIFI"},
                                        nullptr);
    std::string answer, callerName;
    bool sameEnv = false, differentEnv = false;
    std::thread worker([&] {
        JNIEnv* env = VxJniHelper::getEnv();
        sameEnv = env != nullptr && env == VxJniHelper::getEnv();
        differentEnv = env != mainEnv;
        VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "GetNetStatusName", {}, &answer);
        VxJniHelper::callStaticStringMethod(PROBE, "recordCaller", {}, &callerName);
    });
    // The join makes the captured results safe to read and lets the thread's exit work, the detach
    // included, finish before lastCallerAlive asks.
    worker.join();
    EXPECT_TRUE(sameEnv);
    EXPECT_TRUE(differentEnv);
    EXPECT_EQ(answer, SMILE + "WIFI");
    EXPECT_FALSE(callerName.empty());

    VxJniMethodInfo alive;
    ASSERT_TRUE(VxJniHelper::getStaticMethodInfo(alive, PROBE, "lastCallerAlive", "()Z"));
    EXPECT_FALSE(alive.env->CallStaticBooleanMethod(alive.classID, alive.methodID));  // detached at exit
    EXPECT_EQ(VxJniHelper::getEnv(), mainEnv);

    // Several native threads at once share the class cache.
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&good] {
            std::string a;
            for (int k = 0; k < 20; ++k) {
                if (VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "GetNetStatusName", {}, &a) &&
                    a == SMILE + "WIFI")
                    ++good;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    // 4 threads x 20 calls = 80, where a call counts if it succeeds and returns the whole text.
    EXPECT_EQ(good.load(), 80);
}
