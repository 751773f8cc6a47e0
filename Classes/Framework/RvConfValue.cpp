/*
 * Looks up values in configuration files and converts them to text, integers, floats or
 * hexadecimal numbers. The text form of GetConfValue does the search: FindConfFile gives it the
 * parse, read once by ParseConfFile and then kept in m_vcConfFileInfoDef, and it goes through the
 * sections in file order. The typed readers fetch text through it and convert that, which is why
 * their defaults are given as text too. A changed file is seen only after ClearConfInfo has
 * dropped its parse.
 */
#include "RvConfValue.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "RvFileTools.h"
#include "RvHelpers.h"
#include "VxCommon.h"
#include "VxFileUtils.h"

std::vector<ConfFileInfo> m_vcConfFileInfoDef;

namespace {

// Buffer size of the typed readers, so their text is cut to 127 bytes before it is converted.
const int kTypedValueSize = 128;

// Needs iDestSize of at least 1, since the limit is computed as iDestSize - 1. With a size of 4,
// "abcdef" becomes "abc".
void CopyCut(char* szDest, int iDestSize, const char* szText) {
    size_t iLen = strlen(szText);
    if (iLen > static_cast<size_t>(iDestSize - 1)) iLen = static_cast<size_t>(iDestSize - 1);
    memmove(szDest, szText, iLen);  // the default may be the destination itself
    szDest[iLen] = '\0';
}

// Parses the package file into pInfo; the lookup's result code.
int ParseConfFile(const char* szFile, ConfFileInfo* pInfo) {
    RvFileTools file(szFile, false);
    if (!file.IsFileOpen()) return CONF_RESULT_NO_FILE;
    file.SetAutoDeleteEnterAndSpace(true, true);
    std::string szLine;
    while (file.GetLine(szLine)) {
        // Only a "#" at the start of the line makes a comment; one further on stays part of the
        // entry.
        if (szLine[0] == '#') continue;
        if (szLine[0] == '[') {
            size_t iEnd = szLine.find(']');
            ConfSecInfo sec;
            // The count leaves out both brackets: in "[main]" iEnd is 5, so 4 characters are taken
            // from position 1. Without a "]" the rest of the line is the name.
            sec.m_szName = szLine.substr(1, iEnd == std::string::npos ? std::string::npos : iEnd - 1);
            pInfo->m_vcSection.push_back(sec);
            continue;
        }
        if (pInfo->m_vcSection.empty()) {
            VxLog("GetConfValue [%s] has an entry before its first section", szFile);
            return CONF_RESULT_BAD_FILE;
        }
        ConfNameInfo entry;
        size_t iEq = szLine.find('=');
        // A line without "=" becomes its own name and value, so it can be looked up by its text.
        // Otherwise the first "=" splits it: "a=b=c" gives the name "a" and the value "b=c".
        if (iEq == std::string::npos) {
            entry.m_szName = szLine;
            entry.m_szValue = szLine;
        } else {
            entry.m_szName = szLine.substr(0, iEq);
            entry.m_szValue = szLine.substr(iEq + 1);
            DeleteStringWhiteSpace(entry.m_szName);
            DeleteStringWhiteSpace(entry.m_szValue);
        }
        pInfo->m_vcSection.back().m_vcName.push_back(entry);
    }
    return CONF_RESULT_OK;
}

// The cached parse of the file, reading it on first use; null with the result code on failure.
const ConfFileInfo* FindConfFile(const char* szFile, int* pResult) {
    // Names that resolve to the same full path share one parse.
    std::string szKey = VxFileUtils::sharedFileUtils()->fullPathFromRelativePath(szFile);
    for (const ConfFileInfo& info : m_vcConfFileInfoDef) {
        if (info.m_szFileName == szKey) return &info;
    }
    ConfFileInfo info;
    info.m_szFileName = szKey;
    *pResult = ParseConfFile(szFile, &info);
    // A failed parse is not cached, so the next lookup tries the file again.
    if (*pResult != CONF_RESULT_OK) return nullptr;
    m_vcConfFileInfoDef.push_back(std::move(info));
    // Points into the vector, so it holds only until another file is added or the cache is
    // cleared; GetConfValue is done with it before it returns.
    return &m_vcConfFileInfoDef.back();
}

// Reads the text into a typed reader's buffer.
int GetTypedText(char* szText, const char* szName, const char* szFile, const char* szSection,
                 const char* szDefault) {
    return GetConfValue(szText, kTypedValueSize, szName, szFile, szSection, szDefault);
}

}  // namespace

int GetConfValue(char* szDest, int iDestSize, const char* szName, const char* szFile, const char* szSection,
                 const char* szDefault) {
    bool bHasDest = szDest && iDestSize > 0;
    // Written before any check, so a failed lookup leaves the default in the destination.
    if (bHasDest) CopyCut(szDest, iDestSize, szDefault ? szDefault : "");
    if (!szFile) return CONF_RESULT_NO_FILE;
    if (!szName) return CONF_RESULT_NO_VALUE;
    int iResult = CONF_RESULT_OK;
    const ConfFileInfo* pInfo = FindConfFile(szFile, &iResult);
    if (!pInfo) return iResult;
    for (const ConfSecInfo& sec : pInfo->m_vcSection) {
        if (szSection && sec.m_szName != szSection) continue;
        for (const ConfNameInfo& entry : sec.m_vcName) {
            if (entry.m_szName != szName) continue;
            if (entry.m_szValue.empty()) break;  // an empty value lets the next section answer
            if (bHasDest) {
                if (entry.m_szValue.size() > static_cast<size_t>(iDestSize - 1)) {
                    VxLog("GetConfValue value of [%s] in [%s] cut to %d bytes", szName, szFile, iDestSize - 1);
                }
                CopyCut(szDest, iDestSize, entry.m_szValue.c_str());
            }
            return CONF_RESULT_OK;
        }
    }
    return CONF_RESULT_NO_VALUE;
}

int GetConfValue(int* pDest, const char* szName, const char* szFile, const char* szSection, const char* szDefault) {
    char szText[kTypedValueSize];
    int iResult = GetTypedText(szText, szName, szFile, szSection, szDefault);
    *pDest = ConfTextToInt(szText);
    return iResult;
}

int GetConfValue(float* pDest, const char* szName, const char* szFile, const char* szSection,
                 const char* szDefault) {
    char szText[kTypedValueSize];
    int iResult = GetTypedText(szText, szName, szFile, szSection, szDefault);
    *pDest = szText[0] ? strtof(szText, nullptr) : 0.0f;
    return iResult;
}

int GetValueStr(char* szDest, int iDestSize, const char* szName, const char* szFile, const char* szSection,
                const char* szDefault) {
    return GetConfValue(szDest, iDestSize, szName, szFile, szSection, szDefault);
}

int GetValueInt(int* pDest, const char* szName, const char* szFile, const char* szSection, const char* szDefault) {
    return GetConfValue(pDest, szName, szFile, szSection, szDefault);
}

int GetValueShort(short* pDest, const char* szName, const char* szFile, const char* szSection,
                  const char* szDefault) {
    int iValue = 0;
    int iResult = GetConfValue(&iValue, szName, szFile, szSection, szDefault);
    *pDest = static_cast<short>(iValue);
    return iResult;
}

int GetValueFloat(float* pDest, const char* szName, const char* szFile, const char* szSection,
                  const char* szDefault) {
    return GetConfValue(pDest, szName, szFile, szSection, szDefault);
}

// Base 16 accepts the digits with or without a "0x" prefix, so "ff" and "0xff" both give 255.
int GetValueHex(unsigned long* pDest, const char* szName, const char* szFile, const char* szSection,
                const char* szDefault) {
    char szText[kTypedValueSize];
    int iResult = GetTypedText(szText, szName, szFile, szSection, szDefault);
    *pDest = szText[0] ? strtoul(szText, nullptr, 16) : 0UL;
    return iResult;
}

void ClearConfInfo(const char* szFile) {
    if (!szFile) {
        m_vcConfFileInfoDef.clear();
        return;
    }
    std::string szKey = VxFileUtils::sharedFileUtils()->fullPathFromRelativePath(szFile);
    for (auto it = m_vcConfFileInfoDef.begin(); it != m_vcConfFileInfoDef.end(); ++it) {
        if (it->m_szFileName == szKey) {
            // FindConfFile adds a path only when it is not yet cached, so there is no second match
            // to look for, and the erased iterator is not used again.
            m_vcConfFileInfoDef.erase(it);
            return;
        }
    }
}

int ConfTextToInt(const char* szText) {
    // Where long has 64 bits, 3000000000 is read in full and clamped below; where it has 32 bits,
    // strtol itself stops at the limits.
    long iValue = strtol(szText, nullptr, 10);
    if (iValue > INT_MAX) return INT_MAX;
    if (iValue < INT_MIN) return INT_MIN;
    return static_cast<int>(iValue);
}
