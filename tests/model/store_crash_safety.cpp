// The game data store under SIGKILL: a child process changes every key again and again, saving
// each time, and is killed at random moments; the store must reopen holding exactly one of the
// states that a complete save left, never a mix of two and never a damaged file. Then the game
// itself, killed in mid-game, keeps every move that stood, and ended by SIGTERM, SIGINT or
// SIGHUP in the middle of a long wait ends at once, saving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/board_text.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "tests/model/game_data_keys.h"
#include "tests/scratch_path.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr int kOperationsPerCycle = 10;
// Written with every save, long enough that one save spans several database pages.
constexpr const char* kPaddingKey = "store_crash_safety_padding";
constexpr std::size_t kPaddingLength = 4500;

// A saved game that differs from cycle to cycle: the kings and one more piece of the type's
// kind (red rook, knight or cannon) on one of the cells of rows 1..7, black to move.
std::string positionFor(int piece, int cycle) {
    unsigned char cells[dedovid::BOARD_CELLS] = {};
    cells[3] = 16;
    cells[85] = 8;
    cells[9 + cycle % 63] = static_cast<unsigned char>(piece);
    return dedovid::writeBoardText(cells) + "=";
}

void savePadding(int cycle) {
    rt::KeyValueStore::getInstance().setStringForKey(
        kPaddingKey,
        std::string(kPaddingLength, static_cast<char>('a' + cycle % 26)) + std::to_string(cycle));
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
            savePadding(cycle);
            game->saveChessData(positionFor(12, cycle), cycle);
            break;
        case 6:
            game->setGameType(GAME_TYPE_PVP);
            game->saveChessData(positionFor(11, cycle), cycle + 1);
            break;
        case 7:
            game->setGameType(GAME_TYPE_PUZZLE);
            savePadding(cycle + 1);
            game->saveChessData(positionFor(13, cycle), cycle + 2);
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
    for (const char* key : {kPaddingKey}) {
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
    // The forked writers are killed in their endless loop and never leave this scope, so only this
    // process removes the folder.
    ScratchFolder root("store_crash_safety");
    root.keepIfFailed();
    const fs::path reference = root.path() / "reference";
    const fs::path victim = root.path() / "victim";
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
}

// A two-player game of ten moves, as grid indexes, from the start position.
constexpr int kGameMoves[][2] = {{70, 67}, {7, 24},  {88, 69}, {8, 7},   {89, 88},
                                 {19, 22}, {60, 51}, {29, 38}, {82, 65}, {1, 20}};
constexpr int kGameMoveCount = int(sizeof kGameMoves / sizeof kGameMoves[0]);
constexpr const char* kSavedLine = "---> unfinished game saved: ";

// The position strings after 0, 1, ... kGameMoveCount moves.
std::vector<std::string> gamePositions() {
    BoardManager* manager = new BoardManager();
    manager->startGame(0, INIT_CHESS_DATA);
    std::vector<std::string> positions{manager->getBoardDataStr()};
    for (const auto& move : kGameMoves) {
        EXPECT_EQ(manager->movePiece(move[0], move[1]), 0);
        positions.push_back(manager->getBoardDataStr());
    }
    manager->release();
    return positions;
}

// The script that opens a two-player game from the menu (no splash), plays the moves by taps on
// their cells, then waits so long.
std::string gameScript(const char* lastWait) {
    std::string script = "wait 0.5\ntap button str_double_mode\nwait 0.5\n";
    for (const auto& move : kGameMoves) {
        for (int cell : move) script += "tap cell " + std::to_string(cell) + "\n";
        script += "wait 0.6\n";
    }
    return script + "wait " + lastWait + "\n";
}

// The game program on a script in a data folder of its own; its log comes through a pipe.
struct GameRun {
    pid_t pid = -1;
    FILE* log = nullptr;

    GameRun(const fs::path& folder, const std::string& script) {
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "desktop_host.conf") << "splash = off\n";
        std::ofstream(folder / "script.txt") << script;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(pipeEnds[1], 2);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            const std::string scriptPath = (folder / "script.txt").string();
            const std::string dataPath = (folder / "data").string();
            // A cross build runs the game under its emulator, as it runs this test.
            const char* arguments[] = {DEDOVID_TEST_EMULATOR,
                                       DEDOVID_GAME,
                                       "--headless",
                                       "--script",
                                       scriptPath.c_str(),
                                       "--data",
                                       dataPath.c_str(),
                                       "--lang",
                                       "en",
                                       "--size",
                                       "750x1334",
                                       nullptr};
            char* const* command = const_cast<char* const*>(
                *DEDOVID_TEST_EMULATOR != '\0' ? arguments : arguments + 1);
            execv(command[0], command);
            _exit(127);
        }
        close(pipeEnds[1]);
        log = fdopen(pipeEnds[0], "r");
    }
    // Reads log lines until `count` of them hold the text; false when the log ends first.
    bool waitForLines(const std::string& text, int count) {
        char line[4096];
        int seen = 0;
        while (seen < count && log != nullptr && std::fgets(line, sizeof line, log) != nullptr)
            seen += std::strstr(line, text.c_str()) != nullptr;
        return seen >= count;
    }
    // Sends the signal and waits for the end; the wait status.
    int end(int signal) {
        kill(pid, signal);
        // The rest of the log is read so that the program never blocks writing it.
        char line[4096];
        while (log != nullptr && std::fgets(line, sizeof line, log) != nullptr) lastLine = line;
        int status = 0;
        waitpid(pid, &status, 0);
        if (log != nullptr) std::fclose(log);
        log = nullptr;
        return status;
    }
    std::string lastLine;
};

// The saved two-player game in the folder's store; the store is left closed.
std::string savedGame(const fs::path& folder) {
    useFolder(folder / "data");
    const std::string saved = rt::KeyValueStore::getInstance().getStringForKey(data_ChessDataPVP);
    EXPECT_FALSE(hasDamagedFiles(folder / "data"));
    rt::KeyValueStore::releaseInstance();
    return saved;
}

// A phone ends apps without warning: killed after any move, the game keeps that move.
TEST(StoreCrashSafety, AGameKilledInMidGameKeepsEveryMoveThatStood) {
    ScratchFolder root("store_mid_game");
    root.keepIfFailed();
    const std::vector<std::string> positions = gamePositions();
    // Long enough that the kill comes first, short enough that a game which never says it saved
    // ends the test soon.
    const std::string script = gameScript("600");
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicroseconds(0, 200000);
    int kills = 0;
    for (int moves = 1; moves <= kGameMoveCount; ++moves) {
        SCOPED_TRACE(moves);
        const fs::path folder = root.path() / std::to_string(moves);
        GameRun game(folder, script);
        ASSERT_GT(game.pid, 0);
        // The line comes after the save returned; the kill lands at some moment after it.
        ASSERT_TRUE(game.waitForLines(kSavedLine, moves));
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        const int status = game.end(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        kills += 1;
        const std::string saved = savedGame(folder);
        const auto found = std::find(positions.begin(), positions.end(), saved);
        ASSERT_NE(found, positions.end()) << saved;
        EXPECT_GE(found - positions.begin(), moves) << saved;
    }
    std::printf("store_crash_safety: %d kills in mid-game, none lost a move that stood\n", kills);
    useFolder(fs::path());
}

// A termination signal in the middle of a wait of 3000 seconds ends the run at once, saving the
// game with the time played, and the exit status tells which signal it was.
TEST(StoreCrashSafety, TerminationSignalsEndTheGameAtOnceSavingIt) {
    ScratchFolder root("store_signals");
    root.keepIfFailed();
    const std::vector<std::string> positions = gamePositions();
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path folder = root.path() / std::to_string(signal);
        GameRun game(folder, gameScript("3000"));
        ASSERT_GT(game.pid, 0);
        ASSERT_TRUE(game.waitForLines(kSavedLine, kGameMoveCount));
        const int status = game.end(signal);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_NE(game.lastLine.find("ended by signal " + std::to_string(signal)),
                  std::string::npos)
            << game.lastLine;
        EXPECT_EQ(savedGame(folder), positions.back());
    }
    useFolder(fs::path());
}

}  // namespace
