// How long the computer thinks on the game's path: the board manager's search at each level's
// think time (and a hint's), from the call to its answer, against the promise of the think time
// and a tenth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/levels.h"
#include "model/board_manager.h"
#include "model/game_data.h"

namespace {

// Middle games out of the book, each played on by the level itself for a few moves.
constexpr const char* kPositions[] = {
    "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R=",
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1CN1C1N2/9/R1BAKABR1-",
    "2bakab2/9/2n1c1n2/p3p3p/2p3p2/9/P1P1P1P1P/2N1C1N2/9/2BAKAB2-",
};
constexpr int kPositionCount = sizeof(kPositions) / sizeof(kPositions[0]);
constexpr float kHintSeconds = 0.2f;
constexpr int kHint = -1;

// Range 0: a difficulty, or kHint for a hint (the full search for 0.2 s). Range 1: the
// searches made from each position.
void BM_GameThinkTime(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    const int searchesPerPosition = static_cast<int>(state.range(1));
    const float seconds = difficulty == kHint ? kHintSeconds : AI_THINK_TIMES[difficulty];
    BoardManager* manager = new BoardManager();
    std::vector<double> used;
    for (auto _ : state) {
        used.clear();
        double total = 0;
        for (const char* position : kPositions) {
            manager->startGame(0, position);
            for (int i = 0; i < searchesPerPosition && !manager->isGameOver(); ++i) {
                int from = -1;
                int to = -1;
                const auto start = std::chrono::steady_clock::now();
                const bool found =
                    difficulty == kHint
                        ? manager->findSolution(seconds, from, to)
                        : manager->findSolution(seconds, dedovid::levelOf(difficulty), from, to);
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                // As the board does, once it has the answer.
                manager->releaseSearchTable();
                used.push_back(ms);
                total += ms;
                if (!found || manager->movePiece(from, to) != 0) break;
            }
        }
        state.SetIterationTime(total / 1000.0);
    }
    double sum = 0;
    for (double ms : used) sum += ms;
    const double worst = used.empty() ? 0 : *std::max_element(used.begin(), used.end());
    state.counters["budget_ms"] = seconds * 1000.0;
    state.counters["mean_ms"] = used.empty() ? 0 : sum / static_cast<double>(used.size());
    state.counters["worst_ms"] = worst;
    state.counters["worst_past_promise_ms"] = worst - 1.1 * seconds * 1000.0;
    state.counters["searches"] = static_cast<double>(used.size());
    manager->release();
}
BENCHMARK(BM_GameThinkTime)
    ->Args({kHint, 8})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Args({2, 8})
    ->Args({3, 4})
    ->Args({4, 2})
    ->Args({5, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
