// The computer's levels: the limits that set how strongly each difficulty plays.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace dedovid {

// One level's strength. Its think time is the game's (GameData's AI_THINK_TIMES by difficulty);
// the search never runs past it, and the limits here make the weak levels weaker still:
// a shallow search misses tactics, and a choice among the root moves that score within a margin
// of the best varies the play without throwing material away. A level with no limits is the
// full search, exact as specified, for its think time.
struct Level {
    int maxDepth;       // iterative deepening stops after this depth
    uint64_t maxNodes;  // the search stops inside an iteration after about this many nodes
    int rootMargin;     // points a chosen root move may score below the best; 0 plays the best
    int bookPlies;      // the book is asked only while the game has fewer plies than this
    // The strength it is tuned to on the UCI_Elo scale GUIs offer; the README's levels table
    // gives what matches measured.
    int elo;
};

inline constexpr Level FULL_STRENGTH = {MAX_SEARCH_PLY, SearchLimits::NO_NODE_LIMIT, 0,
                                        SearchLimits::BOOK_ALWAYS, 2360};

// By difficulty: Beginner, Amateur, Expert, Master, and the two the store alone accepts.
constexpr int LEVEL_COUNT = 6;
inline constexpr Level LEVELS[LEVEL_COUNT] = {
    {1, 1500, 15, 4, 1200},     // Beginner: the captures after its move, no threat
    {3, 1500, 25, 8, 1630},     // Amateur: two plies in busy positions, three in quiet ones
    {5, 200000, 20, 12, 1960},  // Expert
    FULL_STRENGTH,              // Master
    FULL_STRENGTH,
    FULL_STRENGTH,
};

// The level of a difficulty, clamped to the table.
const Level& levelOf(int difficulty);

// The search limits that play `level` for a think time of `seconds`. A repeatable search (the
// game's once its seed is fixed, search_seed.h) reads no clock: a level without a node limit
// gets NOMINAL_NODES_PER_SECOND for each second of its think time instead.
constexpr uint64_t NOMINAL_NODES_PER_SECOND = 1000000;
SearchLimits levelSearchLimits(const Level& level, float seconds, bool repeatable);

}  // namespace dedovid
