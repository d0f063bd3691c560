// The go command read into limits the search can keep: every number clamped, nothing refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/engine/notation.h"
#include "apps/engine/time_plan.h"

namespace dedovid {

// Which protocol's words a go command uses.
enum class Dialect {
    Uci,   // wtime/btime/winc/binc/movestogo in milliseconds, movetime, mate, searchmoves
    Ucci,  // time/increment/movestogo of the side to move in seconds, opptime/..., draw
};

struct GoCommand {
    // go perft N: the depth as given (0 when not asked, -1 when not a whole number from 1).
    long long perftDepth = 0;
    double moveTimeMs = -1;          // -1: none
    GameClock clock{-1, 0, 0};       // the side to move's; time -1 when not given
    int maxDepth = 0;                // 0: none
    uint64_t maxNodes = UINT64_MAX;  // UINT64_MAX: none
    bool infinite = false;
    bool ponder = false;
    std::vector<int> searchMoves;  // as named, not yet checked for legality
    // What was clamped or ignored, one line each, for info strings.
    std::vector<std::string> notes;

    // depth and mate both bound the depth.
    void limitDepth(int depth) { maxDepth = maxDepth == 0 || depth < maxDepth ? depth : maxDepth; }
};

// Reads the words after "go". player is the side to move (0 red), whose clock fields count.
GoCommand parseGo(const std::vector<std::string>& words, int player, Dialect dialect, Ranks ranks);

}  // namespace dedovid
