// The engine's game interface: positions from board data, game moves in columns and rows, undo,
// game state and the computer's move.
#include "engine/engine.h"

#include <cstring>

namespace dedovid {

namespace {

// A game stack longer than this leaves no room for a search's MAX_SEARCH_PLY entries; the oldest
// entries are then dropped. The game is drawn by move limit long before (more than 100 entries).
constexpr int GAME_STACK_LIMIT = MOVE_STACK_CAPACITY - MAX_SEARCH_PLY;
constexpr int GAME_STACK_DROP = 32;

}  // namespace

void Engine::startup(int flipped, const unsigned char* boardData) {
    if (boardData == nullptr) {
        placeStart();
    } else {
        placeCells(boardData);
    }
    ply = 0;
    restartStack();
    moveRecord.clear();
    this->flipped = flipped;
}

void Engine::setPosition(const Position& position) {
    static_cast<Position&>(*this) = position;
    // A copy taken during a search would otherwise leave the move rules trusting its path.
    searching = false;
    ply = 0;
    restartStack();
    moveRecord.clear();
    flipped = 0;
}

int Engine::getAllLegalMoves(int column, int row, int* out) const {
    const int source = squareOf(column, row);
    const int piece = board[source];
    if (piece == 0) return 0;
    const int own = piece > 15 ? 16 : 8;
    int count = 0;
    auto add = [&](int destination) {
        out[count++] = cellAt(columnOf(destination), rowOf(destination));
    };
    auto accepts = [&](int destination) { return (board[destination] & own) == 0; };
    switch (piece & 7) {
        case PIECE_KING:
            for (int d : ccKingDelta) {
                if (ccInFort[source + d] && accepts(source + d)) add(source + d);
            }
            break;
        case PIECE_ADVISOR:
            for (int d : ccAdvisorDelta) {
                if (ccInFort[source + d] && accepts(source + d)) add(source + d);
            }
            break;
        case PIECE_BISHOP:
            for (int d : ccAdvisorDelta) {
                const int eye = source + d;
                const int to = eye + d;
                if (ccInBoard[eye] && isOwnHalf(eye, player) && board[eye] == 0 && ccInBoard[to] &&
                    isOwnHalf(to, player) && accepts(to)) {
                    add(to);
                }
            }
            break;
        case PIECE_KNIGHT:
            for (int i = 0; i < 4; ++i) {
                if (board[source + ccKingDelta[i]] != 0) continue;
                for (int j = 0; j < 2; ++j) {
                    const int to = source + ccKnightDelta[i][j];
                    if (ccInBoard[to] && accepts(to)) add(to);
                }
            }
            break;
        case PIECE_ROOK:
            for (int d : ccKingDelta) {
                int to = source + d;
                for (; ccInBoard[to] && board[to] == 0; to += d) add(to);
                if (ccInBoard[to] && accepts(to)) add(to);
            }
            break;
        case PIECE_CANNON:
            for (int d : ccKingDelta) {
                int to = source + d;
                for (; ccInBoard[to] && board[to] == 0; to += d) add(to);
                if (!ccInBoard[to]) continue;
                for (to += d; ccInBoard[to] && board[to] == 0; to += d) {
                }
                if (ccInBoard[to] && accepts(to)) add(to);
            }
            break;
        case PIECE_PAWN: {
            const int forward = source + (player == 0 ? -16 : 16);
            if (ccInBoard[forward] && accepts(forward)) add(forward);
            if (isFarHalf(source, player)) {
                if (ccInBoard[source - 1] && accepts(source - 1)) add(source - 1);
                if (ccInBoard[source + 1] && accepts(source + 1)) add(source + 1);
            }
            break;
        }
        default:
            break;
    }
    return count;
}

int Engine::move(int fromColumn, int fromRow, int toColumn, int toRow) {
    const int gameMove = toMove(squareOf(fromColumn, fromRow), squareOf(toColumn, toRow));
    if (!testMove(gameMove)) return MOVE_INVALID;
    if (isMate()) return MOVE_ILLEGAL;
    const uint32_t keyBefore = posKey.key;
    const int captured = putPiece(gameMove);
    if (checked()) {
        undoPut(gameMove, captured);
        return MOVE_ILLEGAL;
    }
    changeSide();
    const MoveEntry entry{static_cast<uint16_t>(gameMove), static_cast<uint8_t>(captured),
                          static_cast<uint8_t>(checked() ? 1 : 0), keyBefore};
    moveStack[stackSize] = entry;
    ++stackSize;
    ++ply;
    moveRecord.push_back(entry);
    if (captured != 0) {
        // Nothing before an irreversible move can repeat; the move limit counts from here.
        restartStack();
    } else if (stackSize > GAME_STACK_LIMIT) {
        // Keep room for a search; entry 0 stays a start entry so repetition walks end there.
        std::memmove(moveStack + 1, moveStack + 1 + GAME_STACK_DROP,
                     (stackSize - 1 - GAME_STACK_DROP) * sizeof(MoveEntry));
        stackSize -= GAME_STACK_DROP;
        moveStack[0].move = 0;
        moveStack[0].captured = 0;
    }
    return MOVE_OK;
}

int Engine::undo() {
    if (stackSize >= 2) {
        --stackSize;
        --ply;
        changeSide();
        undoPut(moveStack[stackSize].move, moveStack[stackSize].captured);
        moveRecord.pop_back();
        return 0;
    }
    if (moveRecord.empty()) return 0;
    // The move is older than the last restart of the stack.
    const MoveEntry entry = moveRecord.back();
    changeSide();
    undoPut(entry.move, entry.captured);
    moveRecord.pop_back();
    restartStack();
    return entry.captured;
}

int Engine::getState() {
    if (isMate()) return player == 1 ? STATE_RED_WINS : STATE_BLACK_WINS;
    const int repeat = getRepeatPos(3);
    if (repeat != 0) {
        // Ruled by who kept checking rather than by the repetition score: game moves raise `ply`
        // until the next search resets it, and from 100 plies on the score of a perpetual check
        // no longer reads as decided.
        const bool ownPerpetual = (repeat & REP_OWN_PERPETUAL) != 0;
        const bool oppPerpetual = (repeat & REP_OPP_PERPETUAL) != 0;
        if (oppPerpetual && !ownPerpetual) {
            return player == 0 ? STATE_RED_WINS_BY_REPETITION : STATE_BLACK_WINS_BY_REPETITION;
        }
        if (ownPerpetual && !oppPerpetual) {
            return player == 0 ? STATE_BLACK_WINS_BY_REPETITION : STATE_RED_WINS_BY_REPETITION;
        }
        return STATE_DRAW_BY_REPETITION;
    }
    if (stackSize > 100) return STATE_DRAW_BY_MOVE_LIMIT;
    if (inCheck()) return STATE_CHECK;
    if (!moveRecord.empty() && moveRecord.back().captured != 0) return STATE_CAPTURE;
    return STATE_NORMAL;
}

void Engine::getBoardData(unsigned char* out) const {
    if (out == nullptr) return;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            out[cellAt(column, row)] = board[squareOf(column, row)];
        }
    }
}

void Engine::changePlayer() {
    changeSide();
    if (stackSize == 1) restartStack();
}

bool Engine::findSolution(float seconds, int& fromColumn, int& fromRow, int& toColumn, int& toRow) {
    return findSolution(seconds, SearchLimits(), fromColumn, fromRow, toColumn, toRow);
}

bool Engine::findSolution(float seconds, const SearchLimits& limits, int& fromColumn, int& fromRow,
                          int& toColumn, int& toRow) {
    if (isMate()) return false;
    const int found = searchMain(seconds, limits);
    if (found == 0) return false;
    fromColumn = columnOf(moveSource(found));
    fromRow = rowOf(moveSource(found));
    toColumn = columnOf(moveDestination(found));
    toRow = rowOf(moveDestination(found));
    return true;
}

}  // namespace dedovid
