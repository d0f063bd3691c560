// The main menu: title, the three ways to play, the host's buttons and the sound switch.
#include "screens/menu_layer.h"

#include <algorithm>
#include <functional>

#include "engine/search_seed.h"
#include "model/game_data.h"
#include "platform/platform_handler.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/menu_item_toggle.h"
#include "screens/game_scene.h"
#include "screens/puzzle_panel.h"
#include "screens/screen_helpers.h"
#include "screens/stats_panel.h"
#include "services/tz_sound_engine.h"
#include "ui/base_panel.h"
#include "ui/confirm_panel.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

// The bottom row's host buttons, left to right; each exists only when its query answers true.
struct HostButton {
    // Asked while the bottom row is being built, so an answer that changes later shows only when a
    // new MenuLayer is made.
    bool (*isShown)();
    const char* normalFrame;
    const char* pressedFrame;
    const char* captionKey;
    // A pointer to a member function, so it can only be called on a MenuLayer; the lambda in
    // initBottomButtons supplies this.
    void (MenuLayer::*action)(rt::Ref*);
};

// Adding a button takes one entry here and a handler of the same signature; initBottomButtons
// needs no change. The statistics and sound buttons are not in the table, because they appear
// without asking the host.
const HostButton kHostButtons[] = {
    {&PlatformHandler::isShowLeaderBoard, "icon_rank_nor.png", "icon_rank_down.png",
     "str_leaderboard", &MenuLayer::onRank},
    {&PlatformHandler::isShowMoreGameBtn, "icon_more_game_nor.png", "icon_more_game_down.png",
     "str_more", &MenuLayer::onMore},
    {&PlatformHandler::isShowRateBtn, "icon_rate_nor.png", "icon_rate_down.png", "str_rate",
     &MenuLayer::onRate},
    {&PlatformHandler::isShowAboutBtn, "icon_about_nor.png", "icon_about_down.png", "str_about",
     &MenuLayer::onAbout},
    {&PlatformHandler::isShowForbidGambleBtn, "icon_notice_nor.png", "icon_notice_dow.png",
     "str_notice", &MenuLayer::onNotice},
};

// One entry per way to play: the caption's text key and the handler that the button runs.
struct ModeButton {
    const char* captionKey;
    void (MenuLayer::*action)(rt::Ref*);
};

// The order here is the order in which initModeButtons adds the items to its menu.
const ModeButton kModeButtons[] = {
    {"str_single_mode", &MenuLayer::onStart},
    {"str_double_mode", &MenuLayer::onStartPvP},
    {"str_challenge_mode", &MenuLayer::onPuzzle},
};

// The game type, and for a new puzzle its level, must already be set in GameData, since nothing is
// handed to the new scene.
void goToGameScreen() {
    rt::Director::getInstance()->replaceScene(GameScene::create());
}

// Leaves the game type alone: the chooser sets it together with the level once a puzzle is picked,
// so closing the chooser changes neither.
void openPuzzleChooser() {
    if (PuzzlePanel* chooser = PuzzlePanel::create()) chooser->showPanel();
}

// Asks whether the saved game is continued. Renewing throws it away, so the back key only
// closes the question: the player stays on the menu and the game stays saved.
void askToContinue(const std::function<void()>& onContinue, const std::function<void()>& onRenew) {
    ConfirmPanel* dialog = ConfirmPanel::create("str_continue", "str_renew");
    if (dialog == nullptr) return;
    dialog->setMessage(textOf("str_continue_game"));
    dialog->setConfirmCallback(onContinue);
    dialog->setCancelCallback(onRenew);
    dialog->setKeyBackDismisses(true);
    dialog->showPanel();
}

}  // namespace

MenuLayer* MenuLayer::create() {
    return rt::createWith<MenuLayer>(&MenuLayer::init);
}

// The nodes are built first and placed last, since placeForWindow skips whatever is still null. A
// missing title or menu does not make init fail; the rest of the screen is still shown.
bool MenuLayer::init() {
    if (!Layer::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    GameData::getInstance()->saveData();
    TzSoundEngine::getInstance()->playBgm("sound/bg.mp3", true);
    dedovid::seedSearchesFromClock();

    background_ = addCoveringBackground(this, "res/bg_menu.png");

    title_ = TzLabelUtils::createLabelWithFontSizeAndColor(
        "", window.width * 0.14f, rt::Rgba(0, 0, 0, 255), "fonts/font.ttf");
    if (title_ != nullptr) {
        // A title given by the host wins; an empty one falls back to the game's own text.
        std::string text = PlatformHandler::getGameTitleStr();
        if (text.empty()) text = textOf("str_title");
        title_->setString(text);
        addChild(title_);
    }
    initModeButtons();
    initBottomButtons();
    placeForWindow(window);
    return true;
}

// Takes the new size itself before the base class handles the resize. Only the background and the
// positions are worked out again here; the title's font size and the gaps in the bottom row keep
// the values from creation.
void MenuLayer::onWindowResized(const rt::Size& window) {
    setContentSize(window);
    placeForWindow(window);
    Layer::onWindowResized(window);
}

// Shared by init and onWindowResized, so both give the same layout. For a window of 720 by 1280
// the mode buttons land at 360, 576. The null checks cover parts that could not be created.
void MenuLayer::placeForWindow(const rt::Size& window) {
    coverWindowWith(background_, window);
    if (title_ != nullptr) title_->setPosition(window.width * 0.5f, window.height * 0.86f);
    if (modeMenu_ != nullptr) modeMenu_->setPosition(window.width * 0.5f, window.height * 0.45f);
    if (bottomMenu_ != nullptr)
        bottomMenu_->setPosition(window.width * 0.5f, window.height * 0.08f);
}

// Stores the menu in modeMenu_ but leaves it unplaced; placeForWindow does that afterwards.
void MenuLayer::initModeButtons() {
    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return;
    for (const ModeButton& mode : kModeButtons) {
        rt::MenuItemSprite* item = GameLogic::createFlashLabelBtn(
            "btn_big_nor.png", "btn_big_dow.png", mode.captionKey, "fonts/font.ttf");
        if (item == nullptr) continue;
        // The lambda keeps its own copy of the member pointer, because mode goes out of scope long
        // before the button is pressed.
        item->setCallback(
            [this, action = mode.action](rt::Ref* sender) { (this->*action)(sender); });
        menu->addChild(item);
    }
    // Has to follow the loop, as the alignment works on the items already added.
    menu->alignItemsVerticallyWithPadding(20);
    addChild(menu);
    modeMenu_ = menu;
}

// Builds the row from the host's buttons whose query answers true, then statistics, then sound. A
// button that cannot be created is left out and the others close up, since the spacing is set at
// the end.
void MenuLayer::initBottomButtons() {
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return;
    for (const HostButton& button : kHostButtons) {
        if (!button.isShown()) continue;
        rt::MenuItemSprite* item = GameLogic::createMenuBottomBtn(
            button.normalFrame, button.pressedFrame, button.captionKey);
        if (item == nullptr) continue;
        item->setCallback(
            [this, action = button.action](rt::Ref* sender) { (this->*action)(sender); });
        menu->addChild(item);
    }
    if (rt::MenuItemSprite* stats = GameLogic::createMenuBottomBtn(
            "icon_stats_nor.png", "icon_stats_down.png", "str_stats")) {
        stats->setCallback([this](rt::Ref* sender) { onStats(sender); });
        menu->addChild(stats);
    }
    rt::MenuItemToggle* sound = GameLogic::createSoundBtn();
    if (sound != nullptr) {
        sound->setCallback([this](rt::Ref* sender) { onSound(sender); });
        menu->addChild(sound);
        // Index 0 stands for sound on and 1 for off; onSound reads the toggle the same way, so the
        // two must change together.
        sound->setSelectedIndex(TzSoundEngine::getInstance()->isSoundEnable() ? 0 : 1);
    }
    // The gap is a share of the width: 36 units in a window 720 wide.
    menu->alignItemsHorizontallyWithPadding(window.width * 0.05f);
    addChild(menu);
    bottomMenu_ = menu;
}

// The key listener is added on each entry and taken away in onExit, so a layer that enters again
// does not handle one key press twice.
void MenuLayer::onEnter() {
    Layer::onEnter();
    rt::EventListenerKeyboard* keys = rt::EventListenerKeyboard::create();
    if (keys == nullptr) return;
    keys->onKeyReleased = [this](rt::EventKeyboard::KeyCode key, rt::Event* event) {
        onKeyReleasedHandler(key, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MenuLayer::onExit() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

// The type is set before the question, so neither answer has to set it. Continuing goes straight
// to the game screen with the saved game in place; renewing cleans that game first, so the game
// screen no longer finds it.
void MenuLayer::onStart(rt::Ref*) {
    playButtonSound();
    GameData* data = GameData::getInstance();
    data->setGameType(GAME_TYPE_PVC);
    if (!data->isExistUnfinishedGame(GAME_TYPE_PVC)) {
        goToGameScreen();
        return;
    }
    askToContinue(goToGameScreen, [] {
        GameData::getInstance()->cleanUnfinishedGame(GAME_TYPE_PVC);
        goToGameScreen();
    });
}

// Here the type is set inside start, which both answers share, so dismissing the question leaves
// the previous type in force.
void MenuLayer::onStartPvP(rt::Ref*) {
    playButtonSound();
    const auto start = [] {
        GameData::getInstance()->setGameType(GAME_TYPE_PVP);
        goToGameScreen();
    };
    if (!GameData::getInstance()->isExistUnfinishedGame(GAME_TYPE_PVP)) {
        start();
        return;
    }
    // start is captured by value because the dialog runs the callback after this method has
    // returned.
    askToContinue(start, [start] {
        GameData::getInstance()->cleanUnfinishedGame(GAME_TYPE_PVP);
        start();
    });
}

// Without a saved puzzle the chooser opens directly. With one, continuing skips the chooser, so
// this is the one path where the menu itself must set the puzzle type.
void MenuLayer::onPuzzle(rt::Ref*) {
    playButtonSound();
    if (!GameData::getInstance()->isExistUnfinishedGame(GAME_TYPE_PUZZLE)) {
        openPuzzleChooser();
        return;
    }
    askToContinue(
        [] {
            GameData::getInstance()->setGameType(GAME_TYPE_PUZZLE);
            goToGameScreen();
        },
        [] {
            // Cleaned before the chooser opens, so the puzzle picked there does not meet the old
            // saved game.
            GameData::getInstance()->cleanUnfinishedGame(GAME_TYPE_PUZZLE);
            openPuzzleChooser();
        });
}

void MenuLayer::onRank(rt::Ref*) {
    playButtonSound();
    PlatformHandler::showLeaderBoard();
}

void MenuLayer::onMore(rt::Ref*) {
    playButtonSound();
    PlatformHandler::showMoreGame();
}

void MenuLayer::onRate(rt::Ref*) {
    playButtonSound();
    PlatformHandler::rateGame();
}

void MenuLayer::onAbout(rt::Ref*) {
    playButtonSound();
    PlatformHandler::showAbout();
}

void MenuLayer::onNotice(rt::Ref*) {
    playButtonSound();
    PlatformHandler::showForbidGamble();
}

void MenuLayer::onStats(rt::Ref*) {
    playButtonSound();
    if (StatsPanel* panel = StatsPanel::create()) panel->showPanel();
}

// The toggle's selected index is the new state: 0 switches sound on, anything else off. A sender
// that is not a toggle changes nothing.
void MenuLayer::onSound(rt::Ref* sender) {
    playButtonSound();
    auto* toggle = dynamic_cast<rt::MenuItemToggle*>(sender);
    if (toggle == nullptr) return;
    TzSoundEngine::getInstance()->setSoundEnable(toggle->getSelectedIndex() == 0);
}

void MenuLayer::onKeyReleasedHandler(rt::EventKeyboard::KeyCode key, rt::Event*) {
    if (key != rt::EventKeyboard::KeyCode::Back) return;
    // An open panel gets the key first; only when none takes it does the key mean leaving the
    // game.
    if (BasePanel::routeKeyBackToPanel()) return;
    // Saved before the host's exit view is requested, as the program may not get another chance
    // afterwards.
    GameData::getInstance()->saveData();
    PlatformHandler::showExitView();
}
