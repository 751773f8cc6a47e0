#ifndef NET_AES_ORACLE_H
#define NET_AES_ORACLE_H

#include <openssl/evp.h>

#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// Single-block AES-128-ECB under one key, straight from libcrypto, and the cipher's format
// composed from those blocks as an independent reference.
class NetAesOracle {
public:
    explicit NetAesOracle(const unsigned char key[16]);
    ~NetAesOracle();

    Bytes E(const Bytes& block) const;
    Bytes D(const Bytes& block) const;
    Bytes Encode(const Bytes& plain) const;

    // Schedules for encbuf/decbuf under the same key (owned by the oracle).
    EVP_CIPHER_CTX* EncSchedule() const { return m_pEnc; }
    EVP_CIPHER_CTX* DecSchedule() const { return m_pDec; }

    static Bytes FromHex(const std::string& hex);
    static Bytes Pattern(int len, unsigned seed);

private:
    EVP_CIPHER_CTX* m_pEnc;
    EVP_CIPHER_CTX* m_pDec;
};

#endif
