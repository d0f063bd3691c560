// Instant actions: call-backs, showing, hiding, placing and removing the target.
#include "runtime/actions/action_instant.h"

#include "runtime/scene/node.h"

namespace rt {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Without the reset, an action started a second time would count as done before its first
    // step.
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, so isDone already answers true while a callback or a removal runs.
    done_ = true;
    // The effect sits in update, not here, because Sequence and Repeat drive their inner actions
    // through update and never call step.
    update(1);
}

CallFunc* CallFunc::create(const std::function<void()>& callback) {
    return createObject<CallFunc>(callback);
}

bool CallFunc::init(const std::function<void()>& callback) {
    callback_ = callback;
    return true;
}

void CallFunc::update(float) {
    if (callback_) callback_();
}

RemoveSelf* RemoveSelf::create() {
    return createObject<RemoveSelf>();
}

void RemoveSelf::update(float) {
    // The cleanup can make this action forget its target, so target_ must not be used after this
    // call.
    if (target_ != nullptr) target_->removeFromParentAndCleanup(true);
}

Show* Show::create() {
    return createObject<Show>();
}

void Show::update(float) {
    if (target_ != nullptr) target_->setVisible(true);
}

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::update(float) {
    if (target_ != nullptr) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    return createObject<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_ != nullptr) target_->setPosition(position_);
}

}  // namespace rt
