/*
 * Checks the conf parser and its cache, first against fixture files, then against files written
 * into a scratch directory. A lookup parses the named file unless m_vcConfFileInfoDef already
 * holds it, searches one section or all of them, and copies or converts the value, or the default
 * if there is none. The result is 0 for a value found, 1 for a missing or empty file, 2 for an
 * entry before the first section and 3 for a key that is absent or empty. The cache and package
 * root are global, so the fixtures set them before use.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "RvConfValue.h"
#include "VxFileUtils.h"

namespace {

class RvConfValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_FIXTURES_DIR "/conf");
        // Entries left by another test would hide the files of this package root and change the
        // cache counts.
        ClearConfInfo(nullptr);
    }
    void TearDown() override { ClearConfInfo(nullptr); }
};

struct LookupCase {
    const char* file;
    const char* name;
    const char* section;  // null: all sections
    const char* def;
    int result;
    const char* value;
};

// Names and sections match exactly, including case, tabs and spaces. A line is split at its first
// "=", so the url value keeps its later ones, and a line without "=" answers with its own text.
TEST_F(RvConfValueTest, FormatTable) {
    const LookupCase cases[] = {
        {"format.conf", "spaced", "main", nullptr, 0, "value with spaces"},
        {"format.conf", "\tTabbed\t", "main", nullptr, 0, "\tx\t"},
        {"format.conf", "Tabbed", "main", "dflt", 3, "dflt"},
        {"format.conf", "Spaced", "main", "dflt", 3, "dflt"},
        {"format.conf", "spaced", "MAIN", "dflt", 3, "dflt"},
        {"format.conf", "url", "main", nullptr, 0, "http://h/p?a=b&c==d"},
        {"format.conf", "flag", "main", nullptr, 0, "flag"},
        {"format.conf", "name", nullptr, "dflt", 3, "dflt"},
        {"format.conf", "#name", nullptr, "dflt", 3, "dflt"},
        {"format.conf", "# indented comment", nullptr, nullptr, 3, ""},
        // An empty value lets a later section of the same name answer.
        {"format.conf", "empty", "main", "dflt", 0, "from second main"},
        {"format.conf", "dup", "main", nullptr, 0, "first"},
        // The first entry of a name counts in its section even when empty.
        {"format.conf", "dupempty", "main", nullptr, 0, "third"},
        {"format.conf", "k", "open section", nullptr, 0, "in open"},
        {"format.conf", "k", " spaced ", nullptr, 0, "spaced section"},
        {"format.conf", "k", "spaced", nullptr, 3, ""},
        {"format.conf", "k", nullptr, nullptr, 0, "in open"},
        {"format.conf", "shared", nullptr, nullptr, 0, "other"},
        {"format.conf", "shared", "main", "dflt", 3, "dflt"},
        {"format.conf", "emptyfirst", nullptr, nullptr, 0, "later"},
        {"format.conf", "emptyfirst", "other", "dflt", 3, "dflt"},
        {"format.conf", "crlf", "other2", nullptr, 0, "yes"},
        {"format.conf", "cr", "other2", nullptr, 0, "yes"},
        {"format.conf", "lf", "other2", nullptr, 0, "yes"},
        {"format.conf", "last", nullptr, nullptr, 0, "no line end"},
        {"bom.conf", "key", "first", nullptr, 0, "bom"},
        // A mark alone on the first line stays that line: an entry before the first section.
        {"bom_short.conf", "key", "first", "dflt", 2, "dflt"},
        {"before_section.conf", "key2", "first", "dflt", 2, "dflt"},
        {"empty.conf", "key", nullptr, "dflt", 1, "dflt"},
        {"no_such.conf", "key", nullptr, "dflt", 1, "dflt"},
        {"blank.conf", "key", nullptr, "dflt", 3, "dflt"},
    };
    for (const LookupCase& c : cases) {
        char szValue[64];
        // The fill makes a missing terminator or an unwritten buffer show up in the comparison.
        memset(szValue, 'x', sizeof(szValue));
        int iResult = GetConfValue(szValue, c.name, c.file, c.section, c.def);
        SCOPED_TRACE(std::string(c.file) + " [" + (c.section ? c.section : "(all)") + "] " + c.name);
        EXPECT_EQ(iResult, c.result);
        EXPECT_STREQ(szValue, c.value);
    }
    // Only the files that parsed are cached.
    ASSERT_EQ(m_vcConfFileInfoDef.size(), 3u);
    // Entries stand in the order of their first successful lookup: format.conf, bom.conf,
    // blank.conf. The last has no entries, yet it counts as parsed, while files with result 1 or 2
    // are left out.
    EXPECT_EQ(m_vcConfFileInfoDef[0].m_szFileName, "format.conf");
    // The repeated "main" is kept as a section of its own, beside "open section", " spaced ",
    // "other" and "other2".
    EXPECT_EQ(m_vcConfFileInfoDef[0].m_vcSection.size(), 6u);
    EXPECT_EQ(m_vcConfFileInfoDef[2].m_szFileName, "blank.conf");
}

TEST_F(RvConfValueTest, TextIsCutToTheDestinationSize) {
    // The size comes from the array itself: 5 bytes hold four characters and the terminator, hence
    // "valu".
    char szSmall[5];
    EXPECT_EQ(GetConfValue(szSmall, "spaced", "format.conf", "main", nullptr), 0);
    EXPECT_STREQ(szSmall, "valu");
    char szBig[8];
    memset(szBig, 'x', sizeof(szBig));
    EXPECT_EQ(GetValueStr(szBig, 3, "spaced", "format.conf", "main", nullptr), 0);
    EXPECT_STREQ(szBig, "va");
    // Size 3 allows "va" and the terminator in bytes 0 to 2, so byte 3 must keep its fill.
    EXPECT_EQ(szBig[3], 'x');
    EXPECT_EQ(GetValueStr(szBig, 3, "none", "format.conf", "main", "long default"), 3);
    EXPECT_STREQ(szBig, "lo");
    // No room at all: nothing is written, the lookup still answers.
    EXPECT_EQ(GetConfValue(szBig, 0, "spaced", "format.conf", "main", nullptr), 0);
    // Still the "l" of the "lo" written by the call before.
    EXPECT_EQ(szBig[0], 'l');
    // The current text as its own default stays when the key is missing.
    char szKeep[16] = "kept";
    // Destination and default are the same buffer here, so the reader must not clear the
    // destination before it has used the default.
    EXPECT_EQ(GetConfValue(szKeep, "none", "format.conf", "main", szKeep), 3);
    EXPECT_STREQ(szKeep, "kept");
}

TEST_F(RvConfValueTest, TypedReaders) {
    // Values are written to a scratch package so the numbers sit beside the format cases.
    char tmpl[] = "/tmp/rvconfXXXXXX";
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // holds the real path afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string szFile = std::string(tmpl) + "/typed.conf";
    FILE* fp = fopen(szFile.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    fputs("[n]\nint=42\nneg= -7\nlead=12abc\nhuge=99999999999\nempty=\nfloat=2.5\nhex=ff\nhex0x=0x1F\n"
          "short=123\ntext=abc\n",
          fp);
    fclose(fp);
    // Must come before the first read of typed.conf, which is looked up below this root. The next
    // test's SetUp sets the root again.
    VxFileUtils::sharedFileUtils()->setPackageRoot(tmpl);
    const struct {
        const char* name;
        const char* def;
        int result;
        int value;
    } ints[] = {
        {"int", nullptr, 0, 42}, {"neg", nullptr, 0, -7},   {"lead", nullptr, 0, 12},
        {"huge", nullptr, 0, 2147483647}, {"empty", "5", 3, 5}, {"none", "5", 3, 5},
        {"none", nullptr, 3, 0}, {"text", "5", 0, 0},
    };
    // The default replaces a missing or empty value, not an unreadable one: "text" gives 0 with
    // result 0 although 5 was offered. "lead" stops at the first non-digit and gives 12, and
    // "huge" is held at the largest int.
    for (const auto& c : ints) {
        int iValue = -1;
        EXPECT_EQ(GetConfValue(&iValue, c.name, "typed.conf", "n", c.def), c.result) << c.name;
        EXPECT_EQ(iValue, c.value) << c.name;
        // Reset so that the second reader has to write the value itself and cannot pass on the
        // first one's result.
        iValue = -1;
        EXPECT_EQ(GetValueInt(&iValue, c.name, "typed.conf", "n", c.def), c.result) << c.name;
        EXPECT_EQ(iValue, c.value) << c.name;
    }
    float fValue = -1;
    EXPECT_EQ(GetConfValue(&fValue, "float", "typed.conf", "n", nullptr), 0);
    EXPECT_FLOAT_EQ(fValue, 2.5f);
    EXPECT_EQ(GetValueFloat(&fValue, "none", "typed.conf", "n", nullptr), 3);
    EXPECT_FLOAT_EQ(fValue, 0.0f);
    short sValue = -1;
    EXPECT_EQ(GetValueShort(&sValue, "short", "typed.conf", "n", nullptr), 0);
    EXPECT_EQ(sValue, 123);
    unsigned long uValue = 1;
    EXPECT_EQ(GetValueHex(&uValue, "hex", "typed.conf", "n", nullptr), 0);
    // ff is 15 x 16 + 15 = 255; 0x1F is 16 + 15 = 31, so the prefix is optional.
    EXPECT_EQ(uValue, 255u);
    EXPECT_EQ(GetValueHex(&uValue, "hex0x", "typed.conf", "n", nullptr), 0);
    EXPECT_EQ(uValue, 31u);
    EXPECT_EQ(GetValueHex(&uValue, "empty", "typed.conf", "n", nullptr), 3);
    EXPECT_EQ(uValue, 0u);
    EXPECT_EQ(system((std::string("rm -rf ") + tmpl).c_str()), 0);
}

// Adds a scratch package directory for a test to rewrite its conf files while they may be cached.
class RvConfCacheTest : public RvConfValueTest {
protected:
    void SetUp() override {
        // The base SetUp points the package root at the fixtures, so it must run before the
        // scratch root is set, or the written files would not be found.
        RvConfValueTest::SetUp();
        char tmpl[] = "/tmp/rvcacheXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_szRoot = tmpl;
        VxFileUtils::sharedFileUtils()->setPackageRoot(m_szRoot);
    }
    void TearDown() override {
        RvConfValueTest::TearDown();
        EXPECT_EQ(system(("rm -rf " + m_szRoot).c_str()), 0);
    }
    void Write(const char* szName, const char* szText) {
        FILE* fp = fopen((m_szRoot + "/" + szName).c_str(), "w");
        ASSERT_NE(fp, nullptr);
        fputs(szText, fp);
        // Closing flushes the text to disk; a lookup made before that could see an empty file.
        fclose(fp);
    }
    // Looks in section "s" with "dflt" as the default, so a returned "dflt" means no value was
    // found. The text is copied into the returned string before the local buffer goes; pResult may
    // be null.
    std::string Read(const char* szName, const char* szFile, int* pResult = nullptr) {
        char szValue[32];
        int iResult = GetConfValue(szValue, szName, szFile, "s", "dflt");
        if (pResult) *pResult = iResult;
        return szValue;
    }
    std::string m_szRoot;
};

TEST_F(RvConfCacheTest, AChangeIsSeenOnlyAfterTheFileIsDropped) {
    Write("a.conf", "[s]\nk=old\n");
    Write("b.conf", "[s]\nk=b-old\n");
    EXPECT_EQ(Read("k", "a.conf"), "old");
    EXPECT_EQ(Read("k", "b.conf"), "b-old");
    Write("a.conf", "[s]\nk=new\n");
    Write("b.conf", "[s]\nk=b-new\n");
    // The file on disk already says "new"; the cached parse answers until ClearConfInfo drops it.
    EXPECT_EQ(Read("k", "a.conf"), "old");
    ClearConfInfo("a.conf");
    EXPECT_EQ(Read("k", "a.conf"), "new");
    EXPECT_EQ(Read("k", "b.conf"), "b-old") << "dropping one file leaves the others";
    // A name that is not in the cache is ignored, so both parsed files remain.
    ClearConfInfo("not_cached.conf");
    EXPECT_EQ(m_vcConfFileInfoDef.size(), 2u);
    ClearConfInfo(nullptr);
    EXPECT_TRUE(m_vcConfFileInfoDef.empty());
    EXPECT_EQ(Read("k", "b.conf"), "b-new");
}

// Nothing is dropped by hand between these steps. The file is missing, then empty, then has an
// entry before its section, and at last is valid; the results go 1, 1, 2, 0 because a failed parse
// is not kept and the next lookup reads the disk again.
TEST_F(RvConfCacheTest, FailedFilesAreRetriedOnEveryLookup) {
    int iResult = -1;
    EXPECT_EQ(Read("k", "late.conf", &iResult), "dflt");
    EXPECT_EQ(iResult, 1);
    Write("late.conf", "");
    EXPECT_EQ(Read("k", "late.conf", &iResult), "dflt");
    EXPECT_EQ(iResult, 1);
    Write("late.conf", "k=v\n[s]\n");
    EXPECT_EQ(Read("k", "late.conf", &iResult), "dflt");
    EXPECT_EQ(iResult, 2);
    EXPECT_TRUE(m_vcConfFileInfoDef.empty());
    Write("late.conf", "[s]\nk=v\n");
    EXPECT_EQ(Read("k", "late.conf", &iResult), "v");
    EXPECT_EQ(iResult, 0);
}

}  // namespace
