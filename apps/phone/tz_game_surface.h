// The phone surface: what a phone host's activity calls on the game, as the static native methods
// of its class com.qvtl.tzlibs.TzGameSurface, bound by their JNI names.
#pragma once

#include <jni.h>

// The host's side, in Java:
//
//   package com.qvtl.tzlibs;
//   public final class TzGameSurface {
//       public static native boolean onSurfaceCreated(int width, int height,
//               java.nio.ByteBuffer pixels, String assetsFolder, String dataFolder,
//               String language);
//       public static native boolean onDrawFrame(long frameTimeNanos);
//       public static native void onTouchBegan(int id, float x, float y);
//       public static native void onTouchMoved(int id, float x, float y);
//       public static native void onTouchEnded(int id, float x, float y);
//       public static native void onTouchCancelled(int id, float x, float y);
//       public static native void onBackKey();
//       public static native void onEnteredBackground();
//       public static native void onEnteringForeground();
//       public static native void onSurfaceDestroyed();
//   }
//
// The contract:
// - Loading the library (System.loadLibrary("dedovid")) runs JNI_OnLoad, which logs under the
//   tag "main" and creates the application object; it lives until the process ends.
// - Every call of this class comes on the host's thread that made the current surface; it is the
//   game's main thread. The host class's ad callbacks may come
//   on any thread: off the main thread they act at the start of the next frame.
// - onSurfaceCreated: `pixels` is a direct buffer of at least width x height x 4 bytes. The game
//   draws each frame into it, rows from the top without gaps, a pixel in 4 bytes: blue, green,
//   red, alpha (read as little-endian ints they are the 0xAARRGGBB colours of an Android bitmap's
//   setPixels). It keeps a global reference to the buffer until the surface is destroyed or
//   replaced. The first call also takes the assets folder (holding res/, sound/, fonts/ and
//   strings/), the data folder (where the game keeps its store; made when missing) and the
//   language ("zh", "en", a locale such as "de_DE"; empty takes the environment's), and runs
//   launch finished: the game starts on the splash or the menu. A later call (the activity came
//   back) takes only the new buffer and size. False when the buffer is not direct or too small,
//   the size is not positive or the game could not start.
// - onDrawFrame: the host calls it at the game's frame interval, 0.02 s, with its frame clock
//   (Choreographer's frame time, say): the game runs one frame, the time since the last frame
//   at most 0.1 s, the first frame of a surface or after the foreground one interval. True when
//   the buffer holds a new frame to show; false when nothing was drawn, as the frame equals the
//   one shown last (a screen at rest is drawn once). In the background or without a surface it
//   does nothing at all and answers false.
// - Touches: the host's pointer id and the pixel position in the surface, top-left origin, y
//   down. A touch that began is ended or cancelled with the same id.
// - onBackKey: the phone's back key, pressed and released.
// - onEnteredBackground: touches are cancelled, the frame loop stops, the music pauses and the
//   game data are saved (and the unfinished game of a game screen). onEnteringForeground: the
//   loop and the music resume.
// - onSurfaceDestroyed: the buffer is let go; the game keeps its screens and state, and frames
//   draw nothing until the next onSurfaceCreated.
// Before the first surface, every call but onSurfaceCreated does nothing.
extern "C" {

JNIEXPORT jboolean JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onSurfaceCreated(
    JNIEnv* env, jclass, jint width, jint height, jobject pixels, jstring assetsFolder,
    jstring dataFolder, jstring language);
JNIEXPORT jboolean JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onDrawFrame(JNIEnv* env, jclass,
                                                                          jlong frameTimeNanos);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchBegan(JNIEnv* env, jclass, jint id,
                                                                       jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchMoved(JNIEnv* env, jclass, jint id,
                                                                       jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchEnded(JNIEnv* env, jclass, jint id,
                                                                       jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchCancelled(JNIEnv* env, jclass,
                                                                           jint id, jfloat x,
                                                                           jfloat y);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onBackKey(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onEnteredBackground(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onEnteringForeground(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onSurfaceDestroyed(JNIEnv* env, jclass);
}
