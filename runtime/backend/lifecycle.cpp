// The process's lifecycle listener, which the application sets.
#include "runtime/backend/lifecycle.h"

namespace rt {
namespace {

Lifecycle* currentLifecycle = nullptr;

}  // namespace

Lifecycle* Lifecycle::current() {
    return currentLifecycle;
}

void Lifecycle::setCurrent(Lifecycle* lifecycle) {
    currentLifecycle = lifecycle;
}

}  // namespace rt
