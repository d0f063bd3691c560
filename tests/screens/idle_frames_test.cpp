// A screen at rest is drawn once: frames run on, but the view shows nothing new, and on the
// menu the frame loop may sleep until an event.
#include "runtime/base/scheduler.h"
#include "tests/screens/screens_fixture.h"

namespace screens_testing {
namespace {

using IdleFramesTest = ScreensTest;

TEST_F(IdleFramesTest, AScreenAtRestIsShownOnce) {
    launch();
    rt::Director* director = rt::Director::getInstance();
    frames(1);
    EXPECT_EQ(director->getShownFrames(), 1u);
    frames(250);
    EXPECT_EQ(director->getShownFrames(), 1u);
    EXPECT_EQ(director->getTimeUntilNextWork(), rt::Scheduler::kNothingDue);

    // A game against the computer that waits for the player's move.
    play(Script().tap(Script::button("str_single_mode")).wait(2));
    ASSERT_NE(gameLayer(), nullptr);
    const unsigned int settled = director->getShownFrames();
    frames(250);
    EXPECT_EQ(director->getShownFrames(), settled);
    // Only the game's own timer wakes the loop: the hidden hint mark's bounce does not.
    EXPECT_GT(director->getTimeUntilNextWork(), 0);

    // A touch that changes the screen shows it: a piece selected.
    play(Script().tap(Script::cell(64)));
    EXPECT_GT(director->getShownFrames(), settled);
}

}  // namespace
}  // namespace screens_testing
