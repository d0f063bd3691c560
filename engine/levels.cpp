// The computer's levels: a difficulty's row of the table, and the search limits that play it.
#include "engine/levels.h"

namespace dedovid {

const Level& levelOf(int difficulty) {
    if (difficulty < 0) return LEVELS[0];
    if (difficulty >= LEVEL_COUNT) return LEVELS[LEVEL_COUNT - 1];
    return LEVELS[difficulty];
}

SearchLimits levelSearchLimits(const Level& level, float seconds, bool repeatable) {
    SearchLimits limits;
    limits.maxDepth = level.maxDepth;
    limits.maxNodes = level.maxNodes;
    limits.rootMargin = level.rootMargin;
    limits.bookPlies = level.bookPlies;
    if (repeatable) {
        limits.clockFree = true;
        const double nominal = static_cast<double>(seconds) * NOMINAL_NODES_PER_SECOND;
        if (nominal < static_cast<double>(limits.maxNodes)) {
            limits.maxNodes = nominal < 1 ? 1 : static_cast<uint64_t>(nominal);
        }
    }
    return limits;
}

}  // namespace dedovid
