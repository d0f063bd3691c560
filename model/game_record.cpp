// GameRecord: replaying, naming, writing and reading the moves of one game.
#include "model/game_record.h"

#include <memory>
#include <new>

#include "engine/board_text.h"
#include "engine/position.h"
#include "engine/types.h"
#include "model/game_data.h"

namespace {

// Turns a game held as a start text and a list of moves into boards, move names, PGN data or one
// line of text, and back. Replaying and naming set up a Position from the start and go forward
// move by move, stopping at the first one the side to move may not play. The conversions to and
// from text and PGN do not play the moves, so a record that was read without error can still stop
// early in replay. A start ending in '=' has black to move, and an empty one means the standard
// position.
constexpr int kCells = dedovid::BOARD_CELLS;

// Sets up the start of `record` on a position (red at the bottom, as BoardManager writes it).
void setUpStart(const GameRecord& record, dedovid::Position& position) {
    unsigned char cells[kCells];
    std::string ignored;
    const std::string& start = record.start.empty() ? std::string(INIT_CHESS_DATA) : record.start;
    // Cuts the side mark off before reading; a start without one is taken whole.
    dedovid::readBoardText(start.substr(0, start.find_first_of("-=")),
                           dedovid::BoardTextDialect::PositionString, cells, ignored);
    position.placeCells(cells);
    position.restartStack();
    if (!start.empty() && start.back() == '=') position.changeSide();
}

// Whether `move` is one the side to move may play here; made when it is.
bool playMove(dedovid::Position& position, int move) {
    // Turns down an empty cell or a piece of the other side before testMove is asked.
    const int piece = position.board[dedovid::moveSource(move)];
    if ((piece & dedovid::sideTag(position.player)) == 0 || !position.testMove(move)) return false;
    // The stack only serves repetition; a long game would overflow it.
    if (position.stackSize >= dedovid::MOVE_STACK_CAPACITY - 1) position.restartStack();
    return position.makeMove(move);
}

}  // namespace

// The result can be below ply: 4 playable moves and ply 10 give 4. lastFrom and lastTo are written
// only once a move is played, and a failed allocation leaves all outputs untouched, so callers
// should set them beforehand.
int GameRecord::replay(int ply, unsigned char* cells, int& player, int& lastFrom,
                       int& lastTo) const {
    auto position = std::unique_ptr<dedovid::Position>(new (std::nothrow) dedovid::Position());
    if (position == nullptr) return 0;
    setUpStart(*this, *position);
    int played = 0;
    while (played < ply && played < static_cast<int>(moves.size())) {
        const int move = moves[played];
        if (!playMove(*position, move)) break;
        lastFrom = dedovid::cellOfSquare(dedovid::moveSource(move));
        lastTo = dedovid::cellOfSquare(dedovid::moveDestination(move));
        ++played;
    }
    position->writeCells(cells);
    player = position->player;
    return played;
}

// Reads the list without replaying it, so the move may be one that replay would refuse.
bool GameRecord::lastMove(int& from, int& to) const {
    if (moves.empty()) return false;
    from = dedovid::cellOfSquare(dedovid::moveSource(moves.back()));
    to = dedovid::cellOfSquare(dedovid::moveDestination(moves.back()));
    return true;
}

std::vector<std::string> GameRecord::moveNames(dedovid::MoveNotation notation) const {
    std::vector<std::string> names;
    auto position = std::unique_ptr<dedovid::Position>(new (std::nothrow) dedovid::Position());
    if (position == nullptr) return names;
    setUpStart(*this, *position);
    for (int move : moves) {
        // The name has to be written before the move is made, since it is worked out from the
        // board the piece still stands on.
        std::string name = dedovid::writeMove(position->board, move, notation);
        if (name.empty() || !playMove(*position, move)) break;
        names.push_back(std::move(name));
    }
    return names;
}

dedovid::PgnGame GameRecord::toPgn() const {
    dedovid::PgnGame game;
    const std::string ranks = start.substr(0, start.find_first_of("-="));
    const bool blackFirst = !start.empty() && start.back() == '=';
    // The FEN stays empty for the standard start with red to move. Black moving first needs one
    // even with the standard ranks.
    if ((!ranks.empty() && ranks != INIT_CHESS_DATA) || blackFirst) {
        game.fen = (ranks.empty() ? std::string(INIT_CHESS_DATA) : ranks) +
                   (blackFirst ? " b - - 0 1" : " w - - 0 1");
    }
    game.moves = moves;
    return game;
}

bool GameRecord::fromPgn(const dedovid::PgnGame& game) {
    std::string readStart = std::string(INIT_CHESS_DATA) + "-";
    if (!game.fen.empty()) {
        const std::size_t space = game.fen.find(' ');
        unsigned char cells[kCells];
        std::string error;
        const std::string ranks = game.fen.substr(0, space);
        if (!dedovid::readBoardText(ranks, dedovid::BoardTextDialect::Fen, cells, error)) {
            return false;
        }
        // Only " b" right after the ranks means black to move; a FEN without a side field reads as
        // red.
        const bool blackFirst = space != std::string::npos && game.fen.compare(space, 2, " b") == 0;
        readStart = dedovid::writeBoardText(cells) + (blackFirst ? "=" : "-");
    }
    // Assigned only after the FEN has been accepted, so a refused game leaves the record as it
    // was.
    start = readStart;
    moves = game.moves;
    return true;
}

// A record without moves ends at the bar, which read accepts.
std::string GameRecord::write() const {
    std::string text = start + "|";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i > 0) text += ' ';
        text += dedovid::iccsMove(moves[i]);
    }
    return text;
}

bool GameRecord::read(const std::string& text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) return false;
    std::vector<int> readMoves;
    // Moves one space apart: an empty one (two spaces, a space at either end) is a fault.
    for (std::size_t at = bar + 1; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const int move = dedovid::parseIccsMove(text.substr(at, end - at));
        // A space at the end leaves end on the last character, so end + 1 equals the size. After a
        // proper last move, end is the size itself and the loop simply finishes.
        if (move == 0 || end + 1 == text.size()) return false;
        readMoves.push_back(move);
        at = end + 1;
    }
    // The start is taken over unchecked, and both fields change only when all the moves were read.
    start = text.substr(0, bar);
    moves = std::move(readMoves);
    return true;
}
