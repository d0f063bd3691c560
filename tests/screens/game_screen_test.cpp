// The screens in-process: what the game-over panel says, titles, the settings frame's scale,
// the buttons and the waiting strip around the computer's turn, leaving during its search, and
// the background.
#include <cmath>
#include <mutex>

#include "board/chess_board.h"
#include "model/puzzle_catalogue.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu_item.h"
#include "runtime/widgets/radio_button.h"
#include "screens/game_over_panel.h"
#include "screens/game_setting_panel.h"
#include "screens/menu_scene.h"
#include "tests/screens/screens_fixture.h"
#include "ui/base_panel.h"
#include "ui/waiting_panel.h"

namespace screens_testing {
namespace {

// Red to move in an endgame the opening book does not know, so the computer searches.
constexpr const char* kEndgame = "4k4/9/9/9/9/9/9/9/4A4/3K1R3-";
// Red's rook f1 to f2 (grid 86 to 77), a quiet move.
constexpr int kRookFrom = 86;
constexpr int kRookTo = 77;
// A position with more to think about; red's rook g1 goes to g5 (grid 87 to 51).
constexpr const char* kMiddlegame = "3akab2/9/4b4/p3p3p/9/9/P3P3P/4B4/9/2BAKAR2-";
constexpr const char* kMiddlegameAfterMove = "3akab2/9/4b4/p3p3p/9/6R2/P3P3P/4B4/9/2BAKA3=";
constexpr int kMiddlegameFrom = 87;
constexpr int kMiddlegameTo = 51;

struct AnnouncementCase {
    GAME_TYPE type;
    bool flip;
    int result;
    const char* title;
    rt::Rgba colour;
    const char* secondLine;
    const char* sound;
};

// Results are engine states: 3 red (bottom) mates, 4 black mates, 6 black wins by red's
// perpetual check, 7 red wins by black's, 8 and 9 draws.
const AnnouncementCase kAnnouncements[] = {
    {GAME_TYPE_PVC, false, 3, "str_win", GameOverPanel::kWinColor, "", "sound/game_win.mp3"},
    {GAME_TYPE_PVC, true, 7, "str_win", GameOverPanel::kWinColor, "str_win_repeat",
     "sound/game_win.mp3"},
    {GAME_TYPE_PUZZLE, false, 4, "str_lost", GameOverPanel::kLossColor, "", "sound/game_loss.mp3"},
    {GAME_TYPE_PVC, false, 6, "str_lost", GameOverPanel::kLossColor, "str_lost_repeat",
     "sound/game_loss.mp3"},
    {GAME_TYPE_PVC, false, 9, "str_draw", GameOverPanel::kDrawColor, "str_draw_repeat",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, false, 3, "str_red_win", GameOverPanel::kWinColor, "", "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, true, 3, "str_black_win", GameOverPanel::kBlackWinColor, "",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, false, 4, "str_black_win", GameOverPanel::kBlackWinColor, "",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, true, 4, "str_red_win", GameOverPanel::kWinColor, "", "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, false, 7, "str_red_win", GameOverPanel::kWinColor, "str_black_repeat",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, true, 7, "str_black_win", GameOverPanel::kBlackWinColor, "str_red_repeat",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, false, 6, "str_black_win", GameOverPanel::kBlackWinColor, "str_red_repeat",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, true, 6, "str_red_win", GameOverPanel::kWinColor, "str_black_repeat",
     "sound/game_draw.mp3"},
    {GAME_TYPE_PVP, true, 8, "str_draw", GameOverPanel::kDrawColor, "str_draw_repeat",
     "sound/game_draw.mp3"},
};

TEST(GameOverAnnouncement, TitleColourSecondLineAndSoundByResultAndColours) {
    for (const AnnouncementCase& c : kAnnouncements) {
        const GameOverPanel::Announcement a =
            GameOverPanel::announcementFor(c.type, c.flip, c.result);
        SCOPED_TRACE(::testing::Message()
                     << "type " << c.type << " flip " << c.flip << " result " << c.result);
        EXPECT_EQ(a.titleKey, c.title);
        EXPECT_EQ(a.titleColor, c.colour);
        EXPECT_EQ(a.secondLineKey, c.secondLine);
        EXPECT_EQ(a.sound, c.sound);
    }
}

// Whether some label under the node shows the text; the first such label.
const rt::Label* labelShowing(const rt::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const rt::Label*>(node)) {
        if (label->getString() == text && label->isVisible()) return label;
    }
    for (const rt::Node* child : node->getChildren()) {
        if (const rt::Label* found = labelShowing(child, text)) return found;
    }
    return nullptr;
}

// The host's age text and title replace the screens' own; empty answers keep them.
TEST_F(ScreensTest, HostAgeTextAndTitleOrTheScreensOwn) {
    struct Case {
        const char* settings;
        const char* age;
        const char* title;  // null: the text of "str_title"
    };
    const Case cases[] = {{"", "8+", nullptr},
                          {"age_text = 12+\ntitle = Dedovid\n", "12+", "Dedovid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        launch(std::string("splash = on\n") + c.settings);
        rt::Director* director = rt::Director::getInstance();
        EXPECT_NE(labelShowing(director->getRunningScene(), c.age), nullptr);
        play(Script().wait(3.6f));
        const std::string title = c.title != nullptr ? c.title : text("str_title");
        EXPECT_NE(labelShowing(director->getRunningScene(), title), nullptr);
        director->reset();
        host_.reset();
    }
}

TEST_F(ScreensTest, PuzzlePickedFromTheChooserNamesItselfInTheTitle) {
    launch();
    for (int entry : {0, 5, 11}) {
        play(Script().tap(Script::button("str_challenge_mode")).wait(0.3f));
        play(Script().tap(Script::button("puzzle " + std::to_string(entry))).wait(0.3f));
        ASSERT_NE(gameLayer(), nullptr);
        EXPECT_EQ(gameLayer()->getTitleLabel()->getString(), PuzzleCatalogue::getName(entry));
        play(Script().back().wait(0.3f));
    }
}

TEST_F(ScreensTest, TitleFollowsTheDifficultyChosenDuringAGame) {
    launch();
    play(Script().tap(Script::button("str_single_mode")).wait(0.3f));
    ASSERT_NE(gameLayer(), nullptr);
    EXPECT_EQ(gameLayer()->getTitleLabel()->getString(),
              text("str_difficulty_" + std::to_string(GameData::getInstance()->getDifficulty())));
    play(Script().tap(Script::button("icon_settings")).wait(0.3f));
    for (int level : {3, 0, 2}) {
        play(Script().tap(Script::button("str_difficulty_" + std::to_string(level))).wait(0.1f));
        EXPECT_EQ(GameData::getInstance()->getDifficulty(), level);
        EXPECT_EQ(gameLayer()->getTitleLabel()->getString(),
                  text("str_difficulty_" + std::to_string(level)));
    }
}

TEST_F(ScreensTest, SettingsFrameKeepsItsScaleAfterOpening) {
    launch();
    play(Script().tap(Script::button("str_double_mode")).wait(0.3f));
    play(Script().tap(Script::button("icon_settings")).wait(0.5f));
    auto* panel = dynamic_cast<GameSettingPanel*>(
        rt::Director::getInstance()->getRunningScene()->getChildByTag(BASE_PANEL_TAG));
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getContentNode()->getScale(), GameSettingPanel::kContentScale);
}

// While the computer is to move every button but settings is off and the strip shows; once it
// has moved they come back.
TEST_F(ScreensTest, ButtonsAndWaitingStripFollowTheComputersTurn) {
    StoreSeed saved;
    saved.difficulty = 0;
    saved.games.push_back({GAME_TYPE_PVC, kEndgame, 3});
    seed(saved);
    launch();
    play(Script()
             .tap(Script::button("str_single_mode"))
             .wait(0.3f)
             .tap(Script::button("str_continue")));
    play(Script().wait(0.3f).move(kRookFrom, kRookTo));
    GameLayer* layer = gameLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getBoard()->isAITurn());
    EXPECT_TRUE(layer->getWaitingPanel()->isShown());
    EXPECT_FALSE(layer->getSettingsButton()->isEnabled());
    EXPECT_EQ(layer->getGiveFirstButton(), nullptr);  // a resumed game with time on it
    waitForSearches();
    frames(40);
    EXPECT_FALSE(layer->getBoard()->isAITurn());
    EXPECT_FALSE(layer->getWaitingPanel()->isShown());
    EXPECT_TRUE(layer->getSettingsButton()->isEnabled());
}

void countSelectedRadios(const rt::Node* node, int& selected) {
    if (auto* radio = dynamic_cast<const rt::RadioButton*>(node)) selected += radio->isSelected();
    for (const rt::Node* child : node->getChildren()) countSelectedRadios(child, selected);
}

// A stored difficulty the panel does not offer shows as no choice, and any level tapped, on
// its button or on its label, is set; a switch's label turns the switch.
TEST_F(ScreensTest, SettingsShowTheStoredDifficultyTruthfullyAndTheirLabelsTakeTaps) {
    StoreSeed stored;
    stored.difficulty = 4;
    seed(stored);
    launch();
    play(Script().tap(Script::button("str_single_mode")).wait(0.3f));
    play(Script().tap(Script::button("icon_settings")).wait(0.5f));
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene->getChildByTag(BASE_PANEL_TAG), nullptr);
    int selected = 0;
    countSelectedRadios(scene->getChildByTag(BASE_PANEL_TAG), selected);
    EXPECT_EQ(selected, 1);  // the colour alone
    GameData* data = GameData::getInstance();
    play(Script().tap(Script::button("str_difficulty_0")).wait(0.1f));
    EXPECT_EQ(data->getDifficulty(), 0);

    const struct {
        const char* key;
        int difficulty;
    } labels[] = {{"str_difficulty_3", 3}, {"str_difficulty_1", 1}, {"str_black_chess", 1}};
    for (const auto& label : labels) {
        const rt::Label* node = labelShowing(scene, text(label.key));
        ASSERT_NE(node, nullptr) << label.key;
        const rt::Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace(rt::Vec2(size.width * 0.5f, size.height * 0.5f)));
        frames(2);
        EXPECT_EQ(data->getDifficulty(), label.difficulty) << label.key;
    }
    EXPECT_TRUE(data->getIsFlipColor());
    const bool tips = data->getIsShowGameTips();
    const rt::Label* tipsLabel = labelShowing(scene, text("str_general_tips"));
    ASSERT_NE(tipsLabel, nullptr);
    const rt::Size size = tipsLabel->getContentSize();
    tapAt(tipsLabel->convertToWorldSpace(rt::Vec2(size.width * 0.5f, size.height * 0.5f)));
    frames(2);
    EXPECT_EQ(data->getIsShowGameTips(), !tips);
}

// A hint asked for is paid once it shows: a restart that overtakes its search costs nothing.
TEST_F(ScreensTest, ARestartDuringAHintSearchCostsNoPoint) {
    launch();
    play(Script().tap(Script::button("str_double_mode")).wait(0.3f));
    GameLayer* layer = gameLayer();
    ASSERT_NE(layer, nullptr);
    GameData* data = GameData::getInstance();
    const int points = data->getHintPoint();
    std::unique_lock<std::mutex> lock(layer->getBoard()->getSearchShare()->searchLock);
    tapAt(targetOnScreen(Script::button("str_hints")));
    for (int i = 0; i < 10 && !layer->getBoard()->isSearchRunning(); ++i) frames(1);
    ASSERT_TRUE(layer->getBoard()->isSearchRunning());
    tapAt(targetOnScreen(Script::button("str_restart")));
    frames(1);
    lock.unlock();
    // Frames, each after any search has ended, whatever the processor's speed.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            while (ChessBoard::getRunningSearchWorkers() > 0) std::this_thread::yield();
            frames(1);
        }
    };
    settle();
    EXPECT_EQ(data->getHintPoint(), points);
    EXPECT_FALSE(layer->getBoard()->getHintMarkSprite()->isVisible());
    // Asked for again, it shows and is paid.
    tapAt(targetOnScreen(Script::button("str_hints")));
    settle();
    EXPECT_TRUE(layer->getBoard()->getHintMarkSprite()->isVisible());
    EXPECT_EQ(data->getHintPoint(), points - 1);
}

// After the final move the side view names the result, and the winner's kings flank it; the
// hint and undo buttons are off, between two players too.
TEST_F(ScreensTest, TheEndingNamesTheResultAndTurnsHintAndUndoOff) {
    const struct {
        GAME_TYPE type;
        const char* resultKey;
    } cases[] = {{GAME_TYPE_PVP, "str_red_win"}, {GAME_TYPE_PVC, "str_win"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resultKey);
        StoreSeed saved;
        saved.games.push_back({c.type, "4k4/R8/8R/9/9/9/9/9/9/3K5-", 3});
        seed(saved);
        launch();
        const int mode = c.type == GAME_TYPE_PVC ? 0 : 1;
        play(Script().tap(modeButton(mode)).wait(0.3f).tap(Script::button("str_continue")));
        play(Script().wait(0.3f).move(26, 8));
        GameLayer* layer = gameLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->getBoard()->getBoardState(), BOARD_STATE_ENDING);
        EXPECT_EQ(layer->getSideLabel()->getString(), text(c.resultKey));
        EXPECT_FALSE(layer->getHintsButton()->isEnabled());
        EXPECT_FALSE(layer->getUndoButton()->isEnabled());
        rt::Director::getInstance()->reset();
        host_.reset();
    }
}

// The back key is read before the frame that could play the computer's move: the game is
// stored as it stands, the player's move made, the computer's not.
TEST_F(ScreensTest, BackKeyDuringTheSearchLeavesAndStoresTheGame) {
    StoreSeed saved;
    saved.difficulty = 0;
    saved.games.push_back({GAME_TYPE_PVC, kMiddlegame, 3});
    seed(saved);
    launch();
    play(Script()
             .tap(Script::button("str_single_mode"))
             .wait(0.3f)
             .tap(Script::button("str_continue")));
    play(Script().wait(0.3f));
    GameLayer* layer = gameLayer();
    ASSERT_NE(layer, nullptr);
    for (int cell : {kMiddlegameFrom, kMiddlegameTo}) {
        tapAt(targetOnScreen(Script::cell(cell)));
        frames(1);
    }
    rt::EventDispatcher* events = rt::Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < 100 && layer->getBoard()->getAIState() == 0; ++i) frames(1);
    ASSERT_NE(layer->getBoard()->getAIState(), 0);
    events->dispatchKey(rt::EventKeyboard::KeyCode::Back, true);
    events->dispatchKey(rt::EventKeyboard::KeyCode::Back, false);
    frames(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(rt::Director::getInstance()->getRunningScene()), nullptr);
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVC);
    EXPECT_EQ(data->getChessData(), kMiddlegameAfterMove);
}

TEST_F(ScreensTest, BackgroundStoresTheRunningGameAndStopsTheClock) {
    launch();
    play(Script().tap(Script::button("str_double_mode")).wait(0.3f).move(64, 67).wait(1.5f));
    application_.applicationDidEnterBackground();
    EXPECT_FALSE(rt::Director::getInstance()->isAnimating());
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVP);
    ASSERT_TRUE(data->isExistUnfinishedGame(GAME_TYPE_PVP));
    EXPECT_EQ(data->getChessData().back(), '=');
    const std::string clock = gameLayer()->getTimeLabel()->getString();
    frames(100);  // two seconds of frames in the background
    EXPECT_EQ(gameLayer()->getTimeLabel()->getString(), clock);
    application_.applicationWillEnterForeground();
    EXPECT_TRUE(rt::Director::getInstance()->isAnimating());
    frames(100);
    EXPECT_NE(gameLayer()->getTimeLabel()->getString(), clock);
}

TEST_F(ScreensTest, BackgroundOnTheMenuStoresNoGame) {
    launch();
    application_.applicationDidEnterBackground();
    for (GAME_TYPE type : {GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE}) {
        EXPECT_FALSE(GameData::getInstance()->isExistUnfinishedGame(type));
    }
    application_.applicationWillEnterForeground();
}

}  // namespace
}  // namespace screens_testing
