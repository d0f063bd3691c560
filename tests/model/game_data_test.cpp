// GameData: first start, reading back, range checks, the save and notify rules, positions and
// think times.
#include "model/game_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "model/puzzle_catalogue.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"

namespace {

namespace fs = std::filesystem;

class CountingListener : public rt::Ref, public TzDataChangeListener {
  public:
    void dataChangedHandle(int dataType) override {
        calls += 1;
        lastType = dataType;
    }
    int calls = 0;
    int lastType = 0;
};

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("game_data_test_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        rt::FileUtils::getInstance().setWritablePath(folder.string());
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();
        rt::setLogHandler([this](const std::string& line) { logged += line + "\n"; });
    }
    void TearDown() override {
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();
        rt::setLogHandler(nullptr);
        rt::FileUtils::getInstance().setWritablePath("");
        fs::remove_all(folder);
        listener->release();
    }
    rt::KeyValueStore& store() { return rt::KeyValueStore::getInstance(); }
    // Drops both singletons so that the next GameData reads what the file holds.
    GameData* reopen() {
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();
        return GameData::getInstance();
    }
    GameData* listened() {
        GameData* game = GameData::getInstance();
        game->addAListener(listener);
        listener->calls = 0;
        return game;
    }

    fs::path folder;
    std::string logged;
    CountingListener* listener = new CountingListener();
};

TEST_F(GameDataTest, FirstStartWritesTheInitialValues) {
    GameData* game = GameData::getInstance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(GameData::getInstance(), game);
    EXPECT_EQ(store().getIntegerForKey("isHavaSaveFileXml_chchess"), 1);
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
        EXPECT_EQ(store().getIntegerForKey(entry.key, 99), entry.value);
    }
    EXPECT_TRUE(store().getBoolForKey("shrfvowadpkjvyajddps", false));  // tips on
    EXPECT_FALSE(store().getBoolForKey("dhajflikdskdkijnrfr", true));   // flip off
    for (const char* key :
         {"asdgjkadhfr24yhrejdcfpc", "sdg3takcjejcdaehtjdcfpp", "sdgpuzkdk34dsjdkslsyhhjdo"}) {
        EXPECT_TRUE(store().hasKey(key));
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
    store().setStringForKey(data_ChessDataPVC, "pvc");
    store().setStringForKey(data_ChessDataPVP, "pvp");
    store().setStringForKey(data_ChessDataPuzzle, "puzzle");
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
    EXPECT_EQ(game->getChessDataPVC(), "pvc");
    EXPECT_EQ(game->getChessDataPVP(), "pvp");
    EXPECT_EQ(game->getChessDataPuzzle(), "puzzle");
    EXPECT_EQ(game->getGameType(), GAME_TYPE_NONE);
    EXPECT_EQ(logged, "");
}

TEST_F(GameDataTest, StoredIndexesOutsideTheirTablesReadAsDefaults) {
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
        GameData::releaseInstance();
        store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
        store().setIntegerForKey(data_difficulty, c.difficulty);
        store().setIntegerForKey(data_puzzleLevel, c.puzzleLevel);
        logged.clear();
        GameData* game = GameData::getInstance();
        EXPECT_EQ(game->getDifficulty(), c.expectedDifficulty);
        EXPECT_EQ(game->getPuzzleLevel(), c.expectedPuzzleLevel);
        EXPECT_EQ(logged.find("out of range") != std::string::npos, c.logs) << logged;
        game->setGameType(GAME_TYPE_PVC);
        EXPECT_GT(game->getAIThinkTime(), 0.0f);
        game->setGameType(GAME_TYPE_PUZZLE);
        EXPECT_FALSE(game->getChessData().empty());
    }
}

TEST_F(GameDataTest, StoredCountsAndTimesBelowZeroReadAsDefaults) {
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
        {data_hintPoint, INT_MAX, &GameData::getHintPoint, INT_MAX},
        {data_winCount, 0, &GameData::getWinCount, 0},
        {data_timePuzzle, 86400, &GameData::getCostTimePuzzle, 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();
        fs::remove_all(folder);
        fs::create_directories(folder);
        store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
        store().setIntegerForKey(c.key, c.stored);
        logged.clear();
        GameData* game = GameData::getInstance();
        EXPECT_EQ((game->*c.getter)(), c.expected);
        EXPECT_EQ(logged.find("out of range") != std::string::npos, c.stored != c.expected)
            << logged;
    }
}

TEST_F(GameDataTest, CountersAndPointsStopAtTheTopOfTheirRange) {
    store().setIntegerForKey("isHavaSaveFileXml_chchess", 1);
    store().setIntegerForKey(data_gameCount, INT_MAX);
    store().setIntegerForKey(data_winCount, INT_MAX - 1);
    store().setIntegerForKey(data_hintPoint, INT_MAX - 2);
    store().setIntegerForKey(data_undoPoint, INT_MAX);
    GameData* game = GameData::getInstance();
    game->recordGameData(true);
    EXPECT_EQ(game->getGameCount(), INT_MAX);
    EXPECT_EQ(game->getWinCount(), INT_MAX);
    game->recordGameData(true);
    EXPECT_EQ(game->getWinCount(), INT_MAX);
    game->addHintPoint(3);
    EXPECT_EQ(game->getHintPoint(), INT_MAX);
    game->addUndoPoint(INT_MAX);
    EXPECT_EQ(game->getUndoPoint(), INT_MAX);
    game->spendUndoPoint();
    EXPECT_EQ(game->getUndoPoint(), INT_MAX - 1);
    GameData* reread = reopen();
    EXPECT_EQ(reread->getGameCount(), INT_MAX);
    EXPECT_EQ(reread->getHintPoint(), INT_MAX);
}

// Each changer either saves (every key written and flushed) or not, and tells the listeners or
// not. A puzzle level set beforehand with the silent setter shows whether a save happened.
TEST_F(GameDataTest, ChangersSaveAndNotifyByTheirRules) {
    const struct {
        const char* name;
        std::function<void(GameData*)> change;
        bool saves;
        bool notifies;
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
             g->saveChessData("4k4/9/9/9/9/9/9/9/9/4K4-", 30);
         },
         true, false,
         [](GameData* g) {
             return g->getChessDataPVP() == "4k4/9/9/9/9/9/9/9/9/4K4-" && g->getCostTimePVP() == 30;
         }},
        {"save with no game type", [](GameData* g) { g->saveChessData("x", 3); }, true, false,
         [](GameData* g) {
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
        fs::remove_all(folder);
        fs::create_directories(folder);
        GameData* game = reopen();
        game->addAListener(listener);
        listener->calls = 0;
        game->setPuzzleLevel(42);

        c.change(game);
        EXPECT_TRUE(c.holds(game));
        EXPECT_EQ(listener->calls, c.notifies ? 1 : 0);
        EXPECT_EQ(store().getIntegerForKey(data_puzzleLevel), c.saves ? 42 : -1);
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
    for (int i = 0; i < 3; ++i) game->spendHintPoint();
    listener->calls = 0;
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
    EXPECT_EQ(std::string(INIT_CHESS_DATA),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    EXPECT_EQ(store().getIntegerForKey(data_puzzleLevel), -1);  // turning -1 into 0 is unsaved
}

TEST_F(GameDataTest, UnfinishedGamesAreKeptPerType) {
    GameData* game = GameData::getInstance();
    const std::string saved = "4k4/9/9/9/9/9/9/9/9/4K4=";
    game->setGameType(GAME_TYPE_PUZZLE);
    game->saveChessData(saved, 95);
    EXPECT_EQ(game->getChessData(), saved);
    EXPECT_EQ(game->getUnfinishedGameTime(), 95);
    EXPECT_TRUE(game->isExistUnfinishedGame(GAME_TYPE_PUZZLE));
    for (GAME_TYPE other : {GAME_TYPE_NONE, GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE(7)}) {
        EXPECT_FALSE(game->isExistUnfinishedGame(other)) << other;
    }
    game->setGameType(GAME_TYPE_PVC);
    EXPECT_EQ(game->getChessData(), INIT_CHESS_DATA);
    EXPECT_EQ(game->getUnfinishedGameTime(), 0);

    game = reopen();
    game->setGameType(GAME_TYPE_PUZZLE);
    EXPECT_EQ(game->getChessData(), saved);
    EXPECT_EQ(game->getUnfinishedGameTime(), 95);
    game->saveChessData("", 0);
    EXPECT_FALSE(game->isExistUnfinishedGame(GAME_TYPE_PUZZLE));
    EXPECT_EQ(game->getChessData(), PuzzleCatalogue::getPosition(0));

    game->saveChessData(saved, 10);
    game->cleanUnfinishedGame(GAME_TYPE_PUZZLE);
    EXPECT_FALSE(game->isExistUnfinishedGame(GAME_TYPE_PUZZLE));
    EXPECT_EQ(game->getCostTimePuzzle(), 0);
}

TEST_F(GameDataTest, ThinkTimeByGameTypeAndDifficulty) {
    GameData* game = GameData::getInstance();
    const struct {
        GAME_TYPE type;
        int difficulty;
        float seconds;
    } cases[] = {
        {GAME_TYPE_PVC, 0, 0.1f},    {GAME_TYPE_PVC, 1, 0.4f},    {GAME_TYPE_PVC, 2, 0.8f},
        {GAME_TYPE_PVC, 3, 2.0f},    {GAME_TYPE_PVC, 4, 4.0f},    {GAME_TYPE_PVC, 5, 8.0f},
        {GAME_TYPE_PUZZLE, 0, 2.0f}, {GAME_TYPE_PUZZLE, 5, 2.0f}, {GAME_TYPE_PVP, 5, 0.1f},
        {GAME_TYPE_NONE, 5, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.difficulty));
        game->setDifficulty(c.difficulty);
        game->setGameType(c.type);
        EXPECT_FLOAT_EQ(game->getAIThinkTime(), c.seconds);
    }
}

}  // namespace
