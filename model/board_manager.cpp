// BoardManager: position strings in and out, grid-index moves, the cached board and state.
#include "model/board_manager.h"

#include <cstring>
#include <new>

#include "engine/board_check.h"
#include "engine/board_text.h"
#include "engine/engine.h"
#include "engine/levels.h"
#include "engine/search_seed.h"
#include "runtime/base/log.h"
#include "runtime/base/memory_pages.h"

namespace {

constexpr int kRows = dedovid::BOARD_ROWS;
constexpr int kColumns = dedovid::BOARD_COLUMNS;
constexpr int kCells = dedovid::BOARD_CELLS;
constexpr int kRedKing = dedovid::pieceCode(0, dedovid::PIECE_KING);

// Reverses the rows when the red king stands in the upper half (or is missing), so that red
// plays upwards. Only a king on the board (not one in a dropped cell) decides.
void orientRedUpwards(unsigned char* cells) {
    int redKingRow = -1;
    for (int cell = 0; cell < kCells; ++cell)
        if (cells[cell] == kRedKing) redKingRow = dedovid::rowOfCell(cell);
    if (redKingRow >= 5) return;
    // Whole rows trade places and columns stay, so a red king on row 0, column 4 lands on row 9,
    // column 4. With ten rows the pairs run from 0 and 9 to 4 and 5.
    for (int top = 0; top < kRows / 2; ++top) {
        unsigned char* upper = cells + top * kColumns;
        unsigned char* lower = cells + (kRows - 1 - top) * kColumns;
        for (int i = 0; i < kColumns; ++i) std::swap(upper[i], lower[i]);
    }
}

}  // namespace

std::atomic<int> BoardManager::liveCount{0};

BoardManager::BoardManager() : engine(new (std::nothrow) dedovid::Engine()), state(0) {
    // Counted before the early return below, because the destructor takes one off whether or not
    // the engine could be allocated.
    liveCount.fetch_add(1);
    std::memset(boardData, 0, sizeof boardData);
    if (engine == nullptr) {
        rt::log("BoardManager: no memory for the engine");
        return;
    }
    releaseSearchTable();
}

// Must not run during a search, since the pages given back are the ones the search writes its
// results to.
void BoardManager::releaseSearchTable() {
    // Every search starts from a cleared table, so between searches its 16 MB are worth nothing:
    // a phone keeps them only while the computer thinks.
    rt::returnPagesToSystem(engine->getOwnHashTable(), dedovid::Engine::OWN_HASH_TABLE_BYTES);
}

BoardManager::~BoardManager() {
    delete engine;
    liveCount.fetch_sub(1);
}

// The text goes into boardData first, is turned there, and only then becomes the engine's
// position. The record is taken last, so its start is the turned board and not the string passed
// in.
void BoardManager::startGame(int flipped, std::string position) {
    std::string ignored;
    dedovid::readBoardText(position, dedovid::BoardTextDialect::PositionString, boardData, ignored);
    orientRedUpwards(boardData);
    if (engine == nullptr) {
        state = 0;
        return;
    }
    engine->startup(flipped, boardData);
    const bool blackToMove = !position.empty() && position.back() == '=';
    // changePlayer toggles, so it is called only on a mismatch: with a final '=' and getPlayer()
    // at 0, true != false gives black the move. It comes before updateState so that the cached
    // state belongs to the right side to move.
    if (blackToMove != (engine->getPlayer() == 1)) engine->changePlayer();
    updateState();
    record.start = getBoardDataStr();
    record.moves.clear();
}

// Works on the live game: startGame replaces the loaded position and each move passes through
// movePiece, which rebuilds record as it goes. saved must therefore not be this manager's own
// record, whose moves startGame clears before the loop reads them.
bool BoardManager::replayRecord(const GameRecord& saved) {
    if (engine == nullptr) return false;
    const std::string loaded = getBoardDataStr();
    startGame(0, saved.start);
    std::string reason;
    bool replayed = isLoadedPositionReachable(reason);
    for (std::size_t i = 0; replayed && i < saved.moves.size(); ++i) {
        const int move = saved.moves[i];
        replayed =
            movePiece(gridIndexOf(dedovid::moveSource(move)),
                      gridIndexOf(dedovid::moveDestination(move))) == dedovid::Engine::MOVE_OK;
    }
    // The strings end in the side marker, so equal pieces with the other side to move count as a
    // different end.
    if (replayed && getBoardDataStr() == loaded) return true;
    startGame(0, loaded);
    return false;
}

void BoardManager::updateState() {
    if (engine == nullptr) return;
    state = engine->getState();
    engine->getBoardData(boardData);
}

std::string BoardManager::getBoardDataStr() {
    if (engine != nullptr) engine->getBoardData(boardData);
    std::string text = dedovid::writeBoardText(boardData);
    text.push_back(getCurrentPlayer() == 1 ? '=' : '-');
    return text;
}

unsigned char* BoardManager::getBoardData() {
    return boardData;
}

void BoardManager::changeSide() {
    if (engine == nullptr) return;
    engine->changePlayer();
    // Before the first move the side to move is part of the start.
    if (record.moves.empty() && !record.start.empty()) {
        record.start.back() = engine->getPlayer() == 1 ? '=' : '-';
    }
}

int BoardManager::getCurrentPlayer() {
    return engine != nullptr ? engine->getPlayer() : 0;
}

int BoardManager::getMoveCount() {
    return engine != nullptr ? static_cast<int>(engine->moveRecord.size()) : 0;
}

bool BoardManager::isPlayerPiece(int player, int code) {
    // The side tag is 8 for player 0 and 16 for player 1, and the type values 0 to 6 touch neither
    // bit. Code 20, a black rook, gives 20 & 16 = 16 but 20 & 8 = 0; an empty cell fails for both.
    return (code & (8 + 8 * player)) != 0;
}

int BoardManager::getAllLegalMoves(int column, int row, int* out) {
    return engine != nullptr ? engine->getAllLegalMoves(column, row, out) : 0;
}

int BoardManager::movePiece(int from, int to) {
    if (engine == nullptr) return dedovid::Engine::MOVE_INVALID;
    const int result = engine->move(dedovid::columnOfCell(from), dedovid::rowOfCell(from),
                                    dedovid::columnOfCell(to), dedovid::rowOfCell(to));
    if (result != dedovid::Engine::MOVE_OK) return result;
    updateState();
    // Stored as the engine's packed move, not as grid indexes; replayRecord turns it back with
    // gridIndexOf. This push, the pop in undoMove and the clear in startGame keep record in step
    // with engine->moveRecord.
    record.moves.push_back(engine->moveRecord.back().move);
    return result;
}

bool BoardManager::getLastMove(int& from, int& to) {
    if (engine == nullptr || engine->moveRecord.empty()) return false;
    const int move = engine->moveRecord.back().move;
    from = gridIndexOf(dedovid::moveSource(move));
    to = gridIndexOf(dedovid::moveDestination(move));
    return true;
}

int BoardManager::gridIndexOf(int square) const {
    return dedovid::cellAt(engine->columnOf(square), engine->rowOf(square));
}

int BoardManager::undoMove(int& from, int& to) {
    // Read before undo, while the move is still the last entry of moveRecord. A move found here
    // also means record.moves has one to pop.
    if (!getLastMove(from, to)) return 0;
    const int captured = engine->undo();
    updateState();
    record.moves.pop_back();
    return captured;
}

bool BoardManager::isGameOver() {
    return state > 2;
}

bool BoardManager::isChecked() {
    return state == 2;
}

bool BoardManager::findSolution(float seconds, int& from, int& to) {
    return findSolution(seconds, dedovid::FULL_STRENGTH, from, to);
}

bool BoardManager::findSolution(float seconds, const dedovid::Level& level, int& from, int& to) {
    return findSolution(seconds,
                        dedovid::levelSearchLimits(level, seconds, dedovid::isSearchSeedFixed()),
                        from, to);
}

bool BoardManager::findSolution(float seconds, const dedovid::SearchLimits& limits, int& from,
                                int& to) {
    if (engine == nullptr) return false;
    int fromColumn = 0;
    int fromRow = 0;
    int toColumn = 0;
    int toRow = 0;
    // The engine fills locals, so from and to stay as the caller had them when no move is found.
    const bool found = engine->findSolution(seconds, limits, fromColumn, fromRow, toColumn, toRow);
    if (!found) return false;
    from = dedovid::cellAt(fromColumn, fromRow);
    to = dedovid::cellAt(toColumn, toRow);
    return true;
}

int BoardManager::getState() const {
    return state;
}

bool BoardManager::isLoadedPositionReachable(std::string& reason) {
    return dedovid::isReachableBoard(boardData, getCurrentPlayer(), reason);
}

bool BoardManager::isReachablePosition(const std::string& position, std::string& reason) {
    std::string ranks = position;
    const bool blackToMove = !ranks.empty() && ranks.back() == '=';
    // The marker has to go, as the strict reader would refuse it as a stray character; the side
    // was read from it just above.
    if (!ranks.empty() && (ranks.back() == '=' || ranks.back() == '-')) ranks.pop_back();
    unsigned char cells[kCells];
    // Read strictly: a rank that is too long or a stray character is a fault, not trimmed.
    if (!dedovid::readBoardText(ranks, dedovid::BoardTextDialect::Fen, cells, reason)) return false;
    orientRedUpwards(cells);
    return dedovid::isReachableBoard(cells, blackToMove ? 1 : 0, reason);
}
