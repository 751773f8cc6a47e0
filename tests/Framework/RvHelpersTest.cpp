/*
 * Checks free helper functions against fixed values: MD5 digests as hex text, the millisecond
 * clock, a rounded character buffer, cutting of line ends and spaces, and creation of the folders
 * in a path. The cutting helpers work in place, so they get a copy of the input. The clock test
 * switches the engine to a manual clock and has to switch it back. Folder tests work below a
 * temporary directory and read the engine log to see what was created.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "RvHelpers.h"
#include "VxCommon.h"
#include "VxTime.h"

namespace {

struct Md5Case {
    std::string input;
    const char* digest;
};

TEST(RvHelpers, MakeMD5MatchesTheRfc1321Suite) {
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Md5Case& c : cases) {
        char out[40];
        // With no zero bytes in the buffer beforehand, a digest without its terminator would not
        // compare equal.
        memset(out, 'x', sizeof(out));
        EXPECT_EQ(MakeMD5(c.input.c_str(), out), 1) << c.input;
        EXPECT_STREQ(out, c.digest) << c.input;
        memset(out, 'x', sizeof(out));
        EXPECT_EQ(MakeMD5(c.input.data(), static_cast<int>(c.input.size()), out), 1);
        EXPECT_STREQ(out, c.digest) << c.input;
        // 32 hex digits and the terminator fill indexes 0 to 32, so 33 is the first byte that must
        // stay.
        EXPECT_EQ(out[33], 'x') << "wrote past the 33 bytes";
    }
}

TEST(RvHelpers, MakeMD5WithLengthDigestsEmbeddedZeroBytes) {
    char out[33];
    // A length is needed here: as a C string this data is empty.
    const char data[] = {'\0'};
    EXPECT_EQ(MakeMD5(data, 1, out), 1);
    EXPECT_STREQ(out, "93b885adfe0da089cdf634904fd59f71");
    // Only the given length counts, not the terminator.
    EXPECT_EQ(MakeMD5("abcdef", 3, out), 1);
    EXPECT_STREQ(out, "900150983cd24fb0d6963f7d28e17f72");
}

TEST(RvHelpers, GetTimeReadsTheEngineClockInWrappingMilliseconds) {
    VxTime::useManualClock(1000000, 999999);
    // 1000000 s give 1000000000 ms; 999999 microseconds are cut to 999 ms, not rounded up.
    EXPECT_EQ(GetTime(), 1000000999u);
    unsigned int uStart = GetTime();
    VxTime::advance(0.25);
    EXPECT_EQ(GetTime() - uStart, 250u);
    // 4294968 s is 4294968000 ms, 704 past 2^32.
    VxTime::useManualClock(4294968, 1500);
    EXPECT_EQ(GetTime(), 705u);
    VxTime::useManualClock(4294967, 0);
    unsigned int uBefore = GetTime();
    VxTime::advance(1.0);
    // The clock reads 4294967000 before and 704 after; unsigned subtraction still gives 1000.
    EXPECT_EQ(GetTime() - uBefore, 1000u) << "differences hold across the wrap";
    VxTime::useSystemClock();
}

TEST(RvHelpers, NewCharArrayRoundsDownToFourAndAddsFour) {
    const struct {
        int n;
        // This is n / 4 * 4 + 4: 7 gives 8 and 8 gives 12, so a terminator fits behind n
        // characters. A negative count is taken as 0.
        size_t bytes;
    } cases[] = {{0, 4}, {1, 4}, {3, 4}, {4, 8}, {7, 8}, {8, 12}, {-5, 4}};
    for (const auto& c : cases) {
        char* p = NewCharArray(c.n);
        ASSERT_NE(p, nullptr);
        memset(p, 'a', c.bytes);  // the sanitizer build checks the size
        delete[] p;
        EXPECT_GE(c.bytes, static_cast<size_t>(std::max(c.n, 0)) + 1);
        EXPECT_EQ(c.bytes % 4, 0u);
    }
}

TEST(RvHelpers, LineEndAndSpaceHelpers) {
    const struct {
        const char* in;
        const char* enterCut;   // DeleteCharArrayEnter
        int cut;
        // The two differ on a\nb\r: the array version cuts at the first end character of either
        // kind, while the string version cuts at the carriage return and keeps the line feed
        // before it.
        const char* stringCut;  // DeleteStringEnter
    } enterCases[] = {
        {"abc", "abc", 0, "abc"},
        {"a\nb\r", "a", 1, "a\nb"},
        {"a\rb\n", "a", 1, "a"},
        {"\r\n", "", 1, ""},
        {"", "", 0, ""},
    };
    for (const auto& c : enterCases) {
        char buf[16];
        strcpy(buf, c.in);
        EXPECT_EQ(DeleteCharArrayEnter(buf), c.cut) << c.in;
        EXPECT_STREQ(buf, c.enterCut);
        std::string s = c.in;
        DeleteStringEnter(s);
        EXPECT_EQ(s, c.stringCut);
    }
    const struct {
        const char* in;
        const char* out;
    } spaceCases[] = {
        {"   ", ""}, {"", ""}, {"x", "x"}, {"  a b  ", "a b"}, {"\ta\t ", "\ta\t"}, {" x", "x"}, {"x ", "x"},
    };
    for (const auto& c : spaceCases) {
        char buf[16];
        strcpy(buf, c.in);
        // Spaces at the two ends go; tabs and inner spaces stay.
        DeleteCharArrayWhiteSpace(buf);
        EXPECT_STREQ(buf, c.out) << '[' << c.in << ']';
        std::string s = c.in;
        DeleteStringWhiteSpace(s);
        EXPECT_EQ(s, c.out) << '[' << c.in << ']';
    }
}

class CheckLocalDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rvdirXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_szRoot = tmpl;
        VxRecord::clear();
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + m_szRoot + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
    static bool IsDir(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    static bool Exists(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0;
    }
    std::string m_szRoot;
};

TEST_F(CheckLocalDirTest, RelativePathCreatesOuterThenInnerButNotTheFile) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(m_szRoot.c_str()), 0);
    int iResult = CheckLocalDir("d1/d2/file.bin");
    // Back to the old directory before the results are checked, because an ASSERT that fails
    // leaves the test at once.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(iResult, 1);
    EXPECT_TRUE(IsDir(m_szRoot + "/d1"));
    EXPECT_TRUE(IsDir(m_szRoot + "/d1/d2"));
    EXPECT_FALSE(Exists(m_szRoot + "/d1/d2/file.bin"));
    const std::vector<std::string>& lines = VxRecord::logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "d1/  no exsit --  create !");
    EXPECT_EQ(lines[1], "d1/d2/  no exsit --  create !");
}

TEST_F(CheckLocalDirTest, AbsolutePathCreatesOnlyWhatIsMissing) {
    // The trailing slash makes b a folder to create; without it, as in the a/b/c call below, the
    // last part is taken as a file name. The existing root gets no log line.
    EXPECT_EQ(CheckLocalDir(m_szRoot + "/a/b/"), 1);
    EXPECT_TRUE(IsDir(m_szRoot + "/a/b"));
    ASSERT_EQ(VxRecord::logLines().size(), 2u);
    EXPECT_EQ(VxRecord::logLines()[0], m_szRoot + "/a/  no exsit --  create !");
    VxRecord::clear();
    EXPECT_EQ(CheckLocalDir(m_szRoot + "/a/b/c"), 1);
    EXPECT_TRUE(VxRecord::logLines().empty()) << "existing directories are left alone";
    EXPECT_EQ(CheckLocalDir("no_slash_at_all"), 1);
}

TEST_F(CheckLocalDirTest, AFileInTheWayFails) {
    std::string szFile = m_szRoot + "/plain";
    FILE* fp = fopen(szFile.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    fclose(fp);
    // The path plain exists but is no directory, so sub cannot be made below it and the result is
    // 0.
    EXPECT_EQ(CheckLocalDir(szFile + "/sub/x"), 0);
    EXPECT_FALSE(Exists(szFile + "/sub"));
}

}  // namespace
