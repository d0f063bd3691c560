// Text forms for the command line: FEN positions and coordinate moves in the xiangqi convention.
#pragma once

#include <string>

#include "engine/board_text.h"
#include "engine/engine.h"

namespace dedovid {

// A position read from FEN: a board data array, row r = rank 3 + r (black's back rank first), and
// the side to move.
struct FenPosition {
    unsigned char cells[BOARD_CELLS];
    int player;
};

// Reads "BOARD SIDE [...]": BOARD is a position string of exactly ten ranks of nine cells, SIDE
// is "w" (or "r") for red and "b" for black; later fields are ignored. On failure returns false
// and says why in error.
bool parseFen(const std::string& fen, FenPosition& out, std::string& error);
std::string writeFen(const Engine& engine);

// How ranks are numbered from red's back rank: 0..9 as xiangqi GUIs and their protocol adapters
// count ("h2e2"), or 1..10 as the FEN tools and the peer engine do ("h3e3", "a10a9").
enum class Ranks { ZeroToNine, OneToTen };
// The number of red's back rank.
int firstRank(Ranks ranks);

// Coordinates: files a..i from red's left, then the rank.
std::string squareName(int square, Ranks ranks = Ranks::OneToTen);
std::string moveName(int move, Ranks ranks = Ranks::OneToTen);
// The engine move for a coordinate move, or 0 when the text is not one.
int parseMove(const std::string& text, Ranks ranks = Ranks::OneToTen);

}  // namespace dedovid
