// ChessBoard: the state machine, moves and their slides, and the computer's search on a worker.
#include <atomic>
#include <chrono>
#include <new>

#include "board/chess_board.h"
#include "board/piece.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/app/director.h"
#include "runtime/base/detached_thread.h"
#include "runtime/base/log.h"
#include "runtime/scene/sprite.h"
#include "ui/tz_toast_manager.h"

namespace {

constexpr float kRejectToastSeconds = 4.0f;

// The board manager's move results and end states (the engine's codes).
constexpr int kMoveMade = 0;
constexpr int kMoveNotValid = 1;
constexpr int kMoveIntoCheck = 2;
constexpr int kRedWins = 3;
constexpr int kRedWinsByRepetition = 7;

std::atomic<int> runningWorkers{0};

// What a worker thread needs: its own hold on the shared block and the budget.
struct SearchJob {
    SearchShareRef share;
    float seconds;
};

void* runSearchJob(void* argument) {
    SearchJob* job = static_cast<SearchJob*>(argument);
    ChessBoard::findSolution(job->share, job->seconds);
    delete job;
    runningWorkers.fetch_sub(1, std::memory_order_release);
    return nullptr;
}

}  // namespace

void ChessBoard::setBoardState(int state, bool force) {
    if (state == boardState && !force) return;
    boardState = state;
    stateElapsed = 0;
    stateDuration = 1.0f;
    switch (state) {
        case BOARD_STATE_TURN:
            enterTurn();
            break;
        case BOARD_STATE_MOVING:
            removeMoveTips();
            break;
        case BOARD_STATE_ENDING:
            stateDuration = kEndingSeconds;
            break;
        case BOARD_STATE_OVER:
            LevelData::getInstance()->setGameResult(gameResult());
            break;
        default:
            break;
    }
    LevelData::getInstance()->setBoardState(boardState);
}

bool ChessBoard::takeOverSide() {
    const int player = share->boardManager->getCurrentPlayer();
    if (player == curPlayer) return false;
    curPlayer = player;
    // The computer taking the first move starts the clock.
    if (GameData::getInstance()->getGameType() != GAME_TYPE_PVP && curPlayer != 0 && !gameBegun) {
        gameBegun = true;
    }
    resetHint();
    return true;
}

void ChessBoard::enterTurn() {
    takeOverSide();
    for (auto& entry : pieces) entry.second->setIsSelected(false);
    selectedPiece = nullptr;
    // Tips shown before the turn changed hands (give-first, say) describe nothing now.
    removeMoveTips();
    int from = -1;
    int to = -1;
    if (share->boardManager->getLastMove(from, to)) {
        showTrack(1 - curPlayer, from, to);
    } else {
        hideTracks();
    }
}

void ChessBoard::resetHint() {
    closeSearchJob();
    hintRequested = false;
    hintMarkSprite->setVisible(false);
    share->aiState.store(AI_STATE_IDLE, std::memory_order_relaxed);
    share->aiHasSolution.store(false, std::memory_order_relaxed);
    hintFrom = -1;
    hintTo = -1;
}

void ChessBoard::boardLoop(float dt) {
    stateElapsed += dt;
    if (gameBegun) gameTime += dt;
    if (deferred != Deferred::None) {
        if (!isSearchRunning()) runDeferred();
        return;
    }
    switch (boardState) {
        case BOARD_STATE_ENDING:
            if (stateElapsed > stateDuration) setBoardState(BOARD_STATE_OVER);
            break;
        case BOARD_STATE_TURN: {
            // A position that is already decided (a saved or set-up one) ends at once instead
            // of waiting for a move nobody can make.
            if (share->boardManager->isGameOver()) {
                setBoardState(BOARD_STATE_ENDING);
                break;
            }
            if (!isAITurn() && !hintRequested) break;
            const int state = share->aiState.load(std::memory_order_acquire);
            if (state == AI_STATE_READY) {
                closeSearchJob();
                if (isAITurn()) {
                    aiMovePiece();
                } else {
                    showHintsMark();
                }
            } else if (state == AI_STATE_IDLE) {
                aiThink();
            }
            break;
        }
        case BOARD_STATE_INIT:
            setBoardState(BOARD_STATE_TURN);
            break;
        default:
            break;
    }
}

void ChessBoard::aiMovePiece() {
    const bool found = share->aiHasSolution.load(std::memory_order_relaxed);
    const int from = share->aiFrom.load(std::memory_order_relaxed);
    const int to = share->aiTo.load(std::memory_order_relaxed);
    share->aiHasSolution.store(false, std::memory_order_relaxed);
    share->aiState.store(AI_STATE_USED, std::memory_order_relaxed);
    if (found) {
        movePiece(getPieceByGridIndex(from), to);
        if (boardState == BOARD_STATE_MOVING) return;
    }
    // No move, or one the board manager refused: the game must not wait for it forever.
    if (share->boardManager->isGameOver()) {
        setBoardState(BOARD_STATE_ENDING);
    } else {
        aiResigns();
    }
}

void ChessBoard::aiResigns() {
    rt::log("======>AI has no move: it resigns");
    // The computer always plays side 1, so side 0 wins.
    resignedResult = kRedWins;
    setBoardState(BOARD_STATE_ENDING);
}

int ChessBoard::gameResult() const {
    return resignedResult != 0 ? resignedResult : share->boardManager->getState();
}

void ChessBoard::aiThink() {
    // A search still running (its outcome not yet taken) is waited for: the next loop step
    // asks again.
    if (isSearchRunning()) return;
    share->aiState.store(AI_STATE_THINKING, std::memory_order_relaxed);
    float seconds = GameData::getInstance()->getAIThinkTime();
    if (GameData::getInstance()->getGameType() == GAME_TYPE_PVP || curPlayer == 0) {
        seconds = kHintThinkSeconds;
    }
    share->aiThinking.store(true);
    rt::Director::getInstance()->beginBackgroundJob();
    searchJobOpen = true;
    SearchJob* job = new (std::nothrow) SearchJob{share, seconds};
    runningWorkers.fetch_add(1, std::memory_order_relaxed);
    if (job != nullptr && rt::startDetachedThread(runSearchJob, job)) return;
    runningWorkers.fetch_sub(1, std::memory_order_relaxed);
    // Without a worker the search runs here: the frames stop for its budget, but the game
    // goes on.
    rt::log("======>AIThink: no worker thread, searching on the main thread");
    delete job;
    findSolution(share, seconds);
}

void ChessBoard::findSolution(const SearchShareRef& share, float seconds) {
    std::lock_guard<std::mutex> lock(share->searchLock);
    const auto start = std::chrono::steady_clock::now();
    rt::log("======>AIThik begin");
    int from = -1;
    int to = -1;
    const bool found = share->boardManager->findSolution(seconds, from, to);
    share->aiFrom.store(from, std::memory_order_relaxed);
    share->aiTo.store(to, std::memory_order_relaxed);
    share->aiHasSolution.store(found, std::memory_order_relaxed);
    share->aiState.store(AI_STATE_READY, std::memory_order_release);
    share->aiThinking.store(false);
    if (share->letGoOfManager(false)) {
        share->boardManager->release();
        share->boardManager = nullptr;
        rt::log("======>release BoardManager");
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    rt::log("======>AIThik end# time: %f", elapsed.count());
}

int ChessBoard::getRunningSearchWorkers() {
    return runningWorkers.load(std::memory_order_acquire);
}

void ChessBoard::closeSearchJob() {
    if (!searchJobOpen) return;
    searchJobOpen = false;
    rt::Director::getInstance()->endBackgroundJob();
}

void ChessBoard::movePiece(Piece* piece, int to) {
    if (piece == nullptr) return;
    // A finger lifted off the cells is no move at all.
    const int result = to >= 0 && to < 90
                           ? share->boardManager->movePiece(piece->getBoardGridIndex(), to)
                           : kMoveNotValid;
    if (result != kMoveMade) {
        if (isAITurn()) return;
        playEffect("sound/illegal.mp3");
        TzToastManager::showToastWithPlist(
            result == kMoveIntoCheck ? "str_move_check" : "str_illeagal", kRejectToastSeconds);
        return;
    }
    rememberPosition();
    setBoardState(BOARD_STATE_MOVING);
    movePieceAction(piece, to, 0);
    gameBegun = true;
}

void ChessBoard::movePieceAction(Piece* piece, int to, float delay) {
    if (piece == nullptr) return;
    piece->moveBegin();
    const int from = piece->getBoardGridIndex();
    rt::log("--->move piece: %d->%d", from, to);
    auto found = pieces.find(from);
    if (found != pieces.end()) {
        // The picture still holds the piece while it slides.
        found->second->release();
        pieces.erase(found);
    }
    piece->runAction(rt::Sequence::create(
        rt::DelayTime::create(delay), rt::MoveTo::create(kSlideSeconds, getGridPosByIndex(to)),
        rt::CallFunc::create([this, piece, to] { endMoveSlide(piece, to); })));
}

void ChessBoard::endMoveSlide(Piece* piece, int to) {
    auto captured = pieces.find(to);
    if (captured != pieces.end()) {
        captured->second->removeFromParent();
        captured->second->release();
        pieces.erase(captured);
    }
    piece->moveEnd();
    piece->setBoardGridIndex(to);
    piece->setPosition(getGridPosByIndex(to));
    piece->retain();
    pieces[to] = piece;
    movePieceEndHandle();
}

void ChessBoard::movePieceEndHandle() {
    playEffect("sound/go.wav");
    if (boardState == BOARD_STATE_UNDOING) {
        undoStep();
    } else if (boardState == BOARD_STATE_MOVING) {
        showBoardToast();
        setBoardState(share->boardManager->isGameOver() ? BOARD_STATE_ENDING : BOARD_STATE_TURN);
    }
    rt::log("---> move piece end");
}

void ChessBoard::changeSide() {
    if (isSearchRunning()) return;
    share->boardManager->changeSide();
    rememberPosition();
    setBoardState(BOARD_STATE_TURN, true);
}

bool ChessBoard::isPlayerWin() {
    if (GameData::getInstance()->getGameType() == GAME_TYPE_PVP) return false;
    const int result = gameResult();
    return result == kRedWins || result == kRedWinsByRepetition;
}
