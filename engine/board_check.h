// The test for boards that no game can reach, shared by saved games, puzzles and the command line.
#pragma once

namespace dedovid {

// True when the 90-cell board data array (grid order, row 0 at the top; 0 or a piece code per
// cell) holds exactly one king of each side and no side has more pieces of a kind than it starts
// a game with. Cells holding anything but a piece code make the board impossible too.
bool isPossibleBoard(const unsigned char cells[90]);

}  // namespace dedovid
