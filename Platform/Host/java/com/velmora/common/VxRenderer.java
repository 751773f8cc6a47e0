package com.velmora.common;

/**
 * The host's renderer: the library's entry points for the drawing surface, frames and input.
 * nativeInit is the library's renderer-initialisation entry; the others drive the engine.
 * Touch coordinates are surface pixels with the origin at the top left.
 */
public final class VxRenderer {
    private VxRenderer() {}

    /** Called each time a drawing surface was created, with its size in pixels. */
    public static native void nativeInit(int width, int height);

    /** One frame, dt seconds after the previous one. */
    public static native void nativeRender(float dt);

    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyBack();

    /** Headless set-up before nativeInit: the package root and the writable path (null keeps the default). */
    public static native void nativeSetPaths(String packageRoot, String writablePath);

    /** Headless set-up before nativeInit: the engine clock moves only by the frames' dt. */
    public static native void nativeUseManualClock();
}
