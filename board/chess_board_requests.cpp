// ChessBoard: undo, hints, give-first, restart and saving, and requests that wait for a search.
#include "board/chess_board.h"
#include "board/piece.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/base/log.h"
#include "runtime/scene/sprite.h"
#include "ui/game_logic.h"

// True means accepted, not finished: the undo has either started its slide or waits for the hint
// search to end.
bool ChessBoard::undoMove() {
    if (!isPersonsTurn() || search.hasDeferred()) return false;
    if (!isCanUndo()) return false;
    if (isSearchRunning()) {
        search.defer(BoardSearch::Request::Undo);
        return true;
    }
    startUndo();
    return true;
}

void ChessBoard::startUndo() {
    rt::log("---> undoMove");
    // A hint found for the position being taken back no longer applies, nor does a selection.
    resetTurn();
    clearSelection();
    if (undoStarted) undoStarted();
    // The board leaves its turn state before anything slides, so touches are refused until
    // undoStep restores it.
    setBoardState(BOARD_STATE_UNDOING);
    undoStepsLeft = GameData::getInstance()->getGameType() == GAME_TYPE_PVP ? 1 : 2;
    const bool sliding = undoAMove();
    rt::log("---> undoMove end");
    playEffect("sound/undo.mp3");
    // When no slide could start, the step is completed here at once.
    if (!sliding) undoStep();
}

bool ChessBoard::undoAMove() {
    if (standingMoves <= 0) return false;
    int from = -1;
    int to = -1;
    // The manager goes back first and reports the move; the piece still drawn on its destination
    // then slides to its origin. If that piece is missing, false is returned with the move already
    // taken back, so the caller must sync the picture.
    getBoardManager()->undoMove(from, to);
    rememberPosition();
    Piece* piece = getPieceByGridIndex(to);
    if (piece == nullptr) return false;
    movePieceAction(piece, from, 0);
    return true;
}

// Completes one step and begins the next. Against the computer the count goes 2 to 1 after the
// first slide and the second slide starts; after that one it reaches 0 and the turn reopens.
void ChessBoard::undoStep() {
    undoStepsLeft -= 1;
    // Redrawing from the manager's cells brings back a piece the undone move had captured.
    syncPieces();
    // With no move left (the computer's first move after give-first) the rest is dropped.
    while (undoStepsLeft > 0 && standingMoves > 0) {
        if (undoAMove()) return;
        undoStepsLeft -= 1;
        syncPieces();
    }
    // This must precede the save: it clears gameBegun, and saveCurGame then returns without
    // storing the game just forgotten.
    forgetUntouchedGame();
    saveCurGame();
    setBoardState(BOARD_STATE_TURN);
}

void ChessBoard::forgetUntouchedGame() {
    if (standingMoves > 0 || resumedGame) return;
    gameBegun = false;
    gameTime = 0;
    GameData* data = GameData::getInstance();
    data->cleanUnfinishedGame(data->getGameType());
}

// Reads the remembered count, not the manager, so undoMove can ask while a search runs.
bool ChessBoard::isCanUndo() {
    const bool twoPlayers = GameData::getInstance()->getGameType() == GAME_TYPE_PVP;
    return standingMoves >= (twoPlayers ? 1 : 2);
}

// Builds new Piece objects and drops the selection, so no Piece pointer taken earlier may be used
// afterwards.
void ChessBoard::syncPieces() {
    const unsigned char* cells = getBoardManager()->getBoardData();
    placePieces(cells, false);
    rt::log("========同步=========");
    GameLogic::showBoard(cells);
}

void ChessBoard::syncPlayer() {
    if (isSearchRunning()) return;
    takeOverSide();
}

bool ChessBoard::showHints() {
    if (!isPersonsTurn() || turn == TurnState::HintAsked || search.hasDeferred()) return false;
    if (turn == TurnState::HintSearched) {
        // Found this turn already: shown again, not asked for again.
        if (hintFrom >= 0) {
            selectPiece(getPieceByGridIndex(hintFrom), false);
            showHintMarkAt(hintTo);
            playEffect("sound/tishi.mp3");
        }
        return false;
    }
    turn = TurnState::HintAsked;
    return true;
}

// The turn state lasts through a slide, so this can be true while showHints still refuses.
bool ChessBoard::isCanHint() {
    return turn == TurnState::PersonToMove || turn == TurnState::HintSearched;
}

void ChessBoard::showHintsMark() {
    int from = -1;
    int to = -1;
    if (search.takeMove(from, to)) {
        selectPiece(getPieceByGridIndex(from), false);
        showHintMarkAt(to);
        hintFrom = from;
        hintTo = to;
        playEffect("sound/tishi.mp3");
        // Must run before the state changes below, or a newly shown hint would never be reported.
        if (turn == TurnState::HintAsked && hintShown) hintShown();
    }
    // Set even when no move was found, so a second request this turn starts no new search.
    if (turn == TurnState::HintAsked) turn = TurnState::HintSearched;
}

bool ChessBoard::isCanGiveFirst() {
    return GameData::getInstance()->getGameType() == GAME_TYPE_PVC && !gameBegun && curPlayer == 0;
}

void ChessBoard::giveFirst() {
    if (!isCanGiveFirst() || search.hasDeferred()) return;
    if (isSearchRunning()) {
        search.defer(BoardSearch::Request::GiveFirst);
        return;
    }
    giveFirstNow();
}

void ChessBoard::giveFirstNow() {
    getBoardManager()->changeSide();
    rememberPosition();
    setBoardState(BOARD_STATE_TURN, true);
    LevelData::getInstance()->dataChanged();
}

void ChessBoard::restartGame() {
    if (isSearchRunning()) {
        // Restart outranks anything else waiting.
        search.defer(BoardSearch::Request::Restart);
        return;
    }
    restartNow();
}

void ChessBoard::restartNow() {
    // A request still waiting was meant for the old game and must not act on the new one.
    search.defer(BoardSearch::Request::None);
    gameTime = 0;
    boardState = BOARD_STATE_INIT;
    curPlayer = 0;
    gameBegun = false;
    undoStepsLeft = 0;
    stateElapsed = 0;
    stateDuration = 1.0f;
    resetTurn();
    LevelData::getInstance()->resetLevelData();
    GameData* data = GameData::getInstance();
    // The store is cleaned before initGame reads it; otherwise the game being left would be
    // resumed.
    data->cleanUnfinishedGame(data->getGameType());
    initGame();
}

void ChessBoard::runDeferred() {
    switch (search.takeDeferred()) {
        case BoardSearch::Request::Undo:
            // Drops the hint whose search has just ended, then checks again whether the undo is
            // possible.
            resetTurn();
            if (boardState == BOARD_STATE_TURN && isCanUndo()) startUndo();
            break;
        case BoardSearch::Request::Restart:
            restartNow();
            break;
        case BoardSearch::Request::GiveFirst:
            resetTurn();
            if (isCanGiveFirst()) giveFirstNow();
            break;
        case BoardSearch::Request::None:
            break;
    }
}

void ChessBoard::saveCurGame() {
    GameData* data = GameData::getInstance();
    if (search.getDeferred() == BoardSearch::Request::Restart) {
        // Asked to start anew: the game being left is no longer wanted.
        data->cleanUnfinishedGame(data->getGameType());
        return;
    }
    if (!gameBegun) return;
    // A resignation is known only to the board, so the manager's verdict alone would not cover it.
    if (getBoardManager()->isGameOver() || resignedResult != 0) {
        data->saveChessData("", 0);
        return;
    }
    // The clock loses its fraction: 59.9 is stored as 59.
    data->saveChessData(positionText, static_cast<int>(gameTime),
                        getBoardManager()->getGameRecord().write());
    rt::log("---> unfinished game saved: %s", positionText.c_str());
}
