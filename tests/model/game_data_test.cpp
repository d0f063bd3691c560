// GameData: first start, reading back, range checks, the save and notify rules, positions and
// think times.
#include "model/game_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/levels.h"
#include "model/puzzle_catalogue.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "tests/model/game_data_keys.h"
#include "tests/scratch_path.h"
#include "tests/singletons.h"
#include "tests/store_sql.h"
#include "tests/unreachable_positions.h"

namespace {

namespace fs = std::filesystem;

// Saved games a game can reach, one per type.
constexpr const char* kSavedPVC = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=";
// Each of the two kings stands on a file of its own, the fourth and the fifth. On one open file
// they would face each other, which the rules of the game forbid, and the position would count as
// unreachable.
constexpr const char* kSavedPVP = "3k5/9/9/9/9/9/9/9/9/4K4-";
constexpr const char* kSavedPuzzle = "5k3/2P1P4/9/9/9/9/9/3p5/4pC3/3K5-";

// Stands in for a screen that watches the data: it counts the notifications and keeps the type of
// the last one, so a test can tell one call from none or from several.
class CountingListener : public rt::Ref, public TzDataChangeListener {
  public:
    void dataChangedHandle(int dataType) override {
        calls += 1;
        lastType = dataType;
    }
    int calls = 0;
    int lastType = 0;
};

// Gives each test a scratch folder as the writable path and a log captured in memory. GameData and
// the store are both singletons that keep state in memory, so a test that wants to see what the
// file holds has to go through closeStore or reopen first.
class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::FileUtils::getInstance().setWritablePath(folder.string());
        singletons::resetModel();
        // The handler is set after the reset, so lines logged while older instances go away stay
        // out of the test's log. Each line gets a newline, which exact comparisons with the log
        // must include.
        rt::setLogHandler([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        // The model is reset while the scratch folder is still the writable path and the log
        // handler still stands. The handler holds a pointer to this fixture, so it has to be
        // cleared before the fixture is destroyed.
        singletons::resetModel();
        rt::setLogHandler(nullptr);
        rt::FileUtils::getInstance().setWritablePath("");
        // Gives back the reference that came from creating the listener with new. It is the last
        // step, after the model has been reset.
        listener->release();
    }
    // Fetches the instance anew on each call. A reference kept across closeStore would point to a
    // released store.
    rt::KeyValueStore& store() { return rt::KeyValueStore::getInstance(); }
    // Gives each game type a reachable position. A dropped game loses its time as well, so tests
    // of stored times need a game beside each of them.
    void setAllSavedGames() {
        store().setStringForKey(data_ChessDataPVC, kSavedPVC);
        store().setStringForKey(data_ChessDataPVP, kSavedPVP);
        store().setStringForKey(data_ChessDataPuzzle, kSavedPuzzle);
    }
    // Drops both singletons so that the next GameData reads what the file holds.
    void closeStore() {
        // GameData goes before the store it reads from and writes to, so it does not outlive it.
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();
    }
    // Runs one statement on the store's file with a connection of its own, the store closed.
    void rawExecute(const std::string& sql) {
        // Closing first keeps two connections from working on the file at once, and makes the next
        // getInstance read the changed row instead of a value held in memory.
        closeStore();
        runSql(folder / rt::KeyValueStore::FILE_NAME, sql);
    }
    // Pointers taken from GameData::getInstance before this call are invalid after it, so callers
    // have to go on with the one returned here.
    GameData* reopen() {
        closeStore();
        return GameData::getInstance();
    }
    // The folder of a first start. The store is closed first, so that nothing still open writes
    // into the emptied folder.
    void emptyFolder() {
        closeStore();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // With no store file left, getInstance goes through a first start and writes the initial
    // values. As with reopen, older GameData pointers become invalid.
    GameData* startAfresh() {
        emptyFolder();
        return GameData::getInstance();
    }
    GameData* listened() {
        GameData* game = GameData::getInstance();
        game->addAListener(listener);
        // The count is cleared after the listener is added, so that a call caused by adding it
        // would not be taken for one caused by the test.
        listener->calls = 0;
        return game;
    }

    // Has to stay declared before folder, which is initialised from it: members are initialised in
    // the order of their declaration.
    ScratchFolder scratch{"game_data_test"};
    const fs::path folder = scratch.path();
    std::string logged;
    // Created with one reference owned by the fixture, which TearDown releases. Tests that
    // register it remove it again before GameData is released.
    CountingListener* listener = new CountingListener();
};

TEST_F(GameDataTest, FirstStartWritesTheInitialValues) {
    GameData* game = GameData::getInstance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GameData::getInstance(), game);
    EXPECT_EQ(store().getIntegerForKey("isHavaSaveFileXml_chchess"), 1);
    // The keys are spelt out instead of taken from the constants. A changed constant would still
    // agree with itself, but values already stored under the old key would no longer be found, and
    // this table catches that.
    const struct {
        const char* key;
        int value;
    } integers[] = {
        {"sdkajfkasadg23twdwc", 0},     {"gsetakljalk1r3gdgc", 0},
        {"wadgkajddaahuealc2ghhdl", 1}, {"uqazndowsxpoirrfnplmt", 3},
        {"xkhiiintpddhfcowindt", 3},    {"yhndhepuzfzglejlkelvel", -1},
        {"fhrthadanbjdw353yhdtpc", 0},  {"sdg2akjdhaklgre35ydtpp", 0},
        {"jakdjtsifshmepsuszzdle", 0},
    };
    for (const auto& entry : integers) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(store().hasKey(entry.key));
        // The fallback 99 differs from each expected value, so a key that was not written cannot
        // pass by reading as its fallback.
        EXPECT_EQ(store().getIntegerForKey(entry.key, 99), entry.value);
    }
    // For both switches the fallback is the opposite of the expected value, so the result has to
    // come from the store.
    EXPECT_TRUE(store().getBoolForKey("shrfvowadpkjvyajddps", false));  // tips on
    EXPECT_FALSE(store().getBoolForKey("dhajflikdskdkijnrfr", true));   // flip off
    for (const char* key :
         {"asdgjkadhfr24yhrejdcfpc", "sdg3takcjejcdaehtjdcfpp", "sdgpuzkdk34dsjdkslsyhhjdo"}) {
        EXPECT_TRUE(store().hasKey(key));
        // The fallback "x" tells a stored empty string from a missing key.
        EXPECT_EQ(store().getStringForKey(key, "x"), "");
    }
    // The exported constants name the same keys.
    EXPECT_STREQ(data_winCount, "sdkajfkasadg23twdwc");
    EXPECT_STREQ(data_showTips, "shrfvowadpkjvyajddps");
    EXPECT_STREQ(data_ChessDataPuzzle, "sdgpuzkdk34dsjdkslsyhhjdo");
    // And a reopened store is read back, not rewritten.
    GameData* again = reopen();
    EXPECT_EQ(again->getDifficulty(), 1);
    EXPECT_TRUE(again->getIsShowGameTips());
    EXPECT_EQ(again->getPuzzleLevel(), -1);
}

TEST_F(GameDataTest, StoredValuesAreReadBackExactly) {
    // The marker is set before GameData exists, so getInstance takes the store as one already in
    // use and reads it instead of filling it with initial values.
    store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
    store().setIntegerForKey(data_winCount, 7);
    store().setIntegerForKey(data_gameCount, 20);
    store().setIntegerForKey(data_difficulty, 5);
    store().setIntegerForKey(data_undoPoint, 0);
    store().setIntegerForKey(data_hintPoint, 12);
    store().setIntegerForKey(data_puzzleLevel, 102);
    store().setBoolForKey(data_flipColor, true);
    store().setIntegerForKey(data_timePVC, 61);
    store().setIntegerForKey(data_timePVP, 62);
    store().setIntegerForKey(data_timePuzzle, 63);
    store().setStringForKey(data_ChessDataPVC, kSavedPVC);
    store().setStringForKey(data_ChessDataPVP, kSavedPVP);
    store().setStringForKey(data_ChessDataPuzzle, kSavedPuzzle);
    // data_showTips is missing: it reads as false although a first start writes true.
    store().flush();

    GameData* game = GameData::getInstance();
    EXPECT_EQ(game->getWinCount(), 7);
    EXPECT_EQ(game->getGameCount(), 20);
    EXPECT_EQ(game->getDifficulty(), 5);
    EXPECT_EQ(game->getUndoPoint(), 0);
    EXPECT_EQ(game->getHintPoint(), 12);
    EXPECT_EQ(game->getPuzzleLevel(), 102);
    EXPECT_TRUE(game->getIsFlipColor());
    EXPECT_FALSE(game->getIsShowGameTips());
    EXPECT_EQ(game->getCostTimePVC(), 61);
    EXPECT_EQ(game->getCostTimePVP(), 62);
    EXPECT_EQ(game->getCostTimePuzzle(), 63);
    EXPECT_EQ(game->getChessDataPVC(), kSavedPVC);
    EXPECT_EQ(game->getChessDataPVP(), kSavedPVP);
    EXPECT_EQ(game->getChessDataPuzzle(), kSavedPuzzle);
    // The game type is not among the stored values, so a new instance starts with none whatever
    // games it has read.
    EXPECT_EQ(game->getGameType(), GAME_TYPE_NONE);
    // The whole log is compared, so the tips switch has to be the one thing reported. The record
    // keys are absent here too, and their absence must not be logged.
    EXPECT_EQ(logged, "GameData: missing from the store: tips switch\n");
}

TEST_F(GameDataTest, StoredIndexesOutsideTheirTablesReadAsDefaults) {
    // Difficulties 0 to 5 and puzzle levels -1 to 102 are accepted, where -1 means no level chosen
    // yet. Each value is judged alone: with 2 and 500 the difficulty stays 2 while the level falls
    // back to -1, and with 1000 and 5 the difficulty becomes 1 while the level stays 5.
    const struct {
        int difficulty;
        int puzzleLevel;
        int expectedDifficulty;
        int expectedPuzzleLevel;
        bool logs;
    } cases[] = {
        {0, -1, 0, -1, false}, {5, 0, 5, 0, false},   {3, 102, 3, 102, false},
        {6, 103, 1, -1, true}, {-1, -2, 1, -1, true}, {INT_MIN, INT_MAX, 1, -1, true},
        {2, 500, 2, -1, true}, {1000, 5, 1, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " " + std::to_string(c.puzzleLevel));
        // Releasing GameData alone is enough here: the store stays open, and the next instance
        // reads the values just set in it.
        GameData::releaseInstance();
        store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
        store().setIntegerForKey(data_difficulty, c.difficulty);
        store().setIntegerForKey(data_puzzleLevel, c.puzzleLevel);
        logged.clear();
        GameData* game = GameData::getInstance();
        EXPECT_EQ(game->getDifficulty(), c.expectedDifficulty);
        EXPECT_EQ(game->getPuzzleLevel(), c.expectedPuzzleLevel);
        // Looks for the one phrase instead of an empty log, because the other keys are not set
        // here and may be reported as missing.
        EXPECT_EQ(logged.find("out of range") != std::string::npos, c.logs) << logged;
        // Uses both values as indexes after reading them. The difficulty picks the think time
        // against the computer and the level picks the puzzle, so a value let through out of range
        // would reach past a table here.
        game->setGameType(GAME_TYPE_PVC);
        EXPECT_GT(game->getAIThinkTime(), 0.0f);
        game->setGameType(GAME_TYPE_PUZZLE);
        EXPECT_FALSE(game->getChessData().empty());
    }
}

// Below their range counts, points and times read as their defaults; above it points and times
// read as the most the badges and the clock show.
TEST_F(GameDataTest, StoredCountsPointsAndTimesOutsideTheirRange) {
    // The getter is a pointer to a member function, so one loop can check different values. The
    // rows at MAX_POINTS, MAX_GAME_SECONDS, 0 and 86400 are inside the range and must come back
    // unchanged, which fixes where the limits lie.
    const struct {
        const char* key;
        int stored;
        int (GameData::*getter)();
        int expected;
    } cases[] = {
        {data_winCount, -1, &GameData::getWinCount, 0},
        {data_gameCount, INT_MIN, &GameData::getGameCount, 0},
        {data_undoPoint, -5, &GameData::getUndoPoint, 3},
        {data_hintPoint, INT_MIN, &GameData::getHintPoint, 3},
        {data_timePVC, -60, &GameData::getCostTimePVC, 0},
        {data_timePVP, -1, &GameData::getCostTimePVP, 0},
        {data_timePuzzle, INT_MIN, &GameData::getCostTimePuzzle, 0},
        {data_hintPoint, MAX_POINTS, &GameData::getHintPoint, MAX_POINTS},
        {data_hintPoint, INT_MAX, &GameData::getHintPoint, MAX_POINTS},
        {data_undoPoint, 100, &GameData::getUndoPoint, MAX_POINTS},
        {data_timePVC, INT_MAX, &GameData::getCostTimePVC, MAX_GAME_SECONDS},
        {data_timePVP, MAX_GAME_SECONDS, &GameData::getCostTimePVP, MAX_GAME_SECONDS},
        {data_winCount, 0, &GameData::getWinCount, 0},
        {data_timePuzzle, 86400, &GameData::getCostTimePuzzle, 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Starts from an empty store, so a value from an earlier row cannot add its own "out of
        // range" line to the log.
        emptyFolder();
        store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
        store().setIntegerForKey(c.key, c.stored);
        // Sets a second time to an ordinary 7 seconds. The choice of key keeps it from overwriting
        // the value under test: a row for data_timePVC puts the 7 under data_timePVP, and the
        // others put it under data_timePVC.
        store().setIntegerForKey(c.key == data_timePVC ? data_timePVP : data_timePVC, 7);
        setAllSavedGames();
        logged.clear();
        GameData* game = GameData::getInstance();
        EXPECT_EQ((game->*c.getter)(), c.expected);
        // A line is expected exactly when the value read differs from the one stored. MAX_POINTS
        // read as MAX_POINTS logs nothing, while 100 read as MAX_POINTS does.
        EXPECT_EQ(logged.find("out of range") != std::string::npos, c.stored != c.expected)
            << logged;
    }
}

// A store whose first-start marker is missing or odd keeps every readable value: only the
// absent keys get their first values.
TEST_F(GameDataTest, AMissingOrOddMarkerKeepsTheStoredValues) {
    // The strings are SQL literals, so '1' in quotes is text and 1.0 a real number, and neither
    // counts as the marker. A null pointer stands for deleting the row. The list type is written
    // out because it cannot be deduced from a null pointer mixed with strings.
    for (const char* marker :
         std::initializer_list<const char*>{nullptr, "0", "'1'", "2", "NULL", "1.0"}) {
        SCOPED_TRACE(marker ? marker : "deleted");
        GameData* game = startAfresh();
        // Every value set here differs from its initial one, so a reset to the initial values
        // would show: difficulty 4 instead of 1, hints 3 + 5 = 8 instead of 3, one game and one
        // win instead of none.
        game->setDifficulty(4);
        game->addHintPoint(5);
        game->recordGameData(true);
        game->setGameType(GAME_TYPE_PVC);
        game->saveChessData(kSavedPVC, 80);
        rawExecute(marker == nullptr ? "DELETE FROM entries WHERE key = 'isHavaSaveFileXml_chchess'"
                                     : std::string("UPDATE entries SET value = ") + marker +
                                           " WHERE key = 'isHavaSaveFileXml_chchess'");
        // A row lost with the marker: it gets its first value, the others are kept.
        rawExecute(std::string("DELETE FROM entries WHERE key = '") + data_showTips + "'");
        logged.clear();
        game = GameData::getInstance();
        EXPECT_EQ(game->getDifficulty(), 4);
        EXPECT_EQ(game->getHintPoint(), 8);
        EXPECT_EQ(game->getGameCount(), 1);
        EXPECT_EQ(game->getWinCount(), 1);
        EXPECT_EQ(game->getChessDataPVC(), kSavedPVC);
        EXPECT_EQ(game->getCostTimePVC(), 80);
        // With a good marker a missing tips switch reads as false. Here the marker is missing or
        // odd, so the absent key is filled with the value of a first start, true.
        EXPECT_TRUE(game->getIsShowGameTips());
        EXPECT_NE(logged.find("the stored values are kept"), std::string::npos) << logged;
        EXPECT_EQ(store().getIntegerForKey("isHavaSaveFileXml_chchess"), 1);
        // The marker is 1 again by now, and under a good marker a missing switch would read as
        // false. Reading true therefore proves that the row was put back into the file.
        EXPECT_TRUE(reopen()->getIsShowGameTips());  // written
    }
}

// Values of another kind or outside what an int holds are logged and read as their defaults;
// the other keys are kept.
TEST_F(GameDataTest, StoredValuesOfAnotherKindAreLoggedAndReadAsDefaults) {
    // Counts have no limit below INT_MAX, so 1099511627776, which is 2 to the power 40, reads as
    // INT_MAX. A time far below zero ends at its default 0. Text is not converted even when it
    // looks like a number: '12' reads as the default 0, not as 12.
    const struct {
        const char* key;
        const char* sql;
        int (GameData::*getter)();
        int expected;
        const char* logs;
    } cases[] = {
        {data_gameCount, "1099511627776", &GameData::getGameCount, INT_MAX, "out of range"},
        {data_winCount, "9223372036854775807", &GameData::getWinCount, INT_MAX, "out of range"},
        {data_timePVP, "-9223372036854775808", &GameData::getCostTimePVP, 0, "out of range"},
        {data_hintPoint, "'five'", &GameData::getHintPoint, 3, "the text \"five\""},
        {data_undoPoint, "x'0102'", &GameData::getUndoPoint, 3, "NULL or bytes"},
        {data_difficulty, "3.7", &GameData::getDifficulty, 1, "the real number"},
        {data_puzzleLevel, "NULL", &GameData::getPuzzleLevel, -1, "NULL or bytes"},
        {data_timePuzzle, "'12'", &GameData::getCostTimePuzzle, 0, "the text \"12\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.sql);
        GameData* game = startAfresh();
        // Leaves neighbours that differ from their defaults: undo points 3 + 1 = 4 and a
        // two-player game of 12 seconds. They show later that one bad row does not disturb the
        // rest.
        game->addUndoPoint(1);
        game->setGameType(GAME_TYPE_PVP);
        game->saveChessData(kSavedPVP, 12);
        // The literal goes into the statement unquoted, so the row takes on the kind of value that
        // the case names.
        rawExecute(std::string("UPDATE entries SET value = ") + c.sql + " WHERE key = '" + c.key +
                   "'");
        logged.clear();
        game = GameData::getInstance();
        EXPECT_EQ((game->*c.getter)(), c.expected);
        EXPECT_NE(logged.find(c.logs), std::string::npos) << logged;
        // A case that spoils this very key cannot also expect its old value. The same holds for
        // the two-player time below.
        if (c.key != data_undoPoint) {
            EXPECT_EQ(game->getUndoPoint(), 4);
        }
        if (c.key != data_timePVP) {
            EXPECT_EQ(game->getCostTimePVP(), 12);
        }
        // Holds also for the row that spoils the two-player time: the time falls back to 0 but the
        // saved position stays.
        EXPECT_EQ(game->getChessDataPVP(), kSavedPVP);
    }
    for (const char* sql : {"2", "-1", "'true'", "NULL"}) {
        SCOPED_TRACE(sql);
        // Stores true first, so that the false read afterwards must come from rejecting the bad
        // value and not from a switch that was off anyway. A switch accepts 0 and 1 alone, so 2
        // and -1 do not pass as true.
        reopen()->flipColor(true);
        rawExecute(std::string("UPDATE entries SET value = ") + sql + " WHERE key = '" +
                   data_flipColor + "'");
        logged.clear();
        EXPECT_FALSE(GameData::getInstance()->getIsFlipColor());
        EXPECT_NE(logged.find("flip switch"), std::string::npos) << logged;
    }
}

// A saved game no game can reach, or one a lenient reader would trim, is dropped with a log
// line quoting at most its first 100 characters, once, and the player is told.
TEST_F(GameDataTest, UnreachableSavedGamesAreDroppedAndTold) {
    std::vector<std::string> saved;
    for (const auto& c : unreachable_positions::kUnreachable)
        saved.push_back(unreachable_positions::positionString(c));
    for (const char* text : unreachable_positions::kMalformed) saved.push_back(text);
    // 10 << 20 is 10485760 characters. Together with the limit on the log size below, it shows
    // that the position is quoted in part and not in full.
    saved.push_back(std::string(10 << 20, 'R'));
    saved.push_back("pvc");
    for (const std::string& position : saved) {
        SCOPED_TRACE(rt::excerpt(position, 40));
        GameData* game = startAfresh();
        // A good puzzle game sits beside the bad one and must survive when that one is dropped.
        game->setGameType(GAME_TYPE_PUZZLE);
        game->saveChessData(kSavedPuzzle, 30);
        // Written straight into the store, past GameData, so that the check made when reading is
        // the one that meets the bad position.
        store().setStringForKey(data_ChessDataPVC, position);
        store().setIntegerForKey(data_timePVC, 40);
        store().flush();
        logged.clear();
        game = reopen();
        EXPECT_FALSE(game->isExistUnfinishedGame(GAME_TYPE_PVC));
        // The 40 seconds go with the dropped game, so they cannot turn up again under a later one.
        EXPECT_EQ(game->getCostTimePVC(), 0);
        EXPECT_EQ(game->getChessDataPuzzle(), kSavedPuzzle);
        EXPECT_NE(logged.find("saved game of type 1 dropped"), std::string::npos) << logged;
        EXPECT_LT(logged.size(), 400u);
        EXPECT_TRUE(game->takeDroppedGameNotice());
        // Taking the notice clears it, so the player is told once for each drop.
        EXPECT_FALSE(game->takeDroppedGameNotice());
        // Dropped from the store too: the next start has nothing to tell.
        logged.clear();
        // A second start finds the position already gone from the file. Had it been dropped in
        // memory alone, it would be logged and told again at each start.
        game = reopen();
        EXPECT_EQ(logged, "");
        EXPECT_FALSE(game->takeDroppedGameNotice());
    }
}

TEST_F(GameDataTest, CountersPointsAndTimesStopAtTheTopOfTheirRange) {
    store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
    // A count at INT_MAX has to stay there, since adding one would overflow. The win count starts
    // one lower, so the first win takes it to the top and the second must leave it there.
    store().setIntegerForKey(data_gameCount, INT_MAX);
    store().setIntegerForKey(data_winCount, INT_MAX - 1);
    store().setIntegerForKey(data_hintPoint, MAX_POINTS - 2);
    store().setIntegerForKey(data_undoPoint, MAX_POINTS);
    GameData* game = GameData::getInstance();
    game->recordGameData(true);
    EXPECT_EQ(game->getGameCount(), INT_MAX);
    EXPECT_EQ(game->getWinCount(), INT_MAX);
    game->recordGameData(true);
    EXPECT_EQ(game->getWinCount(), INT_MAX);
    // MAX_POINTS - 2 plus 3 would be one too many, so the sum stops at MAX_POINTS.
    game->addHintPoint(3);
    EXPECT_EQ(game->getHintPoint(), MAX_POINTS);
    // The points are already at the top, so adding INT_MAX would overflow an int if the sum were
    // made first and limited afterwards. The limit has to be applied without forming that sum as
    // an int.
    game->addUndoPoint(INT_MAX);
    EXPECT_EQ(game->getUndoPoint(), MAX_POINTS);
    game->spendUndoPoint();
    EXPECT_EQ(game->getUndoPoint(), MAX_POINTS - 1);
    game->setGameType(GAME_TYPE_PVP);
    game->saveChessData(kSavedPVP, INT_MAX);
    EXPECT_EQ(game->getCostTimePVP(), MAX_GAME_SECONDS);
    // Reads the limited values from the file, which shows that the limit was applied to what is
    // stored and not just to what the getters return.
    GameData* reread = reopen();
    EXPECT_EQ(reread->getGameCount(), INT_MAX);
    EXPECT_EQ(reread->getHintPoint(), MAX_POINTS);
    EXPECT_EQ(reread->getCostTimePVP(), MAX_GAME_SECONDS);
}

// Each changer either saves (every key written and flushed) or not, and tells the listeners or
// not. A puzzle level set beforehand with the silent setter shows whether a save happened.
TEST_F(GameDataTest, ChangersSaveAndNotifyByTheirRules) {
    // Setting a value to what it already is, or to one out of range, neither saves nor notifies.
    // Adding 0 points does both, while adding a negative number does neither. Recording a result,
    // saving a game and cleaning one save without notifying.
    const struct {
        const char* name;
        std::function<void(GameData*)> change;
        bool saves;
        bool notifies;
        // Checked right after the change and, where the change saves, once more on an instance
        // reread from the file. It must therefore rest on stored values: the game type, which is
        // not stored, appears in a row that does not save.
        std::function<bool(GameData*)> holds;
    } cases[] = {
        {"tips off", [](GameData* g) { g->enableGameTips(false); }, true, true,
         [](GameData* g) { return !g->getIsShowGameTips(); }},
        {"tips unchanged", [](GameData* g) { g->enableGameTips(true); }, false, false,
         [](GameData* g) { return g->getIsShowGameTips(); }},
        {"flip on", [](GameData* g) { g->flipColor(true); }, true, true,
         [](GameData* g) { return g->getIsFlipColor(); }},
        {"flip unchanged", [](GameData* g) { g->flipColor(false); }, false, false,
         [](GameData* g) { return !g->getIsFlipColor(); }},
        {"difficulty 5", [](GameData* g) { g->setDifficulty(5); }, true, true,
         [](GameData* g) { return g->getDifficulty() == 5; }},
        {"difficulty 0", [](GameData* g) { g->setDifficulty(0); }, true, true,
         [](GameData* g) { return g->getDifficulty() == 0; }},
        {"difficulty unchanged", [](GameData* g) { g->setDifficulty(1); }, false, false,
         [](GameData* g) { return g->getDifficulty() == 1; }},
        {"difficulty 6", [](GameData* g) { g->setDifficulty(6); }, false, false,
         [](GameData* g) { return g->getDifficulty() == 1; }},
        {"difficulty -1", [](GameData* g) { g->setDifficulty(-1); }, false, false,
         [](GameData* g) { return g->getDifficulty() == 1; }},
        {"spend hint", [](GameData* g) { g->spendHintPoint(); }, true, true,
         [](GameData* g) { return g->getHintPoint() == 2; }},
        {"spend undo", [](GameData* g) { g->spendUndoPoint(); }, true, true,
         [](GameData* g) { return g->getUndoPoint() == 2; }},
        {"add 3 undo", [](GameData* g) { g->addUndoPoint(3); }, true, true,
         [](GameData* g) { return g->getUndoPoint() == 6; }},
        {"add 0 hint", [](GameData* g) { g->addHintPoint(0); }, true, true,
         [](GameData* g) { return g->getHintPoint() == 3; }},
        {"add -3 undo", [](GameData* g) { g->addUndoPoint(-3); }, false, false,
         [](GameData* g) { return g->getUndoPoint() == 3; }},
        {"add -1 hint", [](GameData* g) { g->addHintPoint(-1); }, false, false,
         [](GameData* g) { return g->getHintPoint() == 3; }},
        {"record a win", [](GameData* g) { g->recordGameData(true); }, true, false,
         [](GameData* g) { return g->getGameCount() == 1 && g->getWinCount() == 1; }},
        {"record a loss", [](GameData* g) { g->recordGameData(false); }, true, false,
         [](GameData* g) { return g->getGameCount() == 1 && g->getWinCount() == 0; }},
        {"save a game",
         [](GameData* g) {
             g->setGameType(GAME_TYPE_PVP);
             g->saveChessData("3k5/9/9/9/9/9/9/9/9/4K4-", 30);
         },
         true, false,
         [](GameData* g) {
             return g->getChessDataPVP() == "3k5/9/9/9/9/9/9/9/9/4K4-" && g->getCostTimePVP() == 30;
         }},
        {"save with no game type", [](GameData* g) { g->saveChessData("x", 3); }, true, false,
         [](GameData* g) {
             // With no game type there is no slot for the position, so it is stored nowhere. The
             // save itself still takes place and writes the other keys.
             return g->getChessDataPVC().empty() && g->getChessDataPVP().empty() &&
                    g->getChessDataPuzzle().empty();
         }},
        {"clean a type", [](GameData* g) { g->cleanUnfinishedGame(GAME_TYPE_PUZZLE); }, true, false,
         [](GameData* g) { return g->getChessDataPuzzle().empty(); }},
        {"clean no type", [](GameData* g) { g->cleanUnfinishedGame(GAME_TYPE_NONE); }, true, false,
         [](GameData*) { return true; }},
        {"game type", [](GameData* g) { g->setGameType(GAME_TYPE_PUZZLE); }, false, false,
         [](GameData* g) { return g->getGameType() == GAME_TYPE_PUZZLE; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* game = startAfresh();
        game->addAListener(listener);
        listener->calls = 0;
        // Changes the level in memory alone. A save writes every key and so carries the 42 into
        // the store; without one the store keeps the -1 of the first start.
        game->setPuzzleLevel(42);

        c.change(game);
        EXPECT_TRUE(c.holds(game));
        EXPECT_EQ(listener->calls, c.notifies ? 1 : 0);
        EXPECT_EQ(store().getIntegerForKey(data_puzzleLevel), c.saves ? 42 : -1);
        // Comes before reopen, which releases this instance, and on every path, because the next
        // case registers the listener again on a new one.
        game->removeAListener(listener);
        if (c.saves) {
            // What was saved was flushed: a fresh read sees the same state.
            GameData* reread = reopen();
            EXPECT_EQ(reread->getPuzzleLevel(), 42);
            EXPECT_TRUE(c.holds(reread));
        }
    }
}

TEST_F(GameDataTest, SpendingAtZeroStaysAtZeroButStillSavesAndNotifies) {
    GameData* game = listened();
    // Uses up the three hint points of a first start, so that the next spend meets zero.
    for (int i = 0; i < 3; ++i) game->spendHintPoint();
    listener->calls = 0;
    // The silent level change shows that the spend at zero still saves: 9 reaches the store
    // although the hint count does not change.
    game->setPuzzleLevel(9);
    game->spendHintPoint();
    EXPECT_EQ(game->getHintPoint(), 0);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->lastType, DATA_TYPE_GAME);
    EXPECT_EQ(store().getIntegerForKey(data_puzzleLevel), 9);
    EXPECT_EQ(store().getIntegerForKey(data_hintPoint), 0);
    game->removeAListener(listener);
}

TEST_F(GameDataTest, StartPositionByGameType) {
    GameData* game = GameData::getInstance();
    // A game against the computer or between two players begins from INIT_CHESS_DATA and leaves
    // the puzzle level alone. The other types take the puzzle at the current level. A level of -1
    // gives puzzle 0 and becomes 0 as a side effect of getChessData.
    const struct {
        GAME_TYPE type;
        int puzzleLevel;
        std::string expected;
        int puzzleLevelAfter;
    } cases[] = {
        {GAME_TYPE_PVC, -1, INIT_CHESS_DATA, -1},
        {GAME_TYPE_PVP, 7, INIT_CHESS_DATA, 7},
        {GAME_TYPE_PUZZLE, -1, PuzzleCatalogue::getPosition(0), 0},
        {GAME_TYPE_PUZZLE, 63, PuzzleCatalogue::getPosition(63), 63},
        {GAME_TYPE_PUZZLE, 102, PuzzleCatalogue::getPosition(102), 102},
        {GAME_TYPE_NONE, 5, PuzzleCatalogue::getPosition(5), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.puzzleLevel));
        game->setGameType(c.type);
        game->setPuzzleLevel(c.puzzleLevel);
        EXPECT_EQ(game->getChessData(), c.expected);
        EXPECT_EQ(game->getPuzzleLevel(), c.puzzleLevelAfter);
        EXPECT_EQ(game->getUnfinishedGameTime(), 0);
    }
    // The text is spelt out because saved records contain the starting position, so a change to
    // the constant would matter to stored data.
    EXPECT_EQ(std::string(INIT_CHESS_DATA),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    EXPECT_EQ(store().getIntegerForKey(data_puzzleLevel), -1);  // turning -1 into 0 is unsaved
}

TEST_F(GameDataTest, UnfinishedGamesAreKeptPerType) {
    GameData* game = GameData::getInstance();
    const std::string saved = "3k5/9/9/9/9/9/9/9/9/4K4=";
    game->setGameType(GAME_TYPE_PUZZLE);
    game->saveChessData(saved, 95);
    EXPECT_EQ(game->getChessData(), saved);
    EXPECT_EQ(game->getUnfinishedGameTime(), 95);
    EXPECT_TRUE(game->isExistUnfinishedGame(GAME_TYPE_PUZZLE));
    // Neither the type for no game nor a number outside the named types may match a slot.
    // GAME_TYPE(7) has to answer false like the empty slots.
    for (GAME_TYPE other : {GAME_TYPE_NONE, GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE(7)}) {
        EXPECT_FALSE(game->isExistUnfinishedGame(other)) << other;
    }
    game->setGameType(GAME_TYPE_PVC);
    EXPECT_EQ(game->getChessData(), INIT_CHESS_DATA);
    EXPECT_EQ(game->getUnfinishedGameTime(), 0);

    game = reopen();
    // Must be set again after each reopen, as a new instance has no game type and would look at no
    // saved game.
    game->setGameType(GAME_TYPE_PUZZLE);
    EXPECT_EQ(game->getChessData(), saved);
    EXPECT_EQ(game->getUnfinishedGameTime(), 95);
    // Saving an empty position means there is no unfinished game any more. The next getChessData
    // starts the puzzle afresh, at level 0 because none was chosen.
    game->saveChessData("", 0);
    EXPECT_FALSE(game->isExistUnfinishedGame(GAME_TYPE_PUZZLE));
    EXPECT_EQ(game->getChessData(), PuzzleCatalogue::getPosition(0));

    game->saveChessData(saved, 10);
    game->cleanUnfinishedGame(GAME_TYPE_PUZZLE);
    EXPECT_FALSE(game->isExistUnfinishedGame(GAME_TYPE_PUZZLE));
    // The game was saved with 10 seconds, so reading 0 shows that cleaning resets the time
    // together with the position.
    EXPECT_EQ(game->getCostTimePuzzle(), 0);
}

// The record goes and comes with its type's unfinished game and is stored under a key of its
// own; a record of another kind in the store reads as none.
TEST_F(GameDataTest, ARecordIsKeptOnlyWithItsUnfinishedGame) {
    // The starting position after one move, the cannon of the second file brought to the fifth.
    // The record below describes the same game: the start with its trailing mark, a bar, and the
    // move b2e2.
    const std::string saved = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR=";
    const std::string record = std::string(INIT_CHESS_DATA) + "-|b2e2";
    const GAME_TYPE types[] = {GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE};
    GameData* game = GameData::getInstance();
    // The index serves three lists at once, so types must keep the order of kTexts and kRecords.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "type " << types[i]);
        game->setGameType(types[i]);
        game->saveChessData(saved, 5, record);
        EXPECT_EQ(game->getChessRecord(), record);
        EXPECT_EQ(store().getStringForKey(game_data_keys::kRecords[i]), record);
        EXPECT_EQ(store().getStringForKey(game_data_keys::kTexts[i]), saved);
        game = reopen();
        game->setGameType(types[i]);
        EXPECT_EQ(game->getChessRecord(), record);

        // What drops the game drops its record; a position stored alone has none.
        game->cleanUnfinishedGame(types[i]);
        EXPECT_EQ(game->getChessRecord(), "");
        EXPECT_EQ(store().getStringForKey(game_data_keys::kRecords[i]), "");
        game->saveChessData(saved, 5, record);
        // A record handed in with an empty position is not stored, since there is no game for it
        // to belong to.
        game->saveChessData("", 0, record);
        EXPECT_EQ(store().getStringForKey(game_data_keys::kRecords[i]), "");
        game->saveChessData(saved, 5, record);
        // Saving without a record clears the one from the save before, even for the same position.
        // An older record may not match the newer save.
        game->saveChessData(saved, 6);
        EXPECT_EQ(game->getChessRecord(), "");
        EXPECT_EQ(game->getChessData(), saved);
    }
    game->setGameType(GAME_TYPE_PVP);
    game->saveChessData(saved, 5, record);
    // Puts a number where text is expected. The position has a key of its own and is kept, so the
    // game can go on without its record.
    store().setIntegerForKey(data_ChessRecordPVP, 4);
    game = reopen();
    game->setGameType(GAME_TYPE_PVP);
    EXPECT_EQ(game->getChessData(), saved);
    EXPECT_EQ(game->getChessRecord(), "");
}

// The computer's moves play at the difficulty's level against the computer and at full
// strength in a puzzle; a two-player game's searches are hints.
TEST_F(GameDataTest, ThinkTimeAndLevelByGameTypeAndDifficulty) {
    GameData* game = GameData::getInstance();
    // Difficulty sets the time and level against the computer alone: a puzzle gets 2 seconds and
    // full strength at difficulty 0 and at 5. The last two rows get the short 0.1 seconds at full
    // strength whatever the difficulty.
    const struct {
        GAME_TYPE type;
        int difficulty;
        float seconds;
        const dedovid::Level* level;
    } cases[] = {
        {GAME_TYPE_PVC, 0, 0.1f, &dedovid::LEVELS[0]},
        {GAME_TYPE_PVC, 1, 0.4f, &dedovid::LEVELS[1]},
        {GAME_TYPE_PVC, 2, 0.8f, &dedovid::LEVELS[2]},
        {GAME_TYPE_PVC, 3, 2.0f, &dedovid::LEVELS[3]},
        {GAME_TYPE_PVC, 4, 4.0f, &dedovid::LEVELS[4]},
        {GAME_TYPE_PVC, 5, 8.0f, &dedovid::LEVELS[5]},
        {GAME_TYPE_PUZZLE, 0, 2.0f, &dedovid::FULL_STRENGTH},
        {GAME_TYPE_PUZZLE, 5, 2.0f, &dedovid::FULL_STRENGTH},
        {GAME_TYPE_PVP, 0, 0.1f, &dedovid::FULL_STRENGTH},
        {GAME_TYPE_NONE, 5, 0.1f, &dedovid::FULL_STRENGTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.difficulty));
        game->setDifficulty(c.difficulty);
        game->setGameType(c.type);
        EXPECT_FLOAT_EQ(game->getAIThinkTime(), c.seconds);
        // Compares addresses, so getAILevel has to return a reference to the entry itself. A copy
        // with equal contents would fail.
        EXPECT_EQ(&game->getAILevel(), c.level);
    }
}

}  // namespace
