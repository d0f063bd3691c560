// FinishedGames: the last finished games and every game's result by level, kept in the
// key-value store under keys of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_record.h"

// 1 won, 0 drawn, -1 lost, for the bottom side (red) of a game that ended in the engine state
// (Engine::STATE_RED_WINS ...); any state but a win is a draw.
int outcomeOf(int engineState);

struct FinishedGame {
    int gameType = 0;  // GAME_TYPE
    // The difficulty against the computer, the catalogue index of a puzzle, 0 for two players.
    int level = 0;
    // The engine state the game ended with (Engine::STATE_RED_WINS ...); any state but a win
    // is a draw.
    int result = 0;
    int64_t date = 0;  // seconds since 1970, UTC
    GameRecord record;

    // The outcomeOf the result: the player's against the computer and in puzzles.
    int outcome() const { return outcomeOf(result); }
    // "TYPE LEVEL RESULT DATE|" followed by the record; reading refuses (false) anything else.
    std::string write() const;
    bool read(const std::string& text);
};

// Games, wins, draws and losses of one row of the statistics.
struct LevelResults {
    int games = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
};

// Main thread only, like the store.
class FinishedGames {
  public:
    static constexpr int KEPT = 50;
    // Rows of the results: the computer's difficulties 0..5, then the puzzles, then the games
    // of two players (red's wins and losses).
    static constexpr int RESULT_ROWS = 8;
    static constexpr int PUZZLE_ROW = 6;
    static constexpr int TWO_PLAYER_ROW = 7;

    // Keeps the game (the oldest kept one goes when KEPT are kept), counts its result in its
    // row and flushes the store.
    static void add(const FinishedGame& game);
    // The kept games, oldest first; a slot that cannot be read is left out.
    static std::vector<FinishedGame> load();
    static LevelResults resultsOf(int row);
    // The row of a game's type and level, -1 for none.
    static int rowOf(int gameType, int level);
};
