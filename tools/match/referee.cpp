// Keeps the game between two engines by the game's own rules: the engine's game interface
// decides what is legal and when and how the game is over.
#include "tools/match/referee.h"

#include <sstream>

#include "apps/engine/notation.h"

namespace dedovid {

int playMove(Engine& engine, const std::string& text) {
    const int move = parseMove(text);
    if (move == 0) return Engine::MOVE_INVALID;
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    return engine.move(engine.columnOf(source), engine.rowOf(source), engine.columnOf(destination),
                       engine.rowOf(destination));
}

bool setUpEngine(Engine& engine, const std::string& opening, std::string& start,
                 std::vector<std::string>& moves, std::string& error) {
    std::istringstream words(opening);
    std::string word;
    words >> word;
    moves.clear();
    if (word == "startpos") {
        start = "startpos";
        engine.startup(0, nullptr);
        words >> word;
    } else if (word == "fen") {
        std::string fen;
        while (words >> word && word != "moves") fen += (fen.empty() ? "" : " ") + word;
        FenPosition position;
        if (!parseFen(fen, position, error)) return false;
        start = "fen " + fen;
        engine.startup(0, position.cells);
        if (position.player == 1) engine.changePlayer();
    } else {
        error = "an opening starts with startpos or fen";
        return false;
    }
    if (words.fail()) return true;
    if (word != "moves") {
        error = "expected moves after the position, found '" + word + "'";
        return false;
    }
    while (words >> word) {
        if (playMove(engine, word) != Engine::MOVE_OK) {
            error = "illegal opening move " + word;
            return false;
        }
        moves.push_back(word);
    }
    return true;
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::RedWins:
            return "1-0";
        case Outcome::BlackWins:
            return "0-1";
        case Outcome::Draw:
            return "1/2-1/2";
        case Outcome::Playing:
            break;
    }
    return "*";
}

Referee::Referee() : engine(new Engine()) {
    engine->startup(0, nullptr);
}

bool Referee::setUp(const std::string& opening, std::string& error) {
    if (!setUpEngine(*engine, opening, start, moves, error)) return false;
    openingMoves = static_cast<int>(moves.size());
    const Ruling ruling = rule();
    if (ruling.outcome != Outcome::Playing) {
        error = "the opening ends the game (" + ruling.reason + ")";
        return false;
    }
    return true;
}

Ruling Referee::play(const std::string& move) {
    const int mover = engine->getPlayer();
    if (playMove(*engine, move) != Engine::MOVE_OK) {
        return Ruling{mover == 0 ? Outcome::BlackWins : Outcome::RedWins, "illegal move " + move};
    }
    moves.push_back(move);
    return rule();
}

Ruling Referee::rule() {
    const bool checked = engine->inCheck();
    switch (engine->getState()) {
        case Engine::STATE_RED_WINS:
            return Ruling{Outcome::RedWins, checked ? "mate" : "stalemate"};
        case Engine::STATE_BLACK_WINS:
            return Ruling{Outcome::BlackWins, checked ? "mate" : "stalemate"};
        case Engine::STATE_RED_WINS_BY_REPETITION:
            return Ruling{Outcome::RedWins, "repetition ruled against black"};
        case Engine::STATE_BLACK_WINS_BY_REPETITION:
            return Ruling{Outcome::BlackWins, "repetition ruled against red"};
        case Engine::STATE_DRAW_BY_REPETITION:
            return Ruling{Outcome::Draw, "repetition"};
        case Engine::STATE_DRAW_BY_MOVE_LIMIT:
            return Ruling{Outcome::Draw, "100 plies without a capture"};
        default:
            return Ruling{};
    }
}

std::string Referee::positionCommand() const {
    std::string command = "position " + start;
    if (!moves.empty()) command += " moves";
    for (const std::string& move : moves) command += " " + move;
    return command;
}

}  // namespace dedovid
