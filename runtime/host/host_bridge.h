// Static calls on the host class: a method is looked up by class, name and signature, then called.
#pragma once

#include <string>

namespace rt {

class HostBackend;

// A static method found by HostBridge::findStaticMethod. It holds the class reference that the
// lookup produced and releases it when it goes away. The call used must fit the signature it was
// found with: "()V" callVoid(), "(Z)V" callVoid(bool), "()Z" callBoolean(),
// "()Ljava/lang/String;" callString().
class HostMethod {
  public:
    HostMethod() = default;
    HostMethod(HostBackend* backend, void* classRef, void* methodId, std::string description);
    HostMethod(HostMethod&& other) noexcept;
    HostMethod& operator=(HostMethod&& other) noexcept;
    HostMethod(const HostMethod&) = delete;
    HostMethod& operator=(const HostMethod&) = delete;
    ~HostMethod();

    bool isValid() const { return backend_ != nullptr; }
    // Class, name and signature, for log lines.
    const std::string& getDescription() const { return description_; }
    void* getClassRef() const { return classRef_; }
    void* getMethodId() const { return methodId_; }

    // An invalid method does nothing and answers false or the empty string.
    void callVoid() const;
    void callVoid(bool argument) const;
    bool callBoolean() const;
    std::string callString() const;

    // Gives the class reference back to the backend; the method is invalid afterwards.
    void release();

  private:
    HostBackend* backend_ = nullptr;
    void* classRef_ = nullptr;
    void* methodId_ = nullptr;
    std::string description_;
};

// Where static host methods live: the phone's JVM or the desktop's table of C++ functions.
class HostBackend {
  public:
    virtual ~HostBackend() = default;

    // Returns a valid method when the class has a static method of that name and signature.
    virtual HostMethod findStaticMethod(const char* className, const char* methodName,
                                        const char* signature) = 0;

    virtual void callVoid(const HostMethod& method) = 0;
    virtual void callVoid(const HostMethod& method, bool argument) = 0;
    virtual bool callBoolean(const HostMethod& method) = 0;
    virtual std::string callString(const HostMethod& method) = 0;
    virtual void releaseClassRef(void* classRef) = 0;
};

class HostBridge {
  public:
    // The backend that lookups go to; null (the start) makes every lookup fail. Not owned.
    static void setBackend(HostBackend* backend);
    static HostBackend* getBackend();

    // Looks the method up in the current backend. A failed lookup logs and gives an invalid
    // method, whose calls answer the defaults.
    static HostMethod findStaticMethod(const char* className, const char* methodName,
                                       const char* signature);
};

}  // namespace rt
