// ChessBoard: undo, hints, give-first, restart and saving, and requests that wait for a search.
#include "board/chess_board.h"
#include "board/piece.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/base/log.h"
#include "runtime/scene/sprite.h"
#include "ui/game_logic.h"

bool ChessBoard::undoMove() {
    if (boardState != BOARD_STATE_TURN || isAITurn() || deferred != Deferred::None) return false;
    if (standingMoves <= 0) return false;
    if (isSearchRunning()) {
        deferred = Deferred::Undo;
        return true;
    }
    startUndo();
    return true;
}

void ChessBoard::startUndo() {
    rt::log("---> undoMove");
    // A hint found for the position being taken back no longer applies.
    resetHint();
    setBoardState(BOARD_STATE_UNDOING);
    undoStepsLeft = GameData::getInstance()->getGameType() == GAME_TYPE_PVP ? 1 : 2;
    const bool sliding = undoAMove();
    rt::log("---> undoMove end");
    playEffect("sound/undo.mp3");
    if (!sliding) undoStep();
}

bool ChessBoard::undoAMove() {
    if (standingMoves <= 0) return false;
    int from = -1;
    int to = -1;
    share->boardManager->undoMove(from, to);
    rememberPosition();
    Piece* piece = getPieceByGridIndex(to);
    if (piece == nullptr) return false;
    movePieceAction(piece, from, 0);
    return true;
}

void ChessBoard::undoStep() {
    undoStepsLeft -= 1;
    syncPieces();
    // With no move left (the computer's first move after give-first) the rest is dropped.
    while (undoStepsLeft > 0 && standingMoves > 0) {
        if (undoAMove()) return;
        undoStepsLeft -= 1;
        syncPieces();
    }
    setBoardState(BOARD_STATE_TURN);
}

bool ChessBoard::isCanUndo() {
    return standingMoves > 0;
}

void ChessBoard::syncPieces() {
    clearPieces();
    const unsigned char* cells = share->boardManager->getBoardData();
    for (int index = 0; index < 90; ++index) {
        if (cells[index] != 0) placePiece(cells[index], index);
    }
    rt::log("========同步=========");
    GameLogic::showBoard(cells);
}

void ChessBoard::syncPlayer() {
    if (isSearchRunning()) return;
    takeOverSide();
}

bool ChessBoard::showHints() {
    if (boardState != BOARD_STATE_TURN || isAITurn() || hintRequested ||
        deferred != Deferred::None) {
        return false;
    }
    const int state = share->aiState.load(std::memory_order_acquire);
    if (state == AI_STATE_READY && hintFrom >= 0) {
        // Found this turn already: shown again, not asked for again.
        selectPiece(getPieceByGridIndex(hintFrom), false);
        showHintMarkAt(hintTo);
        playEffect("sound/tishi.mp3");
        return false;
    }
    if (state != AI_STATE_IDLE) return false;
    hintRequested = true;
    return true;
}

bool ChessBoard::isCanHint() {
    return !isAITurn() && !hintRequested;
}

void ChessBoard::showHintsMark() {
    if (share->aiHasSolution.load(std::memory_order_relaxed)) {
        const int from = share->aiFrom.load(std::memory_order_relaxed);
        const int to = share->aiTo.load(std::memory_order_relaxed);
        selectPiece(getPieceByGridIndex(from), false);
        showHintMarkAt(to);
        share->aiHasSolution.store(false, std::memory_order_relaxed);
        hintFrom = from;
        hintTo = to;
        playEffect("sound/tishi.mp3");
    }
    hintRequested = false;
}

bool ChessBoard::isCanGiveFirst() {
    return GameData::getInstance()->getGameType() == GAME_TYPE_PVC && !gameBegun && curPlayer == 0;
}

void ChessBoard::giveFirst() {
    if (!isCanGiveFirst() || deferred != Deferred::None) return;
    if (isSearchRunning()) {
        deferred = Deferred::GiveFirst;
        return;
    }
    giveFirstNow();
}

void ChessBoard::giveFirstNow() {
    share->boardManager->changeSide();
    rememberPosition();
    setBoardState(BOARD_STATE_TURN, true);
    LevelData::getInstance()->dataChanged();
}

void ChessBoard::restartGame() {
    if (isSearchRunning()) {
        // Restart outranks anything else waiting.
        deferred = Deferred::Restart;
        return;
    }
    restartNow();
}

void ChessBoard::restartNow() {
    deferred = Deferred::None;
    gameTime = 0;
    boardState = BOARD_STATE_INIT;
    curPlayer = 0;
    gameBegun = false;
    undoStepsLeft = 0;
    stateElapsed = 0;
    stateDuration = 1.0f;
    resetHint();
    LevelData::getInstance()->resetLevelData();
    GameData* data = GameData::getInstance();
    data->cleanUnfinishedGame(data->getGameType());
    initGame();
}

bool ChessBoard::runDeferred() {
    const Deferred request = deferred;
    deferred = Deferred::None;
    switch (request) {
        case Deferred::Undo:
            resetHint();
            if (boardState == BOARD_STATE_TURN && standingMoves > 0) startUndo();
            return true;
        case Deferred::Restart:
            restartNow();
            return true;
        case Deferred::GiveFirst:
            resetHint();
            if (isCanGiveFirst()) giveFirstNow();
            return true;
        case Deferred::None:
            break;
    }
    return false;
}

void ChessBoard::saveCurGame() {
    GameData* data = GameData::getInstance();
    if (deferred == Deferred::Restart) {
        // Asked to start anew: the game being left is no longer wanted.
        data->cleanUnfinishedGame(data->getGameType());
        return;
    }
    if (!gameBegun) return;
    if (share->boardManager->isGameOver() || resignedResult != 0) {
        data->saveChessData("", 0);
        return;
    }
    data->saveChessData(positionText, static_cast<int>(gameTime));
}
