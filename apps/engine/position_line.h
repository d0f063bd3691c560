// The words of a "position" line, as the command line and the match referee read them, and
// setting an engine to the position they name.
#pragma once

#include <string>
#include <vector>

#include "apps/engine/notation.h"
#include "engine/engine.h"

namespace dedovid {

// A start (the standard one or a FEN) and the moves made from it.
struct PositionSetup {
    bool standard = true;
    FenPosition fen{};  // when not standard
    std::vector<int> moves;
    // "startpos" or "fen FEN", the FEN's words joined by single spaces: what restates the start
    // before the moves.
    std::string start = "startpos";
};

// Reads "startpos [moves M...]", "fen FEN [moves M...]" or "pgn PATH" (the end of the file's
// first game), the words after "position", with ranks counted as given. False, with why in
// error, for another start, a FEN or file that does not read, anything but "moves" after the
// start, or a word that is no coordinate move; the moves are not tried here.
bool readPositionLine(const std::string& words, Ranks ranks, PositionSetup& setup,
                      std::string& error);

// Sets the engine to the start and plays the moves through the game interface. False, with why
// in error, for a start no game can reach (the side not to move in check among it) or a move the
// game refuses; the engine then holds the position up to that fault.
bool applyPositionSetup(Engine& engine, const PositionSetup& setup, Ranks ranks,
                        std::string& error);

// Plays an engine move through the game interface: GameCodes::MOVE_OK, MOVE_INVALID or
// MOVE_ILLEGAL.
int playGameMove(Engine& engine, int move);

}  // namespace dedovid
