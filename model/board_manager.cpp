// BoardManager: position strings in and out, grid-index moves, the cached board and state.
#include "model/board_manager.h"

#include <cstring>
#include <new>

#include "engine/board_check.h"
#include "engine/board_text.h"
#include "engine/engine.h"
#include "runtime/base/log.h"

namespace {

constexpr int kRows = dedovid::kBoardTextRows;
constexpr int kColumns = dedovid::kBoardTextColumns;
constexpr int kCells = dedovid::kBoardTextCells;
constexpr int kRedKing = dedovid::sideTag(0) + dedovid::PIECE_KING;

}  // namespace

std::atomic<int> BoardManager::liveCount{0};

BoardManager::BoardManager() : engine(new (std::nothrow) dedovid::Engine()), state(0) {
    liveCount.fetch_add(1);
    std::memset(boardData, 0, sizeof boardData);
    if (engine == nullptr) rt::log("BoardManager: no memory for the engine");
}

BoardManager::~BoardManager() {
    delete engine;
    liveCount.fetch_sub(1);
}

void BoardManager::startGame(int flipped, std::string position) {
    std::string ignored;
    dedovid::readBoardText(position, dedovid::BoardTextDialect::PositionString, boardData, ignored);
    // Only a king on the board (not one in a dropped cell) decides the orientation.
    int redKingRow = -1;
    for (int cell = 0; cell < kCells; ++cell)
        if (boardData[cell] == kRedKing) redKingRow = cell / kColumns;
    if (redKingRow < 5) {
        for (int top = 0; top < kRows / 2; ++top) {
            unsigned char* upper = boardData + top * kColumns;
            unsigned char* lower = boardData + (kRows - 1 - top) * kColumns;
            for (int i = 0; i < kColumns; ++i) std::swap(upper[i], lower[i]);
        }
    }
    if (engine == nullptr) {
        state = 0;
        return;
    }
    engine->startup(flipped, boardData);
    const bool blackToMove = !position.empty() && position.back() == '=';
    if (blackToMove != (engine->getPlayer() == 1)) engine->changePlayer();
    updateState();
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
    if (engine != nullptr) engine->changePlayer();
}

int BoardManager::getCurrentPlayer() {
    return engine != nullptr ? engine->getPlayer() : 0;
}

int BoardManager::getMoveCount() {
    return engine != nullptr ? static_cast<int>(engine->moveRecord.size()) : 0;
}

bool BoardManager::isPlayerPiece(int player, int code) {
    return (code & (8 + 8 * player)) != 0;
}

int BoardManager::getAllLegalMoves(int column, int row, int* out) {
    return engine != nullptr ? engine->getAllLegalMoves(column, row, out) : 0;
}

int BoardManager::movePiece(int from, int to) {
    if (engine == nullptr) return dedovid::Engine::MOVE_INVALID;
    const int result = engine->move(from % kColumns, from / kColumns, to % kColumns, to / kColumns);
    if (result != dedovid::Engine::MOVE_OK) return result;
    updateState();
    return result;
}

bool BoardManager::getLastMove(int& from, int& to) {
    if (engine == nullptr || engine->moveRecord.empty()) return false;
    const int move = engine->moveRecord.back().move;
    const int source = dedovid::moveSource(move);
    const int destination = dedovid::moveDestination(move);
    from = engine->rowOf(source) * kColumns + engine->columnOf(source);
    to = engine->rowOf(destination) * kColumns + engine->columnOf(destination);
    return true;
}

int BoardManager::undoMove(int& from, int& to) {
    if (!getLastMove(from, to)) return 0;
    const int captured = engine->undo();
    updateState();
    return captured;
}

bool BoardManager::isGameOver() {
    return state > 2;
}

bool BoardManager::isChecked() {
    return state == 2;
}

bool BoardManager::findSolution(float seconds, int& from, int& to) {
    return findSolution(seconds, dedovid::SearchLimits(), from, to);
}

bool BoardManager::findSolution(float seconds, const dedovid::SearchLimits& limits, int& from,
                                int& to) {
    if (engine == nullptr) return false;
    int fromColumn = 0;
    int fromRow = 0;
    int toColumn = 0;
    int toRow = 0;
    if (!engine->findSolution(seconds, limits, fromColumn, fromRow, toColumn, toRow)) return false;
    from = fromRow * kColumns + fromColumn;
    to = toRow * kColumns + toColumn;
    return true;
}

int BoardManager::getState() const {
    return state;
}

bool BoardManager::isPossiblePosition() const {
    return dedovid::isPossibleBoard(boardData);
}
