#ifndef RV_CODE_CONVERT_H
#define RV_CODE_CONVERT_H

// Charset conversion through iconv. The output is zero-filled and always terminated: at most
// iOutSize - 1 bytes of converted text are written.
class RvCodeConvert {
public:
    // 0 on success; -1 when no converter opens, the output is too small (what fitted stays)
    // or the input holds an invalid or incomplete sequence.
    static int code_convert(const char* szFromCharset, const char* szToCharset, const char* pIn, int iInLen,
                            char* pOut, int iOutSize);
    // "ucs-2" (host byte order on glibc) to "utf-8".
    static int u2u(const char* pIn, int iInLen, char* pOut, int iOutSize);
    // "unicode" to "gb2312".
    static int u2g(const char* pIn, int iInLen, char* pOut, int iOutSize);
    // "gb2312" to "utf-8".
    static int g2u(const char* pIn, int iInLen, char* pOut, int iOutSize);
};

#endif
