// The main menu: the three ways to play with and without a saved game, the sound switch, the
// host's buttons and the back key.
#include "services/tz_sound_engine.h"
#include "tests/screens/game_run.h"

namespace screens_testing {
namespace {

// A quiet position of each side to move, as a saved game: red's cannon has gone to the centre.
constexpr const char* kSavedRedToMove =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR-";
constexpr const char* kSavedBlackToMove =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=";
// Red's cannon b3 to e3.
constexpr int kCannonFrom = 64;
constexpr int kCannonTo = 67;

class MenuTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        hostSettings("splash = off\n");
    }
};

struct StartCase {
    int mode;
    GAME_TYPE type;
    char sideMarkerAfterMove;  // the side to move when the game is left
};

class MenuStartTest : public MenuTest, public ::testing::WithParamInterface<StartCase> {};

// A new game of the mode: one move by the player, the back key, and the game is stored as the
// unfinished game of that type and no other.
TEST_P(MenuStartTest, StartsANewGameOfItsTypeAndTheBackKeyStoresIt) {
    const StartCase c = GetParam();
    ASSERT_EQ(run(Script()
                      .tap(modeButton(c.mode))
                      .wait(0.3f)
                      .move(kCannonFrom, kCannonTo)
                      .wait(1)
                      .back()
                      .wait(0.3f)
                      .quit()),
              0);
    GameData* data = store();
    for (GAME_TYPE type : {GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE}) {
        EXPECT_EQ(data->isExistUnfinishedGame(type), type == c.type) << "type " << type;
    }
    data->setGameType(c.type);
    const std::string saved = data->getChessData();
    EXPECT_EQ(saved.back(), c.sideMarkerAfterMove) << saved;
    EXPECT_EQ(logged("AIThik begin"), c.type == GAME_TYPE_PVC);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuStartTest,
                         ::testing::Values(StartCase{0, GAME_TYPE_PVC, '-'},
                                           StartCase{1, GAME_TYPE_PVP, '='}),
                         [](const auto& info) { return "mode" + std::to_string(info.param.mode); });

TEST_F(MenuTest, PuzzleModeWithoutASavedPuzzleOpensTheChooser) {
    ASSERT_EQ(run(Script()
                      .tap(Script::button("str_challenge_mode"))
                      .wait(0.3f)
                      .tap(Script::button("puzzle 6"))
                      .wait(0.3f)
                      .quit()),
              0);
    EXPECT_EQ(store()->getPuzzleLevel(), 6);
    EXPECT_TRUE(logged("banner ad shown"));
}

struct SavedCase {
    int mode;
    GAME_TYPE type;
    enum Answer { Continue, Renew, BackKey } answer;
};

std::string savedCaseName(const SavedCase& c) {
    const char* const answers[] = {"continue", "renew", "backKey"};
    return "mode" + std::to_string(c.mode) + "_" + answers[c.answer];
}

class MenuSavedGameTest : public MenuTest, public ::testing::WithParamInterface<SavedCase> {};

// With a saved game the menu asks; continuing resumes it (leaving it stores it again with its
// time), renewing drops it and starts anew (a new puzzle is picked in the chooser), and the
// back key on the question means "not now": the menu stays and so does the saved game.
TEST_P(MenuSavedGameTest, AsksWhetherToContinue) {
    const SavedCase c = GetParam();
    StoreSeed saved;
    saved.games.push_back({c.type, kSavedRedToMove, 30});
    saved.games.push_back(
        {c.type == GAME_TYPE_PVP ? GAME_TYPE_PVC : GAME_TYPE_PVP, kSavedBlackToMove, 12});
    seed(saved);
    Script script;
    script.tap(modeButton(c.mode)).wait(0.3f);
    if (c.answer == SavedCase::Continue) script.tap(Script::button("str_continue"));
    if (c.answer == SavedCase::Renew) script.tap(Script::button("str_renew"));
    if (c.answer == SavedCase::BackKey) script.back();
    script.wait(0.3f);
    const bool picksPuzzle = c.type == GAME_TYPE_PUZZLE && c.answer == SavedCase::Renew;
    if (picksPuzzle) script.tap(Script::button("puzzle 3")).wait(0.3f);
    script.wait(2).back().wait(0.3f).quit();
    ASSERT_EQ(run(script), 0);

    GameData* data = store();
    data->setGameType(c.type);
    if (c.answer == SavedCase::Continue) {
        EXPECT_TRUE(data->isExistUnfinishedGame(c.type));
        EXPECT_EQ(data->getChessData(), kSavedRedToMove);
        EXPECT_GE(data->getUnfinishedGameTime(), 32);
    } else if (c.answer == SavedCase::BackKey) {
        EXPECT_TRUE(data->isExistUnfinishedGame(c.type));
        EXPECT_EQ(data->getChessData(), kSavedRedToMove);
        EXPECT_EQ(data->getUnfinishedGameTime(), 30);
        EXPECT_FALSE(logged("piece->grid")) << "a game screen was opened";
    } else {
        EXPECT_FALSE(data->isExistUnfinishedGame(c.type));
    }
    if (picksPuzzle) {
        EXPECT_EQ(data->getPuzzleLevel(), 3);
    }
    // The other type's saved game is left alone.
    const GAME_TYPE other = c.type == GAME_TYPE_PVP ? GAME_TYPE_PVC : GAME_TYPE_PVP;
    EXPECT_TRUE(data->isExistUnfinishedGame(other));
}

INSTANTIATE_TEST_SUITE_P(Answers, MenuSavedGameTest,
                         ::testing::Values(SavedCase{0, GAME_TYPE_PVC, SavedCase::Continue},
                                           SavedCase{0, GAME_TYPE_PVC, SavedCase::Renew},
                                           SavedCase{0, GAME_TYPE_PVC, SavedCase::BackKey},
                                           SavedCase{1, GAME_TYPE_PVP, SavedCase::Continue},
                                           SavedCase{1, GAME_TYPE_PVP, SavedCase::BackKey},
                                           SavedCase{2, GAME_TYPE_PUZZLE, SavedCase::Continue},
                                           SavedCase{2, GAME_TYPE_PUZZLE, SavedCase::Renew},
                                           SavedCase{2, GAME_TYPE_PUZZLE, SavedCase::BackKey}),
                         [](const auto& info) { return savedCaseName(info.param); });

TEST_F(MenuTest, SoundSwitchIsStoredAndReadByTheNextRun) {
    ASSERT_EQ(run(Script().tap(Script::button("str_sound_on")).quit()), 0);
    store();
    EXPECT_FALSE(rt::KeyValueStore::getInstance().getBoolForKey(data_IsSoundEnable, true));
    rt::KeyValueStore::releaseInstance();
    ASSERT_EQ(run(Script().tap(Script::button("str_sound_off")).quit()), 0);
    store();
    EXPECT_TRUE(rt::KeyValueStore::getInstance().getBoolForKey(data_IsSoundEnable, false));
}

// The back key closes the chooser first, or its close button does; the menu stays and the next
// back key is the menu's own.
TEST_F(MenuTest, BackKeyAndCloseButtonCloseTheChooserBeforeTheMenuAnswers) {
    Script script;
    script.tap(Script::button("str_challenge_mode")).wait(0.3f).back().wait(0.3f);
    script.tap(Script::button("str_challenge_mode")).wait(0.3f);
    script.tap(Script::button("close")).wait(0.3f);
    script.shot(shotPath("menu.png")).back().quit();
    ASSERT_EQ(run(script), 0);
    EXPECT_TRUE(std::filesystem::exists(shotPath("menu.png")));
    EXPECT_EQ(logCount("exit view"), 1);
    EXPECT_FALSE(logged("banner ad shown"));
}

TEST_F(MenuTest, BackKeySavesAndAsksForTheExitView) {
    ASSERT_EQ(run(Script().back().shot(shotPath("never.png")).quit()), 0);
    EXPECT_TRUE(logged("desktop host: exit view, quitting"));
    EXPECT_FALSE(std::filesystem::exists(shotPath("never.png")));
}

// The host's buttons: the caption's key and the page it opens.
struct HostButton {
    const char* key;
    const char* page;
};
const HostButton kAbout{"str_about", "about"};
const HostButton kNotice{"str_notice", "notice"};
const HostButton kRate{"str_rate", "rate"};
const HostButton kMore{"str_more", "more games"};

struct HostButtonsCase {
    const char* settings;
    std::vector<HostButton> shown;  // left to right, before the statistics and the sound switch
    std::vector<HostButton> hidden;
};

class MenuHostButtonsTest : public MenuTest,
                            public ::testing::WithParamInterface<HostButtonsCase> {};

// Each host button opens its page; the back key closes the page before it leaves the menu; the
// statistics and the sound switch always end the row.
TEST_P(MenuHostButtonsTest, EachButtonOpensItsPage) {
    const HostButtonsCase c = GetParam();
    hostSettings(std::string("splash = off\n") + c.settings);
    std::vector<std::string> row;
    for (const HostButton& button : c.shown) row.push_back(Script::button(button.key));
    row.push_back(Script::button("str_stats"));
    row.push_back(Script::button("str_sound_on"));
    Script script;
    for (const std::string& button : row) script.locate(button);
    for (const HostButton& button : c.shown) {
        script.tap(Script::button(button.key)).wait(0.3f).back().wait(0.3f);
    }
    script.tap(Script::button("str_sound_on")).quit();
    ASSERT_EQ(run(script), 0);
    for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_EQ(located(row[i]).y, located(row[0]).y) << row[i];
        EXPECT_GT(located(row[i]).x, located(row[i - 1]).x) << row[i];
    }
    for (const HostButton& button : c.shown) {
        EXPECT_EQ(logCount(std::string("desktop host: ") + button.page + " page"), 1)
            << button.page;
    }
    EXPECT_FALSE(logged("exit view"));
    store();
    EXPECT_FALSE(rt::KeyValueStore::getInstance().getBoolForKey(data_IsSoundEnable, true));
    rt::KeyValueStore::releaseInstance();
    for (const HostButton& button : c.hidden) {
        EXPECT_EQ(run(Script().locate(Script::button(button.key)).quit()), 1) << button.key;
        EXPECT_TRUE(logged("no button " + std::string(button.key) + " on the screen"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, MenuHostButtonsTest,
    ::testing::Values(HostButtonsCase{"", {kAbout, kNotice}, {kMore, kRate}},
                      HostButtonsCase{"about_button = off\nnotice_button = off\n",
                                      {},
                                      {kMore, kRate, kAbout, kNotice}},
                      HostButtonsCase{"rate_button = on\nmore_games_button = on\n",
                                      {kMore, kRate, kAbout, kNotice},
                                      {}}),
    [](const auto& info) { return std::to_string(info.param.shown.size()) + "pages"; });

}  // namespace
}  // namespace screens_testing
