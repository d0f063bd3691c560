// ChessBoard: the state machine, moves and their slides, and the computer's moves.
#include <algorithm>

#include "board/chess_board.h"
#include "board/piece.h"
#include "model/board_manager.h"
#include "model/finished_games.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/base/log.h"
#include "runtime/scene/sprite.h"
#include "ui/tz_toast_manager.h"

namespace {

constexpr float kRejectToastSeconds = 4.0f;

using dedovid::GameCodes;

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
            // The final move shows as every other did, with nothing left selected.
            clearSelection();
            showLastMove();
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
    const int player = getBoardManager()->getCurrentPlayer();
    if (player == curPlayer) return false;
    curPlayer = player;
    // The computer taking the first move starts the clock.
    if (isAITurn()) gameBegun = true;
    resetTurn();
    return true;
}

void ChessBoard::enterTurn() {
    takeOverSide();
    // Tips shown before the turn changed hands (give-first, say) describe nothing now.
    clearSelection();
    showLastMove();
}

void ChessBoard::showLastMove() {
    int from = -1;
    int to = -1;
    if (getBoardManager()->getLastMove(from, to)) {
        showTrack(1 - getBoardManager()->getCurrentPlayer(), from, to);
    } else {
        hideTracks();
    }
}

void ChessBoard::resetTurn() {
    search.reset();
    turn = isAITurn() ? TurnState::ComputerToMove : TurnState::PersonToMove;
    hintMarkSprite->setVisible(false);
    hintFrom = -1;
    hintTo = -1;
}

void ChessBoard::boardLoop(float dt) {
    stateElapsed += dt;
    // The clock shows at most 99:59:59.
    if (gameBegun) gameTime = std::min(gameTime + dt, static_cast<float>(MAX_GAME_SECONDS));
    if (search.hasDeferred()) {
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
            if (getBoardManager()->isGameOver()) {
                setBoardState(BOARD_STATE_ENDING);
                break;
            }
            const bool computer = turn == TurnState::ComputerToMove;
            if (!computer && turn != TurnState::HintAsked) break;
            const int state = getAIState();
            if (state == AI_STATE_READY) {
                // However soon a weaker level finds its move, it waits out its think time, so
                // the move lands at the pace a person can follow.
                if (computer && stateElapsed < search.getSeconds()) break;
                search.closeJob();
                if (computer) {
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
            rt::log("---> board ready for moves");
            break;
        default:
            break;
    }
}

void ChessBoard::aiMovePiece() {
    int from = -1;
    int to = -1;
    const bool found = search.takeMove(from, to);
    search.markUsed();
    if (found) {
        movePiece(getPieceByGridIndex(from), to);
        if (boardState == BOARD_STATE_MOVING) return;
    }
    // No move, or one the board manager refused: the game must not wait for it forever.
    if (getBoardManager()->isGameOver()) {
        setBoardState(BOARD_STATE_ENDING);
    } else {
        aiResigns();
    }
}

void ChessBoard::aiResigns() {
    rt::log("======>AI has no move: it resigns");
    // The computer always plays side 1, so side 0 wins.
    resignedResult = GameCodes::STATE_RED_WINS;
    setBoardState(BOARD_STATE_ENDING);
}

int ChessBoard::gameResult() const {
    return resignedResult != 0 ? resignedResult : getBoardManager()->getState();
}

void ChessBoard::aiThink() {
    // A search still running (its outcome not yet taken) is waited for: the next loop step
    // asks again.
    if (isSearchRunning()) return;
    float seconds = GameData::getInstance()->getAIThinkTime();
    const dedovid::Level* level = &GameData::getInstance()->getAILevel();
    if (turn != TurnState::ComputerToMove) {
        // A hint is the best move the engine finds.
        seconds = kHintThinkSeconds;
        level = nullptr;
    }
    if (search.start(seconds, level)) return;
    // Without a worker the search runs here: the frames stop for its budget, but the game
    // goes on.
    rt::log("======>AIThink: no worker thread, searching on the main thread");
    BoardSearch::search(search.getShare(), seconds, level);
}

void ChessBoard::movePiece(Piece* piece, int to) {
    if (piece == nullptr) return;
    // A finger lifted off the cells is no move at all.
    const int result = to >= 0 && to < dedovid::BOARD_CELLS
                           ? getBoardManager()->movePiece(piece->getBoardGridIndex(), to)
                           : GameCodes::MOVE_INVALID;
    if (result != GameCodes::MOVE_OK) {
        if (turn == TurnState::ComputerToMove) return;
        playEffect("sound/illegal.mp3");
        TzToastManager::showToastWithPlist(
            result == GameCodes::MOVE_ILLEGAL ? "str_move_check" : "str_illeagal",
            kRejectToastSeconds);
        return;
    }
    rememberPosition();
    gameBegun = true;
    // A phone may end the app at any moment: every move that stands is kept at once.
    saveCurGame();
    setBoardState(BOARD_STATE_MOVING);
    movePieceAction(piece, to, 0);
}

void ChessBoard::movePieceAction(Piece* piece, int to, float delay) {
    if (piece == nullptr) return;
    piece->moveBegin();
    const int from = piece->getBoardGridIndex();
    rt::log("--->move piece: %d->%d", from, to);
    // The picture still holds the piece while it slides.
    pieces.erase(from);
    piece->runAction(rt::Sequence::create(
        rt::DelayTime::create(delay), rt::MoveTo::create(kSlideSeconds, getGridPosByIndex(to)),
        rt::CallFunc::create([this, piece, to] { endMoveSlide(piece, to); })));
}

void ChessBoard::endMoveSlide(Piece* piece, int to) {
    auto captured = pieces.find(to);
    if (captured != pieces.end()) {
        captured->second->removeFromParent();
        pieces.erase(captured);
    }
    piece->moveEnd();
    piece->setBoardGridIndex(to);
    piece->setPosition(getGridPosByIndex(to));
    pieces[to] = piece;
    movePieceEndHandle();
}

void ChessBoard::movePieceEndHandle() {
    playEffect("sound/go.wav");
    if (boardState == BOARD_STATE_UNDOING) {
        undoStep();
    } else if (boardState == BOARD_STATE_MOVING) {
        showBoardToast();
        setBoardState(getBoardManager()->isGameOver() ? BOARD_STATE_ENDING : BOARD_STATE_TURN);
    }
    rt::log("---> move piece end");
}

void ChessBoard::changeSide() {
    if (isSearchRunning()) return;
    getBoardManager()->changeSide();
    rememberPosition();
    setBoardState(BOARD_STATE_TURN, true);
}

bool ChessBoard::isPlayerWin() {
    if (GameData::getInstance()->getGameType() == GAME_TYPE_PVP) return false;
    return outcomeOf(gameResult()) > 0;
}
