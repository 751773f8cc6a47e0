/*
 * Checks how entering a game fills the shared GlobalInfo record and how settings and statistics
 * travel between that record, the sound service and small text files. A test puts files into a
 * temporary directory, enters through IniParaInfo, then compares the record and the files written
 * back. The record, the sound service and the file service are shared by the tests, so each test
 * enters a game before it relies on their values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "GameViewBase.h"
#include "RvConfValue.h"
#include "SoundManage.h"
#include "VxCommon.h"
#include "VxFileUtils.h"

// sizeof counts zero bytes inside the literal, which a plain const char* conversion would stop at.
// It needs a literal or an array; a pointer would give the pointer's size.
#define BYTES(text) std::string(text, sizeof(text) - 1)

namespace {

// Each test gets an empty writable directory and the scene test package.
class GlobalInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxRecord::setLogEcho(false);
        char szTemplate[] = "/tmp/mj-globalinfo-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_szDir = std::string(szTemplate) + "/";
        VxFileUtils* files = VxFileUtils::sharedFileUtils();
        m_szOldRoot = files->getPackageRoot();
        files->setPackageRoot(MJ_FIXTURES_DIR "/scene/package");
        files->setWritablePath(m_szDir);
        ClearConfInfo(nullptr);
    }
    void TearDown() override {
        // rmdir removes an empty directory and nothing else, so a test that creates a file of
        // another name must add it here.
        for (const char* name : {"single.conf", "setting.conf", "guide.conf"}) unlink((m_szDir + name).c_str());
        rmdir(m_szDir.c_str());
        VxFileUtils::sharedFileUtils()->setPackageRoot(m_szOldRoot);
        ClearConfInfo(nullptr);
    }
    void Put(const char* szName, const std::string& szData) {
        std::ofstream out(m_szDir + szName, std::ios::binary);
        out << szData;
    }
    // A missing file reads as an empty string, the same as an empty one.
    std::string Get(const char* szName) {
        std::ifstream in(m_szDir + szName, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void EnterSingle() {
        GameViewBase::IniParaInfo("android", GAME_TYPE_SINGLE, 3, "vxhost", 0, 0, 0, 0, nullptr, 0, 999, nullptr, false,
                                  0);
    }
    // The numbers all differ, so a value stored in the wrong field shows up.
    static void EnterOnline(bool bProxy) {
        GameViewBase::IniParaInfo("android", GAME_TYPE_ONLINE, 2, "vxhost", 700, 1500, 9, 4, "192.168.1.20", 4100,
                                  123456, "sess-abc", bProxy, 0);
    }

    std::string m_szDir;
    std::string m_szOldRoot;
};

}  // namespace

TEST_F(GlobalInfoTest, EntryClearsTheRecordAndStoresItsValues) {
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // These fields get no value from the entry call, so they can change only if the whole record
    // is cleared.
    info.bAuthen = true;
    info.iDeskNum = 77;
    strcpy(info.szNickName, "old");
    EnterOnline(false);
    EXPECT_EQ(info.iUserID, 123456);
    EXPECT_STREQ(info.szServerIP, "192.168.1.20");
    EXPECT_EQ(info.usServerPort, 4100);
    EXPECT_STREQ(info.szSessionKey, "sess-abc");
    EXPECT_EQ(info.eGameType, GAME_TYPE_ONLINE);
    EXPECT_EQ(info.iHeadIndex, 2);
    EXPECT_STREQ(info.szOsTypeName, "android");
    EXPECT_EQ(info.iRoomLockValue, 4);
    EXPECT_EQ(info.iGold, 700);
    EXPECT_EQ(info.iMoney, 1500);
    EXPECT_EQ(info.iTicketNum, 9);
    EXPECT_STREQ(info.szUserName, "vxhost");
    // values of the previous game are gone; pt_base.conf names a proxy, but it is not used
    EXPECT_FALSE(info.bAuthen);
    EXPECT_EQ(info.iDeskNum, 0);
    EXPECT_STREQ(info.szNickName, "");
    EXPECT_FALSE(info.bUseProxy);
    EXPECT_STREQ(info.szProxyHost, "");
    EXPECT_EQ(info.iProxyPort, 0);
    EXPECT_STREQ(info.szClientVersion, "");

    // The call passes no proxy address, just the flag; host and port come from the package's
    // configuration.
    EnterOnline(true);
    EXPECT_TRUE(info.bUseProxy);
    EXPECT_STREQ(info.szProxyHost, "10.1.2.3");
    EXPECT_EQ(info.iProxyPort, 8080);
}

TEST_F(GlobalInfoTest, SingleEntryWithoutServerOrUserIdAndLongTexts) {
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    const std::string szLong(80, 'n');
    GameViewBase::IniParaInfo(szLong.c_str(), GAME_TYPE_SINGLE, 1, szLong.c_str(), 0, 0, 0, 0, nullptr, 0, 0, nullptr,
                              false, 0);
    // The user id passed in was 0, and 999 takes its place. Null server and session become empty
    // strings, and the 80-character names are cut to 51 and 31 characters with a terminator.
    EXPECT_EQ(info.iUserID, 999);
    EXPECT_STREQ(info.szServerIP, "");
    EXPECT_STREQ(info.szSessionKey, "");
    EXPECT_EQ(std::string(info.szUserName), std::string(51, 'n'));
    EXPECT_EQ(std::string(info.szOsTypeName), std::string(31, 'n'));
}

TEST_F(GlobalInfoTest, SettingsRoundTripThroughTheFiles) {
    // One value a line: music volume, sound volume, music on, sound on, animation on, sixth
    // setting. Volumes are percents, so 30 becomes 0.3.
    Put("setting.conf", "30\n80\n0\n1\n1\n7");
    EnterSingle();
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_FALSE(info.bMusicOn);
    EXPECT_TRUE(info.bAniOn);
    EXPECT_EQ(info.iSixthSetting, 7);
    float fMusic = 0, fSound = 0;
    // Both flags start as the opposite of what is expected, so a getter that leaves them alone
    // fails.
    bool bMusicOn = true, bSoundOn = false;
    SoundManage::shareSoundManage()->GetAllAttribute(fMusic, fSound, bMusicOn, bSoundOn);
    EXPECT_FLOAT_EQ(fMusic, 0.3f);
    EXPECT_FLOAT_EQ(fSound, 0.8f);
    EXPECT_FALSE(bMusicOn);
    EXPECT_TRUE(bSoundOn);
    GameViewBase::WriteSettingInfo();
    EXPECT_EQ(Get("setting.conf"), "30\n80\n0\n1\n1\n7");
    // the settings panel changes the sound service; writing takes its values
    SoundManage::shareSoundManage()->SetAllAttribute(0.25f, 1.0f, true, false);
    GameViewBase::WriteSettingInfo();
    EXPECT_EQ(Get("setting.conf"), "25\n100\n1\n0\n1\n7");
    // Back to the file's first values, so the next write differs from them in the animation flag
    // alone.
    SoundManage::shareSoundManage()->SetAllAttribute(0.3f, 0.8f, false, true);

    // the table changes settings and statistics; a later run reads them back
    info.bAniOn = false;
    info.iSingleScore = 1200;
    info.iSingleWin = 5;
    info.iSingleLose = -2;
    GameViewBase::WriteSettingInfo();
    GameViewBase::WriteSingleInfo();
    EXPECT_EQ(Get("single.conf"), "1200\n5\n-2");
    EXPECT_EQ(Get("setting.conf"), "30\n80\n0\n1\n0\n7");
    // Wiping the record stands for a new run: what the entry finds afterwards must come from the
    // files.
    memset(&info, 0, sizeof(info));
    EnterSingle();
    EXPECT_EQ(info.iSingleScore, 1200);
    EXPECT_EQ(info.iSingleWin, 5);
    EXPECT_EQ(info.iSingleLose, -2);
    EXPECT_FALSE(info.bAniOn);
    EXPECT_FALSE(info.bMusicOn);
    EXPECT_EQ(info.iSixthSetting, 7);
}

TEST_F(GlobalInfoTest, VolumesKeepTheirPercentOverRepeatedWrites) {
    // A percent passes through a float fraction and back, for example 29 to 0.29 to 29. A
    // conversion that cut off a result just below the whole number would lose one percent, and
    // three rounds would let the loss add up.
    for (int iPercent : {0, 1, 29, 53, 57, 58, 59, 99, 100}) {
        const std::string szFile = std::to_string(iPercent) + "\n" + std::to_string(iPercent) + "\n1\n1\n1\n0";
        Put("setting.conf", szFile);
        for (int i = 0; i < 3; ++i) {
            EnterSingle();
            GameViewBase::WriteSettingInfo();
        }
        EXPECT_EQ(Get("setting.conf"), szFile) << iPercent;
    }
}

TEST_F(GlobalInfoTest, OnlineEntryReadsNoOfflineStatistics) {
    Put("single.conf", "500\n3\n4");
    EnterOnline(false);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iSingleScore, 0);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iSingleWin, 0);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iSingleLose, 0);
    // The same file is read now, so the zeros above came from the game type and not from an
    // unreadable file.
    EnterSingle();
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iSingleScore, 500);
}

TEST_F(GlobalInfoTest, DamagedFilesGiveDefaultsForWhatTheyLack) {
    struct Case {
        const char* szWhat;
        bool bExists;
        std::string szSetting;   // may hold zero bytes
        const char* szWritten;   // setting.conf as written back
        bool bMusicOn, bAniOn;
        int iSixth;
    };
    // Lines that are absent get the defaults 50, 50, 1, 1, 1, 0. Empty lines and lines with just a
    // CR are skipped, but text without digits counts as a value of 0: "loud" gives volume 0, not
    // 50. In the last case the line holding a single zero byte also counts as 0, so the values are
    // 7, 8, 0, 1, 1, 1 and the 5 is a seventh value that is ignored.
    const Case cases[] = {
        {"missing", false, "", "50\n50\n1\n1\n1\n0", true, true, 0},
        {"empty", true, BYTES(""), "50\n50\n1\n1\n1\n0", true, true, 0},
        {"two lines", true, BYTES("20\n40\n"), "20\n40\n1\n1\n1\n0", true, true, 0},
        {"four lines", true, BYTES("20\n40\n0\n1\n"), "20\n40\n0\n1\n1\n0", false, true, 0},
        {"blank lines between values", true, BYTES("\n30\r\n\r\n80\n\n0\n1\n\n0\n3\n"), "30\n80\n0\n1\n0\n3", false, false, 3},
        {"CR LF lines", true, BYTES("10\r\n20\r\n1\r\n0\r\n1\r\n4"), "10\n20\n1\n0\n1\n4", true, true, 4},
        {"text without digits", true, BYTES("loud\n80\nyes\n1\n1\n2"), "0\n80\n0\n1\n1\n2", false, true, 2},
        {"trailing text after digits", true, BYTES("45dB\n80x\n1\n1\n1\n2"), "45\n80\n1\n1\n1\n2", true, true, 2},
        {"zero bytes", true, BYTES("7\0\0\n8\n\0\n1\n1\n1\n5"), "7\n8\n0\n1\n1\n1", false, true, 1},
    };
    for (const Case& c : cases) {
        // The previous case wrote this file back, so it must go before a "missing" case can be
        // tested.
        unlink((m_szDir + "setting.conf").c_str());
        if (c.bExists) Put("setting.conf", c.szSetting);
        EnterSingle();
        const GlobalInfo& info = GameViewBase::m_GlobalInfo;
        EXPECT_EQ(info.bMusicOn, c.bMusicOn) << c.szWhat;
        EXPECT_EQ(info.bAniOn, c.bAniOn) << c.szWhat;
        EXPECT_EQ(info.iSixthSetting, c.iSixth) << c.szWhat;
        // Writing back also shows the volumes and the sound flag, which the checks above leave
        // out.
        GameViewBase::WriteSettingInfo();
        EXPECT_EQ(Get("setting.conf"), c.szWritten) << c.szWhat;
    }
}

TEST_F(GlobalInfoTest, OverlongLinesAndExtraValuesDoNotShiftTheRecord) {
    // a 300-byte first line is one value; values past the third are ignored
    Put("guide.conf", std::string(300, '1') + "\n2\n3\n4\n5");
    Put("single.conf", "9\n" + std::string(200, 'x') + "\n11\n12");
    EnterSingle();
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    // 300 digits overflow an int, and the value stops at the largest one.
    EXPECT_EQ(info.iGuide[0], 2147483647);
    EXPECT_EQ(info.iGuide[1], 2);
    EXPECT_EQ(info.iGuide[2], 3);
    EXPECT_EQ(info.iSingleScore, 9);
    // The 200 letters are one value without digits, hence 0; 11 stays the third value and 12 is
    // dropped.
    EXPECT_EQ(info.iSingleWin, 0);
    EXPECT_EQ(info.iSingleLose, 11);
}

TEST_F(GlobalInfoTest, UnwritableDirectorySkipsTheWrite) {
    // Ordinary directories cannot be created under /proc, even by root, so both writes fail and
    // the entry finds no files.
    VxFileUtils::sharedFileUtils()->setWritablePath("/proc/mj-no-such-dir/");
    EnterSingle();
    GameViewBase::WriteSettingInfo();
    GameViewBase::WriteSingleInfo();
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iSingleScore, 0);
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.bMusicOn);
    VxFileUtils::sharedFileUtils()->setWritablePath(m_szDir);
}
