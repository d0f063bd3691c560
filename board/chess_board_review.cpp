// ChessBoard review: positions of the game's record shown on the board, then the live one again.
#include "board/chess_board.h"
#include "board/piece.h"
#include "model/board_manager.h"
#include "runtime/scene/sprite.h"

void ChessBoard::showReviewPosition(const unsigned char* cells, int lastFrom, int lastTo) {
    reviewing = true;
    deselect();
    placePieces(cells, false);
    hideCursor();
    hintMarkSprite->setVisible(false);
    markMoveOrHide(cells, lastFrom, lastTo);
}

void ChessBoard::endReview() {
    if (!reviewing) return;
    reviewing = false;
    syncPieces();
    // The record and the cells are the manager's cached copies: no engine call, whatever runs.
    const GameRecord& record = getBoardManager()->getGameRecord();
    const unsigned char* cells = getBoardManager()->getBoardData();
    int from = -1;
    int to = -1;
    record.lastMove(from, to);
    markMoveOrHide(cells, from, to);
}

void ChessBoard::markMoveOrHide(const unsigned char* cells, int from, int to) {
    if (from < 0 || to < 0) {
        hideTracks();
        return;
    }
    // The moved piece stands on `to`: its side made the move.
    showTrack(Piece::isBlackCode(cells[to]) ? 1 : 0, from, to);
}
