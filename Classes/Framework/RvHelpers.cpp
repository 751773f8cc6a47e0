/*
 * Small independent helpers for MD5 text, a millisecond clock, line-end and space trimming, and
 * creating the directories of a path. They keep no state between calls; the text helpers change
 * their argument in place.
 */
#include "RvHelpers.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VxCommon.h"
#include "VxTime.h"

int MakeMD5(const char* pData, int iLen, char* szOut) {
    szOut[0] = '\0';
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int iDigestLen = 0;
    static const char s_szHex[] = "0123456789abcdef";
    if (iLen < 0) iLen = 0;
    // A zero length passes "" instead of pData, so a null pointer with length 0 still gives the
    // digest of empty input.
    if (!EVP_Digest(iLen ? pData : "", static_cast<size_t>(iLen), digest, &iDigestLen, EVP_md5(), nullptr) ||
        iDigestLen != 16) {
        VxLog("MakeMD5 digest failed");
        return 0;
    }
    for (unsigned int i = 0; i < iDigestLen; ++i) {
        // High nibble first: byte 0x3f becomes "3f".
        szOut[2 * i] = s_szHex[digest[i] >> 4];
        szOut[2 * i + 1] = s_szHex[digest[i] & 0x0f];
    }
    szOut[2 * iDigestLen] = '\0';
    return 1;
}

int MakeMD5(const char* szText, char* szOut) {
    return MakeMD5(szText, static_cast<int>(strlen(szText)), szOut);
}

unsigned int GetTime() {
    vx_timeval tv;
    VxTime::gettimeofdayVx(&tv, nullptr);
    unsigned long long ms = static_cast<unsigned long long>(tv.tv_sec) * 1000ULL +
                            static_cast<unsigned long long>(tv.tv_usec / 1000);
    // The cast keeps the low 32 bits; unsigned subtraction of two results stays right across one
    // wrap.
    return static_cast<unsigned int>(ms);
}

char* NewCharArray(int n) {
    if (n < 0) n = 0;
    // n = 8 and n = 10 both give 12 bytes, so there is room for n characters and a terminator.
    return new char[(n / 4) * 4 + 4];
}

int DeleteCharArrayEnter(char* szText) {
    char* p = strpbrk(szText, "\r\n");
    if (!p) return 0;
    *p = '\0';
    return 1;
}

void DeleteCharArrayWhiteSpace(char* szText) {
    size_t iLen = strlen(szText);
    while (iLen > 0 && szText[iLen - 1] == ' ') --iLen;
    szText[iLen] = '\0';
    size_t iStart = 0;
    while (szText[iStart] == ' ') ++iStart;
    // The extra byte moves the terminator too; memmove is needed because the ranges overlap.
    if (iStart > 0) memmove(szText, szText + iStart, iLen - iStart + 1);
}

void DeleteStringEnter(std::string& szText) {
    size_t iPos = szText.find('\r');
    // A CR wins even after an LF: "a\nb\rc" becomes "a\nb".
    if (iPos == std::string::npos) iPos = szText.find('\n');
    if (iPos != std::string::npos) szText.erase(iPos);
}

void DeleteStringWhiteSpace(std::string& szText) {
    size_t iEnd = szText.find_last_not_of(' ');
    if (iEnd == std::string::npos) {
        szText.clear();
        return;
    }
    szText.erase(iEnd + 1);
    szText.erase(0, szText.find_first_not_of(' '));
}

namespace {
bool IsDirectory(const std::string& szPath) {
    struct stat st;
    return stat(szPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

int CheckLocalDir(const std::string& szPath) {
    size_t iPos = szPath.find('/');
    // Skips the root slash: "/a/b/c.txt" checks "/a/", then "/a/b/", parents first because mkdir
    // makes one level.
    if (iPos == 0) iPos = szPath.find('/', 1);
    while (iPos != std::string::npos) {
        std::string szDir = szPath.substr(0, iPos + 1);
        if (!IsDirectory(szDir)) {
            VxLog("%s  no exsit --  create !", szDir.c_str());
            // Another creator may have won the race: what counts is that the directory exists.
            if (mkdir(szDir.c_str(), 0777) != 0 && !(errno == EEXIST && IsDirectory(szDir))) return 0;
        }
        iPos = szPath.find('/', iPos + 1);
    }
    return 1;
}
