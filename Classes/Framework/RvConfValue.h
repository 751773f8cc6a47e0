#ifndef RV_CONF_VALUE_H
#define RV_CONF_VALUE_H

#include <cstddef>
#include <string>
#include <vector>

// Configuration files: "[section]" lines, "name=value" entries, "#" comments. Every parsed file is
// cached for the process, keyed by its full path, until ClearConfInfo drops it.

// Result codes of every lookup.
enum {
    CONF_RESULT_OK = 0,         // found with a non-empty value
    CONF_RESULT_NO_FILE = 1,    // file missing, unreadable or empty
    CONF_RESULT_BAD_FILE = 2,   // an entry before the first section
    CONF_RESULT_NO_VALUE = 3,   // key absent, or only empty values
};

struct ConfNameInfo {
    std::string m_szName;
    std::string m_szValue;
};

struct ConfSecInfo {
    std::string m_szName;
    std::vector<ConfNameInfo> m_vcName;
};

struct ConfFileInfo {
    std::string m_szFileName;
    std::vector<ConfSecInfo> m_vcSection;
};

// The cache, in the order files were first read.
extern std::vector<ConfFileInfo> m_vcConfFileInfoDef;

// A null section searches all sections; a null default means empty. The destination first gets
// the default, then the value when found; both are cut to iDestSize - 1 bytes and terminated.
int GetConfValue(char* szDest, int iDestSize, const char* szName, const char* szFile, const char* szSection,
                 const char* szDefault);
template <size_t N>
int GetConfValue(char (&szDest)[N], const char* szName, const char* szFile, const char* szSection,
                 const char* szDefault) {
    return GetConfValue(szDest, static_cast<int>(N), szName, szFile, szSection, szDefault);
}
// Decimal integer and floating-point forms: an empty text gives 0.
int GetConfValue(int* pDest, const char* szName, const char* szFile, const char* szSection, const char* szDefault);
int GetConfValue(float* pDest, const char* szName, const char* szFile, const char* szSection,
                 const char* szDefault);

int GetValueStr(char* szDest, int iDestSize, const char* szName, const char* szFile, const char* szSection,
                const char* szDefault);
template <size_t N>
int GetValueStr(char (&szDest)[N], const char* szName, const char* szFile, const char* szSection,
                const char* szDefault) {
    return GetValueStr(szDest, static_cast<int>(N), szName, szFile, szSection, szDefault);
}
int GetValueInt(int* pDest, const char* szName, const char* szFile, const char* szSection, const char* szDefault);
int GetValueShort(short* pDest, const char* szName, const char* szFile, const char* szSection,
                  const char* szDefault);
int GetValueFloat(float* pDest, const char* szName, const char* szFile, const char* szSection,
                  const char* szDefault);
// The text as a hexadecimal number; 0 when empty.
int GetValueHex(unsigned long* pDest, const char* szName, const char* szFile, const char* szSection,
                const char* szDefault);

// Drops the named file from the cache; a null name empties the cache.
void ClearConfInfo(const char* szFile);

// Decimal integer of the text's leading number (leading spaces allowed), clamped to int; 0 without one.
int ConfTextToInt(const char* szText);

#endif
