// What a game can reach: the starting set, the points each piece can stand on, kings and check.
#include "engine/board_check.h"

#include "engine/position.h"
#include "engine/types.h"

namespace dedovid {

namespace {

// By piece type: how many of it a side starts a game with.
constexpr int STARTING_SET[7] = {1, 2, 2, 2, 2, 2, 5};

// By piece type, the points of red's half (grid rows 5..9) its pieces can ever stand on, as a
// bit per grid index - 45; black's are their mirror in rows 0..4. Pawns (which cross the river)
// and the free pieces are not limited here.
constexpr unsigned long long point(int row, int column) {
    return 1ULL << ((row - 5) * BOARD_COLUMNS + column);
}
constexpr unsigned long long kPalace = point(7, 3) | point(7, 4) | point(7, 5) | point(8, 3) |
                                       point(8, 4) | point(8, 5) | point(9, 3) | point(9, 4) |
                                       point(9, 5);
constexpr unsigned long long kAdvisorPoints =
    point(9, 3) | point(9, 5) | point(8, 4) | point(7, 3) | point(7, 5);
constexpr unsigned long long kElephantPoints =
    point(9, 2) | point(9, 6) | point(7, 0) | point(7, 4) | point(7, 8) | point(5, 2) | point(5, 6);
// Before the river a pawn stands on its start (row 6) or one step ahead (row 5), on an even file.
constexpr unsigned long long kUncrossedPawnPoints =
    point(6, 0) | point(6, 2) | point(6, 4) | point(6, 6) | point(6, 8) | point(5, 0) |
    point(5, 2) | point(5, 4) | point(5, 6) | point(5, 8);

// Rows as red sees them: red's own rows are 5..9, black's the mirror.
int ownRow(int side, int row) {
    return side == 0 ? row : BOARD_ROWS - 1 - row;
}

bool onPoints(unsigned long long points, int side, int row, int column) {
    const int own = ownRow(side, row);
    return own >= 5 && (points & point(own, column)) != 0;
}

const char* sideName(int side) {
    return side == 0 ? "red" : "black";
}

}  // namespace

bool isReachableBoard(const unsigned char cells[BOARD_CELLS], int sideToMove, std::string& reason) {
    int counts[2][7] = {};
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        const int piece = cells[cell];
        if (piece == 0) continue;
        if (!isValidPiece(piece)) {
            reason = "a cell holds no piece code";
            return false;
        }
        if (++counts[piece >> 4][piece & 7] > STARTING_SET[piece & 7]) {
            reason = std::string(sideName(piece >> 4)) +
                     " has more pieces of a kind than it starts with";
            return false;
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (counts[side][PIECE_KING] != 1) {
            reason = std::string(sideName(side)) + " has no king";
            return false;
        }
    }
    int kingCell[2] = {-1, -1};
    // Uncrossed pawns by side and file: one at most, as none can step aside before the river.
    int uncrossedPawns[2][BOARD_COLUMNS] = {};
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        const int piece = cells[cell];
        if (piece == 0) continue;
        const int side = piece >> 4;
        const int type = piece & 7;
        const int row = rowOfCell(cell);
        const int column = columnOfCell(cell);
        bool standsWell = true;
        switch (type) {
            case PIECE_KING:
                kingCell[side] = cell;
                standsWell = onPoints(kPalace, side, row, column);
                break;
            case PIECE_ADVISOR:
                standsWell = onPoints(kAdvisorPoints, side, row, column);
                break;
            case PIECE_BISHOP:
                standsWell = onPoints(kElephantPoints, side, row, column);
                break;
            case PIECE_PAWN:
                if (ownRow(side, row) < 5) break;  // crossed: it may stand anywhere there
                standsWell = onPoints(kUncrossedPawnPoints, side, row, column) &&
                             ++uncrossedPawns[side][column] == 1;
                break;
            default:
                break;
        }
        if (!standsWell) {
            static const char* const kNames[] = {"king", "advisor", "elephant", "knight",
                                                 "rook", "cannon",  "pawn"};
            reason = std::string(sideName(side)) + " " + kNames[type] + " on row " +
                     std::to_string(row + 1) + " file " + std::to_string(column + 1) +
                     ", a point it can never reach";
            return false;
        }
    }
    if (columnOfCell(kingCell[0]) == columnOfCell(kingCell[1])) {
        bool open = true;
        for (int cell = kingCell[1] + BOARD_COLUMNS; cell < kingCell[0]; cell += BOARD_COLUMNS)
            open &= cells[cell] == 0;
        if (open) {
            reason = "the kings face each other";
            return false;
        }
    }
    // The side that just moved cannot have left its own king in check.
    Position position;
    position.placeCells(cells);
    position.player = 1 - sideToMove;
    if (position.checked()) {
        reason = "the side not to move is in check";
        return false;
    }
    return true;
}

}  // namespace dedovid
