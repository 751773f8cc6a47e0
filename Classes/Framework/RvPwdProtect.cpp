/*
 * Turns a password into a printable sealed text and back. Protect loads the device key, draws a
 * fresh nonce, runs AES-256-GCM and writes the result as prefix and hex; Unprotect checks the form
 * first and loads the key only for a text that has it. Both share LoadKey and RunGcm, and both
 * wipe their copy of the key after the cipher run. The key file must stay with the stored texts:
 * with another key the tag does not match and the result is PWD_BAD.
 */
#include "RvPwdProtect.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "VxCommon.h"
#include "VxFileUtils.h"

namespace {

const char kPrefix[] = "rvp1:";
const size_t kPrefixLength = sizeof(kPrefix) - 1;
const int kKeySize = 32;
const int kNonceSize = 12;
const int kTagSize = 16;

bool ReadKey(const std::string& szPath, unsigned char* pKey) {
    int fd = open(szPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char extra;
    // Exactly 32 bytes must be there: a short file fails the first read, a longer one the second,
    // which has to meet the end of file.
    const bool bOk = read(fd, pKey, kKeySize) == kKeySize && read(fd, &extra, 1) == 0;
    close(fd);
    return bOk;
}

// The device key: read from the key file, or made and written when there is none.
bool LoadKey(unsigned char* pKey) {
    const std::string szPath = RvPwdProtect::GetKeyFilePath();
    if (ReadKey(szPath, pKey)) return true;
    int fd = open(szPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // O_EXCL lets one creator win; if the file has appeared since the first read, the winner's
        // key is used.
        if (errno == EEXIST && ReadKey(szPath, pKey)) return true;
        VxLog("RvPwdProtect key file [%s] cannot be read or made", szPath.c_str());
        return false;
    }
    bool bOk = RAND_bytes(pKey, kKeySize) == 1 && write(fd, pKey, kKeySize) == kKeySize && fsync(fd) == 0;
    close(fd);
    if (!bOk) {
        // A partly written file would fail ReadKey and also block O_EXCL on later calls, so it is
        // removed to let the next call start afresh.
        unlink(szPath.c_str());
        OPENSSL_cleanse(pKey, kKeySize);
        VxLog("RvPwdProtect key file [%s] cannot be written", szPath.c_str());
    }
    return bOk;
}

std::string ToHex(const std::vector<unsigned char>& vcBytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string szHex;
    szHex.reserve(vcBytes.size() * 2);
    for (unsigned char c : vcBytes) {
        szHex += kDigits[c >> 4];
        szHex += kDigits[c & 15];
    }
    return szHex;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool FromHex(const std::string& szHex, size_t uFrom, std::vector<unsigned char>& vcBytes) {
    // uFrom must not exceed the size, or the unsigned difference wraps; Unprotect ensures this by
    // matching the prefix first.
    if ((szHex.size() - uFrom) % 2) return false;
    for (size_t i = uFrom; i < szHex.size(); i += 2) {
        const int iHigh = HexValue(szHex[i]);
        const int iLow = HexValue(szHex[i + 1]);
        if (iHigh < 0 || iLow < 0) return false;
        vcBytes.push_back(static_cast<unsigned char>(iHigh * 16 + iLow));
    }
    return true;
}

// AES-256-GCM over in; false on any failure (including a tag that does not match).
bool RunGcm(bool bEncrypt, const unsigned char* pKey, const unsigned char* pNonce, const unsigned char* pIn,
            int iInLen, unsigned char* pOut, unsigned char* pTag) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return false;
    int iLen = 0;
    bool bOk = EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, pKey, pNonce, bEncrypt ? 1 : 0) == 1;
    // The expected tag has to be set before the final call, which compares it when decrypting.
    if (bOk && !bEncrypt) bOk = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, pTag) == 1;
    if (bOk && iInLen > 0) bOk = EVP_CipherUpdate(ctx, pOut, &iLen, pIn, iInLen) == 1;
    if (bOk) bOk = EVP_CipherFinal_ex(ctx, pOut + iLen, &iLen) == 1;
    if (bOk && bEncrypt) bOk = EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, pTag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return bOk;
}

}  // namespace

std::string RvPwdProtect::GetKeyFilePath() { return VxFileUtils::sharedFileUtils()->getWritablePath() + "pwd_key.bin"; }

int RvPwdProtect::Protect(const std::string& szPlain, std::string& szStored) {
    szStored.clear();
    unsigned char key[kKeySize];
    if (!LoadKey(key)) return PWD_NO_KEY;
    const int iLen = static_cast<int>(szPlain.size());
    // Nonce, ciphertext and tag lie in one buffer: a password of 3 bytes takes 12 + 3 + 16 = 31
    // bytes, so 62 hex digits and 67 characters with the prefix.
    std::vector<unsigned char> vcSealed(kNonceSize + szPlain.size() + kTagSize);
    unsigned char* pNonce = vcSealed.data();
    unsigned char* pCipher = pNonce + kNonceSize;
    unsigned char* pTag = pCipher + iLen;
    bool bOk = RAND_bytes(pNonce, kNonceSize) == 1 &&
               RunGcm(true, key, pNonce, reinterpret_cast<const unsigned char*>(szPlain.data()), iLen, pCipher, pTag);
    OPENSSL_cleanse(key, sizeof(key));
    if (!bOk) return PWD_NO_KEY;
    szStored = kPrefix + ToHex(vcSealed);
    return PWD_OK;
}

int RvPwdProtect::Unprotect(const std::string& szStored, std::string& szPlain) {
    szPlain.clear();
    std::vector<unsigned char> vcSealed;
    if (szStored.compare(0, kPrefixLength, kPrefix) != 0 || !FromHex(szStored, kPrefixLength, vcSealed) ||
        vcSealed.size() < static_cast<size_t>(kNonceSize + kTagSize)) {
        szPlain = szStored;
        return PWD_PLAIN;
    }
    unsigned char key[kKeySize];
    if (!LoadKey(key)) return PWD_NO_KEY;
    const int iLen = static_cast<int>(vcSealed.size()) - kNonceSize - kTagSize;
    // The extra byte keeps the buffer from being empty when the password is.
    std::vector<unsigned char> vcPlain(static_cast<size_t>(iLen) + 1);
    unsigned char* pNonce = vcSealed.data();
    const bool bOk = RunGcm(false, key, pNonce, pNonce + kNonceSize, iLen, vcPlain.data(), pNonce + kNonceSize + iLen);
    OPENSSL_cleanse(key, sizeof(key));
    // The decrypted bytes are handed out only after the tag has matched.
    if (bOk) szPlain.assign(reinterpret_cast<const char*>(vcPlain.data()), static_cast<size_t>(iLen));
    OPENSSL_cleanse(vcPlain.data(), vcPlain.size());
    return bOk ? PWD_OK : PWD_BAD;
}
