#ifndef OS_API_HOST_CALL_H
#define OS_API_HOST_CALL_H

#include <jni.h>

struct JniMsg;

// Calls of static methods of the host class "com/velmora/common/AndroidApi", looked up by name
// each time, on the calling thread. Text answers are copied into szOut cut to iOutSize - 1 bytes.
// Each returns 1, or 0 with a log line "<function> <method> error" when the method is missing
// (the output is then empty).
int GetStringByJavaNoParam(const char* szName, char* szOut, int iOutSize);
int GetStringByJavaOneParam(const char* szName, const char* szText, char* szOut, int iOutSize);
int CallJavaOneStringParam(const char* szName, const char* szText1);
int CallJavaTwoStringParam(const char* szName, const char* szText1, const char* szText2);
int CallJavaThreeStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3);
int CallJavaFourStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                            const char* szText4);
int CallJavaFiveStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                            const char* szText4, const char* szText5);
int CallJavaSixStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                           const char* szText4, const char* szText5, const char* szText6);
int CallJavaSevenStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                             const char* szText4, const char* szText5, const char* szText6, const char* szText7);

// A new[] copy of the host string's UTF-8 bytes with a terminator; null for an empty or null string.
char* jstringTostring(JNIEnv* env, jstring str);

// Appends a record to the host-answer queue (any thread) and wakes the bridge's drain on the
// engine thread. The queue owns the record.
void PushJniMsg(JniMsg* pMsg);

#endif
