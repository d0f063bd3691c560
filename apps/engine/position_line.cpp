// Reading "position" lines and setting an engine to them.
#include "apps/engine/position_line.h"

#include <sstream>

#include "apps/engine/pgn_file.h"
#include "engine/board_check.h"

namespace dedovid {

bool readPositionLine(const std::string& words, Ranks ranks, PositionSetup& setup,
                      std::string& error) {
    // Nothing from an earlier line may survive, since the branches below set only what differs
    // from the standard start.
    setup = PositionSetup();
    std::istringstream in(words);
    std::string word;
    in >> word;
    if (word == "startpos") {
        in >> word;
    } else if (word == "fen") {
        // The FEN's words are joined again with single spaces up to "moves" or the end of the
        // line, and that text is kept in `start`.
        std::string fen;
        while (in >> word && word != "moves") fen += (fen.empty() ? "" : " ") + word;
        if (!parseFen(fen, setup.fen, error)) return false;
        setup.standard = false;
        setup.start = "fen " + fen;
    } else if (word == "pgn") {
        std::string path;
        // The path is the whole rest of the line, so it may contain spaces; no move list can
        // follow it.
        std::getline(in >> std::ws, path);
        PgnGame game;
        if (!readPgnFile(path, game, error)) return false;
        if (!game.fen.empty()) {
            if (!parseFen(game.fen, setup.fen, error)) return false;
            setup.standard = false;
            setup.start = "fen " + game.fen;
        }
        // The moves come from the game itself, already as engine moves, which is why this branch
        // returns before the word reading below.
        setup.moves = game.moves;
        return true;
    } else {
        error = "position needs startpos, fen or pgn";
        return false;
    }
    // The stream has failed only if the line ended where "moves" could have stood, as in a bare
    // "startpos": a position without moves is complete.
    if (in.fail()) return true;
    if (word != "moves") {
        error = "expected moves after the position, found '" + word + "'";
        return false;
    }
    while (in >> word) {
        const int move = parseMove(word, ranks);
        // Only the form is checked here; applyPositionSetup finds illegal moves when it plays
        // them.
        if (move == 0) {
            error = "malformed move '" + word + "'";
            return false;
        }
        setup.moves.push_back(move);
    }
    return true;
}

// The engine is changed as the setup is applied, so after a false return it may hold the refused
// board or the game up to the illegal move.
bool applyPositionSetup(Engine& engine, const PositionSetup& setup, Ranks ranks,
                        std::string& error) {
    engine.startup(0, setup.standard ? nullptr : setup.fen.cells);
    if (!setup.standard) {
        // The board cells do not carry the side to move, so black's turn is set separately, before
        // any move is played.
        if (setup.fen.player == 1) engine.changePlayer();
        std::string reason;
        if (!isReachableBoard(setup.fen.cells, setup.fen.player, reason)) {
            error = "impossible position: " + reason;
            return false;
        }
    }
    // Each move is judged in the position left by those before it, so the order matters and the
    // first refusal ends the replay.
    for (int move : setup.moves) {
        if (playGameMove(engine, move) != GameCodes::MOVE_OK) {
            error = "illegal move " + moveName(move, ranks);
            return false;
        }
    }
    return true;
}

// Splits the packed move into the columns and rows that Engine::move takes and hands back its
// result code, which is MOVE_OK when the move was accepted.
int playGameMove(Engine& engine, int move) {
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    return engine.move(engine.columnOf(source), engine.rowOf(source), engine.columnOf(destination),
                       engine.rowOf(destination));
}

}  // namespace dedovid
