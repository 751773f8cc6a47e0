#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/EngineTestSupport.h"
#include "JniMsg.h"
#include "OsApiAndroid.h"
#include "OsApiHostCall.h"
#include "OsApiTestSupport.h"
#include "RvPwdProtect.h"
#include "VxFileUtils.h"
#include "VxJniHelper.h"
#include "VxScheduler.h"
#include "VxUserDefault.h"

namespace {

const float kFrame = 1.0f / 60;

// Each scenario has its own writable path, so the stored settings and the key file start empty.
class OsApiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char szTemplate[] = "/tmp/osapi-test-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_szDir = std::string(szTemplate) + "/";
        VxFileUtils::sharedFileUtils()->setWritablePath(m_szDir);
        VxUserDefault::purgeSharedUserDefault();
        VxJniHelper::setJavaVM(nullptr);   // no host here
        m_pApi = static_cast<OsApiAndroid*>(OsApiBase::shareOsApi());
    }
    void TearDown() override {
        VxUserDefault::purgeSharedUserDefault();
        std::string szCmd = "rm -rf " + m_szDir;
        EXPECT_EQ(system(szCmd.c_str()), 0);
        EngineTest::TearDown();
    }

    static JniMsg* ShareLog(int iPlatform, int iResult) {
        JniMsg* pMsg = JniMsg::Create(JNI_SendShareLogByPlatformType);
        pMsg->stShareLog.iPlatform = iPlatform;
        pMsg->stShareLog.iResult = iResult;
        return pMsg;
    }
    static JniMsg* Account(const char* szUser, const char* szPwd) {
        JniMsg* pMsg = JniMsg::Create(JNI_SendSetUserNameAndPwdReq);
        JniMsg::CopyText(pMsg->stUserPwd.szUserName, sizeof(pMsg->stUserPwd.szUserName), szUser);
        JniMsg::CopyText(pMsg->stUserPwd.szPwd, sizeof(pMsg->stUserPwd.szPwd), szPwd);
        pMsg->stUserPwd.bRemember = true;
        return pMsg;
    }
    static std::string FileText(const std::string& szPath) {
        std::ifstream in(szPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool LogContains(const std::string& szPart) {
        for (const std::string& szLine : VxRecord::logLines())
            if (szLine.find(szPart) != std::string::npos) return true;
        return false;
    }

    std::string m_szDir;
    OsApiAndroid* m_pApi = nullptr;
};

// Answers queued on host threads wait for the frame; each frame hands on one, in arrival order,
// on the engine thread; the drain pauses once the queue is empty and wakes for the next answer.
TEST_F(OsApiTest, DrainDeliversOneAnswerPerFrameOnTheEngineThreadInArrivalOrder) {
    OsApiDelegateRecorder recorder;
    m_pApi->OpenWebView("", WEB_EFFECT_CHARGE_FAILED, "", "", "");
    VxScheduler* pScheduler = VxScheduler::sharedScheduler();
    EXPECT_TRUE(pScheduler->isTargetPaused(m_pApi));

    std::thread host([] {
        PushJniMsg(JniMsg::Create(JNI_WebViewClose));
        PushJniMsg(ShareLog(2, 1));
        PushJniMsg(ShareLog(5, 0));
    });
    host.join();
    EXPECT_EQ(OsApiAndroid::GetJniMsgCount(), 3u);
    EXPECT_TRUE(recorder.m_vcCalls.empty());

    const std::vector<std::string> vcExpected = {"close 7", "share 2 1", "share 5 0"};
    for (size_t i = 0; i < vcExpected.size(); ++i) {
        VxDriver::stepFrame(kFrame);
        ASSERT_EQ(recorder.m_vcCalls.size(), i + 1);
        EXPECT_EQ(recorder.m_vcCalls[i], vcExpected[i]);
        EXPECT_EQ(recorder.m_vcThreads[i], std::this_thread::get_id());
    }
    EXPECT_TRUE(pScheduler->isTargetPaused(m_pApi));
    VxDriver::stepFrames(3, kFrame);
    EXPECT_EQ(recorder.m_vcCalls.size(), 3u);

    // Many host threads at once: every answer arrives, one per frame.
    std::vector<std::thread> vcHosts;
    for (int i = 0; i < 8; ++i) vcHosts.emplace_back([i] { PushJniMsg(ShareLog(i, i)); });
    for (std::thread& t : vcHosts) t.join();
    VxDriver::stepFrames(7, kFrame);
    EXPECT_EQ(recorder.m_vcCalls.size(), 10u);
    VxDriver::stepFrame(kFrame);
    EXPECT_EQ(recorder.m_vcCalls.size(), 11u);
    EXPECT_EQ(OsApiAndroid::GetJniMsgCount(), 0u);
}

// A kind nobody registered for, an unknown kind and a destroyed delegate: the record is dropped.
TEST_F(OsApiTest, AnswersWithoutALiveDelegateOrOfUnknownKindAreDropped) {
    {
        OsApiDelegateRecorder gone;
    }
    PushJniMsg(JniMsg::Create(JNI_WebViewClose));
    PushJniMsg(ShareLog(1, 1));
    PushJniMsg(JniMsg::Create(99));
    VxDriver::stepFrames(4, kFrame);
    EXPECT_EQ(OsApiAndroid::GetJniMsgCount(), 0u);
    EXPECT_TRUE(LogContains("OsApiAndroid::OnVexoSchedulerTimer  JNI_WebViewClose"));
    EXPECT_TRUE(LogContains("OsApiAndroid::OnVexoSchedulerTimer  JNI_SendShareLogByPlatformType  1 1"));

    // A delegate destroyed while its answer waits in the queue is not reached (ASan would see it).
    OsApiDelegateRecorder* pLayer = new OsApiDelegateRecorder();
    PushJniMsg(JniMsg::Create(JNI_CallbackYiDongVacResultReq));
    PushJniMsg(JniMsg::Create(JNI_WebViewClose));
    delete pLayer;
    VxDriver::stepFrames(2, kFrame);
    EXPECT_EQ(OsApiAndroid::GetJniMsgCount(), 0u);
    EXPECT_TRUE(LogContains("JNI_CallbackYiDongVacResultReq  0 "));
}

// Record fields are cut to their size less one byte.
TEST_F(OsApiTest, RecordTextsAreCutToTheirFieldLessOneByte) {
    struct Case {
        size_t uLength;
        size_t uField;
    } cases[] = {{70, 64}, {200, 128}, {40, 32}, {31, 32}, {0, 16}};
    for (const Case& c : cases) {
        std::vector<char> vcField(c.uField, 'x');
        const std::string szText(c.uLength, 'a');
        JniMsg::CopyText(vcField.data(), static_cast<int>(c.uField), szText.c_str());
        const size_t uKept = std::min(c.uLength, c.uField - 1);
        EXPECT_EQ(std::string(vcField.data()), std::string(uKept, 'a')) << c.uLength;
        for (size_t i = uKept; i < c.uField; ++i) EXPECT_EQ(vcField[i], 0) << c.uLength;
    }
}

// An account answer stores the account, the flag and the password only in protected form,
// flushed at once; the password never reaches the log or the settings file in the clear.
TEST_F(OsApiTest, AccountAnswerStoresThePasswordOnlyProtected) {
    const char* szSecret = "Qz7-secret-pw";
    PushJniMsg(Account("player01", szSecret));
    VxDriver::stepFrame(kFrame);

    VxUserDefault::purgeSharedUserDefault();   // read back from the flushed file
    VxUserDefault* pStore = VxUserDefault::sharedUserDefault();
    EXPECT_EQ(pStore->getStringForKey("key_str_username"), "player01");
    EXPECT_TRUE(pStore->getBoolForKey("key_bool_rememberPwd"));
    const std::string szStored = pStore->getStringForKey("key_str_pwd");
    EXPECT_EQ(szStored.find(szSecret), std::string::npos);
    std::string szPlain;
    EXPECT_EQ(RvPwdProtect::Unprotect(szStored, szPlain), RvPwdProtect::PWD_OK);
    EXPECT_EQ(szPlain, szSecret);
    EXPECT_EQ(FileText(pStore->getFilePath()).find(szSecret), std::string::npos);
    EXPECT_TRUE(LogContains("OsApiAndroid::OnVexoSchedulerTimer  JNI_SendSetUserNameAndPwdReq  player01 "));
    for (const std::string& szLine : VxRecord::logLines()) EXPECT_EQ(szLine.find(szSecret), std::string::npos);

    // An empty password is stored empty, with the account and the flag.
    pStore->setBoolForKey("key_bool_rememberPwd", false);
    PushJniMsg(Account("player02", ""));
    VxDriver::stepFrame(kFrame);
    VxUserDefault::purgeSharedUserDefault();
    pStore = VxUserDefault::sharedUserDefault();
    EXPECT_EQ(pStore->getStringForKey("key_str_username"), "player02");
    EXPECT_EQ(pStore->getStringForKey("key_str_pwd", "unset"), "");
    EXPECT_TRUE(pStore->getBoolForKey("key_bool_rememberPwd"));
}

// Without a key store the password is not stored at all, never in the clear.
TEST_F(OsApiTest, AccountAnswerWithoutAKeyStoresNoPassword) {
    ASSERT_EQ(mkdir(RvPwdProtect::GetKeyFilePath().c_str(), 0700), 0);   // the key file cannot be made
    OsApiBase::shareOsApi()->SendSetUserNameAndPwd("player03", "plainpw", true);
    VxUserDefault* pStore = VxUserDefault::sharedUserDefault();
    EXPECT_EQ(pStore->getStringForKey("key_str_username"), "player03");
    EXPECT_EQ(pStore->getStringForKey("key_str_pwd", "unset"), "");
    EXPECT_EQ(FileText(pStore->getFilePath()).find("plainpw"), std::string::npos);
}

TEST_F(OsApiTest, ProtectedFormOpensOnlyWithTheDeviceKeyAndTellsClearTextApart) {
    std::string szA, szB, szPlain;
    ASSERT_EQ(RvPwdProtect::Protect("pass word\xe4\xb8\xad", szA), RvPwdProtect::PWD_OK);
    ASSERT_EQ(RvPwdProtect::Protect("pass word\xe4\xb8\xad", szB), RvPwdProtect::PWD_OK);
    EXPECT_NE(szA, szB);   // a fresh nonce each time
    EXPECT_EQ(RvPwdProtect::Unprotect(szA, szPlain), RvPwdProtect::PWD_OK);
    EXPECT_EQ(szPlain, "pass word\xe4\xb8\xad");

    struct stat st;
    ASSERT_EQ(stat(RvPwdProtect::GetKeyFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // Texts stored in the clear by an earlier run come back as they are.
    for (const char* szOld : {"", "oldpw", "rvp1:", "rvp1:zz", "rvp1:00ff"}) {
        EXPECT_EQ(RvPwdProtect::Unprotect(szOld, szPlain), RvPwdProtect::PWD_PLAIN) << szOld;
        EXPECT_EQ(szPlain, szOld);
    }

    // A changed byte, or another device key: nothing comes out.
    std::string szTampered = szA;
    szTampered[szTampered.size() - 1] = szTampered.back() == '0' ? '1' : '0';
    EXPECT_EQ(RvPwdProtect::Unprotect(szTampered, szPlain), RvPwdProtect::PWD_BAD);
    EXPECT_EQ(szPlain, "");
    ASSERT_EQ(unlink(RvPwdProtect::GetKeyFilePath().c_str()), 0);
    EXPECT_EQ(RvPwdProtect::Unprotect(szA, szPlain), RvPwdProtect::PWD_BAD);
    EXPECT_EQ(szPlain, "");
}

// Without a host, every host call logs its function and the method, answers empty, and the
// operations answer as for an empty text.
TEST_F(OsApiTest, MissingHostMethodsAnswerEmptyWithTheirLogLine) {
    char szOut[8] = "junk";
    EXPECT_EQ(GetStringByJavaNoParam("GetMacAddr", szOut, sizeof(szOut)), 0);
    EXPECT_STREQ(szOut, "");
    EXPECT_TRUE(LogContains("GetStringByJavaNoParam GetMacAddr error"));
    strcpy(szOut, "junk");
    EXPECT_EQ(GetStringByJavaOneParam("CanOpenApp", "pkg", szOut, sizeof(szOut)), 0);
    EXPECT_STREQ(szOut, "");
    EXPECT_EQ(CallJavaOneStringParam("OpenBrowser", "u"), 0);
    EXPECT_EQ(CallJavaTwoStringParam("SendSMS", "a", "b"), 0);
    EXPECT_EQ(CallJavaThreeStringParam("OpenWebView", "a", "b", "c"), 0);
    EXPECT_EQ(CallJavaFourStringParam("OpenApp", "a", "b", "c", "d"), 0);
    EXPECT_EQ(CallJavaFiveStringParam("Five", "a", "b", "c", "d", "e"), 0);
    EXPECT_EQ(CallJavaSixStringParam("LianTongVac", "a", "b", "c", "d", "e", "f"), 0);
    EXPECT_EQ(CallJavaSevenStringParam("GameShare", "1", "a", "b", "c", "d", "e", "f"), 0);
    for (const char* szLine :
         {"GetStringByJavaOneParam CanOpenApp error", "CallJavaOneStringParam OpenBrowser error",
          "CallJavaTwoStringParam SendSMS error", "CallJavaThreeStringParam OpenWebView error",
          "CallJavaFourStringParam OpenApp error", "CallJavaFiveStringParam Five error",
          "CallJavaSixStringParam LianTongVac error", "CallJavaSevenStringParam GameShare error"})
        EXPECT_TRUE(LogContains(szLine)) << szLine;

    EXPECT_EQ(m_pApi->GetNetStatus(), 1);
    EXPECT_STREQ(m_pApi->GetNetStatusName(), "");
    EXPECT_FALSE(m_pApi->CanOpenApp("pkg"));
    EXPECT_FALSE(m_pApi->CanSendSMS());
    EXPECT_FALSE(m_pApi->CheckNickNameCorrect("nick"));
    EXPECT_EQ(m_pApi->GetNetWorkOperator(), 0);
    EXPECT_EQ(m_pApi->GetDeviceScreenWidth(), 0);
    EXPECT_EQ(m_pApi->SendSMS("t", "n"), 1);
    EXPECT_STREQ(m_pApi->GetCheckVersionOsTypeName(), "android");
    EXPECT_EQ(m_pApi->GetCheckVersionOsTypeID(), 2);
}

}  // namespace
