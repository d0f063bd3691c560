// The action base: a target and the step/update protocol.
#include "runtime/actions/action.h"

namespace rt {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace rt
