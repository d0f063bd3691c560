// The command-line protocol of dedovid-engine: one command a line in, answers out; a search, a
// perft or a bench runs on a thread of its own while lines are still read.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apps/engine/go_command.h"
#include "apps/engine/notation.h"
#include "apps/engine/position_line.h"
#include "apps/engine/time_plan.h"
#include "engine/engine.h"
#include "engine/levels.h"

namespace dedovid {

class UciSession {
  public:
    // The engine is allocated once here and reused for every command.
    explicit UciSession(std::ostream& out);
    // Stops a running search.
    ~UciSession();

    // Handles one line; returns false after "quit". A go, perft or bench command returns while
    // it runs.
    bool handleLine(const std::string& line);
    // Reads lines until "quit" or the end of input, then as endOfInput.
    void run(std::istream& in);
    // Lets a search with a limit finish and stops an infinite or pondering one.
    void endOfInput();
    // Waits until a search with a limit has answered with its bestmove (an infinite or
    // pondering search answers only after stop or ponderhit from another thread).
    void waitForSearch();

    const Engine& getEngine() const { return *engine; }

  private:
    struct FreeTable {
        void operator()(HashEntry* table) const { std::free(table); }
    };

    // Writes text (whole lines) under the output lock and flushes it.
    void say(const std::string& text);
    void error(const std::string& message);
    void onUci(bool ucciHandshake);
    void onPosition(std::istringstream& args);
    void onGo(const std::vector<std::string>& words);
    void onBook(std::istringstream& args);
    // Writes the game of the last accepted position line as PGN.
    void onSavePgn(std::istringstream& args);
    void onSetOption(std::istringstream& args);
    void onHash(const std::string& value);
    // An empty table of that many slots (a power of two), or the engine's own when it has as many.
    void resizeHash(uint64_t slots);
    void onPonderHit();
    void newGame();
    void showBoard();
    // Runs work on the search thread, which only the input thread starts, stops and joins.
    template <typename Work>
    void startThread(Work work);
    void perft(int depth);
    // Searches a fixed set of positions to a fixed depth with a fixed seed and prints the node
    // count, which stays the same from run to run while the search does not change.
    void bench(int depth);
    // Sets up the engine from a setup; false (and why in message) for an impossible position or
    // a move that fails.
    bool apply(const PositionSetup& setup, std::string& message) {
        return applyPositionSetup(*engine, setup, ranks, message);
    }
    // The legal moves of the go command's root: those named (or all), less the banned ones.
    std::vector<int> chooseRootMoves(const std::vector<int>& named);
    // Runs on the search thread: the search, then the bestmove once nothing holds it back.
    void searchAndAnswer(SearchLimits limits);
    // Ends a running search at once and waits for its bestmove.
    void stopSearch();
    // An info line; scored false leaves the score out (a level's pick among close moves), and
    // a line of a MultiPV iteration names its rank from 1.
    void sayIteration(int depth, int selDepth, int score, int move, uint64_t nodes,
                      bool scored = true, int multiPvRank = 0);
    // The strongest level that UCI_Elo reaches.
    const Level& eloLevel() const;
    static void onIteration(void* context, const IterationReport& report);
    static void onRootMove(void* context, int depth, int move, int moveNumber);
    std::string name(int move) const { return moveName(move, ranks); }

    std::ostream& out;
    std::mutex outputMutex;
    std::unique_ptr<Engine> engine;
    // The table sized by the Hash option when it differs from the engine's own; allocated
    // zero-filled by the system, page by page as the search first touches it.
    std::unique_ptr<HashEntry, FreeTable> hashTable;
    uint32_t hashTableSlots = 0;
    // The position as last set by a position command.
    PositionSetup current;
    // The last position command was refused: go answers no move until one is accepted.
    bool positionRefused = false;
    Dialect dialect = Dialect::Uci;
    Ranks ranks = Ranks::ZeroToNine;
    bool ownBook = true;
    int multiPv = 1;
    // UCI_LimitStrength and UCI_Elo: the game's level a search plays.
    bool limitStrength = false;
    int elo = FULL_STRENGTH.elo;
    // UCCI banmoves: moves the next searches of this position must not play.
    std::vector<int> bannedMoves;
    // The running search's root moves; empty for every move.
    std::vector<int> rootMoves;

    // The running search.
    std::thread searcher;
    SearchControl control;
    std::chrono::steady_clock::time_point searchStart;
    int iterations = 0;    // finished iterations of the running search
    int reportedMove = 0;  // the move of the last info line with a pv
    std::mutex holdMutex;
    std::condition_variable holdReleased;
    bool holdBestMove = false;  // go infinite or ponder: bestmove waits for stop or ponderhit
    bool infinite = false;
    bool pondering = false;
    bool ponderTimed = false;  // the pondering go named a time that applies from ponderhit
    MoveTime ponderTime{};
};

}  // namespace dedovid
