// Static host methods through JNI.
#include "runtime/host/jni_host_backend.h"

#include "runtime/base/log.h"

namespace rt {

// Carries lookups and calls over to a JVM. A lookup turns class, name and signature into a
// HostMethod, whose calls and release come back here with the stored class reference and method
// id. That reference is a JNI local one, valid only on the thread of the lookup and until control
// returns to Java, so find, call and drop a handle within one native call. Every path fetches the
// thread's environment first and falls back to an empty result without one, and Java exceptions
// are cleared here instead of reaching the caller.
void JniHostBackend::install(JavaVM* javaVm) {
    static JniHostBackend* installed = nullptr;
    // Installing the same VM again keeps the object, so backend pointers held by existing handles
    // stay good.
    if (installed == nullptr || installed->javaVm_ != javaVm) {
        delete installed;
        installed = new JniHostBackend(javaVm);
    }
    HostBridge::setBackend(installed);
}

// A JNIEnv belongs to one thread, so it is asked for on each use; only the JavaVM pointer may be
// stored and shared.
JNIEnv* JniHostBackend::environment() const {
    JNIEnv* env = nullptr;
    jint status = javaVm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (javaVm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            log("host bridge: cannot attach this thread to the JVM");
            return nullptr;
        }
    } else if (status != JNI_OK) {
        log("host bridge: no JVM environment (%d)", static_cast<int>(status));
        return nullptr;
    }
    return env;
}

bool JniHostBackend::clearException(JNIEnv* env, const HostMethod& method) {
    if (!env->ExceptionCheck()) return false;
    // Prints the pending throwable with its stack trace, which must happen before it is cleared.
    env->ExceptionDescribe();
    env->ExceptionClear();
    log("host bridge: %s threw", method.getDescription().c_str());
    return true;
}

HostMethod JniHostBackend::findStaticMethod(const char* className, const char* methodName,
                                            const char* signature) {
    JNIEnv* env = environment();
    if (env == nullptr) return HostMethod();
    jclass hostClass = env->FindClass(className);
    if (hostClass == nullptr) {
        // FindClass leaves an exception pending when it fails. Clearing it turns a missing class
        // into a plain invalid handle.
        env->ExceptionClear();
        return HostMethod();
    }
    jmethodID methodId = env->GetStaticMethodID(hostClass, methodName, signature);
    if (methodId == nullptr) {
        env->ExceptionClear();
        // No HostMethod has taken over the class reference yet, so it has to be dropped here.
        env->DeleteLocalRef(hostClass);
        return HostMethod();
    }
    // The handle owns the class reference from here on and returns it through releaseClassRef().
    // The description reads like "a/B.run ()V".
    return HostMethod(this, hostClass, methodId,
                      std::string(className) + "." + methodName + " " + signature);
}

void JniHostBackend::callVoid(const HostMethod& method) {
    JNIEnv* env = environment();
    if (env == nullptr) return;
    env->CallStaticVoidMethod(static_cast<jclass>(method.getClassRef()),
                              static_cast<jmethodID>(method.getMethodId()));
    clearException(env, method);
}

void JniHostBackend::callVoid(const HostMethod& method, bool argument) {
    JNIEnv* env = environment();
    if (env == nullptr) return;
    env->CallStaticVoidMethod(static_cast<jclass>(method.getClassRef()),
                              static_cast<jmethodID>(method.getMethodId()),
                              static_cast<jboolean>(argument ? JNI_TRUE : JNI_FALSE));
    clearException(env, method);
}

bool JniHostBackend::callBoolean(const HostMethod& method) {
    JNIEnv* env = environment();
    if (env == nullptr) return false;
    jboolean answer = env->CallStaticBooleanMethod(static_cast<jclass>(method.getClassRef()),
                                                   static_cast<jmethodID>(method.getMethodId()));
    // After a throw the returned value means nothing, so the exception is checked before the
    // answer is used.
    if (clearException(env, method)) return false;
    return answer != JNI_FALSE;
}

std::string JniHostBackend::callString(const HostMethod& method) {
    JNIEnv* env = environment();
    if (env == nullptr) return std::string();
    auto answer = static_cast<jstring>(env->CallStaticObjectMethod(
        static_cast<jclass>(method.getClassRef()), static_cast<jmethodID>(method.getMethodId())));
    if (clearException(env, method) || answer == nullptr) return std::string();
    std::string text = toUtf8(env, answer);
    // The text has been copied by now. Local references otherwise pile up until control returns to
    // Java.
    env->DeleteLocalRef(answer);
    return text;
}

void JniHostBackend::releaseClassRef(void* classRef) {
    if (JNIEnv* env = environment()) env->DeleteLocalRef(static_cast<jobject>(classRef));
}

std::string JniHostBackend::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return std::string();
    std::string utf8;
    if (const jchar* chars = env->GetStringChars(text, nullptr)) {
        // The characters need not end in a zero, so the length, counted in UTF-16 units, is passed
        // along.
        utf8 = toUtf8(chars, env->GetStringLength(text));
        env->ReleaseStringChars(text, chars);
    }
    return utf8;
}

std::string JniHostBackend::toUtf8(const jchar* text, jsize length) {
    std::string utf8;
    // A lower bound: each unit yields at least one byte, and a surrogate pair yields four for its
    // two.
    utf8.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra step of i skips the low half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Also reached by a high surrogate that is the last unit, since the pair test above
            // needs a following one.
            code = 0xFFFD;
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes, five bits then six: U+00E9 becomes C3 A9.
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes, four bits then six and six: U+20AC becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Four bytes, reached only through a surrogate pair: U+1F600 becomes F0 9F 98 80.
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace rt
