/*
 * Reads lists of numbers, points and sizes through RvConf, which works on one current file and
 * section set by SetFileAndSection. The reads fill a caller's array up to a capacity and return 0
 * when the key was found, 3 when it is missing and 1 when the file cannot be used. Parsed files
 * stay in the global m_vcConfFileInfoDef and the content scale lives in the shared director, so
 * the fixture resets both around a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RvConf.h"
#include "RvConfValue.h"
#include "VxCommon.h"
#include "VxDirector.h"
#include "VxFileUtils.h"

namespace {

class RvConfTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/conf");
        // Empties the shared cache, so that the file is parsed afresh and the cache size checked
        // later counts this test's files alone.
        ClearConfInfo(nullptr);
        RvConf::SetFileAndSection("layout.conf", "layout", false);
    }
    void TearDown() override {
        VxDirector::sharedDirector()->setContentScaleFactor(1.0f);
        ClearConfInfo(nullptr);
    }
};

TEST_F(RvConfTest, IntegerAndFloatLists) {
    const struct {
        const char* key;
        int capacity;
        int result;
        std::vector<int> values;  // the array after the read; -1 untouched
    } cases[] = {
        {"ints", 4, 0, {1, 2, 3, -1}},
        {"ints_spaced", 4, 0, {1, 2, 3, -1}},
        {"one", 2, 0, {7, -1}},
        {"many", 3, 0, {1, 2, 3, -1}},
        {"missing", 2, 3, {0, -1}},
        {"ints", 0, 0, {-1}},
    };
    for (const auto& c : cases) {
        // The -1 fill shows which elements were written. For "many" the array has four places for
        // a capacity of 3, so a write past the capacity would be seen. A missing key sets the
        // first number to 0 and leaves the rest.
        std::vector<int> values(c.values.size(), -1);
        EXPECT_EQ(RvConf::GetRvConfInfo(values.data(), c.key, c.capacity), c.result) << c.key;
        EXPECT_EQ(values, c.values) << c.key << " capacity " << c.capacity;
    }
    float floats[4] = {-9, -9, -9, -9};
    EXPECT_EQ(RvConf::GetRvConfInfo(floats, "floats", 4), 0);
    EXPECT_FLOAT_EQ(floats[0], 0.5f);
    EXPECT_FLOAT_EQ(floats[1], 1.25f);
    EXPECT_FLOAT_EQ(floats[2], -2.0f);
    EXPECT_FLOAT_EQ(floats[3], -9.0f);
    EXPECT_EQ(RvConf::GetRvConfInfo(floats, "missing", 4), 3);
    EXPECT_FLOAT_EQ(floats[0], 0.0f);
}

// Unlike numbers, points are left untouched when the key is missing. A key that exists but holds
// no point, such as "ints", still returns 0.
TEST_F(RvConfTest, PointsAreTakenAsWritten) {
    const VxPoint kUntouched(-1, -1);
    const struct {
        const char* key;
        int capacity;
        int result;
        std::vector<VxPoint> points;
    } cases[] = {
        {"points", 3, 0, {{10, 20}, {30, 40}, kUntouched}},
        {"points_spaced", 2, 0, {{10, 20}, {-30, 40}}},
        {"points", 1, 0, {{10, 20}, kUntouched}},
        {"missing", 2, 3, {kUntouched, kUntouched}},
        {"ints", 1, 0, {kUntouched}},
        // Malformed points keep their place as zeros; a point without ")" ends the list.
        {"badpoints", 4, 0, {{0, 0}, {5, 6}, {0, 0}, kUntouched}},
        {"openpoint", 3, 0, {{1, 2}, {0, 0}, kUntouched}},
    };
    // With a scale of 2 a division would show at once, as (10, 20) would become (5, 10).
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);  // points ignore the scale
    for (const auto& c : cases) {
        std::vector<VxPoint> points(c.points.size(), kUntouched);
        EXPECT_EQ(RvConf::GetRvConfInfo(points.data(), c.key, c.capacity), c.result) << c.key;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i], c.points[i]) << c.key << " point " << i << ": " << points[i].x << ','
                                              << points[i].y;
        }
    }
}

TEST_F(RvConfTest, SizesAreDividedByTheContentScaleAtReadTime) {
    VxSize sizes[3];
    VxDirector::sharedDirector()->setContentScaleFactor(2.0f);
    EXPECT_EQ(RvConf::GetRvConfInfo(sizes, "sizes", 3), 0);
    // The file's 100 x 50 halves to 50 x 25, and 64 x 33 to 32 x 16.5.
    EXPECT_EQ(sizes[0], VxSize(50, 25));
    EXPECT_EQ(sizes[1], VxSize(32, 16.5f));
    EXPECT_EQ(sizes[2], VxSize(0, 0));
    VxDirector::sharedDirector()->setContentScaleFactor(1.0f);
    EXPECT_EQ(RvConf::GetRvConfInfo(sizes, "sizes", 1), 0);
    EXPECT_EQ(sizes[0], VxSize(100, 50));
    // Left over from the first read: capacity 1 stops after the first size. That one came back as
    // 100 x 50, so the division is applied to the result and not to the cached text.
    EXPECT_EQ(sizes[1], VxSize(32, 16.5f));
}

TEST_F(RvConfTest, SectionSelectionAndClose) {
    int value = -1;
    RvConf::SetFileAndSection("layout.conf", "other", true);
    EXPECT_EQ(RvConf::GetRvConfInfo(&value, "ints", 1), 0);
    EXPECT_EQ(value, 9);
    // The key "one" exists in the layout section, and a lookup limited to another section does not
    // fall back to it.
    EXPECT_EQ(RvConf::GetRvConfInfo(&value, "one", 1), 3);
    RvConf::SetFileAndSection("layout.conf", nullptr, false);
    EXPECT_EQ(RvConf::GetRvConfInfo(&value, "ints", 1), 0);
    EXPECT_EQ(value, 1) << "all sections in file order";
    EXPECT_STREQ(RvConf::m_szFileName, "layout.conf");
    ASSERT_EQ(m_vcConfFileInfoDef.size(), 1u);
    RvConf::SetFileClose();
    EXPECT_TRUE(m_vcConfFileInfoDef.empty());
    RvConf::SetFileAndSection("no_such.conf", "layout", false);
    EXPECT_EQ(RvConf::GetRvConfInfo(&value, "ints", 1), 1);
    EXPECT_EQ(value, 0);
}

TEST_F(RvConfTest, MalformedPointsAreLogged) {
    // Needed because the test looks at the first log line, which could otherwise come from an
    // earlier test.
    VxRecord::clear();
    VxPoint points[2];
    RvConf::GetRvConfInfo(points, "badpoints", 2);
    ASSERT_FALSE(VxRecord::logLines().empty());
    EXPECT_EQ(VxRecord::logLines()[0], "RvConf GetRvConfInfo [badpoints] of [layout.conf] malformed: vxp(x,1");
}

}  // namespace
