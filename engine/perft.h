// Move-path counting (perft) over the legal move tree, split across threads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/position.h"

namespace dedovid {

struct PerftCount {
    int move;  // a legal root move
    uint64_t count;
};

// Counts the legal move sequences of the given depth from root, spreading the second-ply
// subtrees over `threads` workers (each on its own copy of the position). perMove receives the
// legal root moves in generation order with their counts.
uint64_t perftParallel(const Position& root, int depth, int threads,
                       std::vector<PerftCount>* perMove);

}  // namespace dedovid
