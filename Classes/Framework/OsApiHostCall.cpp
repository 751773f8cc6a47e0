/*
 * Calls static host methods with a fixed number of text arguments. The public functions pack their
 * arguments into a vector and pass through CallHost, which makes the call, logs a failure and
 * fills the output buffer. The function name they hand over serves the log line alone. In the
 * other direction, this code copies host strings for native use and passes records to the bridge's
 * queue.
 */
#include "OsApiHostCall.h"

#include <cstring>
#include <string>
#include <vector>

#include "JniMsg.h"
#include "OsApiAndroid.h"
#include "VxCommon.h"
#include "VxJniHelper.h"

namespace {

int CallHost(const char* szFunction, const char* szName, const std::vector<std::string>& vcArgs,
             char* szOut, int iOutSize) {
    std::string szAnswer;
    // A null szOut marks a call without a text answer, and the null answer pointer tells the
    // helper so.
    const bool bFound =
        VxJniHelper::callStaticStringMethod(VxJniHelper::HOST_CLASS, szName, vcArgs, szOut ? &szAnswer : nullptr);
    if (!bFound) {
        VxLog("%s %s error", szFunction, szName);
        // Drops whatever the failed call may have left, so the copy below gives the caller an
        // empty text.
        szAnswer.clear();
    }
    // Runs on success and failure alike, so a caller's buffer does not keep its old content.
    if (szOut) JniMsg::CopyText(szOut, iOutSize, szAnswer.c_str());
    return bFound ? 1 : 0;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty argument. The
// argument keeps its place and the count still matches the host method.
std::string Arg(const char* szText) { return szText ? szText : ""; }

}  // namespace

int GetStringByJavaNoParam(const char* szName, char* szOut, int iOutSize) {
    return CallHost("GetStringByJavaNoParam", szName, {}, szOut, iOutSize);
}

int GetStringByJavaOneParam(const char* szName, const char* szText, char* szOut, int iOutSize) {
    return CallHost("GetStringByJavaOneParam", szName, {Arg(szText)}, szOut, iOutSize);
}

int CallJavaOneStringParam(const char* szName, const char* szText1) {
    return CallHost("CallJavaOneStringParam", szName, {Arg(szText1)}, nullptr, 0);
}

int CallJavaTwoStringParam(const char* szName, const char* szText1, const char* szText2) {
    return CallHost("CallJavaTwoStringParam", szName, {Arg(szText1), Arg(szText2)}, nullptr, 0);
}

int CallJavaThreeStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3) {
    return CallHost("CallJavaThreeStringParam", szName, {Arg(szText1), Arg(szText2), Arg(szText3)}, nullptr, 0);
}

int CallJavaFourStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                            const char* szText4) {
    return CallHost("CallJavaFourStringParam", szName, {Arg(szText1), Arg(szText2), Arg(szText3), Arg(szText4)},
                    nullptr, 0);
}

int CallJavaFiveStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                            const char* szText4, const char* szText5) {
    return CallHost("CallJavaFiveStringParam", szName,
                    {Arg(szText1), Arg(szText2), Arg(szText3), Arg(szText4), Arg(szText5)}, nullptr, 0);
}

int CallJavaSixStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                           const char* szText4, const char* szText5, const char* szText6) {
    return CallHost("CallJavaSixStringParam", szName,
                    {Arg(szText1), Arg(szText2), Arg(szText3), Arg(szText4), Arg(szText5), Arg(szText6)}, nullptr, 0);
}

int CallJavaSevenStringParam(const char* szName, const char* szText1, const char* szText2, const char* szText3,
                             const char* szText4, const char* szText5, const char* szText6, const char* szText7) {
    return CallHost("CallJavaSevenStringParam", szName,
                    {Arg(szText1), Arg(szText2), Arg(szText3), Arg(szText4), Arg(szText5), Arg(szText6), Arg(szText7)},
                    nullptr, 0);
}

// The caller owns the result and must free it with delete[]. Null and empty host strings both give
// null and cannot be told apart.
char* jstringTostring(JNIEnv* env, jstring str) {
    const std::string szText = VxJniHelper::jstring2string(env, str);
    if (szText.empty()) return nullptr;
    char* szCopy = new char[szText.size() + 1];
    // The extra byte copies the terminator: "abc" takes 4 bytes.
    memcpy(szCopy, szText.c_str(), szText.size() + 1);
    return szCopy;
}

// After this call the record belongs to the queue, so the caller must neither change nor delete
// it.
void PushJniMsg(JniMsg* pMsg) { OsApiAndroid::PushJniMsg(pMsg); }
