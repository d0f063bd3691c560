// Time per move under a game clock: an even share of the time left plus most of the increment.
#include "apps/engine/time_plan.h"

#include <algorithm>
#include <cmath>

namespace dedovid {

namespace {

// Kept back for every move still to come, for the way between engine and clock: 40 ms a move,
// or half of what is left when that is less, so that a low clock still thinks; but never less
// than 10 ms a move, about what the way itself takes.
constexpr double RESERVE_PER_MOVE_MS = 40;
constexpr double MOST_RESERVED_SHARE = 0.5;
constexpr double LEAST_RESERVE_PER_MOVE_MS = 10;
// Moves the rest of the game is assumed to last when the clock does not say.
constexpr double MOVES_LEFT_GUESS = 30;
// The most moves the time is shared over, however many the clock names.
constexpr double MOVES_LEFT_LIMIT = 50;
// The search may run this many times its share to finish an iteration under way, but never
// past 3 / (moves + 1) of the time left, so that a game whose every move ran to the hard limit
// would still not run out; on the last move before the clock is refilled, 80 % of it.
constexpr double HARD_FACTOR = 4;
constexpr double HARD_SHARE_MOVES = 3;
constexpr double LAST_MOVE_SHARE = 0.8;
// Of the increment, the share that is spent on the move it comes with.
constexpr double INCREMENT_SHARE = 0.75;
// Longer than any game: a clock beyond it counts as this.
constexpr double LONGEST_MS = 1.0e10;

double sane(double value) {
    if (!std::isfinite(value) || value < 0) return 0;
    return std::min(value, LONGEST_MS);
}

}  // namespace

MoveTime planMoveTime(const GameClock& clock) {
    const double movesToGo = sane(clock.movesToGo);
    const double moves = movesToGo > 0 ? std::min(movesToGo, MOVES_LEFT_LIMIT) : MOVES_LEFT_GUESS;
    const double time = sane(clock.time);
    const double reserve =
        std::min(RESERVE_PER_MOVE_MS * moves,
                 std::max(time * MOST_RESERVED_SHARE, LEAST_RESERVE_PER_MOVE_MS * moves));
    const double left = std::max(0.0, time - reserve);
    const double increment = sane(clock.increment);
    const double cap = left * (movesToGo == 1 ? LAST_MOVE_SHARE : HARD_SHARE_MOVES / (moves + 1));
    const double share = left / moves + increment * INCREMENT_SHARE;
    const double hard = std::min(share * HARD_FACTOR, cap);
    return MoveTime{std::min(share, hard), hard};
}

}  // namespace dedovid
