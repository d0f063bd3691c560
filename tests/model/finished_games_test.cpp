// FinishedGames: the kept games survive a restart, the one past the last slot pushes out the
// oldest, and the results count by level.
#include "model/finished_games.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "model/game_data.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "tests/scratch_path.h"
#include "tests/singletons.h"

namespace {

namespace fs = std::filesystem;
using dedovid::Engine;

// Adds finished games, closes the store and reads them back, to show that what counts is in the
// file and not in memory. FinishedGames is used through static calls that share the one key-value
// store, so each test gets a folder of its own and drops the singletons before and after. Most
// games come from gameNumber, whose argument ends up in the date, and a test then changes the
// fields it is about. The last test also feeds damaged text to the reader of a single game.
class FinishedGamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::FileUtils::getInstance().setWritablePath(folder.string());
        // The path is set first, so that whatever opens the store next finds this test's folder.
        singletons::resetModel();
    }
    void TearDown() override {
        singletons::resetModel();
        rt::FileUtils::getInstance().setWritablePath("");
    }
    // Closes the store so that the next use reads the file, as a new start of the app does.
    void restart() { rt::KeyValueStore::releaseInstance(); }

    static FinishedGame gameNumber(int number) {
        FinishedGame game;
        game.gameType = GAME_TYPE_PVC;
        game.level = number % 4;
        game.result = Engine::STATE_RED_WINS;
        // The date tells the games apart and puts them in order: number 7 gets 1700000007 and the
        // level 7 % 4 = 3.
        game.date = 1700000000 + number;
        game.record.start = std::string(INIT_CHESS_DATA) + "-";
        game.record.moves = {dedovid::parseIccsMove("h2e2")};
        return game;
    }

    ScratchFolder scratch{"finished_games_test"};
    const fs::path folder = scratch.path();
};

TEST_F(FinishedGamesTest, KeptGamesSurviveARestart) {
    FinishedGame game = gameNumber(7);
    game.gameType = GAME_TYPE_PUZZLE;
    game.level = 102;
    game.result = Engine::STATE_DRAW_BY_MOVE_LIMIT;
    game.record.start = "4k4/9/9/9/9/9/9/9/4R4/3K5=";
    // The start string ends in "=", so black's king moves first, from e9 to f9, and red's rook
    // answers from e1 to e8. The record must keep a game that does not begin with red.
    game.record.moves = {dedovid::parseIccsMove("e9f9"), dedovid::parseIccsMove("e1e8")};
    FinishedGames::add(game);
    restart();
    const std::vector<FinishedGame> games = FinishedGames::load();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].gameType, GAME_TYPE_PUZZLE);
    EXPECT_EQ(games[0].level, 102);
    EXPECT_EQ(games[0].result, Engine::STATE_DRAW_BY_MOVE_LIMIT);
    EXPECT_EQ(games[0].date, game.date);
    EXPECT_EQ(games[0].record.start, game.record.start);
    EXPECT_EQ(games[0].record.moves, game.record.moves);
}

TEST_F(FinishedGamesTest, TheGamePastTheLastSlotPushesOutTheOldest) {
    // Fills the slots exactly, so nothing is pushed out yet and game 0 is still the first.
    for (int number = 0; number < FinishedGames::KEPT; ++number) {
        FinishedGames::add(gameNumber(number));
    }
    restart();
    std::vector<FinishedGame> games = FinishedGames::load();
    ASSERT_EQ(games.size(), static_cast<std::size_t>(FinishedGames::KEPT));
    EXPECT_EQ(games.front().date, gameNumber(0).date);

    // One game too many: the number kept stays the same, game 0 is gone, game 1 is now the oldest
    // and the new game comes last.
    FinishedGames::add(gameNumber(FinishedGames::KEPT));
    restart();
    games = FinishedGames::load();
    ASSERT_EQ(games.size(), static_cast<std::size_t>(FinishedGames::KEPT));
    EXPECT_EQ(games.front().date, gameNumber(1).date);
    EXPECT_EQ(games.back().date, gameNumber(FinishedGames::KEPT).date);
    // Oldest first throughout.
    for (std::size_t i = 1; i < games.size(); ++i) EXPECT_LT(games[i - 1].date, games[i].date);
}

TEST_F(FinishedGamesTest, ResultsCountByLevelFromThePlayersSide) {
    struct Case {
        int gameType;
        int level;
        int result;
    };
    // The player has red, so a red win counts as won and a black one as lost, and the endings by
    // repetition count like the plain ones.
    const Case cases[] = {
        {GAME_TYPE_PVC, 2, Engine::STATE_RED_WINS},
        {GAME_TYPE_PVC, 2, Engine::STATE_RED_WINS_BY_REPETITION},
        {GAME_TYPE_PVC, 2, Engine::STATE_BLACK_WINS},
        {GAME_TYPE_PVC, 2, Engine::STATE_DRAW_BY_REPETITION},
        {GAME_TYPE_PVC, 5, Engine::STATE_BLACK_WINS_BY_REPETITION},
        {GAME_TYPE_PUZZLE, 40, Engine::STATE_RED_WINS},
        {GAME_TYPE_PVP, 0, Engine::STATE_DRAW_BY_MOVE_LIMIT},
    };
    for (const Case& c : cases) {
        FinishedGame game = gameNumber(0);
        game.gameType = c.gameType;
        game.level = c.level;
        game.result = c.result;
        FinishedGames::add(game);
    }
    restart();
    struct Expected {
        int row;
        int games, wins, draws, losses;
    };
    // Row 2 adds up as 4 games: two red wins, one of them by repetition, one draw and one loss.
    // Puzzles share one row whatever their number, so puzzle 40 is found there. The two-player
    // game was stored with level 0 but must not show up in row 0.
    const Expected expected[] = {
        {2, 4, 2, 1, 1},
        {5, 1, 0, 0, 1},
        {0, 0, 0, 0, 0},
        {FinishedGames::PUZZLE_ROW, 1, 1, 0, 0},
        {FinishedGames::TWO_PLAYER_ROW, 1, 0, 1, 0},
    };
    for (const Expected& e : expected) {
        const LevelResults results = FinishedGames::resultsOf(e.row);
        EXPECT_EQ(results.games, e.games) << e.row;
        EXPECT_EQ(results.wins, e.wins) << e.row;
        EXPECT_EQ(results.draws, e.draws) << e.row;
        EXPECT_EQ(results.losses, e.losses) << e.row;
    }
}

TEST_F(FinishedGamesTest, ASlotThatCannotBeReadIsLeftOut) {
    FinishedGames::add(gameNumber(0));
    FinishedGames::add(gameNumber(1));
    // Three numbers where four are needed. The slot is passed over, and the other game still
    // loads.
    rt::KeyValueStore::getInstance().setStringForKey("finishedGames.slot0", "1 2 3|broken");
    EXPECT_EQ(FinishedGames::load().size(), 1u);
    // A game starts with four numbers, one space apart, that end right at a bar. So a missing
    // number, a letter among them, a space in front or a space before the bar is refused, as are a
    // game type, level or result out of range. The last string has the right numbers but lacks the
    // second bar that the accepted text below has.
    for (const char* text : {"", "1 2 3 4", "9 0 3 4|", "1 0 3 4 |", "1 -1 3 4|", "1 0 12 4|",
                             " 1 0 3 4|", "1 0 3 x|", "1 0 3 4|rnbakabnr h2e2", "1 0 3 4|"}) {
        FinishedGame game;
        EXPECT_FALSE(game.read(text)) << text;
    }
    FinishedGame game;
    // The last number may be negative, and the parts after the numbers may be empty as long as
    // both bars are there.
    EXPECT_TRUE(game.read("2 0 8 -5||"));
}

}  // namespace
