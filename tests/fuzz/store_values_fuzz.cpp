// Fuzzes what the game reads from its store: any stored values (or any file in the store's
// place) read by the game data, whose counts, points, times and saved positions must stay usable.
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>

#include "fuzz_folder.h"
#include "model/board_manager.h"
#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "tests/model/game_data_keys.h"

namespace {

// An input line "N VALUE" stores VALUE under the N-th key of the game data (the numbers, then
// the texts; any other first word is the key itself); VALUE is stored as an integer when it reads
// as one, else as a string.
const char* keyOf(int index) {
    constexpr int kNumberCount = int(std::size(game_data_keys::kNumbers));
    if (index < kNumberCount) return game_data_keys::kNumbers[index];
    if (index < kNumberCount + int(std::size(game_data_keys::kTexts)))
        return game_data_keys::kTexts[index - kNumberCount];
    return nullptr;
}

void storeLines(const std::string& text) {
    rt::KeyValueStore& store = rt::KeyValueStore::getInstance();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key.size() <= 2 && !key.empty() && key.find_first_not_of("0123456789") == key.npos) {
            if (const char* named = keyOf(std::stoi(key))) key = named;
        }
        std::size_t used = 0;
        long long number = 0;
        try {
            number = std::stoll(value, &used);
        } catch (...) {
            used = 0;
        }
        if (used != 0 && used == value.size() && number >= INT32_MIN && number <= INT32_MAX) {
            store.setIntegerForKey(key, static_cast<int>(number));
        } else {
            store.setStringForKey(key, value);
        }
    }
    store.flush();
}

void playWhatWasRead() {
    static BoardManager* board = new BoardManager();
    GameData* game = GameData::getInstance();
    fuzz::require(game != nullptr);
    for (GAME_TYPE type : {GAME_TYPE_NONE, GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE}) {
        game->setGameType(type);
        board->startGame(0, game->getChessData());
        board->getBoardDataStr();
        fuzz::require(game->getUnfinishedGameTime() >= 0);
        const float budget = game->getAIThinkTime();
        fuzz::require(budget > 0 && budget <= 8);
    }
    fuzz::require(game->getWinCount() >= 0 && game->getGameCount() >= 0);
    fuzz::require(game->getHintPoint() >= 0 && game->getUndoPoint() >= 0);
    game->addHintPoint(3);
    game->addUndoPoint(3);
    game->recordGameData(true);
    fuzz::require(game->getHintPoint() >= 3 && game->getUndoPoint() >= 3);
    fuzz::require(game->getWinCount() >= 1 && game->getGameCount() >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        fuzz::silenceLog();
        rt::FileUtils::getInstance().setWritablePath(fuzz::scratchFolder() + "store");
        return rt::FileUtils::getInstance().getWritablePath();
    }();
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::string kFileHeader("SQLite format 3\0", 16);
    if (text.compare(0, kFileHeader.size(), kFileHeader) == 0) {
        fuzz::writeFile(folder + rt::KeyValueStore::FILE_NAME, data, size);
    } else {
        storeLines(text);
        rt::KeyValueStore::releaseInstance();
    }
    playWhatWasRead();
    GameData::releaseInstance();
    rt::KeyValueStore::releaseInstance();
    return 0;
}
