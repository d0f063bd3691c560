// Scores as the command line reports them: centipawns, or mate in moves.
#pragma once

#include <string>

namespace dedovid {

// A point of the evaluation is this many centipawns: a soldier across the river, the unit of the
// usual xiangqi piece values (a rook is nine), is 19 to 44 points, and the development peer's
// centipawn scores run about four times ours.
constexpr int CENTIPAWNS_PER_POINT = 4;

// "cp N" in centipawns, or "mate N" in moves (negative when the side to move is mated) for a
// decided score.
std::string scoreText(int score);
// The score in centipawns alone, for dialects that have no mate score; a mate keeps its sign and
// lies beyond any material score.
int centipawns(int score);

}  // namespace dedovid
