// Test table: positions no game can reach, and malformed ones, for every reader of positions
// (the engine's check, the board manager, the game data store, the board and the command line).
#pragma once

#include <string>

namespace unreachable_positions {

struct Case {
    const char* ranks;  // ten ranks, black's back rank first, red's king in rows 6..10
    int sideToMove;     // 0 red, 1 black
    const char* fault;  // a word of the reason given
};

inline const Case kUnreachable[] = {
    {"3k5/9/9/9/9/9/9/9/9/3R1K3", 0, "not to move is in check"},  // the rook would take the king
    {"3k5/9/9/9/9/9/9/4r4/9/4K4", 1, "not to move is in check"},
    {"3k5/9/9/9/9/4K4/9/9/9/9", 0, "king"},          // the red king on its river bank
    {"3k5/9/9/9/9/9/9/9/9/K8", 0, "king"},           // on red's back rank, outside the palace
    {"9/9/9/9/9/9/9/4k4/9/3K5", 1, "king"},          // the black king in red's palace
    {"4k4/9/9/9/9/9/9/9/9/4K4", 0, "face"},          // the kings face each other
    {"3k5/9/9/9/4c4/9/4P4/9/9/4K4", 1, "in check"},  // a cannon over its screen
    {"3k5/9/9/9/9/9/9/9/4B4/4K4", 0, "elephant"},    // beside its king, off its points
    {"5k3/9/9/9/9/9/9/9/9/3KA4", 0, "advisor"},
    {"3k5/9/9/9/B8/9/9/9/9/4K4", 0, "elephant"},  // across the river
    {"3k1b3/9/9/9/9/9/9/9/9/4K4", 1, "elephant"},
    {"3k1p3/9/9/9/9/9/9/9/9/4K4", 0, "pawn"},  // a black pawn on its own back rank
    {"3k5/9/9/9/9/9/9/9/9/P3K4", 0, "pawn"},   // a red one on its own
    {"3k5/9/9/9/9/9/9/P8/9/4K4", 0, "pawn"},   // behind its start
    {"3k5/9/9/9/9/9/1P7/9/9/4K4", 0, "pawn"},  // beside its start before the river
    {"3k5/9/9/9/9/P8/P8/9/9/4K4", 0, "pawn"},  // two on one file before the river
    {"3k5/9/9/9/9/9/9/9/9/3KK4", 0, "pieces of a kind"},
    {"3k5/R8/9/9/9/8R/9/9/4R4/4K4", 0, "pieces of a kind"},
    {"3k5/9/9/9/9/9/9/9/9/9", 0, "no king"},
    {"9/9/9/9/9/9/9/9/9/4K4", 1, "no king"},
};

// Texts whose ranks are not ten of nine cells or hold other characters: a lenient reader would
// trim them into a playable board.
inline const char* const kMalformed[] = {
    "3k5/9/9/9/9/9/9/9/9/4K4R",   // ten cells in a rank
    "3k5/9/9/9/9/9/9/9/9/4K41",   // ten again, by a digit
    "3k5/9/9/9/9/9/9/9/9/4K4/9",  // eleven ranks
    "3k5/9/9/9/9/9/9/9/4K4",      // nine ranks
    "3k5/9/9/9/9/9/9/9/9/4K3",    // a short rank
    "3k5/9/9/9/9/9/9/9/9/4K 4",   // a space
    "3k5/9/9/9/9/9/9/9/9/4X4",    // no piece letter
    "3k5/9/9/9/9/9/9/9/9/4K4--",  // two side marks
};

inline std::string positionString(const Case& c) {
    return std::string(c.ranks) + (c.sideToMove == 1 ? "=" : "-");
}
inline std::string fen(const Case& c) {
    return std::string(c.ranks) + (c.sideToMove == 1 ? " b" : " w");
}

}  // namespace unreachable_positions
