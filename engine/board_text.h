// Board text: the ranks of a position written as letters and digits, in its two dialects.
#pragma once

#include <string>

#include "engine/game_codes.h"

namespace dedovid {

// Ten ranks of nine cells, separated by "/", the first rank being row 0 of the cells (cellAt,
// game_codes.h); in a rank a letter is a piece (red KABNRCP, black kabnrcp) and a digit 1..9
// that many empty cells.

enum class BoardTextDialect {
    // FEN: ranks of exactly nine cells and piece letters only; a fault ends the reading.
    Fen,
    // The game's position strings: reading never fails. Other characters are empty cells, and
    // cells beyond the 10 x 9 area are dropped.
    PositionString,
};

// The letter of a piece code: upper case red, lower case black.
char pieceLetter(int piece);
// The piece code of a letter; 0 when it names no piece.
int pieceOfLetter(char letter);

// Reads `ranks` (nothing but the ranks) into 90 cells, all emptied first. In the FEN dialect a
// fault returns false and says why in `error`; in the other it returns true always.
bool readBoardText(const std::string& ranks, BoardTextDialect dialect, unsigned char* cells,
                   std::string& error);
// The ranks of 90 cells; a code that is no piece is an empty cell.
std::string writeBoardText(const unsigned char* cells);

}  // namespace dedovid
