// The codes and the board numbering of the engine's game interface, for everything that talks to
// it (the board manager, the board view, the screens, the tools) without needing the engine.
#pragma once

#include "engine/types.h"

namespace dedovid {

// What Engine::getState and Engine::move answer. Engine inherits them, so Engine::STATE_CHECK
// and GameCodes::STATE_CHECK are the same name.
struct GameCodes {
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_CAPTURE = 1;
    static constexpr int STATE_CHECK = 2;
    static constexpr int STATE_RED_WINS = 3;
    static constexpr int STATE_BLACK_WINS = 4;
    static constexpr int STATE_BLACK_WINS_BY_REPETITION = 6;
    static constexpr int STATE_RED_WINS_BY_REPETITION = 7;
    static constexpr int STATE_DRAW_BY_REPETITION = 8;
    static constexpr int STATE_DRAW_BY_MOVE_LIMIT = 9;

    static constexpr int MOVE_OK = 0;
    static constexpr int MOVE_INVALID = 1;  // not a pseudo-legal move of the side to move
    static constexpr int MOVE_ILLEGAL = 2;  // into check, or the side to move has no legal move
};

// The board as it is shown: cell (grid index) = row x BOARD_COLUMNS + column, row 0 at the top.
constexpr int BOARD_COLUMNS = 9;
constexpr int BOARD_ROWS = 10;
constexpr int BOARD_CELLS = BOARD_COLUMNS * BOARD_ROWS;

constexpr int cellAt(int column, int row) {
    return row * BOARD_COLUMNS + column;
}
constexpr int columnOfCell(int cell) {
    return cell % BOARD_COLUMNS;
}
constexpr int rowOfCell(int cell) {
    return cell / BOARD_COLUMNS;
}

// Cells in the fixed orientation of board data arrays and board text (row 0 is black's back
// rank, rank 3; column 0 is file 3) and the engine squares they stand for.
constexpr int BOARD_FIRST_RANK = 3;
constexpr int BOARD_FIRST_FILE = 3;
constexpr int squareOfCell(int cell) {
    return squareAt(BOARD_FIRST_RANK + rowOfCell(cell), BOARD_FIRST_FILE + columnOfCell(cell));
}
constexpr int cellOfSquare(int square) {
    return cellAt(fileOf(square) - BOARD_FIRST_FILE, rankOf(square) - BOARD_FIRST_RANK);
}

// The piece code of a player's (0 red, 1 black) piece of a type.
constexpr int pieceCode(int player, PieceType type) {
    return sideTag(player) + type;
}

}  // namespace dedovid
