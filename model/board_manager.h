// BoardManager: the game model the board view talks to, around one engine.
#pragma once

#include <atomic>
#include <string>

#include "runtime/base/ref.h"

namespace dedovid {
class Engine;
struct SearchLimits;
}  // namespace dedovid

// Speaks position strings and grid indexes (row x 9 + column, row 0 at the top of the board as
// shown) and caches the board and the engine state that the view reads often.
//
// Position string: ten ranks separated by "/", first rank = row 0; in a rank a letter is a piece
// (red KABNRCP, black kabnrcp) and a digit 1..9 that many empty cells; a final "=" means black to
// move, anything else red. Reading never fails: other characters are empty cells and cells
// beyond the 10 x 9 area are dropped.
//
// No locking: while findSolution runs on a worker thread, other threads may read only getState
// and getBoardData.
class BoardManager : public rt::Ref {
  public:
    // Allocates the engine without throwing. Should that fail, every operation acts on an empty
    // board that accepts no move.
    BoardManager();
    ~BoardManager() override;

    // Loads a position; the rows are reversed when the red king stands in the upper half (or is
    // missing), so that red always plays upwards. flipped goes to the engine's startup.
    void startGame(int flipped, std::string position);
    void updateState();
    // The current position, ending in "=" (black to move) or "-" (red to move).
    std::string getBoardDataStr();
    // The cached 90 cells; valid as long as the manager lives.
    unsigned char* getBoardData();
    // Gives the move to the other side; the cached state and board are not refreshed.
    void changeSide();
    // 0 red, 1 black.
    int getCurrentPlayer();
    // Game moves since the last startGame, less those taken back.
    int getMoveCount();
    bool isPlayerPiece(int player, int code);
    // The destinations of the piece on that cell as grid indexes (at most 17); returns how many.
    int getAllLegalMoves(int column, int row, int* out);
    // The engine's move result: 0 made (state and board refreshed), 1 not a move of the side to
    // move, 2 into check or no legal move (nothing changed).
    int movePiece(int from, int to);
    // The last move standing in the game record; false (nothing written) when there is none.
    bool getLastMove(int& from, int& to);
    // Takes back the last move (from and to as getLastMove gives them) and returns the code of
    // the piece it had captured; 0 and nothing written when there is no move.
    int undoMove(int& from, int& to);
    bool isGameOver();
    bool isChecked();
    // The engine's best move within the budget, not made; false when there is none.
    bool findSolution(float seconds, int& from, int& to);
    // The same within extra stopping rules (a depth or node budget), for runs that must be
    // repeatable whatever the processor's speed.
    bool findSolution(float seconds, const dedovid::SearchLimits& limits, int& from, int& to);
    int getState() const;
    // Whether the loaded position is one a game can reach: one king a side and no more pieces
    // of a kind than a side starts with.
    bool isPossiblePosition() const;

    // Managers alive in the process; tests of the board's hand-over count on it.
    static int getLiveCount() { return liveCount.load(); }

  private:
    static std::atomic<int> liveCount;

    unsigned char boardData[90];
    dedovid::Engine* engine;
    int state;
};
