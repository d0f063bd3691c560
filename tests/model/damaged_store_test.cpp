// Damaged and edited stores: for each, what of the player's progress is kept, what the log
// says, and what the player is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "tests/scratch_path.h"
#include "tests/singletons.h"
#include "tests/store_sql.h"

namespace {

namespace fs = std::filesystem;

// Writes a player's progress through GameData, closes the store, damages its file, and opens it
// again as a new start would. The table at the end pairs each kind of damage with what must
// survive, what must be logged and which troubles are reported. Each case makes three starts: one
// to fill the store, one to meet the damage, and one to show that the repair lasts. The model and
// the store are singletons, so they must be released between the starts; otherwise the values
// would come from memory and not from the file.
constexpr const char* kSaved = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=";
// The store of a first start holds two pages: the schema's, then the one of every entry.
constexpr std::streamoff kEntriesPage = 4096;

void overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file. With out alone it would be
    // emptied first, and every case would test a nearly empty store.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(at);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Case {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    bool keepsProgress;  // difficulty, points, counters and the saved game
    // A part of the log text that must turn up during the damaged start.
    const char* logs;
    int told;  // the store's troubles handed to the screens
};

class DamagedStoreTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        rt::FileUtils::getInstance().setWritablePath(folder.string());
        // Singletons left from an earlier test in the same process would keep that test's folder.
        // Dropping them makes the next use open the store in this one.
        release();
        rt::setLogHandler([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        release();
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed. It is removed after the release, which may still log.
        rt::setLogHandler(nullptr);
        rt::FileUtils::getInstance().setWritablePath("");
    }
    static void release() { singletons::resetModel(); }
    int asideFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.path().filename().string().find(".broken-") != std::string::npos;
        return count;
    }

    // Must stay above folder: members are set up in the order they are declared, and folder asks
    // scratch for its path.
    ScratchFolder scratch{"damaged_store_test"};
    const fs::path folder = scratch.path();
    std::string logged;
};

TEST_P(DamagedStoreTest, KeepsWhatCanBeReadLogsItAndTellsThePlayer) {
    const Case& c = GetParam();
    GameData* game = GameData::getInstance();
    game->setDifficulty(4);
    game->addHintPoint(5);
    game->recordGameData(true);
    game->setGameType(GAME_TYPE_PVC);
    game->saveChessData(kSaved, 95);
    // The file has to be closed before it is damaged, so that nothing is written over the damage
    // later and the next start reads it from disk.
    release();
    c.damage(folder / rt::KeyValueStore::FILE_NAME);
    // Drops what the first start logged, so that only messages about the damage are checked.
    logged.clear();

    game = GameData::getInstance();
    // All or nothing: one lost value makes this false. The 8 points and the counts of 1 are what
    // the calls above leave in a store that began empty.
    const bool kept = game->getDifficulty() == 4 && game->getHintPoint() == 8 &&
                      game->getGameCount() == 1 && game->getWinCount() == 1 &&
                      game->getChessDataPVC() == kSaved && game->getCostTimePVC() == 95;
    EXPECT_EQ(kept, c.keepsProgress) << logged;
    EXPECT_NE(logged.find(c.logs), std::string::npos) << logged;
    EXPECT_EQ(rt::KeyValueStore::getInstance().takeTroubles(), c.told);
    // A store moved aside stays beside the fresh one, for whoever wants to look.
    EXPECT_EQ(asideFiles(), c.told & rt::KeyValueStore::TROUBLE_MOVED_ASIDE ? 1 : 0);
    // What was kept (or started afresh) is in the store now: the next start reads it quietly.
    release();
    logged.clear();
    game = GameData::getInstance();
    EXPECT_EQ(game->getDifficulty() == 4 && game->getChessDataPVC() == kSaved, c.keepsProgress);
    EXPECT_EQ(logged, "");
    // The troubles were handed over by the earlier call, and a repaired store adds no new ones.
    EXPECT_EQ(rt::KeyValueStore::getInstance().takeTroubles(), 0);
}

// The name of a case becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. The junk for the schema page starts at byte 100, just behind SQLite's
// file header, and 100 + 3996 = 4096 ends with the page. The file is therefore still recognised as
// a database, unlike the plain text in a later case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(
        Case{"marker_deleted",
             [](const fs::path& file) {
                 // Only the marker goes and the progress stays. A start that took the missing
                 // marker for a first start would write its defaults over the player's values.
                 runSql(file, "DELETE FROM entries WHERE key = 'isHavaSaveFileXml_chchess'");
             },
             true, "first-start marker is missing", 0},
        Case{"marker_zero",
             [](const fs::path& file) {
                 runSql(file,
                        "UPDATE entries SET value = 0 WHERE key = 'isHavaSaveFileXml_chchess'");
             },
             true, "first-start marker is not 1", 0},
        Case{"marker_text",
             [](const fs::path& file) {
                 runSql(file,
                        "UPDATE entries SET value = 'x' WHERE key = 'isHavaSaveFileXml_chchess'");
             },
             true, "first-start marker is not 1", 0},
        Case{"header_of_the_entries_page_zeroed",
             [](const fs::path& file) { overwrite(file, kEntriesPage, std::string(8, '\0')); },
             true, "recovered 18 entries from the damaged file",
             rt::KeyValueStore::TROUBLE_MOVED_ASIDE},
        Case{"header_of_the_entries_page_junk",
             [](const fs::path& file) { overwrite(file, kEntriesPage, std::string(8, '\x5a')); },
             true, "recovered 18 entries from the damaged file",
             rt::KeyValueStore::TROUBLE_MOVED_ASIDE},
        Case{"schema_page_junk",
             [](const fs::path& file) { overwrite(file, 100, std::string(3996, '\x5a')); }, true,
             "recovered 18 entries from the damaged file", rt::KeyValueStore::TROUBLE_MOVED_ASIDE},
        Case{"entries_page_junk",
             [](const fs::path& file) { overwrite(file, kEntriesPage, std::string(4096, '\x5a')); },
             false, "missing from the store: win count, game count, difficulty",
             rt::KeyValueStore::TROUBLE_MOVED_ASIDE},
        Case{"text_instead_of_a_store",
             [](const fs::path& file) { std::ofstream(file) << "not a store\n"; }, false,
             "nothing could be read from the damaged file", rt::KeyValueStore::TROUBLE_MOVED_ASIDE},
        // The last byte is free space: nothing is lost, and nothing needs saying.
        Case{"cut_by_one_byte",
             [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 1); }, true, "",
             0},
        // Many more entries, one leaf page among them damaged: the table is read up to the
        // damage from both ends.
        Case{"one_page_of_many_junk",
             [](const fs::path& file) {
                 // One transaction for all the rows, instead of a commit for each.
                 std::string sql = "BEGIN;";
                 for (int i = 0; i < 300; ++i) {
                     // Counting from 1000 gives all the keys the same length. The 300 values of
                     // 200 bytes take 60,000 bytes, more than fourteen pages.
                     sql += "INSERT INTO entries VALUES('pad" + std::to_string(1000 + i) + "', '" +
                            std::string(200, 'v') + "');";
                 }
                 runSql(file, sql + "COMMIT;");
                 // Byte 9 * 4096 = 36,864 is the start of the tenth page, well inside the added
                 // rows. How many entries survive depends on how they are spread over the pages,
                 // so the expected log text gives no number.
                 overwrite(file, 9 * kEntriesPage, std::string(4096, '\x5a'));
             },
             true, "recovered", rt::KeyValueStore::TROUBLE_MOVED_ASIDE},
        Case{"cut_to_its_first_page", [](const fs::path& file) { fs::resize_file(file, 4096); },
             false, "moved it aside", rt::KeyValueStore::TROUBLE_MOVED_ASIDE}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
