// The game through the phone surface at 750 x 1334, as a phone's host drives it: resident memory
// on the menu and in a game, and the frame times while the computer thinks at the highest level
// (8 s). The host's side stands in the desktop host's table, so no JVM's memory is counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/desktop/desktop_host.h"
#include "apps/phone/phone_surface.h"
#include "bench/bench_measures.h"
#include "board/chess_board.h"
#include "model/game_data.h"
#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_targets.h"
#include "screens/game_application.h"
#include "screens/game_layer.h"
#include "screens/game_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr std::int64_t kFrameNanos = 20'000'000;
// The host's side: its pixels, its frame clock, and taps at design points.
struct Host {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);
    std::int64_t clock = 0;

    bool frame() { return PhoneSurface::getInstance().drawFrame(clock += kFrameNanos); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void tap(float x, float y) {
        const float px = x * kWidth / 750.0f;
        const float py = kHeight - y * kWidth / 750.0f;
        PhoneSurface::getInstance().touch(PhoneSurface::TouchPhase::Began, 1, px, py);
        frame();
        PhoneSurface::getInstance().touch(PhoneSurface::TouchPhase::Ended, 1, px, py);
        frame();
    }
    // A tap on what the running screen names so ("button str_ok").
    bool tap(const std::string& target) {
        const rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
        const rt::TargetSearch found =
            scene != nullptr ? rt::findTarget(*scene, target) : rt::TargetSearch();
        if (found.matches != 1) return false;
        tap(found.point.x, found.point.y);
        return true;
    }
};

// From the first surface to the menu, then a saved game against the computer continued by taps;
// frames paced at 0.02 s while the computer thinks, each frame's work timed.
void BM_PhoneGameWhileTheComputerThinks(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("phone_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / DesktopHostSettings::kFileName) << "splash = off\n";
    rt::FileUtils::getInstance().setWritablePath(folder.string());
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVC);
    data->setDifficulty(5);
    data->saveChessData(bench::kOutOfBook, 1);
    data->setGameType(GAME_TYPE_NONE);
    std::srand(5);

    std::vector<double> frameMs;
    for (auto _ : state) {
        state.counters["start_resident_mb"] = bench::residentMegabytes();
        DesktopHost desktopHost(DesktopHostSettings::load(DesktopHostSettings::defaultPath()));
        GameApplication application;
        Host host;
        PhoneSurface& surface = PhoneSurface::getInstance();
        surface.create(kWidth, kHeight, host.pixels.data(), DEDOVID_PHONE_ASSETS, folder.string(),
                       "zh");
        host.frames(10);
        state.counters["menu_resident_mb"] = bench::residentMegabytes();
        // Against the computer: the saved game, continued.
        const bool opened = host.tap("button str_single_mode");
        host.frames(15);
        if (!opened || !host.tap("button str_continue")) {
            state.SkipWithError("no button where the menu and its dialog should show them");
            break;
        }
        host.frames(5);
        rt::Director* director = rt::Director::getInstance();
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        if (scene == nullptr) {
            state.SkipWithError("the saved game did not open");
            break;
        }
        ChessBoard* board = scene->getGameLayer()->getBoard();
        state.counters["game_resident_mb"] = bench::residentMegabytes();

        double thinkingResidentMb = 0;
        int drawn = 0;
        bool searched = false;
        Clock::time_point next = Clock::now();
        const Clock::time_point searchStart = next;
        for (int frame = 0; frame < 100000; ++frame) {
            const Clock::time_point begin = Clock::now();
            drawn += host.frame();
            frameMs.push_back(bench::milliseconds(Clock::now() - begin));
            if (board->isSearchRunning()) {
                searched = true;
                thinkingResidentMb = std::max(thinkingResidentMb, bench::residentMegabytes());
            }
            if (searched && board->getAIState() == AI_STATE_USED) break;
            next += std::chrono::nanoseconds(kFrameNanos);
            std::this_thread::sleep_until(next);
        }
        state.counters["search_wall_s"] =
            std::chrono::duration<double>(Clock::now() - searchStart).count();
        state.counters["thinking_resident_mb"] = thinkingResidentMb;
        state.counters["frames_drawn"] = drawn;
        host.frames(50);
        state.counters["after_move_resident_mb"] = bench::residentMegabytes();
        surface.destroy();
        director->reset();
    }
    state.counters["frames"] = double(frameMs.size());
    state.counters["frame_p50_ms"] = bench::percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = bench::percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = bench::percentile(frameMs, 1.0);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PhoneGameWhileTheComputerThinks)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
