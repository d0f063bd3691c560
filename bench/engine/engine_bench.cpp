// Engine speed: perft leaves per second (one thread and all threads) and search nodes per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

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

std::unique_ptr<Engine> startEngine(const unsigned char* cells) {
    auto engine = std::make_unique<Engine>();
    engine->startup(0, cells);
    return engine;
}

void BM_PerftSingleThread(benchmark::State& state) {
    auto engine = startEngine(nullptr);
    const int depth = static_cast<int>(state.range(0));
    uint64_t leaves = 0;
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
BENCHMARK(BM_PerftAllThreads)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchFixedDepth(benchmark::State& state) {
    auto engine = startEngine(MIDDLEGAME);
    SearchLimits limits;
    limits.maxDepth = static_cast<int>(state.range(0));
    limits.useBook = false;
    uint64_t nodes = 0;
    for (auto _ : state) {
        std::srand(1);
        engine->searchMain(1.0e9f, limits);
        nodes += engine->nodes;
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
            if (engine->makeMove(moves[i])) engine->unmakeMove();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeUnmake);

}  // namespace
}  // namespace dedovid

BENCHMARK_MAIN();
