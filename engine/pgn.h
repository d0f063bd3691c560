// PGN in the common xiangqi dialect: [Game "Chinese Chess"], [FEN] for another start, moves in
// ICCS coordinates, the result.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dedovid {

struct PgnGame {
    // Tags other than Game, FEN, Format and Result, in their order (Event, Site, Date, Red ...).
    std::vector<std::pair<std::string, std::string>> tags;
    // The start as FEN ("BOARD w|b ..."); empty for the standard start.
    std::string fen;
    // Engine moves (source + 256 x destination), each legal where it is played.
    std::vector<int> moves;
    // "1-0" (red won), "0-1", "1/2-1/2" or "*" (not finished or not known).
    std::string result = "*";

    // A tag's value, empty when the game has none.
    std::string tag(const std::string& name) const;
};

// The game as PGN text: the Game tag, the given tags, Result, FEN when set, Format, then the
// numbered moves ("1. H2-E2 H9-G7", "1. ... H7-E7" when black moves first) and the result.
std::string writePgn(const PgnGame& game);

// Reads the first game of PGN text: tags, then move numbers, moves ("H2-E2" or "h2e2"),
// comments ({...}, ; to the end of the line) and variations ((...), skipped) up to the result.
// Every move is checked against the position it is played in. On failure returns false and says
// why in error.
bool readPgn(const std::string& text, PgnGame& game, std::string& error);
// The same from text[at]; `at` is left at the next game's first tag (or the end), so a file of
// several games reads one game a call while at < text.size().
bool readPgn(const std::string& text, std::size_t& at, PgnGame& game, std::string& error);

}  // namespace dedovid
