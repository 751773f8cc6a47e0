#ifndef RV_CONF_H
#define RV_CONF_H

#include "VxTypes.h"

// List reader of the layout files: values of the selected file and section read into arrays.
// Integers and floats are separated by ","; points are written "vxp(x,y)" (pixels, as written),
// sizes "VxSize(w,h)" (divided by the content scale at the time of reading). Each read stores at
// most iCapacity elements and returns the lookup's result code.
class RvConf {
public:
    // A null section searches all sections. The flag has no effect.
    static void SetFileAndSection(const char* szFile, const char* szSection, bool bFlag);
    // Element 0 is always written (0 for a missing or empty key).
    static int GetRvConfInfo(int* piDest, const char* szKey, int iCapacity);
    static int GetRvConfInfo(float* pfDest, const char* szKey, int iCapacity);
    // Missing keys store nothing; a point or size without two integers is stored as zeros.
    static int GetRvConfInfo(VxPoint* pDest, const char* szKey, int iCapacity);
    static int GetRvConfInfo(VxSize* pDest, const char* szKey, int iCapacity);
    // Drops the selected file's parse from the cache.
    static void SetFileClose();

    static char m_szFileName[256];
    static char m_szSection[256];

private:
    static bool m_bAllSections;

    // Reads the key's value into the 1024-byte buffer.
    static int ReadValue(const char* szKey, char* szValue);
    // Converts each "," separated piece into the next element; at least element 0.
    template <typename T, typename F>
    static int ReadList(T* pDest, const char* szKey, int iCapacity, F fnConvert);
    // Pairs of integers after each occurrence of szMark, up to the next ")".
    template <typename F>
    static int ReadPairs(const char* szMark, const char* szKey, int iCapacity, F fnStore);
};

#endif
