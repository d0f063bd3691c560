// The library's entry point on a phone: the host's JVM becomes the host bridge's backend, and the
// application object is made.
#include <jni.h>

#include "runtime/base/log.h"
#include "runtime/host/jni_host_backend.h"
#include "screens/game_application.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* javaVm, void*) {
    rt::JniHostBackend::install(javaVm);
    // The application object lives until the process ends; the first surface launches it.
    static GameApplication* application = new GameApplication();
    rt::log("main: library loaded, application object %p made", static_cast<void*>(application));
    return JNI_VERSION_1_6;
}
