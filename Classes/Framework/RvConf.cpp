/*
 * Reads comma lists and marked number pairs from a configuration file into the caller's arrays.
 * SetFileAndSection stores the selection in static fields, and each GetRvConfInfo looks its key up
 * there through ReadValue, then splits the text with ReadList or ReadPairs. The selection is
 * shared by the whole process, so it must be set before reading, and the next caller's selection
 * replaces it.
 */
#include "RvConf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RvConfValue.h"
#include "VxCommon.h"
#include "VxDirector.h"

char RvConf::m_szFileName[256] = "";
char RvConf::m_szSection[256] = "";
// Null and "" both leave m_szSection empty, but null searches all sections while "" is matched as
// a name; this flag tells them apart.
bool RvConf::m_bAllSections = true;

namespace {

const int kListValueSize = 1024;

// "x,y" with a leading integer on each side of the first ","; false when one is missing.
bool ParseIntPair(const std::string& szText, int* pFirst, int* pSecond) {
    size_t iComma = szText.find(',');
    if (iComma == std::string::npos) return false;
    const char* pFirstText = szText.c_str();
    const char* pSecondText = pFirstText + iComma + 1;
    char* pEnd = nullptr;
    // Called only for its end pointer: an end equal to the start means no number was read. "12,7"
    // passes, ",7" fails here and "12," fails below.
    strtol(pFirstText, &pEnd, 10);
    if (pEnd == pFirstText) return false;
    strtol(pSecondText, &pEnd, 10);
    if (pEnd == pSecondText) return false;
    *pFirst = ConfTextToInt(pFirstText);
    *pSecond = ConfTextToInt(pSecondText);
    return true;
}

}  // namespace

void RvConf::SetFileAndSection(const char* szFile, const char* szSection, bool) {
    snprintf(m_szFileName, sizeof(m_szFileName), "%s", szFile ? szFile : "");
    snprintf(m_szSection, sizeof(m_szSection), "%s", szSection ? szSection : "");
    m_bAllSections = szSection == nullptr;
}

void RvConf::SetFileClose() { ClearConfInfo(m_szFileName); }

int RvConf::ReadValue(const char* szKey, char* szValue) {
    return GetValueStr(szValue, kListValueSize, szKey, m_szFileName, m_bAllSections ? nullptr : m_szSection, "");
}

template <typename T, typename F>
int RvConf::ReadList(T* pDest, const char* szKey, int iCapacity, F fnConvert) {
    char szValue[kListValueSize];
    int iResult = ReadValue(szKey, szValue);
    const char* pPiece = szValue;
    for (int i = 0; i < iCapacity; ++i) {
        const char* pComma = strchr(pPiece, ',');
        // Without a further comma the rest is the last piece. "3,,5" gives 3, 0 and 5; elements
        // after the last piece keep their old contents.
        std::string szPiece = pComma ? std::string(pPiece, pComma) : std::string(pPiece);
        pDest[i] = fnConvert(szPiece.c_str());
        if (!pComma) break;
        pPiece = pComma + 1;
    }
    return iResult;
}

template <typename F>
int RvConf::ReadPairs(const char* szMark, const char* szKey, int iCapacity, F fnStore) {
    char szValue[kListValueSize];
    int iResult = ReadValue(szKey, szValue);
    size_t iMarkLen = strlen(szMark);
    const char* pPos = szValue;
    for (int i = 0; i < iCapacity; ++i) {
        const char* pOpen = strstr(pPos, szMark);
        if (!pOpen) break;
        const char* pInner = pOpen + iMarkLen;
        const char* pClose = strchr(pInner, ')');
        std::string szInner = pClose ? std::string(pInner, pClose) : std::string(pInner);
        int iFirst = 0;
        int iSecond = 0;
        if (!pClose || !ParseIntPair(szInner, &iFirst, &iSecond)) {
            VxLog("RvConf GetRvConfInfo [%s] of [%s] malformed: %s%s", szKey, m_szFileName, szMark,
                  szInner.c_str());
            // Zeros are stored rather than the pair skipped, so later pairs keep their index:
            // "vxp(1,2),vxp(a,4),vxp(5,6)" gives (1,2), (0,0), (5,6).
            iFirst = 0;
            iSecond = 0;
        }
        fnStore(i, iFirst, iSecond);
        if (!pClose) break;
        pPos = pClose + 1;
    }
    return iResult;
}

int RvConf::GetRvConfInfo(int* piDest, const char* szKey, int iCapacity) {
    return ReadList(piDest, szKey, iCapacity, [](const char* szPiece) { return ConfTextToInt(szPiece); });
}

int RvConf::GetRvConfInfo(float* pfDest, const char* szKey, int iCapacity) {
    return ReadList(pfDest, szKey, iCapacity, [](const char* szPiece) { return strtof(szPiece, nullptr); });
}

int RvConf::GetRvConfInfo(VxPoint* pDest, const char* szKey, int iCapacity) {
    return ReadPairs("vxp(", szKey, iCapacity, [pDest](int i, int x, int y) {
        pDest[i] = VxPoint(static_cast<float>(x), static_cast<float>(y));
    });
}

int RvConf::GetRvConfInfo(VxSize* pDest, const char* szKey, int iCapacity) {
    float fScale = VxDirector::sharedDirector()->getContentScaleFactor();
    // Keeps the division below from using a zero or negative scale; at scale 2 a width of 100 is
    // stored as 50.
    if (fScale <= 0.0f) fScale = 1.0f;
    return ReadPairs("VxSize(", szKey, iCapacity, [pDest, fScale](int i, int w, int h) {
        pDest[i] = VxSize(static_cast<float>(w) / fScale, static_cast<float>(h) / fScale);
    });
}
