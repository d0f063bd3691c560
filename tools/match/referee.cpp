// Keeps the game between two engines by the game's own rules: the engine's game interface
// decides what is legal and when and how the game is over.
#include "tools/match/referee.h"

#include "apps/engine/position_line.h"

namespace dedovid {

// Wraps the engine's game interface so that a match can set up an opening, play moves given as
// text and learn how the game stands. Referee::setUp must succeed first, since it fixes the start
// and the number of opening moves; after that play appends a move and rule translates the engine's
// state into an outcome with a reason. The start and the move list are kept as text beside the
// engine, which lets positionCommand rebuild the whole game for an outside engine.
int playMove(Engine& engine, const std::string& text) {
    const int move = parseMove(text);
    return move == 0 ? Engine::MOVE_INVALID : playGameMove(engine, move);
}

bool setUpEngine(Engine& engine, const std::string& opening, std::string& start,
                 std::vector<std::string>& moves, std::string& error) {
    PositionSetup setup;
    moves.clear();
    // The engine is touched only once the text has been read without error. From then on a failure
    // can come from the moves or the start, and error says which.
    if (!readPositionLine(opening, Ranks::OneToTen, setup, error) ||
        !applyPositionSetup(engine, setup, Ranks::OneToTen, error)) {
        return false;
    }
    start = setup.start;
    // The moves are written back from their parsed form, so the list has one spelling whatever the
    // opening text used.
    for (int move : setup.moves) moves.push_back(moveName(move));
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
    // plies() subtracts this from the length of the list, so it has to be set before a move is
    // played.
    openingMoves = static_cast<int>(moves.size());
    const Ruling ruling = rule();
    // An opening that is already decided is refused, so a game begins with a side that has a move
    // to make.
    if (ruling.outcome != Outcome::Playing) {
        error = "the opening ends the game (" + ruling.reason + ")";
        return false;
    }
    return true;
}

Ruling Referee::play(const std::string& move) {
    // Read before the move, because a move that succeeds passes the turn to the other side.
    const int mover = engine->getPlayer();
    if (playMove(*engine, move) != Engine::MOVE_OK) {
        return Ruling{mover == 0 ? Outcome::BlackWins : Outcome::RedWins, "illegal move " + move};
    }
    // An illegal move has returned above, so the list holds moves the engine really made.
    moves.push_back(move);
    return rule();
}

Ruling Referee::rule() {
    // A side without a legal move loses in either case; being in check decides only whether the
    // reason reads mate or stalemate.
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

// Sends the start and the full list of moves, not just the present position, so that the receiving
// engine can see repetitions.
std::string Referee::positionCommand() const {
    std::string command = "position " + start;
    if (!moves.empty()) command += " moves";
    for (const std::string& move : moves) command += " " + move;
    return command;
}

}  // namespace dedovid
