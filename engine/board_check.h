// The test for positions that no game can reach, shared by saved games, puzzles and the command
// line.
#pragma once

#include <string>

#include "engine/game_codes.h"

namespace dedovid {

// True when a game from the start position can reach the board data array (grid order,
// row 0 at the top, red's palace in rows 7..9; 0 or a piece code per cell) with `sideToMove`
// (0 red, 1 black) to move. False, with the first fault found in `reason`, when a cell holds no
// piece code, a side has no king or one, or more pieces of a kind than it starts with, a king
// stands outside its palace, an advisor or elephant on a point it can never reach, a pawn
// behind its start or beside it before crossing the river, the kings face each other on an
// open file, or the side not to move is in check.
bool isReachableBoard(const unsigned char cells[BOARD_CELLS], int sideToMove, std::string& reason);

}  // namespace dedovid
