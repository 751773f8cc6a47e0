/*
 * Checks how a text file is opened, from the package or by its own path, and then handed out line
 * by line. The second constructor argument picks the route, GetLine returns false once the content
 * is used up, and SetAutoDeleteEnterAndSpace chooses between raw and cleaned lines. The table test
 * writes each case to a temporary file and reads it back through a new reader.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RvFileTools.h"
#include "VxFileUtils.h"

namespace {

std::vector<std::string> ReadLines(RvFileTools& file) {
    std::vector<std::string> lines;
    std::string szLine;
    while (file.GetLine(szLine)) lines.push_back(szLine);
    return lines;
}

class RvFileToolsTest : public ::testing::Test {
protected:
    void SetUp() override { VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/conf"); }
};

TEST_F(RvFileToolsTest, PackageFileLinesUnderTheDefaultFlags) {
    RvFileTools file("bom.conf", false);
    ASSERT_TRUE(file.IsFileOpen());
    // 3 bytes of mark, 7 + 2 for the first line and 7 + 2 for the second; the buffer keeps the
    // mark that GetLine drops.
    EXPECT_EQ(file.GetFileSize(), 21);
    EXPECT_EQ(std::string(file.GetFileBuffer(), 3), "\xEF\xBB\xBF");
    // CR LF pairs end one line each; the mark goes from the first line only.
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"[first]", "key=bom"}));
    std::string szLine = "unchanged";
    EXPECT_FALSE(file.GetLine(szLine));
}

TEST_F(RvFileToolsTest, LineRulesTable) {
    const struct {
        std::string data;
        // Off, a line keeps one end character and the line feed of a CR LF pair is swallowed: the
        // fifth case gives a\r, b\n and c. On, empty lines are skipped too.
        bool strip;
        // Takes spaces off both ends but leaves tabs; a line of spaces alone then counts as empty.
        bool trim;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\rc\nd", true, false, {"a", "b", "c", "d"}},
        {"\r\n\n\r a \n", true, false, {" a "}},
        {"\r\n\n\r a \n   \n", true, true, {"a"}},
        {" \t x \t ", true, true, {"\t x \t"}},
        {"a\r\nb\nc", false, false, {"a\r", "b\n", "c"}},
        // The mark goes only when the first line is longer than 3 bytes, after trimming.
        {"\xEF\xBB\xBFkey\n\xEF\xBB\xBFkey", true, false, {"key", "\xEF\xBB\xBFkey"}},
        {"\xEF\xBB\xBF\nnext", true, false, {"\xEF\xBB\xBF", "next"}},
        {"  \xEF\xBB\xBF  \nnext", true, true, {"\xEF\xBB\xBF", "next"}},
        {"\n\n   \n\xEF\xBB\xBFk=v", true, true, {"k=v"}},
    };
    char tmpl[] = "/tmp/rvfileXXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    for (const auto& c : cases) {
        FILE* fp = fopen(tmpl, "wb");
        ASSERT_NE(fp, nullptr);
        fwrite(c.data.data(), 1, c.data.size(), fp);
        fclose(fp);
        RvFileTools file(tmpl, true);
        file.SetAutoDeleteEnterAndSpace(c.strip, c.trim);
        EXPECT_EQ(ReadLines(file), c.lines) << '[' << c.data << ']';
    }
    unlink(tmpl);
}

TEST_F(RvFileToolsTest, MissingEmptyAndNullFilesAreNotOpen) {
    RvFileTools missing("no_such.conf", false);
    EXPECT_FALSE(missing.IsFileOpen());
    RvFileTools empty("empty.conf", false);
    EXPECT_FALSE(empty.IsFileOpen());
    RvFileTools external(MJ_FIXTURES_DIR "/conf/empty.conf", true);
    EXPECT_FALSE(external.IsFileOpen());
    RvFileTools none(nullptr, false);
    EXPECT_FALSE(none.IsFileOpen());
    std::string szLine;
    EXPECT_FALSE(none.GetLine(szLine));
    // Reopening replaces what was read.
    RvFileTools notExternal(MJ_FIXTURES_DIR "/conf/bom.conf", true);
    EXPECT_TRUE(notExternal.IsFileOpen());
    EXPECT_TRUE(notExternal.OpenFile("layout.conf"));
    EXPECT_EQ(notExternal.GetFileSize(), 264);
    // A failed open leaves the object closed, though the one before it succeeded.
    EXPECT_FALSE(notExternal.OpenFileExternal("/no/such/file"));
    EXPECT_FALSE(notExternal.IsFileOpen());
}

}  // namespace
