// The command-line protocol of dedovid-engine: one command a line in, answers out; a search runs
// on a thread of its own while lines are still read.
#pragma once

#include <chrono>
#include <condition_variable>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apps/engine/notation.h"
#include "apps/engine/time_plan.h"
#include "engine/engine.h"

namespace dedovid {

class UciSession {
  public:
    // The engine is allocated once here and reused for every command.
    explicit UciSession(std::ostream& out);
    // Stops a running search.
    ~UciSession();

    // Handles one line; returns false after "quit". A go command returns while its search runs.
    bool handleLine(const std::string& line);
    // Reads lines until "quit" or the end of input, then as endOfInput.
    void run(std::istream& in);
    // Lets a search with a limit finish and stops an infinite or pondering one.
    void endOfInput();
    // Waits until a search with a limit has answered with its bestmove (an infinite or
    // pondering search answers only after stop or ponderhit from another thread).
    void waitForSearch();

    // Searches a fixed set of positions to a fixed depth with a fixed seed and prints the node
    // count, which stays the same from run to run while the search does not change.
    void bench(int depth);

    const Engine& getEngine() const { return *engine; }

  private:
    // The position as last set by a position command: start cells, side, moves made.
    struct Setup {
        bool standard = true;
        FenPosition fen{};
        std::vector<int> moves;
    };

    // Writes text (whole lines) under the output lock and flushes it.
    void say(const std::string& text);
    void error(const std::string& message);
    void onPosition(std::istringstream& args);
    void onGo(std::istringstream& args);
    void onBook(std::istringstream& args);
    void onSetOption(std::istringstream& args);
    void onPonderHit();
    void showBoard();
    void perft(int depth);
    // Sets up the engine from a setup; false (and why in message) for an impossible position or
    // a move that fails.
    bool apply(const Setup& setup, std::string& message);
    // Runs on the search thread: the search, then the bestmove once nothing holds it back.
    void searchAndAnswer(SearchLimits limits);
    // Ends a running search at once and waits for its bestmove.
    void stopSearch();
    static void onIteration(void* context, const IterationReport& report);

    std::ostream& out;
    std::mutex outputMutex;
    std::unique_ptr<Engine> engine;
    // The table sized by the Hash option, when it differs from the engine's own.
    std::unique_ptr<HashEntry[]> hashTable;
    uint64_t hashTableSlots = 0;
    Setup current;
    // The running search's go searchmoves, legal ones only; empty for every move.
    std::vector<int> rootMoves;

    // The running search. Only the input thread starts, stops and joins it.
    std::thread searcher;
    SearchControl control;
    std::chrono::steady_clock::time_point searchStart;
    int iterations = 0;  // finished iterations of the running search
    std::mutex holdMutex;
    std::condition_variable holdReleased;
    bool holdBestMove = false;  // go infinite or ponder: bestmove waits for stop or ponderhit
    bool infinite = false;
    bool pondering = false;
    bool ponderTimed = false;  // the pondering go named a time that applies from ponderhit
    MoveTime ponderTime{};
};

}  // namespace dedovid
