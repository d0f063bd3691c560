// ChessBoard review: positions of the game's record shown on the board, then the live one again.
#include "board/chess_board.h"
#include "model/board_manager.h"
#include "runtime/scene/sprite.h"

void ChessBoard::showReviewPosition(const unsigned char* cells, int lastFrom, int lastTo) {
    reviewing = true;
    deselect();
    placePieces(cells, false);
    hideCursor();
    hintMarkSprite->setVisible(false);
    if (lastFrom >= 0 && lastTo >= 0) {
        showTrack(cells[lastTo] >= 16 ? 1 : 0, lastFrom, lastTo);
    } else {
        hideTracks();
    }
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
    if (record.lastMove(from, to)) {
        showTrack(cells[to] >= 16 ? 1 : 0, from, to);
    } else {
        hideTracks();
    }
}
