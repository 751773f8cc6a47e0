package com.velmora.bridgetest;

import com.velmora.common.AndroidApi;

/** Java side of the bridge tests: the host's answers sent from a host thread of its own. */
public final class BridgeProbe {
    private BridgeProbe() {}

    /** Loads a native library with the class loader of the host classes. */
    public static void load(String path) {
        System.load(path);
    }

    /** A text of count copies of unit. */
    public static String repeat(String unit, int count) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < count; ++i) text.append(unit);
        return text.toString();
    }

    /** Calls the five native entries in order on one host thread and waits for it. */
    public static void sendAllOnHostThread(final String adText, final String account, final String password,
                                           final String billText) throws InterruptedException {
        Thread t = new Thread(() -> {
            AndroidApi.nativeWebViewClose();
            AndroidApi.nativeSendShareLogByPlatformType(3, -1);
            AndroidApi.nativeSendAddCoinByAdScoreReq(adText, 250);
            AndroidApi.nativeSendSetUserNameAndPwdReq(account, password);
            AndroidApi.nativeCallbackYiDongVacResult(7, billText);
        }, "BridgeHostThread");
        t.start();
        t.join();
    }
}
