// Text forms for the command line: FEN positions and coordinate moves in the xiangqi convention.
#pragma once

#include <string>

#include "engine/board_text.h"
#include "engine/engine.h"

namespace dedovid {

// A position read from FEN: 90 codes, row r = rank 3 + r (black's back rank first), and the side
// to move.
struct FenPosition {
    unsigned char cells[90];
    int player;
};

// Reads "BOARD SIDE [...]": BOARD is a position string of exactly ten ranks of nine cells, SIDE
// is "w" (or "r") for red and "b" for black; later fields are ignored. On failure returns false
// and says why in error.
bool parseFen(const std::string& fen, FenPosition& out, std::string& error);
std::string writeFen(const Engine& engine);

// Coordinates: files a..i from red's left, ranks 1..10 from red's back rank ("h3e3", "a10a9").
std::string squareName(int square);
std::string moveName(int move);
// The engine move for a coordinate move, or 0 when the text is not one.
int parseMove(const std::string& text);

}  // namespace dedovid
