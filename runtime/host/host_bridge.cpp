// The backend choice, the lookup with its log line, and the method handle.
#include "runtime/host/host_bridge.h"

#include <atomic>
#include <utility>

#include "runtime/base/log.h"

namespace rt {
namespace {

// Sends static host calls to whichever backend is installed. HostBridge keeps one process-wide
// backend pointer, and a lookup reads it once and returns a HostMethod that carries its own copy.
// Later calls on that handle therefore go to the backend that found it, even after setBackend()
// has switched to another. The pointer is atomic because threads may look methods up while it is
// being set.
std::atomic<HostBackend*> currentBackend{nullptr};

}  // namespace

HostMethod::HostMethod(HostBackend* backend, void* classRef, void* methodId,
                       std::string description)
    : backend_(backend),
      classRef_(classRef),
      methodId_(methodId),
      description_(std::move(description)) {}

// Emptying the source leaves its destructor nothing to give back, so a class reference is released
// once however often the handle moves.
HostMethod::HostMethod(HostMethod&& other) noexcept
    : backend_(std::exchange(other.backend_, nullptr)),
      classRef_(std::exchange(other.classRef_, nullptr)),
      methodId_(std::exchange(other.methodId_, nullptr)),
      description_(std::move(other.description_)) {}

HostMethod& HostMethod::operator=(HostMethod&& other) noexcept {
    // On a self-move, release() would wipe the very fields that are about to be taken over.
    if (this != &other) {
        release();
        backend_ = std::exchange(other.backend_, nullptr);
        classRef_ = std::exchange(other.classRef_, nullptr);
        methodId_ = std::exchange(other.methodId_, nullptr);
        description_ = std::move(other.description_);
    }
    return *this;
}

HostMethod::~HostMethod() {
    release();
}

void HostMethod::callVoid() const {
    if (backend_) backend_->callVoid(*this);
}

void HostMethod::callVoid(bool argument) const {
    if (backend_) backend_->callVoid(*this, argument);
}

bool HostMethod::callBoolean() const {
    return backend_ ? backend_->callBoolean(*this) : false;
}

std::string HostMethod::callString() const {
    return backend_ ? backend_->callString(*this) : std::string();
}

void HostMethod::release() {
    // A default or moved-from handle has no backend and skips this; clearing the fields below
    // makes a second release() harmless.
    if (backend_ && classRef_) backend_->releaseClassRef(classRef_);
    backend_ = nullptr;
    classRef_ = nullptr;
    methodId_ = nullptr;
}

void HostBridge::setBackend(HostBackend* backend) {
    currentBackend.store(backend);
}

HostBackend* HostBridge::getBackend() {
    return currentBackend.load();
}

HostMethod HostBridge::findStaticMethod(const char* className, const char* methodName,
                                        const char* signature) {
    HostBackend* backend = currentBackend.load();
    HostMethod method;
    if (backend) method = backend->findStaticMethod(className, methodName, signature);
    // Without a backend the handle is still the default one, so that case is logged like a failed
    // lookup.
    if (!method.isValid()) {
        log("host bridge: no static method %s.%s %s", className, methodName, signature);
    }
    return method;
}

}  // namespace rt
