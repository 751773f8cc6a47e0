/*
 * Encrypts a message out of single AES-128 blocks. The output is 16 bytes longer than the input
 * and begins with bytes of H, the encryption of a zero block; how it ends depends on the length
 * modulo 16. Both contexts are made once in the constructor and reused by E and D until the
 * destructor frees them.
 */
#include "NetAesOracle.h"

#include <stdexcept>

namespace {

EVP_CIPHER_CTX* MakeCtx(const unsigned char key[16], int enc) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx || EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, enc) != 1)
        throw std::runtime_error("aes key setup");
    // With padding on, decryption would hold back the last block and the length check in Run would
    // fail.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    return ctx;
}

Bytes Run(EVP_CIPHER_CTX* ctx, const Bytes& block) {
    if (block.size() != 16) throw std::runtime_error("block size");
    Bytes out(16);
    int n = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, block.data(), 16);
    if (n != 16) throw std::runtime_error("block cipher");
    return out;
}

Bytes Slice(const Bytes& b, size_t from, size_t to) { return Bytes(b.begin() + from, b.begin() + to); }

void Append(Bytes& dst, const Bytes& src) { dst.insert(dst.end(), src.begin(), src.end()); }

}  // namespace

NetAesOracle::NetAesOracle(const unsigned char key[16]) : m_pEnc(MakeCtx(key, 1)), m_pDec(MakeCtx(key, 0)) {}

NetAesOracle::~NetAesOracle() {
    EVP_CIPHER_CTX_free(m_pEnc);
    EVP_CIPHER_CTX_free(m_pDec);
}

Bytes NetAesOracle::E(const Bytes& block) const { return Run(m_pEnc, block); }
Bytes NetAesOracle::D(const Bytes& block) const { return Run(m_pDec, block); }

Bytes NetAesOracle::Encode(const Bytes& p) const {
    const size_t L = p.size();
    const Bytes z(16, 0);
    const Bytes h = E(z);
    Bytes out;
    // Too short to fill a block, so the message borrows from H: for L = 5, 5 bytes of H go out as
    // they are and the other 11 join P in one encrypted block.
    if (L <= 15) {
        // H[0..L) || E(H[L..16) || P)
        Bytes last = Slice(h, L, 16);
        Append(last, p);
        out = Slice(h, 0, L);
        Append(out, E(last));
        return out;
    }
    out = h;
    Bytes v = z;
    for (size_t pos = 0;; pos += 16) {
        Bytes x = Slice(p, pos, pos + 16);
        // v is zero for the first block and the previous c afterwards, which chains the blocks as
        // CBC does.
        for (int i = 0; i < 16; ++i) x[i] ^= v[i];
        Bytes c = E(x);
        v = c;
        size_t r = L - pos - 16;
        if (r >= 16) {
            Append(out, c);
        } else if (r == 0) {
            // On a block boundary the last c is encrypted a second time, and only that result goes
            // out.
            Append(out, E(c));
            break;
        } else {
            // For L = 20, r is 4: 4 bytes of c go out directly, and the other 12 join the 4 masked
            // bytes in the closing block, 16 + 4 + 16 = 36 in all.
            Bytes s = Slice(p, L - r, L);
            for (size_t i = 0; i < r; ++i) s[i] ^= c[i];
            Append(out, Slice(c, 0, r));
            Bytes last = Slice(c, r, 16);
            Append(last, s);
            Append(out, E(last));
            break;
        }
    }
    return out;
}

Bytes NetAesOracle::FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes NetAesOracle::Pattern(int len, unsigned seed) {
    Bytes out(len);
    unsigned x = seed * 2654435761u + 1;
    for (int i = 0; i < len; ++i) {
        // Unsigned overflow wraps, so a seed gives the same bytes on each run. The output skips
        // the low bits, which repeat quickly in this kind of generator.
        x = x * 1103515245u + 12345u;
        out[i] = static_cast<unsigned char>(x >> 16);
    }
    return out;
}
