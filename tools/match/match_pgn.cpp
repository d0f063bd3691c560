// Match games written as PGN and PGN games read as openings.
#include "tools/match/match_pgn.h"

#include <sstream>

#include "apps/engine/notation.h"
#include "engine/pgn.h"

namespace dedovid {

std::string matchGamePgn(const std::string& opening, const std::vector<std::string>& moves,
                         const std::vector<std::pair<std::string, std::string>>& tags,
                         const std::string& result) {
    PgnGame game;
    game.tags = tags;
    game.result = result;
    std::istringstream words(opening);
    std::string word;
    words >> word;
    if (word == "fen") {
        while (words >> word && word != "moves") game.fen += (game.fen.empty() ? "" : " ") + word;
    } else if (word == "startpos") {
        words >> word;
    } else {
        return std::string();
    }
    std::vector<std::string> all;
    while (words >> word) all.push_back(word);
    all.insert(all.end(), moves.begin(), moves.end());
    for (const std::string& name : all) {
        const int move = parseMove(name);
        if (move == 0) return std::string();
        game.moves.push_back(move);
    }
    return writePgn(game);
}

bool openingsFromPgn(const std::string& text, std::vector<std::string>& openings,
                     std::string& error) {
    std::size_t at = 0;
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
