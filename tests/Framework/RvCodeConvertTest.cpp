#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "RvCodeConvert.h"

namespace {

std::string Bytes(const char* p, size_t n) { return std::string(p, n); }

struct ConvertCase {
    const char* from;
    const char* to;
    std::string in;
    int outSize;
    int result;
    std::string out;  // the converted bytes; the rest of the output must be zero
};

// Expected bytes worked out from the charsets' tables ("中" U+4E2D, "文" U+6587).
TEST(RvCodeConvert, ConvertsWithExplicitByteOrdersAndAlwaysTerminates) {
    const std::string utf8 = "A\xE4\xB8\xAD\xE6\x96\x87";  // "A中文"
    const ConvertCase cases[] = {
        {"UTF-8", "GB18030", utf8, 16, 0, "A\xD6\xD0\xCE\xC4"},
        {"UTF-8", "GB2312", utf8, 16, 0, "A\xD6\xD0\xCE\xC4"},
        {"UTF-8", "UCS-2BE", utf8, 16, 0, Bytes("\x00\x41\x4E\x2D\x65\x87", 6)},
        {"UTF-8", "UCS-2LE", utf8, 16, 0, Bytes("\x41\x00\x2D\x4E\x87\x65", 6)},
        {"UCS-2BE", "UTF-8", Bytes("\x00\x41\x4E\x2D\x65\x87", 6), 16, 0, utf8},
        {"UCS-2LE", "UTF-8", Bytes("\x41\x00\x2D\x4E\x87\x65", 6), 16, 0, utf8},
        {"GB18030", "UTF-8", "A\xD6\xD0\xCE\xC4", 16, 0, utf8},
        // Exactly the output size: the last byte is kept for the terminator, so it does not fit.
        {"UTF-8", "GB18030", utf8, 5, -1, "A\xD6\xD0"},
        {"UTF-8", "GB18030", utf8, 6, 0, "A\xD6\xD0\xCE\xC4"},
        {"UTF-8", "GB18030", utf8, 1, -1, ""},
        // Invalid and incomplete input: what was converted before the fault stays.
        {"UTF-8", "GB18030", "A\xFF" "B", 16, -1, "A"},
        {"UTF-8", "GB18030", "A\xE4\xB8", 16, -1, "A"},
        {"NO-SUCH-CHARSET", "UTF-8", "A", 16, -1, ""},
        {"UTF-8", "GB18030", "", 4, 0, ""},
    };
    for (const ConvertCase& c : cases) {
        char out[32];
        memset(out, 'x', sizeof(out));
        int iResult = RvCodeConvert::code_convert(c.from, c.to, c.in.data(), static_cast<int>(c.in.size()), out,
                                                  c.outSize);
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " size " + std::to_string(c.outSize));
        EXPECT_EQ(iResult, c.result);
        EXPECT_EQ(Bytes(out, c.out.size()), c.out);
        for (int i = static_cast<int>(c.out.size()); i < c.outSize; ++i) EXPECT_EQ(out[i], '\0') << "byte " << i;
        EXPECT_EQ(out[c.outSize], 'x') << "wrote past the output size";
    }
}

TEST(RvCodeConvert, NamedConversions) {
    // "ucs-2" without a byte-order mark decodes in host order on glibc.
    const uint16_t ucs[] = {0x4E2D, 0x0041};
    char out[16];
    EXPECT_EQ(RvCodeConvert::u2u(reinterpret_cast<const char*>(ucs), sizeof(ucs), out, sizeof(out)), 0);
    EXPECT_STREQ(out, "\xE4\xB8\xAD" "A");
    EXPECT_EQ(RvCodeConvert::u2g(reinterpret_cast<const char*>(ucs), sizeof(ucs), out, sizeof(out)), 0);
    EXPECT_STREQ(out, "\xD6\xD0" "A");
    EXPECT_EQ(RvCodeConvert::g2u("\xD6\xD0" "A", 3, out, sizeof(out)), 0);
    EXPECT_STREQ(out, "\xE4\xB8\xAD" "A");
    // The bulletin case: a 600-byte output of a full 200-byte UCS-2 text stays terminated.
    uint16_t bulletin[100];
    for (uint16_t& ch : bulletin) ch = 0x4E2D;
    char text[600];
    EXPECT_EQ(RvCodeConvert::u2u(reinterpret_cast<const char*>(bulletin), sizeof(bulletin), text, sizeof(text)), 0);
    EXPECT_EQ(strlen(text), 300u);
    EXPECT_EQ(RvCodeConvert::u2u(reinterpret_cast<const char*>(bulletin), sizeof(bulletin), text, 300), -1);
    EXPECT_EQ(strlen(text), 297u) << "cut at a whole character, terminated";
}

}  // namespace
