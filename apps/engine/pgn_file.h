// PGN files for the command line: "position pgn PATH" sets up the end of a file's first game,
// "savepgn PATH" writes the game of the last accepted position line.
#pragma once

#include <string>

#include "engine/pgn.h"

namespace dedovid {

// Reads the first game of the file; false with the reason (the file named) on failure.
bool readPgnFile(const std::string& path, PgnGame& game, std::string& error);
// Writes the game as a file of its own (replacing one of that name); false with the reason on
// failure.
bool writePgnFile(const std::string& path, const PgnGame& game, std::string& error);

}  // namespace dedovid
