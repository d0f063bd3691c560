// The game's phone surface, as a phone host's activity calls it (the contract is in the game
// library's tz_game_surface.h).
package com.qvtl.tzlibs;

import java.nio.ByteBuffer;

public final class TzGameSurface {
    private TzGameSurface() {}

    public static native boolean onSurfaceCreated(int width, int height, ByteBuffer pixels,
            String assetsFolder, String dataFolder, String language);
    public static native boolean onDrawFrame(long frameTimeNanos);
    public static native void onTouchBegan(int id, float x, float y);
    public static native void onTouchMoved(int id, float x, float y);
    public static native void onTouchEnded(int id, float x, float y);
    public static native void onTouchCancelled(int id, float x, float y);
    public static native void onBackKey();
    public static native void onEnteredBackground();
    public static native void onEnteringForeground();
    public static native void onSurfaceDestroyed();
}
