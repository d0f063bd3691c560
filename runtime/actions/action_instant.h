// Actions that happen at once: call-backs, showing and hiding, removing the target.
#pragma once

#include <functional>

#include "runtime/actions/action.h"
#include "runtime/base/geometry.h"

namespace rt {

// Done after its first step; `update(1)` performs it.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant() = default;

  private:
    bool done_ = false;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& callback);
    bool init(const std::function<void()>& callback);
    void update(float t) override;

    CallFunc() = default;

  private:
    std::function<void()> callback_;
};

// Detaches the target from its parent (with cleanup), which releases it when nothing else holds
// it.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;

    RemoveSelf() = default;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;

    Show() = default;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;

    Hide() = default;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;

    Place() = default;

  private:
    Vec2 position_;
};

}  // namespace rt
