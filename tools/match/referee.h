// Keeps the game between two engines by the game's own rules: the engine's game interface
// decides what is legal and when and how the game is over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace dedovid {

enum class Outcome { Playing, RedWins, BlackWins, Draw };

struct Ruling {
    Outcome outcome = Outcome::Playing;
    std::string reason;  // empty while playing
};

class Referee {
  public:
    Referee();

    // Sets up "startpos [moves M...]", "fen FEN [moves M...]" or "pgn PATH", read as the command
    // line reads a position line; false with a message when the text is malformed, the start is
    // one no game reaches, a move is illegal or the game is already over.
    bool setUp(const std::string& opening, std::string& error);
    // Plays a move given in coordinates for the side to move: an illegal or malformed move loses.
    Ruling play(const std::string& move);
    // The position command that brings an engine to the current position.
    std::string positionCommand() const;
    int sideToMove() const { return engine->getPlayer(); }  // 0 red, 1 black
    int plies() const { return static_cast<int>(moves.size()) - openingMoves; }
    const std::vector<std::string>& getMoves() const { return moves; }
    Engine& getEngine() { return *engine; }

  private:
    Ruling rule();

    std::unique_ptr<Engine> engine;
    std::string start;  // "startpos" or "fen ..."
    std::vector<std::string> moves;
    int openingMoves = 0;
};

// Sets up an engine from the opening text of Referee::setUp (its moves included), as the game
// interface plays them; false with a message on malformed text, a start no game reaches or an
// illegal move.
bool setUpEngine(Engine& engine, const std::string& opening, std::string& start,
                 std::vector<std::string>& moves, std::string& error);
// Makes a coordinate move through the game interface; Engine::MOVE_INVALID when malformed.
int playMove(Engine& engine, const std::string& move);

const char* outcomeName(Outcome outcome);  // "1-0", "0-1", "1/2-1/2" or "*"

}  // namespace dedovid
