// Actions that take time: moves, scales, jumps, fades, delays, sequences, repeats, animation.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/actions/action.h"
#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"

namespace rt {

class Animation;
class SpriteFrame;

// Runs for `duration` seconds; `step` turns the elapsed time into progress for `update`.
class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

    ActionInterval() = default;

  protected:
    bool initWithDuration(float duration);

    float elapsed_ = 0;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveBy() = default;

  protected:
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

    MoveTo() = default;

  private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ScaleTo() = default;

  protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the target's scale by the factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

    ScaleBy() = default;
};

// Moves by `delta` along `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    JumpBy() = default;

  protected:
    Vec2 start_;
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

    JumpTo() = default;

  private:
    Vec2 end_;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    FadeTo() = default;

  private:
    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
};

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}

    DelayTime() = default;
};

// Runs its actions one after the other; an instant action runs in the frame the one before it
// ends. Null entries are skipped.
class Sequence : public ActionInterval {
  public:
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void forgetTarget() override;
    void update(float t) override;

    Sequence() = default;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Start times, one per action, and the index of the action now running (-1 before the first).
    std::vector<float> starts_;
    int current_ = -1;
};

// Runs an action a number of times, restarting it each time it ends.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void forgetTarget() override;
    void update(float t) override;

    Repeat() = default;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 1;
    unsigned int completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an interval action again and again until it is stopped; never done. The time left over
// when the inner action ends is carried into its next run.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    bool isDone() const override { return false; }
    bool isEndless() const override { return true; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void forgetTarget() override;
    void step(float dt) override;

    RepeatForever() = default;

  private:
    RefPtr<ActionInterval> inner_;
};

// Shows the frames of an animation on a sprite, each for its share of the duration.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animate() = default;

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int shownFrame_ = -1;
};

}  // namespace rt
