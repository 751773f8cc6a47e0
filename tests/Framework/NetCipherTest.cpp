/*
 * Checks the message encryption of AesCipher against NetAesOracle, which supplies the expected
 * bytes. The first tests call encbuf and decbuf with the oracle's key schedules and pin down the
 * block function and the message format, including its short form for less than 16 bytes. The
 * NetCipherKeyTest fixture then goes through the aes_enc and aes_dec wrappers, whose key is put
 * together from net_cipher.conf. Throughout, a ciphertext is 16 bytes longer than its plaintext.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "AesCipher.h"
#include "RvConfValue.h"
#include "VxCommon.h"
#include "VxFileUtils.h"
#include "net/NetAesOracle.h"

namespace {

const unsigned char kKeyC1[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                  0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};

Bytes EncBuf(const NetAesOracle& o, const Bytes& p) {
    Bytes out(p.size() + 16, 0xEE);
    // The length starts at -1 so that a call which succeeds without setting it is noticed.
    int32_t len = -1;
    EXPECT_EQ(encbuf(reinterpret_cast<const char*>(p.data()), static_cast<int>(p.size()),
                     reinterpret_cast<char*>(out.data()), o.EncSchedule(), &len), 0);
    EXPECT_EQ(len, static_cast<int32_t>(p.size() + 16));
    return out;
}

// Needs at least 16 bytes of ciphertext, because the output size is an unsigned subtraction. The
// guard byte also keeps the output buffer non-empty when the plaintext is empty.
Bytes DecBuf(const NetAesOracle& o, const Bytes& c) {
    Bytes out(c.size() - 16 + 1, 0xEE);  // one guard byte
    int32_t len = -1;
    EXPECT_EQ(decbuf(reinterpret_cast<const char*>(c.data()), static_cast<int>(c.size()),
                     reinterpret_cast<char*>(out.data()), o.DecSchedule(), &len), 0);
    EXPECT_EQ(len, static_cast<int32_t>(c.size() - 16));
    EXPECT_EQ(out.back(), 0xEE) << "decbuf wrote past its output";
    out.pop_back();
    return out;
}

}  // namespace

TEST(NetCipher, BlockFunctionMatchesFips197Vectors) {
    struct Vec {
        const char* key;
        const char* plain;
        const char* cipher;
    } vecs[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
    };
    for (const Vec& v : vecs) {
        Bytes key = NetAesOracle::FromHex(v.key);
        NetAesOracle o(key.data());
        Bytes p = NetAesOracle::FromHex(v.plain), c = NetAesOracle::FromHex(v.cipher);
        // The bare block function is checked in both directions first, so a later mismatch points
        // at the message format built on it.
        EXPECT_EQ(o.E(p), c);
        EXPECT_EQ(o.D(c), p);
        // A 16-byte message is E(Z) then E(E(P)): the vector's ciphertext enciphered once more.
        Bytes enc = EncBuf(o, p);
        EXPECT_EQ(Bytes(enc.begin(), enc.begin() + 16), o.E(Bytes(16, 0)));
        EXPECT_EQ(Bytes(enc.begin() + 16, enc.end()), o.E(c));
        EXPECT_EQ(DecBuf(o, enc), p);
    }
}

TEST(NetCipher, FormatMatchesBlockByBlockOracleOverLengthTable) {
    NetAesOracle o(kKeyC1);
    const Bytes head = o.E(Bytes(16, 0));
    // The lengths sit on and beside block borders; 4080 gives a ciphertext of exactly 4096 bytes.
    for (int len : {0, 1, 15, 16, 17, 31, 32, 33, 48, 4080}) {
        SCOPED_TRACE("plaintext length " + std::to_string(len));
        Bytes p = NetAesOracle::Pattern(len, static_cast<unsigned>(len));
        Bytes c = EncBuf(o, p);
        ASSERT_EQ(c.size(), p.size() + 16);
        EXPECT_EQ(c, o.Encode(p));
        EXPECT_EQ(DecBuf(o, c), p);
        // Short form starts with E(Z)[0..L), long form with the whole E(Z).
        size_t same = len < 16 ? static_cast<size_t>(len) : 16;
        // For length 0 this range is empty and the check says nothing; that case rests on the
        // comparison with Encode above.
        EXPECT_TRUE(std::equal(head.begin(), head.begin() + same, c.begin()));
    }
}

TEST(NetCipher, SpecialShapesOfTheFormat) {
    NetAesOracle o(kKeyC1);
    const Bytes z(16, 0);
    // Empty plaintext: the single block E(E(Z)).
    EXPECT_EQ(EncBuf(o, Bytes()), o.E(o.E(z)));
    EXPECT_TRUE(DecBuf(o, o.E(o.E(z))).empty());
    // 48 bytes: E(Z), C1, C2, E(C3) with C3 chained on C2 and C1 chained on Z.
    Bytes p = NetAesOracle::Pattern(48, 7);
    // Chaining on Z means XOR with zeros, so the first block is enciphered unchanged.
    Bytes c1 = o.E(Bytes(p.begin(), p.begin() + 16));
    Bytes x2(p.begin() + 16, p.begin() + 32), x3(p.begin() + 32, p.end());
    for (int i = 0; i < 16; ++i) x2[i] ^= c1[i];
    Bytes c2 = o.E(x2);
    for (int i = 0; i < 16; ++i) x3[i] ^= c2[i];
    Bytes want = o.E(z);
    // The last block passes through E twice. The result is four blocks, 64 bytes for a 48-byte
    // message.
    for (const Bytes& b : {c1, c2, o.E(o.E(x3))}) want.insert(want.end(), b.begin(), b.end());
    EXPECT_EQ(EncBuf(o, p), want);
}

TEST(NetCipher, EveryLengthUpTo70RoundTrips) {
    NetAesOracle o(kKeyC1);
    // 70 is four whole blocks and 6 bytes, so the loop takes in the short form, whole blocks and
    // partial last blocks.
    for (int len = 0; len <= 70; ++len) {
        Bytes p = NetAesOracle::Pattern(len, 100u + len);
        EXPECT_EQ(DecBuf(o, EncBuf(o, p)), p) << "length " << len;
    }
}

namespace {

// The key both sides share: the settings' text over the fill byte.
class NetCipherKeyTest : public ::testing::Test {
protected:
    // Builds the two keys the wrappers are expected to use. A failed assertion here keeps the test
    // body from running with half-built keys.
    void SetUp() override {
        VxFileUtils::sharedFileUtils()->setPackageRoot(MJ_RESOURCES_DIR);
        char text[20] = {0};
        int fill = -1;
        ASSERT_EQ(GetConfValue(text, "key_text", "net_cipher.conf", "cipher", nullptr), 0);
        ASSERT_EQ(GetConfValue(&fill, "key_fill", "net_cipher.conf", "cipher", nullptr), 0);
        ASSERT_EQ(strlen(text), 12u);
        // Short form of the key: 12 bytes of text followed by four fill bytes.
        memset(m_ucShort, fill, 16);
        memcpy(m_ucShort, text, 12);
        // Field form of the key: the same 12 bytes of text followed by four zero bytes.
        memset(m_ucLong, 0, 16);
        memcpy(m_ucLong, text, 12);
    }
    // The caller's key text and key length are passed through as they are, so tests can vary both
    // and compare the ciphertexts.
    static Bytes Enc(const Bytes& p, int keyLen, const char* keyText = "abcd") {
        Bytes out(p.size() + 16);
        int32_t len = -1;
        EXPECT_EQ(aes_enc_r(reinterpret_cast<const char*>(p.data()), static_cast<int>(p.size()), keyText, keyLen,
                            reinterpret_cast<char*>(out.data()), &len), 0);
        EXPECT_EQ(len, static_cast<int32_t>(p.size() + 16));
        return out;
    }
    static Bytes Dec(const Bytes& c, int keyLen) {
        Bytes out(c.size() - 16);
        int32_t len = -1;
        EXPECT_EQ(aes_dec_r(reinterpret_cast<const char*>(c.data()), static_cast<int>(c.size()), "abcd", keyLen,
                            reinterpret_cast<char*>(out.data()), &len), 0);
        EXPECT_EQ(len, static_cast<int32_t>(c.size() - 16));
        return out;
    }
    unsigned char m_ucShort[16];
    unsigned char m_ucLong[16];
};

}  // namespace

TEST_F(NetCipherKeyTest, WrappersUseTheKeyFromTheSettings) {
    // The expected bytes come from the keys built in SetUp and not from "abcd", so a match shows
    // that the caller's key text has no part in the result.
    NetAesOracle shortKey(m_ucShort), longKey(m_ucLong);
    for (int len : {0, 1, 15, 16, 17, 31, 32, 33, 48, 4080}) {
        SCOPED_TRACE("plaintext length " + std::to_string(len));
        Bytes p = NetAesOracle::Pattern(len, 3u + len);
        Bytes c = Enc(p, 4);
        EXPECT_EQ(c, shortKey.Encode(p));
        EXPECT_EQ(Dec(c, 4), p);
        // Any key length below 16 and any key text give the same; 16 and more the field form.
        EXPECT_EQ(Enc(p, 1, "zz"), c);
        EXPECT_EQ(Enc(p, 15, nullptr), c);
        Bytes l = Enc(p, 16);
        EXPECT_EQ(l, longKey.Encode(p));
        EXPECT_EQ(Enc(p, 40), l);
        EXPECT_EQ(Dec(l, 16), p);
    }
}

TEST_F(NetCipherKeyTest, ShortCiphertextIsRefusedWithDiagnostic) {
    char in[15] = {0};
    char out[8];
    memset(out, '#', sizeof(out));
    // The value 77 and the '#' filling are markers: after the refusal they must still be there,
    // which shows that neither output was touched.
    int32_t len = 77;
    testing::internal::CaptureStdout();
    EXPECT_EQ(aes_dec_r(in, 15, "abcd", 4, out, &len), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "aes_dec_r inlen error[15]\n");
    EXPECT_EQ(len, 77);
    EXPECT_EQ(std::string(out, sizeof(out)), std::string(sizeof(out), '#'));
    // Exactly one block is the shortest ciphertext: it deciphers to nothing.
    Bytes c = Enc(Bytes(), 4);
    EXPECT_TRUE(Dec(c, 4).empty());
}

TEST_F(NetCipherKeyTest, AllocatingVariantsRoundTripAndNeverLogTheKey) {
    // Drops the lines recorded so far, so the loop at the end looks only at what the calls below
    // log.
    VxRecord::clear();
    Bytes p = NetAesOracle::Pattern(40, 9);
    char* enc = nullptr;
    int32_t encLen = 0;
    ASSERT_EQ(aes_enc(reinterpret_cast<const char*>(p.data()), 40, "abcd", 4, &enc, &encLen), 0);
    ASSERT_EQ(encLen, 56);
    EXPECT_EQ(Bytes(enc, enc + encLen), Enc(p, 4));
    char* dec = nullptr;
    int32_t decLen = 0;
    ASSERT_EQ(aes_dec(enc, encLen, "abcd", 4, &dec, &decLen), 0);
    EXPECT_EQ(Bytes(dec, dec + decLen), p);
    // Both buffers were allocated by the callee and belong to the caller, who frees them with
    // delete[].
    delete[] enc;
    delete[] dec;
    testing::internal::CaptureStdout();
    // dec still holds the address freed above, so the null check below passes only if the failing
    // call clears the pointer itself.
    EXPECT_EQ(aes_dec("short", 5, "abcd", 4, &dec, &decLen), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dec, nullptr);
    const std::string keyText(reinterpret_cast<const char*>(m_ucLong), 12);
    for (const std::string& line : VxRecord::logLines()) EXPECT_EQ(line.find(keyText), std::string::npos) << line;
}
