/*
 * Checks the UTF-8 and UTF-16 conversions in both directions, including damaged input, and how the
 * helper answers when no VM is set. The conversion tests need no VM. The last test sets the
 * helper's VM to null and leaves it so; HostTestVM puts it back for tests that need Java.
 */
#include <gtest/gtest.h>

#include <string>

#include "VxJniHelper.h"

namespace {

std::u16string toUtf16(const std::string& s) { return VxJniHelper::utf8ToUtf16(s.data(), s.size()); }

std::string toUtf8(const std::u16string& s) {
    // char16_t and jchar are both 16 bits wide, and the size counts units, not characters.
    return VxJniHelper::utf16ToUtf8(reinterpret_cast<const jchar*>(s.data()), s.size());
}

}  // namespace

TEST(VxJniText, ValidTextRoundTripsThroughUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Covers both sides of the surrogate limit: U+FFFF is one unit, U+10000 the first pair. For
    // U+1F600, subtracting 0x10000 leaves 0xF600; its upper bits 0x3D give D83D and its lower ten
    // bits 0x200 give DE00.
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},        // U+1F600
        {"\xF0\x90\x80\x80", u"\xD800\xDC00"},        // U+10000
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},        // U+10FFFF
        {"x\xF0\x9F\x98\x80y", u"x\xD83D\xDE00y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(VxJniText, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // A cut-off but so far valid start becomes one replacement, so F0 9F 98 gives one. After E0
    // the byte 80 is not allowed, so E0 80 80 is replaced byte by byte and gives three.
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                          // stray continuation byte
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                // overlong '/'
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},      // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},      // encoded surrogate (modified UTF-8 style)
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},                  // cut off at the end
        {"\xF0\x9F" "a", u"\uFFFDa"},                 // cut off before ASCII
        {"\xE4\xB8" "\xE4\xB8\xAD", u"\uFFFD\u4E2D"},
    };
    for (const Case& c : cases) EXPECT_EQ(toUtf16(c.utf8), c.utf16);
}

TEST(VxJniText, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(toUtf8(u"\xD83D"), fffd);
    EXPECT_EQ(toUtf8(u"\xDE00x"), fffd + "x");
    EXPECT_EQ(toUtf8(u"\xDE00\xD83D"), fffd + fffd);
    // The first high surrogate has no partner and is replaced alone; the second still pairs with
    // DE00.
    EXPECT_EQ(toUtf8(u"\xD83D\xD83D\xDE00"), fffd + "\xF0\x9F\x98\x80");
}

TEST(VxJniText, NoVmGivesNoEnvironment) {
    VxJniHelper::setJavaVM(nullptr);
    EXPECT_EQ(VxJniHelper::getEnv(), nullptr);
    EXPECT_EQ(VxJniHelper::getClassID(VxJniHelper::HOST_CLASS), nullptr);
    VxJniMethodInfo info;
    EXPECT_FALSE(VxJniHelper::getStaticMethodInfo(info, VxJniHelper::HOST_CLASS, "GetMacAddr", "()Ljava/lang/String;"));
    std::string answer = "x";
    EXPECT_FALSE(VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, "GetMacAddr", {}, &answer));
    EXPECT_EQ(answer, "");
}
