/*
 * Runs the Android side of the OS bridge against a real Java VM inside the test process. Calls go
 * two ways: operations on the shared OsApiAndroid reach a host class that records them and gives
 * prepared answers, while native entries called on a host thread queue messages that
 * VxDriver::stepFrame hands to a delegate on the engine thread. SetUp must load the library before
 * any native entry is called, and it clears the call records afterwards so that a test sees only
 * its own calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Engine/EngineTestSupport.h"
#include "HostJvmSupport.h"
#include "OsApiAndroid.h"
#include "OsApiHostCall.h"
#include "OsApiTestSupport.h"
#include "VxFileUtils.h"
#include "VxJniHelper.h"
#include "VxUserDefault.h"

namespace {

const float kFrame = 1.0f / 60;
using Calls = std::vector<std::vector<std::string>>;

// The host class answers from its table and records each call; the library is loaded into the
// VM as the host loads it, so the native entries resolve by their exported names.
class OsApiJvmTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        JavaVM* vm = HostTestVM();
        JNIEnv* env = nullptr;
        // GetEnv answers JNI_OK only for a thread attached to the VM, so this also checks that the
        // test thread may make JNI calls.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
        ASSERT_TRUE(CallProbe("load", "(Ljava/lang/String;)V", MJ_BINARY_DIR "/lib/libmjgame.so"));
        HostClearRecords();
        // The cast is unchecked and holds only while shareOsApi() makes an OsApiAndroid in this
        // build.
        m_pApi = static_cast<OsApiAndroid*>(OsApiBase::shareOsApi());
    }

    // Calls a static void method of the probe class and returns false if it is not found or
    // throws. The signature must name as many String parameters as vcArgs has entries; nothing
    // here compares the two.
    static bool CallProbe(const char* szMethod, const char* szSignature, const std::vector<std::string>& vcArgs) {
        VxJniMethodInfo info;
        if (!VxJniHelper::getStaticMethodInfo(info, "com/velmora/bridgetest/BridgeProbe", szMethod, szSignature))
            return false;
        std::vector<jvalue> vcValues(vcArgs.size());
        // JNI's own NewStringUTF expects modified UTF-8, which has no four-byte characters, and
        // the first test sends one.
        for (size_t i = 0; i < vcArgs.size(); ++i) vcValues[i].l = VxJniHelper::newStringUTF8(info.env, vcArgs[i]);
        info.env->CallStaticVoidMethodA(info.classID, info.methodID, vcValues.data());
        // A pending exception would make most later JNI calls invalid, so it is cleared here and
        // turned into the result.
        const bool bThrew = VxJniHelper::clearException(info.env, szMethod);
        // A native thread that stays attached does not return to Java, so its local references
        // would pile up unless deleted.
        for (jvalue& v : vcValues) info.env->DeleteLocalRef(v.l);
        return !bThrew;
    }
    static bool CallProbe(const char* szMethod, const char* szSignature, const char* szArg) {
        // The vector type must be spelled out: a bare {szArg} would match this overload again and
        // recurse without end.
        return CallProbe(szMethod, szSignature, std::vector<std::string>{szArg});
    }
    static void SetAnswer(const char* szMethod, const char* szAnswer) {
        // The expected call lists below count on setAnswer itself leaving no record.
        VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "setAnswer", {szMethod, szAnswer}, nullptr);
    }

    OsApiAndroid* m_pApi = nullptr;
};

// The five entries, called on a host thread, only queue; the frames hand the answers on, one
// each, on the engine thread, with the host texts as real UTF-8 cut to their fields.
TEST_F(OsApiJvmTest, NativeEntriesQueueOnTheHostThreadAndFramesDeliverEach) {
    char szDir[] = "/tmp/osapi-jvm-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    // The path is set before the purge, so that the settings are next opened in the new, empty
    // directory.
    VxFileUtils::sharedFileUtils()->setWritablePath(szDir);
    VxUserDefault::purgeSharedUserDefault();
    OsApiDelegateRecorder recorder;
    // The close message carries no kind of its own. The kind opened here is remembered and comes
    // back as "close 5".
    m_pApi->OpenWebView("http://r", WEB_EFFECT_RECORD, "t", "", "");

    const std::string szSmile = "\xf0\x9f\x98\x80";
    // The lengths exceed their fields on purpose: 70 bytes for 64, 201 for 128 and 40 for 32. One
    // byte of each field goes to the ending zero, so 63, 127 and 31 bytes are left.
    const std::string szAd = szSmile + std::string(66, 'a');            // 70 bytes
    const std::string szBill = std::string(199, 'b') + "\xc3\xa9";      // 201 bytes
    const std::string szAccount = std::string(40, 'u');
    ASSERT_TRUE(CallProbe("sendAllOnHostThread",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          {szAd, szAccount, "pw\xe4\xb8\xad", szBill}));
    // All five are waiting and none is delivered, which shows that the entries do not call the
    // delegate from the host thread.
    EXPECT_EQ(OsApiAndroid::GetJniMsgCount(), 5u);
    EXPECT_TRUE(recorder.m_vcCalls.empty());

    // The ad text keeps the 4-byte smile and 59 letters. The empty entry stands for the account
    // answer, which makes no delegate call.
    const std::vector<std::string> vcExpected = {
        "close 5", "share 3 -1", "adscore [" + szAd.substr(0, 63) + "] 250", "", "billing 7 [" + szBill.substr(0, 127) + "]"};
    for (size_t i = 0; i < vcExpected.size(); ++i) {
        VxDriver::stepFrame(kFrame);
        if (vcExpected[i].empty()) {   // the account answer goes to the stored settings
            EXPECT_EQ(recorder.m_vcCalls.size(), i);
            EXPECT_EQ(VxUserDefault::sharedUserDefault()->getStringForKey("key_str_username"), std::string(31, 'u'));
            // A filler entry keeps the recorder's index level with i; without it the billing
            // answer would land at index 3 and the size check would fail.
            recorder.m_vcCalls.push_back("");
            recorder.m_vcThreads.push_back(std::this_thread::get_id());
            continue;
        }
        ASSERT_EQ(recorder.m_vcCalls.size(), i + 1);
        EXPECT_EQ(recorder.m_vcCalls[i], vcExpected[i]);
        EXPECT_EQ(recorder.m_vcThreads[i], std::this_thread::get_id());
    }
    EXPECT_EQ(OsApiAndroid::GetJniMsgCount(), 0u);
    // The settings object is dropped before the directory holding its file is removed.
    VxUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(system((std::string("rm -rf ") + szDir).c_str()), 0);
}

// Each operation calls its host method with its arguments; answers are read as the bridge says.
TEST_F(OsApiJvmTest, OperationsCallTheirHostMethodsWithArgumentsAndReadTheAnswers) {
    m_pApi->OpenWebView("http://u", WEB_EFFECT_UMENG, "T0", "e1", "e2");
    m_pApi->OpenWebView("http://u", WEB_EFFECT_YOUMI, "T1", "e1", "e2");
    m_pApi->OpenWebView("http://a", WEB_EFFECT_ACTIVITY, "T4", "", "");
    m_pApi->OpenWebView("http://q", WEB_EFFECT_ONLINE_QUESTION, "T6", "", "");
    m_pApi->OpenWebView("http://f", WEB_EFFECT_CHARGE_FAILED, "T7", "", "");
    m_pApi->GameShare(4, "a", "b", "c", "d", "e", "f");
    m_pApi->GameExit();
    m_pApi->SetGameScreenOrientation(1);
    m_pApi->UpdateApkByUrl("http://apk");
    m_pApi->YiDongVac("1", "2", "3", "4");
    m_pApi->LianTongVac("1", "2", "3", "4", "5", "6");
    EXPECT_EQ(m_pApi->SendSMS("hi", "10086"), 1);
    // Twelve operations give eleven calls, because the charge-failed kind calls no host method.
    // The first two kinds pass no address, and the first leaves out e1 as well. The last argument
    // of OpenWebView is "1" for the question page and "0" for the activity page. Numbers travel as
    // text.
    const Calls expected = {{"OpenUMengView", "T0", "e2"},
                            {"OpenYoumiView", "T1", "e1", "e2"},
                            {"OpenWebView", "http://a", "T4", "0"},
                            {"OpenWebView", "http://q", "T6", "1"},
                            {"GameShare", "4", "a", "b", "c", "d", "e", "f"},
                            {"GameExit", "exit"},
                            {"SetScreenOrientation", "1"},
                            {"UpdateApkByUrl", "http://apk"},
                            {"YiDongVac", "1", "2", "3", "4"},
                            {"LianTongVac", "1", "2", "3", "4", "5", "6"},
                            {"SendSMS", "hi", "10086"}};
    EXPECT_EQ(HostRecordedCalls(), expected);

    // Kind 7 opened nothing, but a close still reports it.
    OsApiDelegateRecorder recorder;
    // This direct call reaches the delegate at once, with no frame step between.
    m_pApi->CallbackCloseWebView();
    EXPECT_EQ(recorder.m_vcCalls, std::vector<std::string>{"close 7"});

    struct NetCase {
        const char* szName;
        int iStatus;
    } netCases[] = {{"NO NETWORK", 0}, {"WIFI", 2}, {"MOBILE", 1}, {"", 1}};
    for (const NetCase& c : netCases) {
        SetAnswer("GetNetStatusName", c.szName);
        EXPECT_EQ(m_pApi->GetNetStatus(), c.iStatus) << c.szName;
    }
    struct YesCase {
        const char* szAnswer;
        bool bYes;
        int iOperator;
    } yesCases[] = {{"1", true, 1}, {"3", false, 3}, {"0", false, 0}, {"11", false, 0}, {"", false, 0}};
    for (const YesCase& c : yesCases) {
        SetAnswer("CanOpenApp", c.szAnswer);
        SetAnswer("CanSendSMS", c.szAnswer);
        SetAnswer("CheckNickNameCorrect", c.szAnswer);
        SetAnswer("GetNetWorkOperator", c.szAnswer);
        EXPECT_EQ(m_pApi->CanOpenApp("com.x"), c.bYes) << c.szAnswer;
        EXPECT_EQ(m_pApi->CanSendSMS(), c.bYes) << c.szAnswer;
        EXPECT_EQ(m_pApi->CheckNickNameCorrect("nick"), c.bYes) << c.szAnswer;
        EXPECT_EQ(m_pApi->GetNetWorkOperator(), c.iOperator) << c.szAnswer;
    }
    SetAnswer("GetScreenHeight", "640");
    EXPECT_EQ(m_pApi->GetDeviceScreenHeight(), 640);
    SetAnswer("GetPhoneNum", "13800138000");
    EXPECT_STREQ(m_pApi->GetPhoneNum(), "13800138000");
    // Java turns a null reference into the text "null" when it is made a string, so that word must
    // read as no number.
    SetAnswer("GetPhoneNum", "null");
    EXPECT_STREQ(m_pApi->GetPhoneNum(), "");
    const Calls tail = HostRecordedCalls();
    // Counting from the end makes the earlier calls irrelevant: the two GetPhoneNum calls are
    // last, the screen height is third from the end, and the last round of yesCases lies before
    // it.
    EXPECT_EQ(tail[tail.size() - 3], (std::vector<std::string>{"GetScreenHeight"}));
    EXPECT_EQ(tail[tail.size() - 5], (std::vector<std::string>{"CheckNickNameCorrect", "nick"}));
    EXPECT_EQ(tail[tail.size() - 7], (std::vector<std::string>{"CanOpenApp", "com.x"}));
}

// Device facts are asked once per process; the OS version and the OS type name keep 11 characters.
TEST_F(OsApiJvmTest, DeviceFactsAreAskedOnceAndShortOnesCut) {
    SetAnswer("GetOsVersion", "Android-14.2.1-xyz");   // 18 characters
    SetAnswer("GetDeviceUserName", "pixel-owner-with-long-name");
    SetAnswer("GetMacAddr", "aa:bb:cc:dd:ee:ff");
    // The second round must give the same texts without asking the host again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(m_pApi->GetOsVersion(), "Android-14.");
        EXPECT_STREQ(m_pApi->GetOsTypeName(), "pixel-owner");
        EXPECT_STREQ(m_pApi->GetDeviceUserName(), "pixel-owner-with-long-name");
        EXPECT_STREQ(m_pApi->GetMacAddr(), "aa:bb:cc:dd:ee:ff");
    }
    // GetDeviceUserName appears twice because the OS type name is read from the same host method
    // but kept apart, cut to 11 characters, while the user name stays whole. As the facts are kept
    // for the process, a test that asked for them earlier in the same run would change this list.
    const Calls expected = {{"GetOsVersion"}, {"GetDeviceUserName"}, {"GetDeviceUserName"}, {"GetMacAddr"}};
    EXPECT_EQ(HostRecordedCalls(), expected);
    EXPECT_TRUE(LogHas({"OsApiAndroid getmac [aa:bb:cc:dd:ee:ff]"}));
}

// A method the host class lacks: the function's log line, result 0 and an empty answer.
TEST_F(OsApiJvmTest, MissingHostMethodIsReportedAndAnswersEmpty) {
    // The buffer starts with text so that the empty result proves it was cleared and not just left
    // alone.
    char szOut[32] = "junk";
    EXPECT_EQ(GetStringByJavaNoParam("GetBatteryLevel", szOut, sizeof(szOut)), 0);
    EXPECT_STREQ(szOut, "");
    EXPECT_TRUE(LogHas({"GetStringByJavaNoParam GetBatteryLevel error"}));
    EXPECT_EQ(CallJavaTwoStringParam("OpenMap", "a", "b"), 0);
    EXPECT_TRUE(LogHas({"CallJavaTwoStringParam OpenMap error"}));
    // A present method with another shape is missing too.
    EXPECT_EQ(CallJavaOneStringParam("OpenWebView", "a"), 0);
    // JNI finds a method by name and signature together, and the host's OpenWebView takes three
    // strings, so a lookup with one finds nothing.
    EXPECT_TRUE(LogHas({"CallJavaOneStringParam OpenWebView error"}));
    SetAnswer("GetPhoneNum", "123");
    // A size of 3 leaves room for two characters and the ending zero. A cut answer still counts as
    // success, so the result 1 does not tell the caller that text was lost.
    EXPECT_EQ(GetStringByJavaNoParam("GetPhoneNum", szOut, 3), 1);
    EXPECT_STREQ(szOut, "12");
}

}  // namespace
