/*
 * Converts text between charsets through iconv. The three short methods only choose a charset pair
 * and pass everything on to code_convert, which opens a converter, runs one conversion and closes
 * it, so no state is kept between calls.
 */
#include "RvCodeConvert.h"

#include <iconv.h>

#include <cstring>

int RvCodeConvert::code_convert(const char* szFromCharset, const char* szToCharset, const char* pIn, int iInLen,
                                char* pOut, int iOutSize) {
    if (!pOut || iOutSize <= 0) return -1;
    // Zeroed before the converter is opened, so a failed open leaves an empty string.
    memset(pOut, 0, static_cast<size_t>(iOutSize));
    iconv_t cd = iconv_open(szToCharset, szFromCharset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    char* pInPos = const_cast<char*>(pIn);
    size_t iInLeft = (pIn && iInLen > 0) ? static_cast<size_t>(iInLen) : 0;
    char* pOutPos = pOut;
    // The last byte stays zero, so the text is terminated even when it filled the output.
    size_t iOutLeft = static_cast<size_t>(iOutSize - 1);
    size_t iResult = iconv(cd, &pInPos, &iInLeft, &pOutPos, &iOutLeft);
    iconv_close(cd);
    // iconv returns the number of inexact conversions, so a positive result is a success too.
    return iResult == static_cast<size_t>(-1) ? -1 : 0;
}

int RvCodeConvert::u2u(const char* pIn, int iInLen, char* pOut, int iOutSize) {
    return code_convert("ucs-2", "utf-8", pIn, iInLen, pOut, iOutSize);
}

int RvCodeConvert::u2g(const char* pIn, int iInLen, char* pOut, int iOutSize) {
    return code_convert("unicode", "gb2312", pIn, iInLen, pOut, iOutSize);
}

int RvCodeConvert::g2u(const char* pIn, int iInLen, char* pOut, int iOutSize) {
    return code_convert("gb2312", "utf-8", pIn, iInLen, pOut, iOutSize);
}
