// BoardManager: the game model the board view talks to, around one engine.
#pragma once

#include <atomic>
#include <string>

#include "engine/game_codes.h"
#include "model/game_record.h"
#include "runtime/base/ref.h"

namespace dedovid {
class Engine;
struct Level;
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
    // Sets the game up anew from the record's start with its moves made in turn, so that they
    // can be marked and taken back. True when that ends on the position loaded now; otherwise
    // (a start no game can reach, a move that does not stand, another end) the loaded position
    // is loaded again, without moves.
    bool replayRecord(const GameRecord& saved);
    void updateState();
    // The current position, ending in "=" (black to move) or "-" (red to move).
    std::string getBoardDataStr();
    // The cached board data array; valid as long as the manager lives.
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
    // The computer's move at a level's strength within the budget (engine/levels.h); the one
    // above is this at full strength.
    bool findSolution(float seconds, const dedovid::Level& level, int& from, int& to);
    // The same within extra stopping rules (a depth or node budget), for runs that must be
    // repeatable whatever the processor's speed.
    bool findSolution(float seconds, const dedovid::SearchLimits& limits, int& from, int& to);
    int getState() const;
    // The game since the last startGame: its start and the moves standing. A cached copy like
    // the board, so it may be read while a search runs.
    const GameRecord& getGameRecord() const { return record; }
    // Whether a game can reach the loaded position (red to move upwards, as loaded); false with
    // the first fault in `reason` otherwise.
    bool isLoadedPositionReachable(std::string& reason);
    // Whether a game can reach the position string of a saved game, read strictly (ten ranks of
    // nine cells, piece letters and digits only, an optional final side marker) and turned as
    // startGame turns it; false with the first fault in `reason` otherwise.
    static bool isReachablePosition(const std::string& position, std::string& reason);

    // Managers alive in the process; tests of the board's hand-over count on it.
    static int getLiveCount() { return liveCount.load(); }

    // Hands the engine's search table back to the system until the next search writes it. The
    // searches leave it to the caller, so that a move is not held up past its think time by the
    // few milliseconds 16 MB take: the board calls this once it has the answer.
    void releaseSearchTable();

  private:
    static std::atomic<int> liveCount;

    // An engine square as a grid index; needs the engine.
    int gridIndexOf(int square) const;

    unsigned char boardData[dedovid::BOARD_CELLS];
    dedovid::Engine* engine;
    int state;
    GameRecord record;
};
