// The desktop game's figures: launch to the first menu frame, and the game screen's frame times
// and resident memory while the computer thinks at the highest level (8 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/desktop/desktop_host.h"
#include "bench/bench_measures.h"
#include "board/chess_board.h"
#include "model/game_data.h"
#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/render/drawing_view.h"
#include "screens/game_application.h"
#include "screens/game_layer.h"
#include "screens/game_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// A data folder of its own with the desktop host's settings (no splash).
std::string prepareFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("screens_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / DesktopHostSettings::kFileName) << "splash = off\n";
    rt::FileUtils::getInstance().setWritablePath(folder.string());
    return folder.string();
}

// The game as dedovid starts it headless at the default window size, to its first menu frame.
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    prepareFolder();
    double launchMs = 0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        DesktopHost host(DesktopHostSettings::load(DesktopHostSettings::defaultPath()));
        GameApplication application;
        rt::Director::getInstance()->setView(rt::DrawingView::createHeadless(450, 800));
        application.launch();
        rt::Director::getInstance()->mainLoop();
        launchMs = bench::milliseconds(Clock::now() - begin);
        rt::Director::getInstance()->reset();
    }
    state.counters["launch_ms"] = launchMs;
}
BENCHMARK(BM_LaunchToFirstMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Paced 0.02 s frames of the game screen from the computer's turn until its move has been
// played; each frame's work is timed, and the resident memory taken at the end of the search.
void BM_GameScreenWhileTheComputerThinks(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    prepareFolder();
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVC);
    data->setDifficulty(5);
    data->saveChessData(bench::kOutOfBook, 1);
    std::srand(5);

    std::vector<double> frameMs;
    double residentMb = 0;
    double searchSeconds = 0;
    for (auto _ : state) {
        state.counters["start_resident_mb"] = bench::residentMegabytes();
        DesktopHost host(DesktopHostSettings::load(DesktopHostSettings::defaultPath()));
        GameApplication application;
        rt::Director* director = rt::Director::getInstance();
        director->setView(rt::DrawingView::createHeadless(450, 800));
        application.launch();
        director->mainLoop();
        state.counters["menu_resident_mb"] = bench::residentMegabytes();
        data->setGameType(GAME_TYPE_PVC);
        director->replaceScene(GameScene::create());
        director->mainLoop();
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        ChessBoard* board = scene->getGameLayer()->getBoard();
        state.counters["game_resident_mb"] = bench::residentMegabytes();

        const Clock::time_point searchStart = Clock::now();
        Clock::time_point next = searchStart;
        bool searched = false;
        for (int frame = 0; frame < 100000; ++frame) {
            const Clock::time_point begin = Clock::now();
            director->mainLoop();
            frameMs.push_back(bench::milliseconds(Clock::now() - begin));
            if (board->isSearchRunning()) {
                searched = true;
                residentMb = std::max(residentMb, bench::residentMegabytes());
            }
            if (searched && board->getAIState() == AI_STATE_USED) break;
            next += std::chrono::milliseconds(20);
            std::this_thread::sleep_until(next);
        }
        searchSeconds = std::chrono::duration<double>(Clock::now() - searchStart).count();
        director->reset();
    }
    state.counters["frames"] = double(frameMs.size());
    state.counters["frame_p50_ms"] = bench::percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = bench::percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = bench::percentile(frameMs, 1.0);
    state.counters["resident_mb"] = residentMb;
    state.counters["search_wall_s"] = searchSeconds;
}
BENCHMARK(BM_GameScreenWhileTheComputerThinks)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
