// A plain-Java phone host: it loads the game library, gives it a surface, and drives it as a
// phone's activity does, frame by frame on a frame clock of its own, with taps in pixels.
package com.qvtl.tzlibs;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;

public final class PhoneHost {
    // The game's frame interval, 0.02 s.
    public static final long FRAME_NANOS = 20_000_000L;
    private static final int FINGER = 7;

    // What the game draws into; the native test reads it too.
    public static ByteBuffer pixels;
    private static long clockNanos = 1_000_000_000L;

    private PhoneHost() {}

    public static void loadLibrary(String path) {
        System.load(path);
    }

    public static boolean createSurface(int surfaceWidth, int surfaceHeight, String assetsFolder,
            String dataFolder, String language) {
        pixels = ByteBuffer.allocateDirect(surfaceWidth * surfaceHeight * 4)
                         .order(ByteOrder.LITTLE_ENDIAN);
        return TzGameSurface.onSurfaceCreated(
                surfaceWidth, surfaceHeight, pixels, assetsFolder, dataFolder, language);
    }

    public static void destroySurface() {
        TzGameSurface.onSurfaceDestroyed();
        pixels = null;
    }

    // Runs that many frames; returns how many of them drew.
    public static int frames(int count) {
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            clockNanos += FRAME_NANOS;
            if (TzGameSurface.onDrawFrame(clockNanos)) ++drawn;
        }
        return drawn;
    }

    // A finger down and up at a pixel, a frame apart.
    public static void tap(float x, float y) {
        TzGameSurface.onTouchBegan(FINGER, x, y);
        frames(1);
        TzGameSurface.onTouchEnded(FINGER, x, y);
        frames(1);
    }

    public static void back() {
        TzGameSurface.onBackKey();
    }

    public static void background() {
        TzGameSurface.onEnteredBackground();
    }

    public static void foreground() {
        TzGameSurface.onEnteringForeground();
    }

    public static void fillPixels(int colour) {
        for (int i = 0; i < pixels.capacity(); i += 4) pixels.putInt(i, colour);
    }

    // The viewer closes the rewarded ad that shows.
    public static void closeRewardAd() {
        FakeAdNetwork.closeRewardAd();
    }

    public static String awaitAdNetwork() throws InterruptedException {
        return FakeAdNetwork.awaitReports();
    }
}
