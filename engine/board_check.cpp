// Piece counts against the starting set.
#include "engine/board_check.h"

#include "engine/types.h"

namespace dedovid {

namespace {

// By piece type: how many of it a side starts a game with.
constexpr int STARTING_SET[7] = {1, 2, 2, 2, 2, 2, 5};

}  // namespace

bool isPossibleBoard(const unsigned char cells[90]) {
    int counts[2][7] = {};
    for (int cell = 0; cell < 90; ++cell) {
        const int piece = cells[cell];
        if (piece == 0) continue;
        if (!isValidPiece(piece)) return false;
        if (++counts[piece >> 4][piece & 7] > STARTING_SET[piece & 7]) return false;
    }
    return counts[0][PIECE_KING] == 1 && counts[1][PIECE_KING] == 1;
}

}  // namespace dedovid
