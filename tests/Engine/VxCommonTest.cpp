/*
 * Checks that log calls and message boxes are recorded, and that file lookups leave package names
 * unchanged and report a missing file by null and a zero size.
 */
#include <gtest/gtest.h>

#include "VxCommon.h"
#include "VxFileUtils.h"

TEST(VxCommon, LogAndMessageBoxAreRecorded) {
    VxRecord::clear();
    VxLog("OsApiAndroid getmac [%s]", "00:11");
    VxMessageBox("Get data from file(x) failed!", "Notification");
    ASSERT_EQ(VxRecord::logLines().size(), 2u);
    EXPECT_EQ(VxRecord::logLines()[0], "OsApiAndroid getmac [00:11]");
    ASSERT_EQ(VxRecord::messageBoxes().size(), 1u);
    EXPECT_EQ(VxRecord::messageBoxes()[0].title, "Notification");
}

TEST(VxFileUtils, PackageNamesStayUnchangedAndMissingFilesGiveNull) {
    VxFileUtils* fu = VxFileUtils::sharedFileUtils();
    fu->setPackageRoot(MJ_FIXTURES_DIR);
    EXPECT_STREQ(fu->fullPathFromRelativePath("pt_base.conf"), "pt_base.conf");
    // Starts nonzero, so the zero checked below must come from getFileData.
    unsigned long size = 7;
    EXPECT_EQ(fu->getFileData("no_such_file.bin", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
}
