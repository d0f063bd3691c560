// Match games written as PGN and PGN games read as openings.
#include "tools/match/match_pgn.h"

#include "apps/engine/notation.h"
#include "apps/engine/position_line.h"
#include "engine/pgn.h"

namespace dedovid {

// Converts in both directions between the opening text the referee reads and PGN. matchGamePgn
// parses the opening again and joins its moves with those of the game, so the record runs from the
// start position to the end; openingsFromPgn turns each game read into a line of the form
// Referee::setUp takes.
std::string matchGamePgn(const std::string& opening, const std::vector<std::string>& moves,
                         const std::vector<std::pair<std::string, std::string>>& tags,
                         const std::string& result) {
    PositionSetup setup;
    std::string error;
    if (!readPositionLine(opening, Ranks::OneToTen, setup, error)) return std::string();
    PgnGame game;
    game.tags = tags;
    game.result = result;
    // "fen FEN" restates a set-up start; the standard one needs no tag.
    if (!setup.standard) game.fen = setup.start.substr(4);
    game.moves = setup.moves;
    for (const std::string& name : moves) {
        const int move = parseMove(name);
        // parseMove gives 0 for text it cannot read; the whole record is then dropped, not cut
        // short.
        if (move == 0) return std::string();
        game.moves.push_back(move);
    }
    return writePgn(game);
}

bool openingsFromPgn(const std::string& text, std::vector<std::string>& openings,
                     std::string& error) {
    std::size_t at = 0;
    // Looking for a non-blank character keeps trailing blank lines from being read as another
    // game. readPgn has to move at past the game it read, or the loop would not end.
    while (text.find_first_not_of(" \t\r\n", at) != std::string::npos) {
        PgnGame game;
        if (!readPgn(text, at, game, error)) return false;
        std::string opening = game.fen.empty() ? "startpos" : "fen " + game.fen;
        if (!game.moves.empty()) opening += " moves";
        for (int move : game.moves) opening += " " + moveName(move);
        openings.push_back(opening);
    }
    return true;
}

}  // namespace dedovid
