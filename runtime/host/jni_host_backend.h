// The phone's host class: static methods of a JVM class, reached through JNI.
#pragma once

#include <jni.h>

#include "runtime/host/host_bridge.h"

namespace rt {

class JniHostBackend : public HostBackend {
  public:
    explicit JniHostBackend(JavaVM* javaVm) : javaVm_(javaVm) {}

    // Makes the host bridge call into this JVM from now on (the library's JNI_OnLoad does so).
    static void install(JavaVM* javaVm);

    HostMethod findStaticMethod(const char* className, const char* methodName,
                                const char* signature) override;
    void callVoid(const HostMethod& method) override;
    void callVoid(const HostMethod& method, bool argument) override;
    bool callBoolean(const HostMethod& method) override;
    std::string callString(const HostMethod& method) override;
    void releaseClassRef(void* classRef) override;

    // A Java string's text as UTF-8, empty for a null string.
    static std::string toUtf8(JNIEnv* env, jstring text);

  private:
    // UTF-16 text of a Java string as UTF-8 (JNI's own "UTF" is modified UTF-8, which writes
    // characters beyond the basic plane as two three-byte halves). An unpaired surrogate
    // becomes U+FFFD.
    static std::string toUtf8(const jchar* text, jsize length);
    // The calling thread's environment, attaching the thread to the JVM when it is not yet.
    JNIEnv* environment() const;
    // Clears an exception the host method left pending, so later calls stay legal; true if any.
    static bool clearException(JNIEnv* env, const HostMethod& method);

    JavaVM* javaVm_;
};

}  // namespace rt
