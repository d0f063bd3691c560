// Frame times of the headless board while the computer searches at the highest level (8 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_measures.h"
#include "board/chess_board.h"
#include "model/game_data.h"
#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 0.02f;
constexpr int kFramesPerLoop = 5;  // the game screen's 0.1 s loop
// A store of its own in a scratch folder with difficulty 5 and a resumed game against the
// computer with black to move.
void prepareStore() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("board_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / rt::KeyValueStore::FILE_NAME);
    rt::FileUtils::getInstance().setWritablePath(folder.string());
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVC);
    data->setDifficulty(5);
    data->saveChessData(bench::kOutOfBook, 1);
}

// Runs paced 0.02 s frames from the computer's turn until its move has been played: the work of
// each frame (drawing, actions, and every fifth frame the board's loop) is timed, and so is the
// loop step alone, which must never wait for the worker.
void BM_BoardFramesWhileTheComputerThinks(benchmark::State& state) {
    rt::Director* director = rt::Director::getInstance();
    director->reset();
    rt::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/dedovid.plist");
    rt::DrawingView* view = rt::DrawingView::createHeadless(450, 800);
    view->setDesignResolutionSize(750, 1334, rt::ResolutionPolicy::FixedWidth);
    director->setView(view);
    prepareStore();
    std::srand(5);

    std::vector<double> frameMs;
    std::vector<double> loopMs;
    double searchSeconds = 0;
    for (auto _ : state) {
        rt::Scene* scene = rt::Scene::create();
        director->runWithScene(scene);
        ChessBoard* board = ChessBoard::create();
        const rt::Size win = director->getWinSize();
        board->setPosition(win.width * 0.5f, win.height * 0.5f);
        scene->addChild(board);
        director->drawFrame(kFrame);
        board->boardLoop(0.1f);  // enters the computer's turn

        const Clock::time_point searchStart = Clock::now();
        Clock::time_point next = searchStart;
        bool searched = false;
        for (int frame = 0; frame < 100000; ++frame) {
            const Clock::time_point begin = Clock::now();
            director->drawFrame(kFrame);
            if (frame % kFramesPerLoop == 0) {
                const Clock::time_point loopBegin = Clock::now();
                board->boardLoop(kFramesPerLoop * kFrame);
                loopMs.push_back(bench::milliseconds(Clock::now() - loopBegin));
            }
            frameMs.push_back(bench::milliseconds(Clock::now() - begin));
            if (board->isSearchRunning()) searched = true;
            if (searched && board->getAIState() == AI_STATE_USED) break;
            next += std::chrono::milliseconds(20);
            std::this_thread::sleep_until(next);
        }
        searchSeconds = std::chrono::duration<double>(Clock::now() - searchStart).count();
    }
    state.counters["frames"] = double(frameMs.size());
    state.counters["frame_p50_ms"] = bench::percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = bench::percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = bench::percentile(frameMs, 1.0);
    state.counters["loop_max_ms"] = bench::percentile(loopMs, 1.0);
    state.counters["search_wall_s"] = searchSeconds;
    director->reset();
}
BENCHMARK(BM_BoardFramesWhileTheComputerThinks)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
