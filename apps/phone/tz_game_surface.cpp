// The phone surface's JNI functions: Java's arguments made C++ for the phone surface.
#include "apps/phone/tz_game_surface.h"

#include "apps/phone/phone_surface.h"
#include "runtime/base/log.h"
#include "runtime/host/jni_host_backend.h"

namespace {

// The buffer the game draws into, held from its surface's creation to its end.
jobject heldPixels = nullptr;

// Sets the field to null after the delete, so a repeated call, or one before the first surface,
// does nothing. The global reference is what keeps the buffer's memory alive, so call this only
// once no view draws into it.
void letPixelsGo(JNIEnv* env) {
    if (heldPixels != nullptr) env->DeleteGlobalRef(heldPixels);
    heldPixels = nullptr;
}

// The four touch functions differ only in the phase they pass here. Coordinates stay in surface
// pixels; PhoneSurface::touch turns them into design coordinates.
void touch(PhoneSurface::TouchPhase phase, jint id, jfloat x, jfloat y) {
    PhoneSurface::getInstance().touch(phase, int(id), float(x), float(y));
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onSurfaceCreated(
    JNIEnv* env, jclass, jint width, jint height, jobject pixels, jstring assetsFolder,
    jstring dataFolder, jstring language) {
    void* address = pixels != nullptr ? env->GetDirectBufferAddress(pixels) : nullptr;
    const jlong capacity = pixels != nullptr ? env->GetDirectBufferCapacity(pixels) : -1;
    // The sides are tested before the product, as two negative ones would give a positive size: -1
    // x -1 x 4 is 4. The product is made in 64 bits because large sides overflow an int: 30000 x
    // 30000 x 4 is 3,600,000,000.
    if (width <= 0 || height <= 0 || address == nullptr ||
        capacity < jlong(width) * jlong(height) * 4) {
        rt::log("phone surface: %d x %d pixels want a direct buffer of %lld bytes", int(width),
                int(height), static_cast<long long>(jlong(width) * jlong(height) * 4));
        return JNI_FALSE;
    }
    // The local reference `pixels` ends when this function returns, but later frames still write
    // through `address`, so the buffer needs a global one first.
    jobject held = env->NewGlobalRef(pixels);
    if (held == nullptr) return JNI_FALSE;
    const bool made = PhoneSurface::getInstance().create(
        int(width), int(height), address, rt::JniHostBackend::toUtf8(env, assetsFolder),
        rt::JniHostBackend::toUtf8(env, dataFolder), rt::JniHostBackend::toUtf8(env, language));
    // heldPixels is left alone here: when create fails for want of a view, the earlier view stays
    // in place and still draws into the earlier buffer.
    if (!made) {
        env->DeleteGlobalRef(held);
        return JNI_FALSE;
    }
    // The old buffer goes only now that create has moved the director to the new view; released
    // earlier, the old view could point at freed memory.
    letPixelsGo(env);
    heldPixels = held;
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onDrawFrame(JNIEnv*, jclass,
                                                                          jlong frameTimeNanos) {
    return PhoneSurface::getInstance().drawFrame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchBegan(JNIEnv*, jclass, jint id,
                                                                       jfloat x, jfloat y) {
    touch(PhoneSurface::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchMoved(JNIEnv*, jclass, jint id,
                                                                       jfloat x, jfloat y) {
    touch(PhoneSurface::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchEnded(JNIEnv*, jclass, jint id,
                                                                       jfloat x, jfloat y) {
    touch(PhoneSurface::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onTouchCancelled(JNIEnv*, jclass, jint id,
                                                                           jfloat x, jfloat y) {
    touch(PhoneSurface::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onBackKey(JNIEnv*, jclass) {
    PhoneSurface::getInstance().backKey();
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onEnteredBackground(JNIEnv*, jclass) {
    // The buffer stays held in the background, so the same surface can draw again on return.
    PhoneSurface::getInstance().enterBackground();
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onEnteringForeground(JNIEnv*, jclass) {
    PhoneSurface::getInstance().enterForeground();
}

JNIEXPORT void JNICALL Java_com_qvtl_tzlibs_TzGameSurface_onSurfaceDestroyed(JNIEnv* env, jclass) {
    // destroy takes the view from the director before the buffer goes; the other order would leave
    // a view on memory the JVM may free.
    PhoneSurface::getInstance().destroy();
    letPixelsGo(env);
}
}
