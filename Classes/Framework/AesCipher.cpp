#include "AesCipher.h"

#include <string.h>

namespace {

const int kBlock = 16;
const unsigned char kZero[kBlock] = {0};

// One block through the schedule (encrypting or decrypting, as it was set up); in may equal out.
void CryptBlock(EVP_CIPHER_CTX* ctx, const unsigned char* in, unsigned char* out) {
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
            CryptBlock(schedule, c, o + done);
            done += kBlock;
            break;
        } else {
            // Steal: C[0..R) || E(C[R..16) || (T ^ C[0..R)))
            unsigned char w[2 * kBlock];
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
