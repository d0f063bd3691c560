// Interval actions: moves, scales, jumps, fades, delays, sequences, repeats and frame animation.
#include "runtime/actions/action_interval.h"

#include <algorithm>
#include <cmath>

#include "runtime/actions/animation.h"
#include "runtime/scene/node.h"
#include "runtime/scene/sprite.h"

namespace rt {
namespace {

float clampUnit(float t) {
    return std::min(1.0f, std::max(0.0f, t));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ActionInterval

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0, which makes the first step go straight to update(1).
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const {
    // The tolerance keeps a sum of frame steps that falls just short of the duration from costing
    // one more frame.
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration counts as done, so it does not reach the division. With a duration of 2, an
    // elapsed time of 0.5 gives 0.25, and 2.3 gives exactly 1, so the last update lands on the end
    // state.
    update(isDone() ? 1.0f : clampUnit(elapsed_ / duration_));
}

// ---------------------------------------------------------------------------------------------
// Moves, scales, jumps, fades, delays

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start of the run, not in init, so that a move inside a Sequence begins where the
    // previous action left the node.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the start position, not added to the current one: whatever else moves the node
    // meanwhile is overwritten. From x = 100 with a delta of 40, t = 0.25 gives 110.
    if (target_ != nullptr) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance depends on where the node stands now, so init passes a zero delta and each
    // start works it out again.
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_ != nullptr) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createObject<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Records the starting scale, but its deltas take endX_ and endY_ for final scales, so they
    // are replaced below. From scale 2 with factor 1.5 the delta becomes 1 and the action ends at
    // 3, not at 1.5.
    ScaleTo::startWithTarget(target);
    // endX_ and endY_ hold the factors here.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // With 0 jumps, hop would stay 0 and the node would slide without leaving the ground.
    jumps_ = std::max(jumps, 1);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (target_ == nullptr) return;
    // Each hop is a parabola from 0 up to the height and back.
    float hop = std::fmod(t * float(jumps_), 1.0f);
    if (t >= 1) hop = 0;
    // The factor 4 makes the peak, at hop 0.5, equal to the height. With height 80 and 2 jumps, t
    // = 0.125 gives hop 0.25 and lift 60, t = 0.25 gives 80, and t = 0.5 is back at 0.
    float lift = height_ * 4 * hop * (1 - hop);
    target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* action = createObject<JumpTo>(duration, Vec2(), height, jumps);
    // The inherited init takes a delta, which is unknown until the start, so the end point is
    // stored afterwards and startWithTarget derives the delta from it.
    if (action != nullptr) action->end_ = position;
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    float value = float(from_) + (float(to_) - float(from_)) * t;
    // Rounded rather than cut off: halfway from 0 to 255 is 127.5, which becomes 128.
    target_->setOpacity(std::uint8_t(std::lround(value)));
}

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

// ---------------------------------------------------------------------------------------------
// Sequence

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        actions_.emplace_back(action);
        // Kept in step with actions_, null entries being left out of both. Durations 0.5, 0 and 1
        // give starts 0, 0.5 and 0.5 and a total of 1.5.
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Means that no inner action has started; the first update starts one, so it reads the node's
    // state then and not here.
    current_ = -1;
}

void Sequence::stop() {
    // Only the action in progress needs stopping: update has stopped the earlier ones, and the
    // later ones have not started in this run.
    if (current_ >= 0 && current_ < int(actions_.size())) actions_[std::size_t(current_)]->stop();
    current_ = int(actions_.size());
    ActionInterval::stop();
}

void Sequence::forgetTarget() {
    for (auto& action : actions_) action->forgetTarget();
    // When this happens during an inner action's update, the cleared target_ is what tells the
    // loop in update to end.
    ActionInterval::forgetTarget();
}

void Sequence::update(float t) {
    const int count = int(actions_.size());
    const float time = t * duration_;
    // Loops because one long frame can cover several actions. With durations 0.5 and 1, a first
    // update at time 0.7 finishes the first action and shows the second at (0.7 - 0.5) / 1 = 0.2.
    while (current_ < count) {
        if (current_ < 0) {
            current_ = 0;
            if (count > 0) actions_[0]->startWithTarget(target_);
            continue;
        }
        FiniteTimeAction* action = actions_[std::size_t(current_)].get();
        float start = starts_[std::size_t(current_)];
        float end = start + action->getDuration();
        // At t = 1 everything left is finished, whatever rounding does to time. A zero-length
        // action ends where it starts and so takes this branch, which keeps the division below
        // from dividing by 0.
        if (t >= 1 || time + kTimeEpsilon >= end) {
            // Finish this action and start the next within the same update, unless the
            // action removed this sequence from its target.
            action->update(1);
            if (target_ == nullptr) {
                // Nothing may be stopped or started without a target; the index past the end also
                // makes later updates do nothing.
                current_ = count;
                break;
            }
            action->stop();
            ++current_;
            if (current_ < count) actions_[std::size_t(current_)]->startWithTarget(target_);
            continue;
        }
        action->update(clampUnit((time - start) / action->getDuration()));
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Repeat and RepeatForever

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    // Refusing null here lets the other methods use inner_ unchecked.
    if (action == nullptr) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * float(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With 0 times the inner action is not started at all, and the duration of 0 ends the repeat
    // at its first step.
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last pass the flag is already false, so the inner action is not stopped twice.
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::forgetTarget() {
    inner_->forgetTarget();
    innerRunning_ = false;
    ActionInterval::forgetTarget();
}

void Repeat::update(float t) {
    if (!innerRunning_) return;
    const float innerDuration = inner_->getDuration();
    const float time = t * duration_;
    // The number of passes that must be complete by now. For 3 passes of 0.5, time 1.2 gives 2,
    // and the third is shown at (1.2 - 1.0) / 0.5 = 0.4. At t = 1, or with a zero-length inner
    // action, it stays at the full count.
    unsigned int reached = times_;
    if (t < 1 && innerDuration > 0)
        reached = std::min(times_, unsigned((time + kTimeEpsilon) / innerDuration));
    while (completed_ < reached && innerRunning_) {
        // Passes that a long frame jumps over are still run to their end one by one, so a callback
        // inside fires once per pass.
        inner_->update(1);
        // The inner action may have caused this one to be removed; forgetTarget has then cleared
        // the running flag as well.
        if (target_ == nullptr) return;
        inner_->stop();
        ++completed_;
        innerRunning_ = completed_ < times_ && target_ != nullptr;
        if (innerRunning_) inner_->startWithTarget(target_);
    }
    if (innerRunning_ && innerDuration > 0)
        inner_->update(clampUnit((time - float(completed_) * innerDuration) / innerDuration));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::forgetTarget() {
    inner_->forgetTarget();
    Action::forgetTarget();
}

void RepeatForever::step(float dt) {
    if (target_ == nullptr) return;
    // Stepped, not updated: the inner action keeps its own clock, which the leftover below is
    // taken from.
    inner_->step(dt);
    if (!inner_->isDone() || target_ == nullptr) return;
    // Time past the end goes into the next round, so rounds do not stretch with the frame length:
    // a 1 second action at 1.3 restarts at 0.3. It must be read before the restart, which sets the
    // elapsed time to 0. An end reached slightly early gives 0.
    float leftover = std::max(0.0f, inner_->getElapsed() - inner_->getDuration());
    inner_->stop();
    inner_->startWithTarget(target_);
    // A zero-length inner action would loop without end within one step.
    if (leftover > 0 && inner_->getDuration() > 0) inner_->step(leftover);
}

// ---------------------------------------------------------------------------------------------
// Animate

Animate* Animate::create(Animation* animation) {
    return createObject<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (animation == nullptr) return false;
    animation_ = animation;
    // Covers all loops, so t = 1 is the end of the last one.
    return initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
    // Matches no index, so the first update sets a frame even when that is frame 0.
    shownFrame_ = -1;
}

void Animate::stop() {
    // Fetched before ActionInterval::stop, which clears target_.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite != nullptr && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite->setSpriteFrame(originalFrame_.get());
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (sprite == nullptr || frames.empty()) return;
    const int count = int(frames.size());
    // Used at t = 1, where the loop fraction below would wrap to 0 and show the first frame again.
    int index = count - 1;
    if (t < 1) {
        float loops = float(std::max(animation_->getLoops(), 1u));
        float progress = t * loops;
        // The position within the current loop. With 4 frames and 2 loops, t = 0.7 gives progress
        // 1.4, fraction 0.4 and 0.4 x 4 = 1.6, so frame 1. The tolerance added below reaches a
        // frame whose boundary was missed by rounding, and the cap keeps the index in range.
        float inLoop = progress - std::floor(progress);
        index = std::min(count - 1, int(std::floor(inLoop * float(count) + kTimeEpsilon)));
    }
    // The frame is set only when the index changes, not on every update.
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite->setSpriteFrame(frames[std::size_t(index)].get());
}

}  // namespace rt
