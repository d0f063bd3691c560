// Match games and openings in the PGN dialect the game exports and dedovid-engine reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace dedovid {

// A game from the opening's start ("startpos" or "fen ...", with its moves) through the
// game's own coordinate moves, with the tags given and the result; empty when the opening or a
// move cannot be read.
std::string matchGamePgn(const std::string& opening, const std::vector<std::string>& moves,
                         const std::vector<std::pair<std::string, std::string>>& tags,
                         const std::string& result);

// Every game of PGN text as an opening: "startpos moves ..." or "fen ... moves ...".
bool openingsFromPgn(const std::string& text, std::vector<std::string>& openings,
                     std::string& error);

}  // namespace dedovid
