// What the game's store costs a player: the save after each move, and opening a damaged store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=",
    "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR-",
};

// A scratch store in the folder the benchmarks run beside (the system's temporary folder may
// live in memory, where a sync costs nothing).
fs::path scratchFolder() {
    return fs::current_path() / ("store_bench_" + std::to_string(getpid()));
}

void useFreshStore(const fs::path& folder) {
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    fs::remove_all(folder);
    fs::create_directories(folder);
    rt::FileUtils::getInstance().setWritablePath(folder.string());
}

// The board's save after a move that stands: the position and the seconds, one durable commit.
void BM_SaveAfterAMove(benchmark::State& state) {
    const fs::path folder = scratchFolder();
    useFreshStore(folder);
    GameData* game = GameData::getInstance();
    game->setGameType(GAME_TYPE_PVP);
    int seconds = 0;
    for (auto _ : state) {
        game->saveChessData(kPositions[seconds % 2], seconds);
        ++seconds;
    }
    useFreshStore(folder);
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveAfterAMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first start on a store whose entries page has a damaged header: recovery, the move
// aside and the fresh store's first commit.
void BM_OpenADamagedStore(benchmark::State& state) {
    const fs::path folder = scratchFolder();
    rt::setLogHandler([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        useFreshStore(folder);
        GameData::getInstance()->addHintPoint(1);
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();
        {
            std::fstream file(folder / rt::KeyValueStore::FILE_NAME,
                              std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(4096);
            file.write("\0\0\0\0\0\0\0\0", 8);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameData::getInstance());
    }
    rt::setLogHandler(nullptr);
    useFreshStore(folder);
    fs::remove_all(folder);
}
BENCHMARK(BM_OpenADamagedStore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
