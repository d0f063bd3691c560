// Repeating timed callbacks and per-frame updates, driven by the frame loop's time step.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace rt {

// A timer fires when its accumulated time reaches its interval (within a small epsilon, so that
// an interval of 0.1 s fires on every fifth 0.02 s frame) and carries the remainder over; it
// fires at most once a frame. Its first firing waits for `delay` when that is above 0, for the
// interval otherwise. The callback receives the time since it last fired. Targets are opaque
// keys (usually nodes); a target's timers can be paused and resumed together. Callbacks may
// schedule and unschedule freely, their own timer included.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `repeat` counts the firings after the first; kRepeatForever never ends. Scheduling an
    // existing key of the same target again updates its interval and keeps its callback.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Per-frame callbacks run before the timers, in the order they were scheduled.
    void scheduleUpdate(const Callback& callback, void* target, bool paused);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs the first step (when given), then the per-frame updates, then the timers.
    void update(float dt);
    // Frame time until a callback is due: 0 with a running per-frame update, the nearest
    // running timer's remaining time otherwise, kNothingDue with neither. The first step is
    // not counted.
    static constexpr float kNothingDue = 1e30f;
    float getTimeUntilNextCallback() const;
    // What runs before everything else each frame: the director steps the actions there.
    void setFirstStep(const Callback& step) { firstStep_ = step; }

  private:
    struct Timer {
        Callback callback;
        void* target = nullptr;
        std::string key;
        float interval = 0;
        float delay = 0;
        float elapsed = 0;
        unsigned int repeat = kRepeatForever;
        unsigned int timesFired = 0;
        bool paused = false;
        bool removed = false;
        bool isUpdate = false;
    };
    Timer* findTimer(const std::string& key, const void* target) const;
    Timer* findUpdate(const void* target) const;
    void removeTimer(Timer* timer);
    void compact();
    bool fire(Timer& timer, float dt);

    std::vector<Timer*> updates_;
    std::vector<Timer*> timers_;
    Callback firstStep_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace rt
