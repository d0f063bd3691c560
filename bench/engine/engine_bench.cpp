// Engine speed: perft leaves per second (one thread and all threads), search nodes per second,
// how far past its time the command line answers go movetime, and what its largest hash costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "apps/engine/uci_session.h"
#include "engine/engine.h"
#include "engine/perft.h"

namespace dedovid {
namespace {

// A middlegame with open files, cannon screens and a crossed pawn (rows from black's side).
const unsigned char MIDDLEGAME[90] = {
    20, 0,  0,  17, 16, 17, 18, 0, 20,  //
    0,  0,  0,  0,  0,  0,  0,  0, 0,   //
    0,  21, 19, 0,  18, 0,  19, 0, 0,   //
    22, 0,  22, 0,  22, 0,  0,  0, 22,  //
    0,  0,  0,  0,  0,  0,  22, 0, 0,   //
    0,  0,  14, 0,  0,  0,  0,  0, 0,   //
    14, 0,  0,  0,  14, 0,  14, 0, 14,  //
    0,  13, 11, 0,  10, 0,  11, 0, 0,   //
    0,  0,  0,  0,  13, 0,  0,  0, 0,   //
    12, 0,  0,  9,  8,  9,  10, 0, 12,  //
};

// The cells are handed to startup as they are: null from the perft benchmarks, MIDDLEGAME from the
// search and move ones.
std::unique_ptr<Engine> startEngine(const unsigned char* cells) {
    auto engine = std::make_unique<Engine>();
    engine->startup(0, cells);
    return engine;
}

void BM_PerftSingleThread(benchmark::State& state) {
    auto engine = startEngine(nullptr);
    const int depth = static_cast<int>(state.range(0));
    uint64_t leaves = 0;
    // Leaves add up over the iterations, and kIsRate divides the sum by the measured time.
    // Starting the engine lies outside the loop and is not timed.
    for (auto _ : state) leaves += engine->perft(depth);
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftSingleThread)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PerftAllThreads(benchmark::State& state) {
    auto engine = startEngine(nullptr);
    const int depth = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(std::thread::hardware_concurrency());
    uint64_t leaves = 0;
    for (auto _ : state) leaves += perftParallel(*engine, depth, threads, nullptr);
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
// Wall time is needed here: the default is the calling thread's CPU time, which leaves out the
// work of other threads and would inflate the rate.
BENCHMARK(BM_PerftAllThreads)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchFixedDepth(benchmark::State& state) {
    auto engine = startEngine(MIDDLEGAME);
    SearchLimits limits;
    limits.maxDepth = static_cast<int>(state.range(0));
    limits.useBook = false;
    uint64_t nodes = 0;
    for (auto _ : state) {
        // Reseeding gives each iteration the same std::rand sequence, so choices drawn from it do
        // not change the tree between runs. The engine itself is kept, with whatever the previous
        // search left in it.
        std::srand(1);
        engine->searchMain(1.0e9f, limits);
        // Adding up after each search relies on getNodes counting the latest search alone.
        nodes += engine->getNodes();
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchFixedDepth)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_MakeUnmake(benchmark::State& state) {
    auto engine = startEngine(MIDDLEGAME);
    int moves[MOVE_LIST_CAPACITY];
    const int count = engine->generateMoves(moves, false);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // The move list is made once and reused, so the position must be the same before each
            // move. A move that makeMove refuses is not unmade, which relies on a refusal leaving
            // the board as it was.
            if (engine->makeMove(moves[i])) engine->unmakeMove();
        }
    }
    // Refused moves count as items too: 40 generated moves over 1,000 iterations are 40,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeUnmake);

// Output that notes when a bestmove line is written (under the session's output lock).
class AnswerClock : public std::streambuf {
  public:
    // Holds the time of the latest bestmove line; read it only after waitForSearch, when the
    // answer has been written.
    std::chrono::steady_clock::time_point answered;

  protected:
    // No put area is set, so each character written to the stream arrives here. Text gathers until
    // a newline; "bestmove b2e2" then sets the time, while a line with another start is just
    // dropped.
    int overflow(int c) override {
        if (c == '\n') {
            if (line.rfind("bestmove", 0) == 0) answered = std::chrono::steady_clock::now();
            line.clear();
        } else if (c != EOF) {
            line += static_cast<char>(c);
        }
        return c;
    }

  private:
    std::string line;
};

// From go movetime MS to the bestmove line, less MS: median and worst of the iterations.
void BM_GoMoveTimeOvershoot(benchmark::State& state) {
    // The order of these three matters: they are destroyed in reverse, so the session goes before
    // the stream it writes to, and the stream before its buffer.
    AnswerClock clock;
    std::ostream out(&clock);
    UciSession session(out);
    const long long ms = state.range(0);
    std::vector<double> overshoots;
    for (auto _ : state) {
        session.handleLine("position startpos moves a0a1");  // out of the book
        // Started before the command is handed over, so reading the line and starting the search
        // count towards the overshoot.
        const auto start = std::chrono::steady_clock::now();
        session.handleLine("go movetime " + std::to_string(ms));
        session.waitForSearch();
        // For movetime 50 answered after 53.2 ms, the overshoot is 3.2 and the iteration time
        // 0.0532 s. An early answer gives a negative overshoot.
        const double used =
            std::chrono::duration<double, std::milli>(clock.answered - start).count();
        overshoots.push_back(used - static_cast<double>(ms));
        state.SetIterationTime(used / 1000.0);
    }
    std::sort(overshoots.begin(), overshoots.end());
    // With 20 sorted values this takes index 10, the upper of the two middle ones; back() is the
    // worst.
    state.counters["overshoot_median_ms"] = overshoots[overshoots.size() / 2];
    state.counters["overshoot_max_ms"] = overshoots.back();
}
// The count is fixed because each iteration lasts about its movetime: 20 runs at 1000 ms take some
// 20 s. Manual time makes the report use SetIterationTime.
BENCHMARK(BM_GoMoveTimeOvershoot)
    ->Arg(50)
    ->Arg(1000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The largest Hash option: from setoption to readyok, and a depth-1 search in the big table
// (each search once cleared the whole table), in milliseconds.
void BM_LargestHash(benchmark::State& state) {
    std::ostringstream out;
    UciSession session(out);
    double setting = 0;
    double searching = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        session.handleLine("setoption name Hash value 4096");
        session.handleLine("isready");
        // The clock stops when handleLine returns from isready, so a resize finished by then is
        // included.
        setting =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Setting the position falls between the two measurements and counts in neither.
        session.handleLine("position startpos moves a0a1");
        start = std::chrono::steady_clock::now();
        session.handleLine("go depth 1");
        session.waitForSearch();
        searching =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime((setting + searching) / 1000.0);
        // Shrinks the table outside the reported time, so that the next iteration has to grow it
        // again; otherwise it would ask for the size already set.
        session.handleLine("setoption name Hash value 16");
    }
    // Both values are overwritten in each iteration, so the counters show the last one, not a
    // mean, while the benchmark's own time covers the three.
    state.counters["setoption_to_readyok_ms"] = setting;
    state.counters["go_depth_1_ms"] = searching;
}
BENCHMARK(BM_LargestHash)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dedovid

// This defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
