// Move-path counting (perft) over the legal move tree, split across threads.
#pragma once

#include <atomic>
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
// legal root moves in generation order with their counts. When stop is set and becomes true,
// the workers end within a few thousand nodes and the counts are incomplete.
uint64_t perftParallel(const Position& root, int depth, int threads,
                       std::vector<PerftCount>* perMove, const std::atomic<bool>* stop = nullptr);

}  // namespace dedovid
