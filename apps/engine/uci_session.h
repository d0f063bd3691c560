// The command-line protocol of dedovid-engine: one command a line in, answers out.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "apps/engine/notation.h"
#include "engine/engine.h"

namespace dedovid {

class UciSession {
  public:
    // The engine is allocated once here and reused for every command.
    explicit UciSession(std::ostream& out);

    // Handles one line; returns false after "quit".
    bool handleLine(const std::string& line);
    // Reads lines until "quit" or the end of input.
    void run(std::istream& in);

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

    void error(const std::string& message);
    void onPosition(std::istringstream& args);
    void onGo(std::istringstream& args);
    void onBook(std::istringstream& args);
    void showBoard();
    void perft(int depth);
    void search(float seconds, const SearchLimits& limits);
    // Sets up the engine from a setup; false (and the failing move in error) when a move fails.
    bool apply(const Setup& setup, std::string& error);
    static void onIteration(void* context, const IterationReport& report);

    std::ostream& out;
    std::unique_ptr<Engine> engine;
    Setup current;
};

}  // namespace dedovid
