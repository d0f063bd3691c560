// Tests of the command line's share of the game clock per move.
#include "apps/engine/time_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dedovid {
namespace {

// Every move takes the whole hard limit and a little more (the search's last nodes, the answer's
// way to the clock): the clock must never run out. A sudden-death game that went on long
// enough would be lost that way whatever the plan, unless the engine stopped thinking on a
// low clock; 100 moves are more than nearly every game lasts.
TEST(TimePlan, GamesAreNeverLostOnTime) {
    constexpr double OVERRUN_MS = 10;
    struct Case {
        const char* name;
        double time;
        double increment;
        int movesPerPeriod;  // 0: the rest of the game
        int moves;
    } cases[] = {
        {"40 moves in 60 s", 60000, 0, 40, 200},      {"60 s plus 1 s a move", 60000, 1000, 0, 300},
        {"5 min for the game", 300000, 0, 0, 100},    {"10 s for 40 moves", 10000, 0, 40, 80},
        {"1 s plus 0.1 s a move", 1000, 100, 0, 300}, {"one move in 1 s", 1000, 0, 1, 50},
    };
    for (const Case& c : cases) {
        double clock = c.time;
        for (int move = 0; move < c.moves; ++move) {
            const int toGo = c.movesPerPeriod == 0 ? 0 : c.movesPerPeriod - move % c.movesPerPeriod;
            const MoveTime plan = planMoveTime(GameClock{clock, c.increment, double(toGo)});
            ASSERT_LE(plan.soft, plan.hard) << c.name;
            clock -= plan.hard + OVERRUN_MS;
            ASSERT_GT(clock, 0) << c.name << ", move " << move;
            clock += c.increment;
            if (toGo == 1) clock += c.time;
        }
    }
}

TEST(TimePlan, SharesHaveTheScaleOfTheClock) {
    // 40 moves in 60 s: about a 40th each, room to finish an iteration.
    MoveTime plan = planMoveTime(GameClock{60000, 0, 40});
    EXPECT_GT(plan.soft, 1000);
    EXPECT_LT(plan.soft, 2000);
    EXPECT_GT(plan.hard, 2 * plan.soft);
    // Most of an increment is spent on the move it comes with.
    plan = planMoveTime(GameClock{60000, 1000, 0});
    EXPECT_GT(plan.soft, 2000);
    EXPECT_LT(plan.soft, 4000);
    // A low clock keeps half of itself back and shares out the rest: 1.2 s, 20 ms a move.
    plan = planMoveTime(GameClock{1200, 0, 0});
    EXPECT_EQ(plan.soft, 20);
    EXPECT_LT(plan.hard, 100);
    // Nothing left: the search gets no time (its first iteration still runs).
    plan = planMoveTime(GameClock{0, 0, 0});
    EXPECT_EQ(plan.soft, 0);
    EXPECT_EQ(plan.hard, 0);
}

TEST(TimePlan, OddClocksGiveFiniteShares) {
    const double huge = 9223372036854775807.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const GameClock clocks[] = {
        {huge, huge, 0}, {huge, huge, huge}, {-5, -5, -5},     {nan, nan, nan},
        {inf, inf, inf}, {60000, 0, 1},      {60000, 0, 1000},
    };
    for (const GameClock& clock : clocks) {
        const MoveTime plan = planMoveTime(clock);
        EXPECT_TRUE(std::isfinite(plan.soft) && std::isfinite(plan.hard)) << clock.time;
        EXPECT_GE(plan.soft, 0);
        EXPECT_LE(plan.soft, plan.hard);
        if (clock.time > 0 && std::isfinite(clock.time)) {
            EXPECT_LE(plan.hard, clock.time);
        }
    }
}

}  // namespace
}  // namespace dedovid
