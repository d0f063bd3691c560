// The game screen by scripted runs: games played by taps to their end, the game-over panel,
// points and rewarded ads, settings during a game, and the back key at every level.
#include "board/chess_board.h"
#include "services/tz_sound_engine.h"
#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

// Red to move and mate: the rook i8 goes to i10 (grid 26 to 8).
constexpr const char* kRedMates = "4k4/R8/8R/9/9/9/9/9/9/3K5-";
constexpr int kRedMateFrom = 26;
constexpr int kRedMateTo = 8;
// Black to move and mate: the rook i3 goes to i1 (grid 71 to 89).
constexpr const char* kBlackMates = "3k5/9/9/9/9/9/9/8r/r8/4K4=";
constexpr int kBlackMateFrom = 71;
constexpr int kBlackMateTo = 89;
// Red to move; whatever red does, black mates at once. Red's pawn a6 steps up (36 to 27).
constexpr const char* kComputerMates = "3k5/9/9/9/P8/9/9/8r/r8/4K4-";
constexpr int kPawnFrom = 36;
constexpr int kPawnTo = 27;
// Red's cannon b3 to e3 in the start position.
constexpr int kCannonFrom = 64;
constexpr int kCannonTo = 67;
// Black's cannon b8 to e8.
constexpr int kBlackCannonFrom = 19;
constexpr int kBlackCannonTo = 22;
// Lines the board writes for each piece it sets up.
constexpr const char* kPieceSetUp = "piece->grid:";

class GameTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        hostSettings("splash = off\n");
    }
    // Seeds one saved game and opens it from the menu.
    Script continueGame(GAME_TYPE type, const std::string& position) {
        StoreSeed saved = seed_;
        saved.games.push_back({type, position, 5});
        seed(saved);
        const int mode = type == GAME_TYPE_PVC ? 0 : type == GAME_TYPE_PVP ? 1 : 2;
        Script script;
        script.tap(modeButton(mode)).wait(0.3f);
        script.tap(Script::button("str_continue")).wait(0.3f);
        return script;
    }
    // The desktop host's interstitial after a game: a tap closes it.
    Script& closeInterstitial(Script& script) { return script.tap("interstitial ad").wait(0.3f); }
    // A button under the board, by its caption's key.
    Script& tapButton(Script& script, const std::string& key) {
        return script.tap(Script::button(key)).wait(0.3f);
    }
    StoreSeed seed_;
};

struct MateCase {
    GAME_TYPE type;
    const char* position;
    int from;
    int to;
    bool playerWins;
};

class MateTest : public GameTest, public ::testing::WithParamInterface<MateCase> {};

// A game played to a mate opens the game-over panel once, records the game once, asks for one
// interstitial, and drops the stored copy of the resumed game: the menu does not offer it again.
TEST_P(MateTest, MateRecordsTheGameOnceAndHomeLeavesNothingUnfinished) {
    const MateCase c = GetParam();
    Script script = continueGame(c.type, c.position);
    if (c.from >= 0) script.move(c.from, c.to);
    script.wait(3);
    closeInterstitial(script).shot(shotPath("over.png")).tap(Script::button("str_home"));
    script.wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);
    GameData* data = store();
    EXPECT_EQ(data->getGameCount(), 1);
    EXPECT_EQ(data->getWinCount(), c.playerWins ? 1 : 0);
    EXPECT_FALSE(data->isExistUnfinishedGame(c.type));
    EXPECT_EQ(logCount("interstitial ad shown"), 1);
    EXPECT_EQ(logCount("banner ad hidden"), 2);  // the menu came back
}

INSTANTIATE_TEST_SUITE_P(
    Games, MateTest,
    ::testing::Values(MateCase{GAME_TYPE_PVP, kRedMates, kRedMateFrom, kRedMateTo, false},
                      MateCase{GAME_TYPE_PVP, kBlackMates, kBlackMateFrom, kBlackMateTo, false},
                      MateCase{GAME_TYPE_PVC, kRedMates, kRedMateFrom, kRedMateTo, true},
                      MateCase{GAME_TYPE_PVC, kComputerMates, kPawnFrom, kPawnTo, false},
                      MateCase{GAME_TYPE_PUZZLE, kRedMates, kRedMateFrom, kRedMateTo, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The point of the waiting strip that lies on empty board: darker while the strip shows.
TEST_F(GameTest, NoWaitingStripAfterTheComputersMate) {
    Script script = continueGame(GAME_TYPE_PVC, kComputerMates);
    script.locate(Script::cell(30));
    script.shot(shotPath("before.png")).move(kPawnFrom, kPawnTo).wait(1.2f);
    script.shot(shotPath("ending.png")).quit();
    ASSERT_EQ(run(script), 0);
    ASSERT_TRUE(logged("AIThik end"));
    // The corner the empty cells 21, 22, 30 and 31 meet at.
    const rt::Vec2 at = located(Script::cell(30)) +
                        rt::Vec2(0.5f * ChessBoard::kCellWidth, 0.5f * ChessBoard::kCellHeight);
    EXPECT_EQ(pixel(shotPath("before.png"), at.x, at.y), pixel(shotPath("ending.png"), at.x, at.y));
}

TEST_F(GameTest, LeavingDuringTheEndingRecordsTheGameOnce) {
    Script script = continueGame(GAME_TYPE_PVC, kRedMates);
    script.move(kRedMateFrom, kRedMateTo).wait(0.5f).back().wait(0.3f);
    // The game is over: the menu starts a new one without asking.
    script.tap(Script::button("str_single_mode")).wait(0.3f).back().wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);
    GameData* data = store();
    EXPECT_EQ(data->getGameCount(), 1);
    EXPECT_EQ(data->getWinCount(), 1);
    EXPECT_FALSE(data->isExistUnfinishedGame(GAME_TYPE_PVC));
    EXPECT_FALSE(logged("interstitial ad shown"));
}

struct ReplayCase {
    const char* name;
    int replayTaps;  // taps on play again, a frame or two apart
    bool backKey;    // the back key instead of the button
};

class ReplayTest : public GameTest, public ::testing::WithParamInterface<ReplayCase> {};

// Play again (or the back key on the panel) restarts once, however quickly it is pressed
// again while the panel shrinks away.
TEST_P(ReplayTest, PlayAgainRestartsTheGameOnce) {
    const ReplayCase c = GetParam();
    Script script = continueGame(GAME_TYPE_PVP, kRedMates);
    script.move(kRedMateFrom, kRedMateTo).wait(3);
    closeInterstitial(script);
    for (int i = 0; i < c.replayTaps; ++i) {
        if (c.backKey) {
            script.back();
        } else {
            script.tap(Script::button("str_replay"));
        }
    }
    script.wait(0.5f).quit();
    ASSERT_EQ(run(script), 0);
    // The seeded position's four pieces, then the start position's 32 once.
    EXPECT_EQ(logCount(kPieceSetUp), 4 + 32);
    EXPECT_EQ(store()->getGameCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, ReplayTest,
                         ::testing::Values(ReplayCase{"button", 1, false},
                                           ReplayCase{"buttonTwice", 2, false},
                                           ReplayCase{"backKey", 1, true},
                                           ReplayCase{"backKeyTwice", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, ComputerAtTheLowestLevelAnswersTheFirstMove) {
    seed_.difficulty = 0;
    seed(seed_);
    Script script;
    script.tap(Script::button("str_single_mode")).wait(0.3f).move(kCannonFrom, kCannonTo).wait(1);
    script.back().wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(logCount("AIThik begin"), 1);
    EXPECT_EQ(logCount("AIThik end"), 1);
    EXPECT_EQ(logCount("--->move piece:"), 2);
    GameData* data = store();
    data->setGameType(GAME_TYPE_PVC);
    EXPECT_EQ(data->getChessData().back(), '-');
}

// With a fixed seed the computer's moves end by node budgets and its random choices repeat: the
// same script plays the same game every run.
TEST_F(GameTest, ASeededScriptedGameRepeats) {
    seed_.difficulty = 2;
    seed(seed_);
    extraOptions("--seed 42");
    Script script;
    script.tap(Script::button("str_single_mode")).wait(0.3f).move(kCannonFrom, kCannonTo).wait(1);
    // Two pawns that no reply of black can stop from stepping up.
    script.move(54, 45).wait(1).move(62, 53).wait(1);
    script.back().wait(0.3f).quit();
    std::vector<std::string> games[2];
    for (std::vector<std::string>& game : games) {
        ASSERT_EQ(run(script), 0);
        for (const std::string& line : log_) {
            if (line.find("--->move piece:") != std::string::npos) game.push_back(line);
        }
        std::filesystem::remove_all(dataFolder());
        std::filesystem::create_directories(dataFolder());
        hostSettings("splash = off\n");
        seed(seed_);
    }
    EXPECT_EQ(games[0].size(), 6u);
    EXPECT_EQ(games[0], games[1]);
}

// The fourth button of a new game against the computer lets it open; the game it began is
// stored on leaving, red to move.
TEST_F(GameTest, GiveFirstLetsTheComputerOpen) {
    seed_.difficulty = 0;
    seed(seed_);
    Script script;
    script.tap(Script::button("str_single_mode")).wait(0.3f);
    tapButton(script, "str_give_first").wait(1).back().wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(logCount("AIThik begin"), 1);
    EXPECT_EQ(logCount("--->move piece:"), 1);
    GameData* data = store();
    data->setGameType(GAME_TYPE_PVC);
    const std::string saved = data->getChessData();
    EXPECT_EQ(saved.back(), '-');
    EXPECT_NE(saved, std::string(INIT_CHESS_DATA) + "-");
}

// Badge colours: green with points, orange with none ("AD").
bool isOrange(std::uint32_t p) {
    return red(p) > 230 && green(p) > 150 && green(p) < 210 && blue(p) < 100;
}
bool isGreen(std::uint32_t p) {
    return red(p) < 80 && green(p) > 180 && blue(p) > 80 && blue(p) < 140;
}

TEST_F(GameTest, HintsAndUndosCostPointsAndARewardedAdEarnsThree) {
    seed_.hintPoints = 1;
    seed_.undoPoints = 1;
    seed(seed_);
    Script script;
    script.tap(Script::button("str_double_mode")).wait(0.3f).shot(shotPath("points.png"));
    script.locate("badge str_hints").locate("badge str_undo");
    tapButton(script, "str_hints").wait(0.5f);  // a hint: 0 points left
    tapButton(script, "str_hints");             // none left: the offer
    script.tap(Script::button("str_ok")).wait(0.5f).shot(shotPath("ad.png"));
    // The hint left its piece selected, the cannon itself at times: selecting the rook and
    // tapping it again leaves the cannon's tap to select it, whichever piece the hint chose.
    script.wait(2)
        .tap(Script::cell(81))
        .tap(Script::cell(81))
        .move(kCannonFrom, kCannonTo)
        .move(kBlackCannonFrom, kBlackCannonTo);
    tapButton(script, "str_undo").wait(0.5f);  // an undo: 0 points left, one move left to take back
    script.shot(shotPath("spent.png"));
    tapButton(script, "str_undo");  // the offer, cancelled
    script.tap(Script::button("str_cancel")).wait(0.3f);
    tapButton(script, "str_undo");  // the offer, dismissed by the back key
    script.back().wait(0.3f);
    tapButton(script, "str_undo");  // the offer, taken
    script.tap(Script::button("str_ok")).wait(2.5f).shot(shotPath("earned.png"));
    script.quit();
    ASSERT_EQ(run(script), 0);
    GameData* data = store();
    EXPECT_EQ(data->getHintPoint(), 3);
    EXPECT_EQ(data->getUndoPoint(), 3);
    EXPECT_EQ(logCount("rewarded ad finished, reward earned"), 2);
    // On each badge's dot, below its label.
    const rt::Vec2 hint = located("badge str_hints") - rt::Vec2(0, 14);
    const rt::Vec2 undo = located("badge str_undo") - rt::Vec2(0, 14);
    EXPECT_TRUE(isGreen(pixel(shotPath("points.png"), hint.x, hint.y)));
    EXPECT_TRUE(isOrange(pixel(shotPath("spent.png"), undo.x, undo.y)));
    EXPECT_TRUE(isGreen(pixel(shotPath("spent.png"), hint.x, hint.y)));
    EXPECT_TRUE(isGreen(pixel(shotPath("earned.png"), undo.x, undo.y)));
}

// While the stand-in ads show, the game hears no key: the back key neither leaves during a
// rewarded ad nor plays again under an interstitial, which it closes.
TEST_F(GameTest, AdsTakeTheBackKey) {
    seed_.hintPoints = 0;
    Script script = continueGame(GAME_TYPE_PVP, kRedMates);
    tapButton(script, "str_hints").tap(Script::button("str_ok")).wait(0.5f);
    script.back().wait(2.5f);  // the rewarded ad's 2 s
    script.move(kRedMateFrom, kRedMateTo).wait(3).back().wait(0.5f);
    script.tap(Script::button("str_home")).wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(logCount("rewarded ad finished, reward earned"), 1);
    EXPECT_EQ(logCount("interstitial ad closed"), 1);
    EXPECT_EQ(logCount(kPieceSetUp), 4);         // no restart
    EXPECT_EQ(logCount("banner ad hidden"), 2);  // home, once
    GameData* data = store();
    EXPECT_EQ(data->getHintPoint(), 3);
    EXPECT_EQ(data->getGameCount(), 1);
}

TEST_F(GameTest, ASecondHintInTheSameTurnCostsNothing) {
    seed_.hintPoints = 3;
    seed(seed_);
    Script script;
    script.tap(Script::button("str_double_mode")).wait(0.3f);
    tapButton(script, "str_hints").wait(0.5f);
    tapButton(script, "str_hints").wait(0.5f);
    script.quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_EQ(store()->getHintPoint(), 2);
}

// The undo button is on while a move slides, but the board takes nothing back then: no point.
TEST_F(GameTest, AnUndoTheBoardRefusesCostsNothing) {
    Script script;
    script.tap(Script::button("str_double_mode")).wait(0.3f);
    script.tap(Script::cell(kCannonFrom));
    script.tap(Script::cell(kCannonTo));
    script.tap(Script::button("str_undo")).wait(1).quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_TRUE(logged("--->move piece: 64->67"));
    EXPECT_FALSE(logged("---> undoMove"));
    EXPECT_EQ(store()->getUndoPoint(), 3);
}

// The disc of the bottom row's middle piece, the red king unless colours are swapped, below
// its character; `cell` is where the run located cell 85.
std::uint32_t kingDisc(const std::string& shot, const rt::Vec2& cell) {
    return pixel(shot, cell.x, cell.y - 30);
}

TEST_F(GameTest, SettingsApplyAtOnceAndAreStoredForTheNextRun) {
    Script script;
    script.tap(Script::button("str_single_mode")).wait(0.3f).shot(shotPath("red.png"));
    script.locate(Script::cell(85));
    script.tap(Script::button("icon_settings")).wait(0.3f);
    script.tap(Script::button("str_black_chess")).wait(0.1f);
    script.tap(Script::button("str_difficulty_3")).wait(0.1f);
    script.tap(Script::button("str_general_tips")).wait(0.1f);
    script.tap(Script::button("str_general_sound")).wait(0.1f);
    script.tap(Script::button("close")).wait(0.3f);
    script.shot(shotPath("black.png")).quit();
    ASSERT_EQ(run(script), 0);
    const rt::Vec2 king = located(Script::cell(85));
    EXPECT_NE(kingDisc(shotPath("red.png"), king), kingDisc(shotPath("black.png"), king));
    GameData* data = store();
    EXPECT_TRUE(data->getIsFlipColor());
    EXPECT_EQ(data->getDifficulty(), 3);
    EXPECT_FALSE(data->getIsShowGameTips());
    EXPECT_FALSE(rt::KeyValueStore::getInstance().getBoolForKey(data_IsSoundEnable, true));

    // A second process on the same folder draws the colours as stored.
    ASSERT_EQ(
        run(Script().tap(Script::button("str_double_mode")).wait(0.3f).shot(shotPath("again.png"))),
        0);
    EXPECT_EQ(kingDisc(shotPath("again.png"), king), kingDisc(shotPath("black.png"), king));
}

// The back key closes the innermost panel first: settings, then the game screen itself.
TEST_F(GameTest, BackKeyClosesTheSettingsBeforeItLeavesTheGame) {
    Script script;
    script.tap(Script::button("str_double_mode")).wait(0.3f).move(kCannonFrom, kCannonTo);
    script.tap(Script::button("icon_settings")).wait(0.3f).back().wait(0.3f);
    script.shot(shotPath("game.png")).back().wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_TRUE(std::filesystem::exists(shotPath("game.png")));
    EXPECT_EQ(logCount("banner ad hidden"), 2);
    EXPECT_TRUE(store()->isExistUnfinishedGame(GAME_TYPE_PVP));
}

}  // namespace
}  // namespace screens_testing
