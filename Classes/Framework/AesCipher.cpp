/*
 * Enciphers and deciphers byte buffers with AES-128. Each call on raw buffers builds a new EVP
 * context from the configured key, runs the format over it and frees the context; the allocating
 * pair wraps those calls and hands a new[] buffer to the caller. The format does its own chaining
 * and tail handling block by block, so the context only has to be plain ECB. The key setting is
 * file-wide state, read when first needed and kept once a read succeeds.
 */
#include "AesCipher.h"

#include <stdio.h>
#include <string.h>

#include <openssl/crypto.h>

#include "RvConfValue.h"
#include "VxCommon.h"

char g_szKey[20] = {0};

namespace {

const int kBlock = 16;
const char kConfFile[] = "net_cipher.conf";
const char kConfSection[] = "cipher";

bool s_bKeyLoaded = false;
int s_iKeyFill = 0;
const unsigned char kZero[kBlock] = {0};

// One block through the schedule (encrypting or decrypting, as it was set up); in may equal out.
void CryptBlock(EVP_CIPHER_CTX* ctx, const unsigned char* in, unsigned char* out) {
    // ECB without padding keeps nothing between calls and yields exactly one block per update, so
    // a single context serves block after block.
    unsigned char tmp[kBlock];
    int n = 0;
    EVP_CipherUpdate(ctx, tmp, &n, in, kBlock);
    memcpy(out, tmp, kBlock);
}

void XorInto(unsigned char* dst, const unsigned char* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] ^= src[i];
}

}  // namespace

int encbuf(const char* in, int inLen, char* out, EVP_CIPHER_CTX* schedule, int32_t* outLen) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
    unsigned char* o = reinterpret_cast<unsigned char*>(out);
    unsigned char head[kBlock];
    CryptBlock(schedule, kZero, head);

    // Example with L = 5: bytes 5 to 20 of w, 11 of the head and 5 of plaintext, are enciphered in
    // place, and 21 bytes go out. L = 0 enciphers the head a second time.
    if (inLen < kBlock) {
        // H[0..L) || E(H[L..16) || P)
        unsigned char w[2 * kBlock];
        memcpy(w, head, kBlock);
        if (inLen > 0) memcpy(w + kBlock, p, inLen);
        CryptBlock(schedule, w + inLen, w + inLen);
        memcpy(o, w, kBlock + inLen);
        *outLen = inLen + kBlock;
        return 0;
    }

    memcpy(o, head, kBlock);
    int pos = 0;
    int done = kBlock;
    // The chain starts at zero, which is what decbuf gets back when it deciphers the head block.
    unsigned char chain[kBlock] = {0};
    for (;;) {
        unsigned char c[kBlock];
        memcpy(c, p + pos, kBlock);
        XorInto(c, chain, kBlock);
        CryptBlock(schedule, c, c);
        memcpy(chain, c, kBlock);
        int rest = inLen - pos - kBlock;
        if (rest >= kBlock) {
            memcpy(o + done, c, kBlock);
            done += kBlock;
            pos += kBlock;
        } else if (rest == 0) {
            // No tail to steal for: the last block is enciphered twice, matching the two passes
            // decbuf makes over its final part. 16 bytes in give 32 out.
            CryptBlock(schedule, c, o + done);
            done += kBlock;
            break;
        } else {
            // Steal: C[0..R) || E(C[R..16) || (T ^ C[0..R)))
            unsigned char w[2 * kBlock];
            // For 40 bytes in, rest is 8 here: 24 bytes follow the head and one full block, 56 in
            // all.
            memcpy(w, c, kBlock);
            memcpy(w + kBlock, p + pos + kBlock, rest);
            XorInto(w + kBlock, c, rest);
            CryptBlock(schedule, w + rest, w + rest);
            memcpy(o + done, w, kBlock + rest);
            done += kBlock + rest;
            break;
        }
    }
    *outLen = done;
    return 0;
}

// inLen must be at least 16. aes_dec_r checks it before the call; a direct caller has to do so
// itself.
int decbuf(const char* in, int inLen, char* out, EVP_CIPHER_CTX* schedule, int32_t* outLen) {
    const unsigned char* c = reinterpret_cast<const unsigned char*>(in);
    unsigned char* o = reinterpret_cast<unsigned char*>(out);

    if (inLen < 2 * kBlock) {
        int len = inLen - kBlock;
        unsigned char w[2 * kBlock];
        memcpy(w, c, inLen);
        CryptBlock(schedule, w + len, w + len);
        CryptBlock(schedule, w, w);
        for (int i = 0; i < len; ++i) w[i] ^= w[kBlock + i];
        if (len > 0) memcpy(o, w, len);
        *outLen = len;
        return 0;
    }

    unsigned char chain[kBlock];
    CryptBlock(schedule, c, chain);
    int pos = kBlock;
    int done = 0;
    for (;;) {
        int rest = inLen - pos - kBlock;
        if (rest >= kBlock) {
            unsigned char b[kBlock];
            CryptBlock(schedule, c + pos, b);
            XorInto(b, chain, kBlock);
            memcpy(o + done, b, kBlock);
            memcpy(chain, c + pos, kBlock);
            pos += kBlock;
            done += kBlock;
        } else {
            unsigned char w[2 * kBlock];
            // Undoes the steal from the back: the first pass restores the missing end of the last
            // full block, then the XOR frees the tail. The XOR must come before the second pass,
            // which overwrites the bytes it needs.
            memcpy(w, c + pos, kBlock + rest);
            CryptBlock(schedule, w + rest, w + rest);
            for (int i = 0; i < rest; ++i) w[kBlock + i] ^= w[i];
            CryptBlock(schedule, w, w);
            XorInto(w, chain, kBlock);
            memcpy(o + done, w, kBlock + rest);
            done += kBlock + rest;
            break;
        }
    }
    *outLen = done;
    return 0;
}

namespace {

// Reads the key text and fill byte once; their values are never logged.
bool LoadKeySetting() {
    if (s_bKeyLoaded) return true;
    char szText[sizeof(g_szKey)] = {0};
    int fill = -1;
    if (GetConfValue(szText, "key_text", kConfFile, kConfSection, nullptr) != CONF_RESULT_OK ||
        GetConfValue(&fill, "key_fill", kConfFile, kConfSection, "-1") != CONF_RESULT_OK || fill < 0 || fill > 255) {
        OPENSSL_cleanse(szText, sizeof(szText));
        VxLog("aes key setting missing or invalid in %s", kConfFile);
        return false;
    }
    // Reached only with both values good; after a failed read the flag stays off and the next call
    // tries again.
    memcpy(g_szKey, szText, sizeof(g_szKey));
    OPENSSL_cleanse(szText, sizeof(szText));
    s_iKeyFill = fill;
    s_bKeyLoaded = true;
    return true;
}

// Builds the 16-byte key and expands it into a new schedule; null on failure.
EVP_CIPHER_CTX* MakeSchedule(int keyLen, int enc) {
    if (!LoadKeySetting()) return nullptr;
    unsigned char key[kBlock];
    // With a text of 12 characters, the fill byte stays in key bytes 12 to 15, and strnlen keeps
    // the terminator out. The other branch takes the bytes behind the text as they stand in the
    // field.
    if (keyLen < kBlock) {
        memset(key, s_iKeyFill, kBlock);
        size_t n = strnlen(g_szKey, kBlock);
        memcpy(key, g_szKey, n);
    } else {
        memcpy(key, g_szKey, kBlock);
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding must be off: with it on, a deciphering update holds back the last full block and
    // CryptBlock would copy unset bytes.
    bool ok = ctx && EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, enc) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
    OPENSSL_cleanse(key, sizeof(key));
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

int aes_enc_r(const char* in, int inLen, const char*, int keyLen, char* out, int32_t* outLen) {
    EVP_CIPHER_CTX* ctx = MakeSchedule(keyLen, 1);
    if (!ctx) return -1;
    int r = encbuf(in, inLen, out, ctx, outLen);
    EVP_CIPHER_CTX_free(ctx);
    return r;
}

int aes_dec_r(const char* in, int inLen, const char*, int keyLen, char* out, int32_t* outLen) {
    if (inLen < kBlock) {
        printf("aes_dec_r inlen error[%d]\n", inLen);
        fflush(stdout);
        return -1;
    }
    EVP_CIPHER_CTX* ctx = MakeSchedule(keyLen, 0);
    if (!ctx) return -1;
    int r = decbuf(in, inLen, out, ctx, outLen);
    EVP_CIPHER_CTX_free(ctx);
    return r;
}

int aes_enc(const char* in, int inLen, const char* keyText, int keyLen, char** out, int32_t* outLen) {
    *out = nullptr;
    if (inLen < 0) return -1;
    char* buf = new char[inLen + kBlock];
    if (aes_enc_r(in, inLen, keyText, keyLen, buf, outLen) != 0) {
        delete[] buf;
        return -1;
    }
    *out = buf;
    return 0;
}

int aes_dec(const char* in, int inLen, const char* keyText, int keyLen, char** out, int32_t* outLen) {
    *out = nullptr;
    if (inLen < kBlock) return aes_dec_r(in, inLen, keyText, keyLen, nullptr, outLen);
    // The extra byte stays unset: the plaintext gets no terminator, so its length is known from
    // *outLen alone.
    char* buf = new char[inLen - kBlock + 1];
    if (aes_dec_r(in, inLen, keyText, keyLen, buf, outLen) != 0) {
        delete[] buf;
        return -1;
    }
    *out = buf;
    return 0;
}
