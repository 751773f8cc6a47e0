/*
 * Checks that BasePT fills its static layout values from a conf file once and ignores later calls
 * until it is cleared. The values, the parsed conf files, the package root and the content scale
 * are all shared state, so the fixture resets or restores them around each test. The order matters
 * in the tests as well, because sizes depend on the content scale in force when the file is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "BasePT.h"
#include "RvConfValue.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxFileUtils.h"

namespace {

class BasePTTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxRecord::setLogEcho(false);
        m_szOldRoot = VxFileUtils::sharedFileUtils()->getPackageRoot();
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/scene/package");
        ClearConfInfo(nullptr);
        // Without this reset a load made earlier would turn the test's own GetPositionInfo call
        // into a no-op.
        BasePT::ClearPositionInfo();
    }
    void TearDown() override {
        // Undoes the scale of 2 set by one of the tests, which would halve the sizes read by a
        // later one.
        VxDirector::sharedDirector()->setContentScaleFactor(1.0f);
        VxFileUtils::sharedFileUtils()->setPackageRoot(m_szOldRoot);
        ClearConfInfo(nullptr);
        BasePT::ClearPositionInfo();
    }
    std::string m_szOldRoot;
};

}  // namespace

TEST_F(BasePTTest, LoadsEveryValueOnceAndDropsTheParse) {
    BasePT::GetPositionInfo("pt_base.conf");
    EXPECT_EQ(BasePT::g_iWindowWidth, 960);
    EXPECT_EQ(BasePT::g_iWindowHeight, 640);
    EXPECT_FLOAT_EQ(BasePT::g_fContentScaleFactor, 1.0f);
    EXPECT_EQ(BasePT::g_ptMsgBoxLeftBtn, VxPoint(380, 250));
    EXPECT_EQ(BasePT::g_ptMsgBoxRightBtn, VxPoint(580, 250));
    EXPECT_EQ(BasePT::g_ptMsgBoxCenterBtn, VxPoint(480, 250));
    EXPECT_EQ(BasePT::g_ptMsgBoxLabelPos, VxPoint(480, 350));
    EXPECT_EQ(BasePT::g_sizeMsgBoxStrSize, VxSize(400, 120));
    EXPECT_FLOAT_EQ(BasePT::g_fShareBtnY, 120.5f);
    EXPECT_EQ(BasePT::g_iShareBtnXGap, 90);
    EXPECT_EQ(BasePT::g_ptShareCancelBtn, VxPoint(480, 60));
    EXPECT_FLOAT_EQ(BasePT::g_fShareMoveTime, 0.25f);
    EXPECT_EQ(BasePT::g_sizeMsgBoxBlock, VxSize(500, 300));
    // The parsed file must not stay in the shared list once its values have been copied out.
    for (const ConfFileInfo& file : m_vcConfFileInfoDef) EXPECT_NE(file.m_szFileName, "pt_base.conf");

    // a second call, even with another file, changes nothing
    BasePT::GetPositionInfo("pt_base_ip5.conf");
    // Read first, the second file gives a width of 1136 and a scale of 2, so 960 and 1 show it was
    // not used.
    EXPECT_EQ(BasePT::g_iWindowWidth, 960);
    EXPECT_FLOAT_EQ(BasePT::g_fContentScaleFactor, 1.0f);
    EXPECT_EQ(BasePT::g_ptMsgBoxLeftBtn, VxPoint(380, 250));
}

TEST_F(BasePTTest, SizesFollowTheScaleAtReadTimeAndMissingKeysStayZero) {
    // Must come before the read: sizes are divided then, so 400 by 120 in the file becomes 200 by
    // 60.
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    BasePT::GetPositionInfo("pt_base_ip5.conf");
    EXPECT_EQ(BasePT::g_iWindowWidth, 1136);
    EXPECT_FLOAT_EQ(BasePT::g_fContentScaleFactor, 2.0f);
    EXPECT_EQ(BasePT::g_ptMsgBoxLeftBtn, VxPoint(468, 250));     // points as written
    EXPECT_EQ(BasePT::g_sizeMsgBoxStrSize, VxSize(200, 60));     // sizes divided by the scale
    EXPECT_EQ(BasePT::g_ptMsgBoxCenterBtn, VxPoint());
    EXPECT_EQ(BasePT::g_sizeMsgBoxBlock, VxSize());
    EXPECT_EQ(BasePT::g_iShareBtnXGap, 0);
    EXPECT_FLOAT_EQ(BasePT::g_fShareMoveTime, 0.0f);
}

TEST_F(BasePTTest, MissingFileLeavesEverythingZero) {
    BasePT::GetPositionInfo("no_such_layout.conf");
    EXPECT_EQ(BasePT::g_iWindowWidth, 0);
    EXPECT_EQ(BasePT::g_iWindowHeight, 0);
    // The scale is zero as well, not one, so code that divides by it needs a successful load
    // first.
    EXPECT_FLOAT_EQ(BasePT::g_fContentScaleFactor, 0.0f);
    EXPECT_EQ(BasePT::g_ptMsgBoxLabelPos, VxPoint());
}
