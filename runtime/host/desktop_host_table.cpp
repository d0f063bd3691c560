// The desktop's table of host methods.
#include "runtime/host/desktop_host_table.h"

#include "runtime/base/log.h"

namespace rt {
namespace {

// The signature of each kind of function, in the order of the Function variant.
const char* const kSignatureOfKind[] = {"()V", "(Z)V", "()Z", "()Ljava/lang/String;"};

}  // namespace

// Keeps C++ functions under class, method name and signature, and runs them when the host's static
// methods are called. The typed registrations wrap their function in a variant and share `add`,
// which checks it before storing. A lookup hands out a HostMethod pointing at the stored variant,
// and the call methods get the function back through `functionOf`, which checks its kind. Such a
// handle is usable only while its entry stays in the table, so not after `clear`.
bool DesktopHostTable::addVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, VoidFunction function) {
    return add(className, methodName, signature, Function(std::move(function)));
}

bool DesktopHostTable::addVoidBoolMethod(const std::string& className,
                                         const std::string& methodName,
                                         const std::string& signature, VoidBoolFunction function) {
    return add(className, methodName, signature, Function(std::move(function)));
}

bool DesktopHostTable::addBooleanMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, BooleanFunction function) {
    return add(className, methodName, signature, Function(std::move(function)));
}

bool DesktopHostTable::addStringMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature, StringFunction function) {
    return add(className, methodName, signature, Function(std::move(function)));
}

bool DesktopHostTable::add(const std::string& className, const std::string& methodName,
                           const std::string& signature, Function function) {
    // An empty std::function would throw when called, so it is refused here, where the log can
    // still name the registration.
    if (!std::visit([](const auto& callable) { return static_cast<bool>(callable); }, function)) {
        log("host bridge: %s.%s registered without a function", className.c_str(),
            methodName.c_str());
        return false;
    }
    // The variant's index picks the expected signature: a VoidBoolFunction has index 1 and so
    // needs "(Z)V". The array and the variant's alternatives must keep the same order.
    if (signature != kSignatureOfKind[function.index()]) {
        log("host bridge: %s.%s registered as %s but its function has signature %s",
            className.c_str(), methodName.c_str(), signature.c_str(),
            kSignatureOfKind[function.index()]);
        return false;
    }
    // Registering again assigns into the existing map entry, so handles found earlier stay valid
    // and run the new function.
    methods_[Key(className, methodName, signature)] = std::move(function);
    return true;
}

HostMethod DesktopHostTable::findStaticMethod(const char* className, const char* methodName,
                                              const char* signature) {
    auto found = methods_.find(Key(className, methodName, signature));
    if (found == methods_.end()) return HostMethod();
    // Map entries do not move when others are added, so the pointer outlasts later registrations.
    // The text, such as "Game.save ()V", is what `functionOf` logs.
    return HostMethod(this, nullptr, &found->second,
                      std::string(className) + "." + methodName + " " + signature);
}

template <class F>
const F* DesktopHostTable::functionOf(const HostMethod& method) const {
    const auto* function = static_cast<const Function*>(method.getMethodId());
    // Null when the variant holds another kind: a "()Z" method passed to `callVoid` is logged and
    // not run.
    const F* typed = function ? std::get_if<F>(function) : nullptr;
    if (typed == nullptr)
        log("host bridge: %s called the wrong way", method.getDescription().c_str());
    return typed;
}

void DesktopHostTable::callVoid(const HostMethod& method) {
    if (const auto* function = functionOf<VoidFunction>(method)) (*function)();
}

void DesktopHostTable::callVoid(const HostMethod& method, bool argument) {
    if (const auto* function = functionOf<VoidBoolFunction>(method)) (*function)(argument);
}

bool DesktopHostTable::callBoolean(const HostMethod& method) {
    const auto* function = functionOf<BooleanFunction>(method);
    // A call of the wrong kind also answers false; only the log tells it from a function that
    // returned false.
    return function ? (*function)() : false;
}

std::string DesktopHostTable::callString(const HostMethod& method) {
    const auto* function = functionOf<StringFunction>(method);
    return function ? (*function)() : std::string();
}

}  // namespace rt
