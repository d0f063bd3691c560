// The game data store under SIGKILL: a child process changes every key again and again, saving
// each time, and is killed at random moments; the store must reopen holding exactly one of the
// states that a complete save left, never a mix of two and never a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "tests/model/game_data_keys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr int kOperationsPerCycle = 10;
// Long enough that one save spans several database pages.
constexpr std::size_t kPositionLength = 1500;

std::string positionFor(const char* type, int cycle) {
    return std::string(kPositionLength, static_cast<char>('a' + cycle % 26)) + type +
           std::to_string(cycle);
}

// Operation n of the endless sequence; each one changes stored values and saves once.
void applyOperation(GameData* game, long n) {
    const int cycle = static_cast<int>(n / kOperationsPerCycle);
    switch (n % kOperationsPerCycle) {
        case 0:
            game->setDifficulty(cycle % 6);
            break;
        case 1:
            game->flipColor(cycle % 2 == 0);
            break;
        case 2:
            game->enableGameTips(cycle % 2 == 1);
            break;
        case 3:
            game->addHintPoint(1);
            break;
        case 4:
            game->addUndoPoint(2);
            break;
        case 5:
            game->setPuzzleLevel(cycle % 103);
            game->setGameType(GAME_TYPE_PVC);
            game->saveChessData(positionFor("pvc", cycle), cycle);
            break;
        case 6:
            game->setGameType(GAME_TYPE_PVP);
            game->saveChessData(positionFor("pvp", cycle), cycle + 1);
            break;
        case 7:
            game->setGameType(GAME_TYPE_PUZZLE);
            game->saveChessData(positionFor("puzzle", cycle), cycle + 2);
            break;
        case 8:
            game->recordGameData(cycle % 2 == 0);
            break;
        case 9:
            game->setPuzzleLevel(cycle * 7 % 103);
            game->saveData();
            break;
    }
}

// Everything the store holds under the game data keys, as one text, and reduced to a number.
std::string storedState() {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    std::string state;
    for (const char* key : game_data_keys::kNumbers) {
        state += store.hasKey(key) ? std::to_string(store.getIntegerForKey(key, INT_MIN)) : "-";
        state += ';';
    }
    for (const char* key : game_data_keys::kTexts) {
        state += store.hasKey(key) ? store.getStringForKey(key, "?") : "-";
        state += ';';
    }
    return state;
}

std::uint64_t fingerprint(const std::string& state) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : state) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

void useFolder(const fs::path& folder) {
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    rt::FileUtils::getInstance().setWritablePath(folder.string());
}

bool hasDamagedFiles(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
    }
    return false;
}

TEST(StoreCrashSafety, KilledWritersLeaveOneCompleteEarlierState) {
    const fs::path root =
        fs::temp_directory_path() / ("store_crash_safety_" + std::to_string(getpid()));
    const fs::path reference = root / "reference";
    const fs::path victim = root / "victim";
    fs::remove_all(root);
    fs::create_directories(reference);
    fs::create_directories(victim);

    // The states a complete save can leave: states[0] after the first start, states[n + 1]
    // after operation n.
    constexpr long kOperations = 12000;
    std::vector<std::uint64_t> states;
    states.reserve(kOperations + 1);
    useFolder(reference);
    const std::uint64_t neverSaved = fingerprint(storedState());
    GameData* game = GameData::getInstance();
    ASSERT_NE(game, nullptr);
    states.push_back(fingerprint(storedState()));
    for (long n = 0; n < kOperations; ++n) {
        applyOperation(game, n);
        states.push_back(fingerprint(storedState()));
    }
    useFolder(victim);

    // The writer counts its finished operations here, so that the kills land among its saves
    // however slowly it is scheduled.
    void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* finished = new (shared) std::atomic<long>(0);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> operationsBeforeKill(0, 40);
    std::uniform_int_distribution<int> delayMicroseconds(0, 300);
    long next = 0;  // the operation the next writer starts with
    int kills = 0;
    int killsMidSequence = 0;
    for (int round = 0; round < kKills; ++round) {
        if (next >= kOperations) {
            fs::remove_all(victim);
            fs::create_directories(victim);
            next = 0;
        }
        finished->store(0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameData* writer = GameData::getInstance();
            if (writer == nullptr) _exit(3);
            for (long n = next; n < kOperations; ++n) {
                applyOperation(writer, n);
                finished->fetch_add(1);
            }
            for (;;) pause();
        }
        // Operation count 0 kills while the writer opens and reads the store.
        const long target = operationsBeforeKill(random);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (finished->load() < target && next + finished->load() < kOperations &&
               std::chrono::steady_clock::now() < deadline) {
            usleep(20);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed";
        kills += 1;

        rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
        ASSERT_FALSE(store.getFilePath().empty());
        ASSERT_FALSE(hasDamagedFiles(victim)) << "round " << round;
        const std::uint64_t state = fingerprint(storedState());
        rt::KeyValueStore::releaseInstance();
        if (next == 0 && state == neverSaved) continue;  // killed before the first save
        long found = -1;
        for (long i = next; i <= kOperations; ++i) {
            if (states[static_cast<std::size_t>(i)] == state) {
                found = i;
                break;
            }
        }
        ASSERT_GE(found, 0) << "round " << round << ": the store holds no state a save left";
        if (found > next && found < kOperations) killsMidSequence += 1;
        next = found;
    }
    std::printf("store_crash_safety: %d kills, %d while the writer was saving, %ld states\n", kills,
                killsMidSequence, kOperations + 1);
    EXPECT_GE(kills, 200);
    EXPECT_GE(killsMidSequence, kKills / 2);
    munmap(shared, sizeof(std::atomic<long>));
    useFolder(fs::path());
    fs::remove_all(root);
}

}  // namespace
