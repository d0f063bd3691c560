// The scheduler: intervals counted in frames, repeats, delays and changes from callbacks.
#include "runtime/base/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

// The tests drive a scheduler by hand in steps of 0.02 s, so every expected time turns into a
// frame number: an interval of 0.1 s is five frames. Callbacks record the frame, the step they
// were given or a count, and the owner variables serve only as addresses that identify a target. A
// timer is found again by its key together with that address.
constexpr float kFrame = 0.02f;

void run(Scheduler& scheduler, int frames) {
    for (int i = 0; i < frames; ++i) scheduler.update(kFrame);
}

TEST(SchedulerTest, IntervalsFireOnTheExpectedFrames) {
    // Time left over after a firing carries into the next interval. With 0.03 s, frame 2 reaches
    // 0.04 and fires with 0.01 left, frame 3 brings that to 0.03 and fires again, and the next is
    // frame 5. An interval of 0 fires on every frame, and 0.5 s needs 25 frames, more than the 20
    // run here.
    struct Case {
        float interval;
        std::vector<int> firingFrames;  // within the first 20 frames
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {0.02f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {0.1f, {5, 10, 15, 20}},
        {0.03f, {2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20}},
        {0.5f, {}},
    };
    int owner = 0;
    for (const Case& c : cases) {
        Scheduler scheduler;
        std::vector<int> fired;
        // The callback reads this variable by reference, so the loop below sets it before each
        // update.
        int frame = 0;
        scheduler.schedule([&](float) { fired.push_back(frame); }, &owner, c.interval, false,
                           "loop");
        for (frame = 1; frame <= 20; ++frame) scheduler.update(kFrame);
        EXPECT_EQ(fired, c.firingFrames) << c.interval;
    }
}

TEST(SchedulerTest, CallbackReceivesTheTimeSinceItLastRan) {
    Scheduler scheduler;
    int owner = 0;
    std::vector<float> steps;
    scheduler.schedule([&](float dt) { steps.push_back(dt); }, &owner, 0.1f, false, "loop");
    run(scheduler, 10);
    ASSERT_EQ(steps.size(), 2u);
    // The callback gets the five frames' sum, 5 x 0.02, not the length of the last frame.
    EXPECT_NEAR(steps[0], 0.1, 1e-5);
    EXPECT_NEAR(steps[1], 0.1, 1e-5);
}

TEST(SchedulerTest, RepeatAndDelayLimitTheFirings) {
    Scheduler scheduler;
    int owner = 0;
    std::vector<int> fired;
    int frame = 0;
    // Once after 3.5 s: the splash screen's switch to the menu.
    scheduler.schedule([&](float) { fired.push_back(frame); }, &owner, 0, 0, 3.5f, false, "once");
    // First after 0.1 s, then twice more every 0.2 s.
    scheduler.schedule([&](float) { fired.push_back(-frame); }, &owner, 0.2f, 2, 0.1f, false,
                       "thrice");
    for (frame = 1; frame <= 200; ++frame) scheduler.update(kFrame);
    // Negative entries come from the second timer: 0.1 s is frame 5, then two repeats follow 10
    // frames apart. 3.5 / 0.02 gives frame 175. The repeat count leaves out the first firing, so 0
    // means once and 2 means three times.
    EXPECT_EQ(fired, (std::vector<int>{-5, -15, -25, 175}));
    // A timer that has used up its repeats is removed without an unschedule call.
    EXPECT_FALSE(scheduler.isScheduled("once", &owner));
    EXPECT_FALSE(scheduler.isScheduled("thrice", &owner));
}

TEST(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheUpdate) {
    Scheduler scheduler;
    int owner = 0, other = 0;
    int selfCalls = 0, otherCalls = 0, addedCalls = 0;
    scheduler.schedule(
        [&](float) {
            ++selfCalls;
            scheduler.unschedule("self", &owner);
            scheduler.unscheduleAllForTarget(&other);
            scheduler.schedule([&](float) { ++addedCalls; }, &owner, 0, false, "added");
        },
        &owner, 0, false, "self");
    scheduler.schedule([&](float) { ++otherCalls; }, &other, 0, false, "other");
    run(scheduler, 1);
    EXPECT_EQ(selfCalls, 1);
    // This timer was added after "self" and was due in the same frame, yet removing its target
    // stops it at once.
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(addedCalls, 0);  // added during the update: runs from the next frame on
    run(scheduler, 3);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(addedCalls, 3);
}

TEST(SchedulerTest, PausedTargetsKeepTheirTimeUntilResumed) {
    Scheduler scheduler;
    int owner = 0;
    int calls = 0, updates = 0;
    scheduler.schedule([&](float) { ++calls; }, &owner, 0.1f, false, "loop");
    scheduler.scheduleUpdate([&](float) { ++updates; }, &owner, false);
    run(scheduler, 3);
    scheduler.pauseTarget(&owner);
    EXPECT_TRUE(scheduler.isTargetPaused(&owner));
    run(scheduler, 50);
    // The 50 paused frames would have been ten intervals. The 0.06 s gathered before the pause is
    // kept, so two more frames complete 0.1 s.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, 3);
    scheduler.resumeTarget(&owner);
    run(scheduler, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updates, 5);
}

TEST(SchedulerTest, SchedulingAKeyAgainKeepsOneTimer) {
    Scheduler scheduler;
    int owner = 0;
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &owner, 0.1f, false, "loop");
    scheduler.schedule([&](float) { ++second; }, &owner, 0.02f, false, "loop");
    run(scheduler, 10);
    // The second call changes the interval but keeps the first callback: ten firings in ten
    // frames, where the old interval would have given two.
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, 0);
    scheduler.unschedule("loop", &owner);
    EXPECT_FALSE(scheduler.isScheduled("loop", &owner));
}

}  // namespace
}  // namespace rt
