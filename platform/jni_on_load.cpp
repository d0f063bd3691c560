// The library's entry point on a phone: the host's JVM becomes the host bridge's backend.
#include <jni.h>

#include "runtime/host/jni_host_backend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* javaVm, void*) {
    rt::JniHostBackend::install(javaVm);
    return JNI_VERSION_1_6;
}
