package com.velmora.common;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Host stand-in of the Android application's bridge class. Every static method the library calls
 * answers from a table that a test or the launcher fills ({@link #setAnswer}) and records its call
 * (method name and arguments) for {@link #getCall}. A method that answers a text gives "" when no
 * answer is set; an answer set to null gives null.
 */
public final class AndroidApi {
    private static final Map<String, String> answers = new HashMap<>();
    private static final List<String[]> calls = new ArrayList<>();

    private AndroidApi() {}

    public static synchronized void setAnswer(String method, String answer) {
        answers.put(method, answer);
    }

    public static synchronized void clearAnswers() {
        answers.clear();
    }

    public static synchronized int getCallCount() {
        return calls.size();
    }

    /** The call at index: the method name, then its arguments; null when out of range. */
    public static synchronized String[] getCall(int index) {
        if (index < 0 || index >= calls.size()) return null;
        return calls.get(index).clone();
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    private static synchronized String record(String method, String... args) {
        String[] call = new String[args.length + 1];
        call[0] = method;
        System.arraycopy(args, 0, call, 1, args.length);
        calls.add(call);
        return answers.containsKey(method) ? answers.get(method) : "";
    }

    // Device facts: no argument, a text answer.
    public static String GetPhoneNum() { return record("GetPhoneNum"); }
    public static String GetNetStatusName() { return record("GetNetStatusName"); }
    public static String GetMacAddr() { return record("GetMacAddr"); }
    public static String GetDeviceUserName() { return record("GetDeviceUserName"); }
    public static String GetOsVersion() { return record("GetOsVersion"); }
    public static String CanSendSMS() { return record("CanSendSMS"); }
    public static String GetNetWorkOperator() { return record("GetNetWorkOperator"); }
    public static String GetScreenHeight() { return record("GetScreenHeight"); }
    public static String GetScreenWidth() { return record("GetScreenWidth"); }

    // Questions: one text, a text answer.
    public static String CanOpenApp(String packageName) { return record("CanOpenApp", packageName); }
    public static String CheckNickNameCorrect(String name) { return record("CheckNickNameCorrect", name); }

    // Requests: texts, no answer.
    public static void UpdateApkByUrl(String url) { record("UpdateApkByUrl", url); }
    public static void GameExit(String reason) { record("GameExit", reason); }
    public static void DownLoadApp(String url) { record("DownLoadApp", url); }
    public static void OpenBrowser(String url) { record("OpenBrowser", url); }
    public static void SetScreenOrientation(String orientation) { record("SetScreenOrientation", orientation); }

    public static void OpenUMengView(String title, String extra) { record("OpenUMengView", title, extra); }
    public static void SendSMS(String text, String number) { record("SendSMS", text, number); }

    public static void OpenYoumiView(String title, String extra1, String extra2) {
        record("OpenYoumiView", title, extra1, extra2);
    }

    public static void OpenWebView(String url, String title, String flag) { record("OpenWebView", url, title, flag); }

    public static void ShowOSMsg(String a, String b, String c, String d) { record("ShowOSMsg", a, b, c, d); }
    public static void OpenApp(String a, String b, String c, String d) { record("OpenApp", a, b, c, d); }
    public static void YiDongVac(String a, String b, String c, String d) { record("YiDongVac", a, b, c, d); }

    public static void LianTongVac(String a, String b, String c, String d, String e, String f) {
        record("LianTongVac", a, b, c, d, e, f);
    }

    public static void GameShare(String platform, String a, String b, String c, String d, String e, String f) {
        record("GameShare", platform, a, b, c, d, e, f);
    }

    // Answers the host hands back later; implemented by the library's platform bridge.
    public static native void nativeWebViewClose();
    public static native void nativeSendShareLogByPlatformType(int platform, int result);
    public static native void nativeSendAddCoinByAdScoreReq(String text, int score);
    public static native void nativeSendSetUserNameAndPwdReq(String account, String password);
    public static native void nativeCallbackYiDongVacResult(int result, String text);
}
