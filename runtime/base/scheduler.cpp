// The scheduler: per-frame updates and interval timers, safe against changes from callbacks.
#include "runtime/base/scheduler.h"

#include <algorithm>

#include "runtime/base/time_step.h"

namespace rt {

// Keeps two lists of heap-allocated entries, per-frame updates and interval timers, and runs the
// due ones on each update call. Lookups are linear searches that skip entries marked removed, and
// targets are only compared, never dereferenced. While an update runs, removal merely marks an
// entry and compaction deletes it afterwards, so callbacks may change the lists being walked; at
// other times removal deletes at once. Nothing is locked, so calls must not overlap across
// threads.
Scheduler::~Scheduler() {
    for (Timer* timer : updates_) delete timer;
    for (Timer* timer : timers_) delete timer;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (Timer* timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) return timer;
    return nullptr;
}

Scheduler::Timer* Scheduler::findUpdate(const void* target) const {
    for (Timer* timer : updates_)
        if (!timer->removed && timer->target == target) return timer;
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    // For a key already scheduled, only the interval changes: its elapsed time, delay, repeat
    // count and paused state stay, and the other arguments are ignored.
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = std::max(interval, 0.0f);
        return;
    }
    auto* timer = new Timer();
    timer->callback = callback;
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(interval, 0.0f);
    timer->delay = std::max(delay, 0.0f);
    timer->repeat = repeat;
    timer->paused = paused;
    timers_.push_back(timer);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::removeTimer(Timer* timer) {
    timer->removed = true;
    // During an update the loops hold indices into these lists, and the entry may be the one whose
    // callback is running, so erasing or deleting it here would pull it from under them.
    if (updating_) {
        needsCompaction_ = true;
        return;
    }
    auto& list = timer->isUpdate ? updates_ : timers_;
    list.erase(std::remove(list.begin(), list.end(), timer), list.end());
    delete timer;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(key, target)) removeTimer(timer);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const Callback& callback, void* target, bool paused) {
    // A second call for the same target changes nothing, neither the callback nor the paused
    // state.
    if (findUpdate(target) != nullptr) return;
    auto* timer = new Timer();
    timer->callback = callback;
    timer->target = target;
    timer->paused = paused;
    timer->isUpdate = true;
    updates_.push_back(timer);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Timer* timer = findUpdate(target)) removeTimer(timer);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // Backwards, as removal outside an update erases from the lists.
    for (auto* list : {&updates_, &timers_}) {
        // Erasing entry i shifts only the entries after it, which this walk has already visited.
        for (std::size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;
            Timer* timer = (*list)[i];
            if (!timer->removed && timer->target == target) removeTimer(timer);
        }
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_}) {
        for (std::size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;
            Timer* timer = (*list)[i];
            if (!timer->removed) removeTimer(timer);
        }
    }
}

void Scheduler::pauseTarget(void* target) {
    for (Timer* timer : updates_)
        if (timer->target == target) timer->paused = true;
    for (Timer* timer : timers_)
        if (timer->target == target) timer->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (Timer* timer : updates_)
        if (timer->target == target) timer->paused = false;
    for (Timer* timer : timers_)
        if (timer->target == target) timer->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The first live entry decides, timers before updates; a target with no entries counts as not
    // paused.
    for (const Timer* timer : timers_)
        if (!timer->removed && timer->target == target) return timer->paused;
    for (const Timer* timer : updates_)
        if (!timer->removed && timer->target == target) return timer->paused;
    return false;
}

bool Scheduler::fire(Timer& timer, float dt) {
    timer.elapsed += dt;
    float due = (timer.timesFired == 0 && timer.delay > 0) ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < due) return false;
    float sinceLast = timer.elapsed;
    // Only one period is taken off per call. With an interval of 0.1 and a step of 0.35 the
    // callback gets 0.35 and 0.25 stays, so the next frames fire too until the backlog is gone.
    // The clamp covers a firing that came within the epsilon just short of due.
    timer.elapsed = due > 0 ? std::max(timer.elapsed - due, 0.0f) : 0.0f;
    ++timer.timesFired;
    // A repeat of 2 gives three firings: the count is 3 at the last one, the first value above 2.
    bool last = timer.repeat != kRepeatForever && timer.timesFired > timer.repeat;
    // The callback may unschedule this very timer; it stays allocated until compaction.
    timer.callback(sinceLast);
    return last;
}

void Scheduler::update(float dt) {
    // A callback may call update again; only the outermost call compacts, since the outer loops
    // still use the entries.
    bool outermost = !updating_;
    updating_ = true;
    if (firstStep_) firstStep_(dt);
    // Entries added during this update wait for the next frame.
    std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount && i < updates_.size(); ++i) {
        Timer* timer = updates_[i];
        if (!timer->removed && !timer->paused) timer->callback(dt);
    }
    std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        Timer* timer = timers_[i];
        if (timer->removed || timer->paused) continue;
        // The callback may already have removed its own timer, in which case removeTimer has
        // marked it and asked for compaction.
        if (fire(*timer, dt) && !timer->removed) {
            timer->removed = true;
            needsCompaction_ = true;
        }
    }
    if (outermost) {
        updating_ = false;
        if (needsCompaction_) compact();
    }
}

float Scheduler::getTimeUntilNextCallback() const {
    for (const Timer* timer : updates_)
        if (!timer->removed && !timer->paused) return 0;
    float nearest = kNothingDue;
    for (const Timer* timer : timers_) {
        if (timer->removed || timer->paused) continue;
        // The same choice of delay or interval as in fire, so the two must change together. An
        // interval of 0.5 with 0.1 elapsed leaves 0.4.
        const float due =
            (timer->timesFired == 0 && timer->delay > 0) ? timer->delay : timer->interval;
        nearest = std::min(nearest, std::max(due - timer->elapsed, 0.0f));
    }
    return nearest;
}

// Deletes the marked entries and closes the gaps in place, keeping the order of the rest. The
// write position never passes the read position, so no unread entry is overwritten.
void Scheduler::compact() {
    for (auto* list : {&updates_, &timers_}) {
        std::size_t kept = 0;
        for (Timer* timer : *list) {
            if (timer->removed)
                delete timer;
            else
                (*list)[kept++] = timer;
        }
        list->resize(kept);
    }
    needsCompaction_ = false;
}

}  // namespace rt
