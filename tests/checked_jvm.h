// Test helper: the JVM of a test process, checking every JNI call.
#pragma once

#include <jni.h>

#include <string>

// Starts this process's JVM with `classPath` under -Xcheck:jni, which prints a warning for every
// misuse of JNI by the code under test (the tests' runs fail on those lines); the environment of
// the calling thread, or nullptr when the JVM did not start. A process can start one JVM only,
// and unloading it at exit gains nothing.
inline JNIEnv* startCheckedJvm(const std::string& classPath) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {{const_cast<char*>(classPathOption.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 2;
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* javaVm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&javaVm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        return nullptr;
    }
    return env;
}
