/*
 * Unpacks small fixture archives into a temporary folder and compares return codes and the files
 * left on disk. The tests cover ordinary trees, the choice of the destination folder, the separate
 * failure codes, and entry names that would lead out of the destination. The two helpers rebuild
 * the expected contents in memory, and the last tests call the name check and the separator
 * conversion directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "RvUnZip.h"
#include "downloader/DownloaderTestFiles.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Holds every byte value once, including 0 and the line-end characters, so an entry cut at a zero
// or changed as text would not compare equal.
std::string Bytes256() {
    std::string out;
    for (int i = 0; i < 256; ++i) out += static_cast<char>(i);
    return out;
}

}  // namespace

TEST(UnzipTest, WritesEveryEntryWithFoldersAndEmptyFiles) {
    DownloaderTempDir dir;
    // Without the trailing "/" the folder gets one.
    std::string folder = dir.Path() + "out";
    ASSERT_EQ(RvUnZip::UnZip(DownloaderFixture("tree.zip").c_str(), folder.c_str()), RvUnZip::UNZIP_OK);
    struct stat st;
    ASSERT_EQ(stat((folder + "/data").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Existence is asserted on its own, because the empty content expected next might not tell an
    // empty file from an unreadable one.
    ASSERT_TRUE(DownloaderFileExists(folder + "/data/a.txt"));
    EXPECT_EQ(DownloaderReadFile(folder + "/data/a.txt"), "");
    EXPECT_EQ(DownloaderReadFile(folder + "/b.txt"), Repeat("hello deflated ", 40));
    EXPECT_EQ(DownloaderReadFile(folder + "/sub/deep/c.bin"), Bytes256());
}

TEST(UnzipTest, EmptyFolderMeansTheArchivesOwnFolderAndBackslashesAreSeparators) {
    DownloaderTempDir dir;
    // Copied first because the output goes beside the archive, which would otherwise be the
    // fixture folder.
    DownloaderWriteFile(dir.Path() + "pack.zip", DownloaderReadFile(DownloaderFixture("pack.zip")));
    std::string archive = dir.Path() + "pack.zip";
    // "pack.zip" has 8 characters, so the ninth from the end is the separator before it. On a
    // POSIX system a backslash is an ordinary name character, so the archive opens only if the
    // path is converted first.
    archive[archive.size() - 9] = '\\';  // ".../rv_download_x\pack.zip"
    EXPECT_EQ(RvUnZip::UnZip(archive.c_str(), ""), RvUnZip::UNZIP_OK);
    EXPECT_EQ(DownloaderReadFile(dir.Path() + "pack/readme.txt"), "packed text");
    // A null folder acts like the empty one. The files of the first run are still there, so this
    // also covers unpacking over existing files.
    EXPECT_EQ(RvUnZip::UnZip((dir.Path() + "pack.zip").c_str(), nullptr), RvUnZip::UNZIP_OK);
}

TEST(UnzipTest, FailureCodes) {
    DownloaderTempDir dir;
    DownloaderWriteFile(dir.Path() + "junk.zip", "this is not an archive");
    // A regular file of this name makes it impossible to create the folder "blocker/" in the last
    // row.
    DownloaderWriteFile(dir.Path() + "blocker", "a file where a folder must go");
    const struct {
        std::string archive;
        std::string folder;
        int code;
    } cases[] = {
        {dir.Path() + "missing.zip", dir.Path(), RvUnZip::UNZIP_OPEN_FAIL},
        {dir.Path() + "junk.zip", dir.Path(), RvUnZip::UNZIP_OPEN_FAIL},
        // minizip refuses a bare empty archive (its directory end at offset 0) at the open.
        {DownloaderFixture("empty.zip"), dir.Path(), RvUnZip::UNZIP_OPEN_FAIL},
        {DownloaderFixture("stub_empty.zip"), dir.Path(), RvUnZip::UNZIP_NO_FIRST_ENTRY},
        {DownloaderFixture("tree.zip"), dir.Path() + "blocker/", RvUnZip::UNZIP_DIR_FAIL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RvUnZip::UnZip(c.archive.c_str(), c.folder.c_str()), c.code) << c.archive << " -> " << c.folder;
}

TEST(UnzipTest, RefusesEntriesThatLeaveTheDestination) {
    DownloaderTempDir dir;
    std::string folder = dir.Path() + "in/";
    EXPECT_EQ(RvUnZip::UnZip(DownloaderFixture("slip.zip").c_str(), folder.c_str()), RvUnZip::UNZIP_CREATE_FAIL);
    // The entry before the refused one stays; nothing lands beside the destination.
    EXPECT_EQ(DownloaderReadFile(folder + "good.txt"), "good");
    EXPECT_FALSE(DownloaderFileExists(dir.Path() + "escaped.txt"));

    EXPECT_EQ(RvUnZip::UnZip(DownloaderFixture("inner_slip.zip").c_str(), folder.c_str()),
              RvUnZip::UNZIP_CREATE_FAIL);
    EXPECT_FALSE(DownloaderFileExists(dir.Path() + "escaped.txt"));

    EXPECT_EQ(RvUnZip::UnZip(DownloaderFixture("absolute.zip").c_str(), folder.c_str()), RvUnZip::UNZIP_CREATE_FAIL);
    EXPECT_FALSE(DownloaderFileExists("/tmp/rv_unzip_absolute.txt"));
    // Looks inside the destination too: an absolute name has to be refused, not unpacked with its
    // leading slash removed.
    EXPECT_FALSE(DownloaderFileExists(folder + "tmp/rv_unzip_absolute.txt"));
}

TEST(UnzipTest, SafeEntryNames) {
    // ".." counts only as a whole path component, so "..a/b.." passes. The rule looks at the
    // components and not at where the path ends up: "a\..\x" would stay inside but is refused.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},        {"data/", true},          {"a/b/c.txt", true},  {"..a/b..", true},
        {"../x", false},        {"a/../../x", false},     {"..", false},        {"a\\..\\x", false},
        {"/etc/x", false},      {"\\x", false},           {"C:/x", false},      {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RvUnZip::IsSafeEntryName(c.name), c.safe) << c.name;
}

TEST(UnzipTest, ReplaceStringGap) {
    // The literal holds three backslashes. Each becomes one slash, so the pair turns into "//" and
    // is not merged.
    std::string s = "a\\b\\\\c/d";
    ReplaceStringGap(s);
    EXPECT_EQ(s, "a/b//c/d");
}
