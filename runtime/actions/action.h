// Base classes of actions: changes of a node over time, run by the action manager.
#pragma once

#include "runtime/base/ref.h"
#include "runtime/base/time_step.h"

namespace rt {

class Node;

// Time in actions comes only from `step`, which the action manager calls once a frame with the
// frame's time step; durations end within kTimeEpsilon.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual bool isDone() const;
    // True for an action that never ends by itself (it runs until stopped).
    virtual bool isEndless() const { return false; }
    // Called when the action starts running on a node.
    virtual void startWithTarget(Node* target);
    // Called when the action ends; the target is forgotten.
    virtual void stop();
    // Called when the action is removed before its end, possibly from the target's destructor:
    // forgets the target (and the targets of inner actions) without touching it.
    virtual void forgetTarget() { target_ = nullptr; }
    // Advances the action by dt seconds.
    virtual void step(float dt);
    // Shows the action's state at progress t, 0 (start) to 1 (end).
    virtual void update(float t);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    Action() = default;

  protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

    FiniteTimeAction() = default;

  protected:
    float duration_ = 0;
};

}  // namespace rt
