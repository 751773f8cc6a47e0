package com.velmora.hosttest;

import com.velmora.common.AndroidApi;
import java.nio.charset.StandardCharsets;

/** Java side of the host tests: texts built and checked in Java, and host threads calling natives. */
public final class HostProbe {
    private static Thread lastCaller;

    private HostProbe() {}

    /** Hex of the text's real UTF-8 bytes, as Java encodes it. */
    public static String utf8Hex(String text) {
        StringBuilder hex = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) hex.append(String.format("%02X", b & 0xFF));
        return hex.toString();
    }

    /** Sets an answer that holds U+1F600 and U+4E2D, built from code points in Java. */
    public static void setSmileAnswer(String method) {
        AndroidApi.setAnswer(method, new String(Character.toChars(0x1F600)) + "\u4E2D-ok");
    }

    /** Calls a native entry of AndroidApi on a host thread of its own, as the host does. */
    public static void addCoinOnHostThread(final String text, final int score) throws InterruptedException {
        Thread t = new Thread(() -> AndroidApi.nativeSendAddCoinByAdScoreReq(text, score), "HostThread");
        t.start();
        t.join();
    }

    public static String smileText() {
        return new String(Character.toChars(0x1F600)) + " score";
    }

    public static String recordCaller() {
        lastCaller = Thread.currentThread();
        return lastCaller.getName();
    }

    public static boolean lastCallerAlive() {
        return lastCaller != null && lastCaller.isAlive();
    }

    /** Loads a native library as the host does, with the class loader of the host classes. */
    public static void load(String path) {
        System.load(path);
    }

    public static String fail(String why) {
        throw new IllegalStateException(why);
    }
}
