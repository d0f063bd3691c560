// The desktop's host class: C++ functions registered under class, method name and signature.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>

#include "runtime/host/host_bridge.h"

namespace rt {

class DesktopHostTable : public HostBackend {
  public:
    using VoidFunction = std::function<void()>;
    using VoidBoolFunction = std::function<void(bool)>;
    using BooleanFunction = std::function<bool()>;
    using StringFunction = std::function<std::string()>;

    // Each registers a function under the host method's signature, which must be the one of its
    // kind ("()V", "(Z)V", "()Z", "()Ljava/lang/String;"); a mismatch logs and registers nothing.
    // A second registration under the same class, name and signature replaces the first.
    bool addVoidMethod(const std::string& className, const std::string& methodName,
                       const std::string& signature, VoidFunction function);
    bool addVoidBoolMethod(const std::string& className, const std::string& methodName,
                           const std::string& signature, VoidBoolFunction function);
    bool addBooleanMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, BooleanFunction function);
    bool addStringMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature, StringFunction function);
    void clear() { methods_.clear(); }

    HostMethod findStaticMethod(const char* className, const char* methodName,
                                const char* signature) override;
    void callVoid(const HostMethod& method) override;
    void callVoid(const HostMethod& method, bool argument) override;
    bool callBoolean(const HostMethod& method) override;
    std::string callString(const HostMethod& method) override;
    void releaseClassRef(void*) override {}

  private:
    using Function = std::variant<VoidFunction, VoidBoolFunction, BooleanFunction, StringFunction>;
    using Key = std::tuple<std::string, std::string, std::string>;

    bool add(const std::string& className, const std::string& methodName,
             const std::string& signature, Function function);
    // The registered function of a method when it is of kind F, else null (and a log line).
    template <class F>
    const F* functionOf(const HostMethod& method) const;

    std::map<Key, Function> methods_;
};

}  // namespace rt
