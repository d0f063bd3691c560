// Every text of the screens and panels fits the node that holds it, in every language and at
// both window aspects: inside its frame, clear of the icons and controls beside it, and clear of
// every other text on screen.
#include <algorithm>
#include <sstream>
#include <vector>

#include "board/chess_board.h"
#include "board/piece.h"
#include "model/level_data.h"
#include "runtime/base/device_language.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item.h"
#include "runtime/widgets/radio_button.h"
#include "runtime/widgets/scroll_view.h"
#include "screens/game_over_panel.h"
#include "screens/game_setting_panel.h"
#include "screens/menu_scene.h"
#include "screens/puzzle_panel.h"
#include "screens/stats_panel.h"
#include "tests/screens/screens_fixture.h"
#include "ui/confirm_panel.h"
#include "ui/message_toast.h"
#include "ui/tz_label_utils.h"
#include "ui/tz_toast_manager.h"
#include "ui/waiting_panel.h"

namespace screens_testing {
namespace {

const char* const kLanguages[] = {"zh", "en", "fr", "it", "de", "ru", "ko", "ja"};
// Both window aspects, in pixels of a 750-wide window.
const int kHeights[] = {1334, 1624};
// Rounding of glyph boxes.
constexpr float kSlack = 1.0f;
// The least gap between a text and an icon or control beside it, so that it does not touch.
constexpr float kIconGap = 3.0f;
// The result plate's ribbon, as the generator draws it around the title's line: the title's
// room, 0.72 of the plate's width, and 0.35 of its height.
constexpr float kRibbonWidthShare = GameOverPanel::kTitleWidthShare;
constexpr float kRibbonHeightShare = 0.35f;

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool contains(const Box& inner) const {
        return inner.left >= left - kSlack && inner.right <= right + kSlack &&
               inner.bottom >= bottom - kSlack && inner.top <= top + kSlack;
    }
    bool overlaps(const Box& other) const {
        return std::min(right, other.right) - std::max(left, other.left) > kSlack &&
               std::min(top, other.top) - std::max(bottom, other.bottom) > kSlack;
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    Box inset(float dx, float dy) const { return {left + dx, bottom + dy, right - dx, top - dy}; }
};

// A one-line text's box is its em square high, not its line box: fonts with tall ascenders
// leave room above and below the glyphs that may hang over a frame's edge.
Box textBox(const rt::Label* label);

Box worldBox(const rt::Node* node) {
    const rt::Size size = node->getContentSize();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const rt::Vec2& corner : {rt::Vec2(0, 0), rt::Vec2(size.width, 0),
                                   rt::Vec2(0, size.height), rt::Vec2(size.width, size.height)}) {
        const rt::Vec2 p = node->convertToWorldSpace(corner);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

Box textBox(const rt::Label* label) {
    Box box = worldBox(label);
    if (label->getStringNumLines() > 1) return box;
    const float scale = box.height() / std::max(1.0f, label->getContentSize().height);
    const float em = label->getFontSize() * scale;
    const float middle = (box.top + box.bottom) * 0.5f;
    box.bottom = std::min(box.bottom + box.height(), middle - em * 0.5f);
    box.top = std::max(box.top - box.height(), middle + em * 0.5f);
    return box;
}

bool shows(const rt::Node* node) {
    for (const rt::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// The frame a text sits in: its nearest ancestor that draws a picture or a colour. The
// game-over title is drawn over its result plate, wider than the plate, within the panel.
const rt::Node* frameOf(const rt::Node* label) {
    const rt::Node* start = label->getParent();
    for (const rt::Node* n = start; n != nullptr; n = n->getParent()) {
        if (auto* panel = dynamic_cast<const GameOverPanel*>(n)) {
            if (label == panel->getTitleLabel()) start = panel->getContentNode();
        }
    }
    for (const rt::Node* n = start; n != nullptr; n = n->getParent()) {
        const rt::Size size = n->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        if (dynamic_cast<const rt::Sprite*>(n) != nullptr ||
            dynamic_cast<const rt::Scale9Sprite*>(n) != nullptr ||
            dynamic_cast<const rt::ColorLayer*>(n) != nullptr) {
            return n;
        }
    }
    return nullptr;
}

// Texts in a scroll view are clipped by it, and may lie anywhere in its inner container.
bool isScrolled(const rt::Node* node) {
    for (const rt::Node* n = node; n != nullptr; n = n->getParent()) {
        if (dynamic_cast<const rt::ScrollView*>(n) != nullptr) return true;
    }
    return false;
}

bool isAncestor(const rt::Node* ancestor, const rt::Node* node) {
    for (const rt::Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

void collect(rt::Node* node, std::vector<rt::Label*>& labels) {
    if (auto* label = dynamic_cast<rt::Label*>(node)) {
        if (shows(label) && !label->getString().empty()) labels.push_back(label);
    }
    for (rt::Node* child : node->getChildren()) collect(child, labels);
}

// Icons and controls beside a text: the visible pictures, radio buttons and menu items among
// its parent's children (and in the menus there), smaller than its frame, that do not hold it.
void obstaclesOf(const rt::Label* label, const Box& frame, std::vector<const rt::Node*>& out) {
    const rt::Node* parent = label->getParent();
    if (dynamic_cast<const rt::MenuItem*>(parent) != nullptr) {
        // A caption added to a button itself lies over the button's own pictures on purpose,
        // unless it is written beside them (under a round plate, say): then it keeps clear.
        const Box item = worldBox(parent);
        const Box text = worldBox(label);
        const float x = 0.5f * (text.left + text.right);
        const float y = 0.5f * (text.bottom + text.top);
        const bool inside = x > item.left && x < item.right && y > item.bottom && y < item.top;
        if (!inside) out.push_back(parent);
        return;
    }
    std::vector<const rt::Node*> candidates;
    for (const rt::Node* child : parent->getChildren()) {
        candidates.push_back(child);
        if (dynamic_cast<const rt::Menu*>(child) != nullptr) {
            for (const rt::Node* item : child->getChildren()) candidates.push_back(item);
        }
    }
    for (const rt::Node* n : candidates) {
        if (n == label || !shows(n) || isAncestor(n, label)) continue;
        if (dynamic_cast<const rt::Label*>(n) != nullptr) continue;
        const bool kind = dynamic_cast<const rt::Sprite*>(n) != nullptr ||
                          dynamic_cast<const rt::RadioButton*>(n) != nullptr ||
                          dynamic_cast<const rt::MenuItem*>(n) != nullptr ||
                          dynamic_cast<const Piece*>(n) != nullptr;
        if (!kind) continue;
        // A tap area laid over a label (its control's) draws nothing.
        if (dynamic_cast<const rt::MenuItem*>(n) != nullptr && n->getChildren().empty()) continue;
        // A piece is drawn by its disc.
        const rt::Node* drawn = n->getContentSize().width > 0 || n->getChildren().empty()
                                    ? n
                                    : n->getChildren().front();
        const Box box = worldBox(drawn);
        if (box.width() <= 0) continue;
        if (box.width() >= frame.width() * 0.9f && box.height() >= frame.height() * 0.9f) continue;
        out.push_back(n);
    }
}

class TextsFitTest : public ScreensTest {
  protected:
    void TearDown() override {
        rt::setDeviceLanguageOverride("");
        TzTextManager::releaseInstance();
        ScreensTest::TearDown();
    }

    // Checks every text now on screen; `what` names the screen in the failures.
    void checkScreen(const std::string& what) {
        frames(12);  // past every open animation
        rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        const rt::Size window = rt::Director::getInstance()->getWinSize();
        const Box windowBox{0, 0, window.width, window.height};
        std::vector<rt::Label*> labels;
        collect(scene, labels);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            rt::Label* label = labels[i];
            const Box box = textBox(label);
            const rt::Node* frame = frameOf(label);
            const Box frameBox = frame != nullptr ? worldBox(frame) : windowBox;
            const std::string where = what + " [" + lang_ + ", " + std::to_string(height_) +
                                      "]: \"" + label->getString() + "\"";
            EXPECT_TRUE(frameBox.contains(box) && (isScrolled(label) || windowBox.contains(box)))
                << where << " is " << box.width() << " x " << box.height() << " at (" << box.left
                << ", " << box.bottom << "), its frame " << frameBox.width() << " x "
                << frameBox.height() << " at (" << frameBox.left << ", " << frameBox.bottom << ")";
            std::vector<const rt::Node*> obstacles;
            obstaclesOf(label, frameBox, obstacles);
            // A caption on a button's picture sits beside its icon by the button's design; any
            // other text keeps a gap.
            const rt::Node* holder = label->getParent()->getParent();
            const float gap = dynamic_cast<const rt::MenuItem*>(holder) != nullptr ? 0 : kIconGap;
            for (const rt::Node* obstacle : obstacles) {
                const rt::Node* drawn = obstacle->getContentSize().width > 0
                                            ? obstacle
                                            : obstacle->getChildren().front();
                EXPECT_FALSE(box.overlaps(worldBox(drawn).inset(-gap, -gap)))
                    << where << " runs into an icon or control beside it";
            }
            checkSpecialFrames(label, box, where);
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                // A text drawn over another on purpose lies wholly inside a frame above it.
                if (isAncestor(frame, labels[j]) == false && frameOf(labels[j]) == frame &&
                    box.overlaps(textBox(labels[j]))) {
                    ADD_FAILURE() << where << " overlaps \"" << labels[j]->getString() << "\"";
                }
            }
        }
    }

    // Frames whose picture leaves less room than its box: the result title keeps to the
    // plate's ribbon, a dialog's message keeps between the frame's corner ornaments.
    static void checkSpecialFrames(const rt::Label* label, const Box& box,
                                   const std::string& where) {
        for (const rt::Node* n = label->getParent(); n != nullptr; n = n->getParent()) {
            if (auto* over = dynamic_cast<const GameOverPanel*>(n)) {
                if (label != over->getTitleLabel()) return;
                const Box plate = worldBox(label->getParent());
                const float titleY = plate.bottom + 0.56f * plate.height();
                const Box ribbon{plate.left + 0.5f * (1 - kRibbonWidthShare) * plate.width(),
                                 titleY - 0.5f * kRibbonHeightShare * plate.height(),
                                 plate.right - 0.5f * (1 - kRibbonWidthShare) * plate.width(),
                                 titleY + 0.5f * kRibbonHeightShare * plate.height()};
                EXPECT_TRUE(ribbon.contains(box))
                    << where << " runs past the ribbon: " << box.width() << " x " << box.height()
                    << ", the ribbon " << ribbon.width() << " x " << ribbon.height();
                return;
            }
            if (auto* dialog = dynamic_cast<const ConfirmPanel*>(n)) {
                const Box frame = worldBox(dialog->getContentNode());
                EXPECT_TRUE(frame.inset(ConfirmPanel::kOrnamentReach, 0).contains(box))
                    << where << " reaches the dialog frame's corner ornaments";
                return;
            }
        }
    }

    // A dialog's buttons keep between the frame's corner ornaments too.
    static void checkDialogButtons(const std::string& what) {
        rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
        auto* dialog = dynamic_cast<ConfirmPanel*>(scene->getChildByTag(BASE_PANEL_TAG));
        ASSERT_NE(dialog, nullptr) << what;
        const Box inner = worldBox(dialog->getContentNode()).inset(ConfirmPanel::kOrnamentReach, 0);
        int buttons = 0;
        for (const rt::Node* child : dialog->getContentNode()->getChildren()) {
            if (dynamic_cast<const rt::Menu*>(child) == nullptr) continue;
            for (const rt::Node* item : child->getChildren()) {
                ++buttons;
                EXPECT_TRUE(inner.contains(worldBox(item)))
                    << what << ": a button reaches the frame's corner ornaments";
            }
        }
        EXPECT_EQ(buttons, 2) << what;
    }

    void startIn(const std::string& lang, int height) {
        lang_ = lang;
        height_ = height;
        rt::setDeviceLanguageOverride(lang);
        TzTextManager::releaseInstance();
        launch("splash = off\nrate_button = on\nmore_games_button = on\n", 750, height);
    }

    void showScene(rt::Scene* scene) {
        rt::Director::getInstance()->replaceScene(scene);
        frames(2);
    }
    void openGame(GAME_TYPE type) {
        GameData::getInstance()->setGameType(type);
        GameData::getInstance()->setPuzzleLevel(7);
        showScene(GameScene::create());
    }
    void closePanels() {
        rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
        while (rt::Node* panel = scene->getChildByTag(BASE_PANEL_TAG)) panel->removeFromParent();
    }
    void confirm(const std::string& confirmKey, const std::string& cancelKey,
                 const std::string& messageKey) {
        ConfirmPanel* dialog = ConfirmPanel::create(confirmKey, cancelKey);
        ASSERT_NE(dialog, nullptr);
        dialog->setMessage(text(messageKey));
        dialog->showPanel();
    }

    std::string lang_;
    int height_ = 0;
};

class TextsFitAllTest : public TextsFitTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(TextsFitAllTest, EveryScreenAndPanel) {
    startIn(std::get<0>(GetParam()), std::get<1>(GetParam()));

    checkScreen("menu");
    for (const char* kept : {"1 0 3 1766600000||h2e2 h9g7", "3 12 4 1766650000||",
                             "2 0 8 1766700000||b2e2", "1 3 9 1766710000||h2e2"}) {
        FinishedGame game;
        if (game.read(kept)) FinishedGames::add(game);
    }
    if (StatsPanel* stats = StatsPanel::create()) stats->showPanel();
    checkScreen("statistics");
    closePanels();
    confirm("str_continue", "str_renew", "str_continue_game");
    checkScreen("continue dialog");
    checkDialogButtons("continue dialog");
    closePanels();
    if (PuzzlePanel* chooser = PuzzlePanel::create()) chooser->showPanel();
    checkScreen("puzzle chooser");
    closePanels();

    openGame(GAME_TYPE_PVC);
    checkScreen("game against the computer");
    gameLayer()->getWaitingPanel()->setVisible(true);
    checkScreen("computer thinking");
    gameLayer()->getWaitingPanel()->setVisible(false);
    if (GameSettingPanel* settings = GameSettingPanel::create()) settings->showPanel();
    checkScreen("settings");
    closePanels();
    for (const char* key : {"str_reward_hint", "str_reward_undo"}) {
        confirm("str_ok", "str_cancel", key);
        checkScreen(std::string("reward offer ") + key);
        checkDialogButtons(std::string("reward offer ") + key);
        closePanels();
    }
    for (int result : {3, 4, 6, 7, 8, 9}) {
        LevelData::getInstance()->setGameResult(result);
        if (GameOverPanel* over = GameOverPanel::create()) over->showPanel();
        checkScreen("game over " + std::to_string(result));
        closePanels();
    }

    openGame(GAME_TYPE_PVP);
    checkScreen("two-player game, red to move");
    play(Script().move(64, 67));
    checkScreen("two-player game, black to move");
    gameLayer()->onRecord();
    checkScreen("record panel");
    closePanels();
    GameData::getInstance()->flipColor(true);
    for (int result : {3, 4, 6, 7, 8}) {
        LevelData::getInstance()->setGameResult(result);
        if (GameOverPanel* over = GameOverPanel::create()) over->showPanel();
        checkScreen("two-player game over, colours swapped, " + std::to_string(result));
        closePanels();
    }
    GameData::getInstance()->flipColor(false);
    for (int result : {3, 4, 6, 7}) {
        LevelData::getInstance()->setGameResult(result);
        if (GameOverPanel* over = GameOverPanel::create()) over->showPanel();
        checkScreen("two-player game over " + std::to_string(result));
        closePanels();
    }

    openGame(GAME_TYPE_PUZZLE);
    checkScreen("puzzle");

    // The side view of an ended game names the result.
    for (GAME_TYPE type : {GAME_TYPE_PVC, GAME_TYPE_PVP}) {
        GameData::getInstance()->saveChessData("", 0);
        GameData::getInstance()->setGameType(type);
        GameData::getInstance()->saveChessData("4k4/R8/8R/9/9/9/9/9/9/3K5-", 3);
        openGame(type);
        play(Script().wait(0.2f).move(26, 8));
        checkScreen(type == GAME_TYPE_PVP ? "two-player game won" : "game won");
        GameData::getInstance()->saveChessData("", 0);
    }
}

std::string fitCaseName(const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
    return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitAllTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(kHeights)),
                         fitCaseName);

class ShortTextsFitTest : public TextsFitTest, public ::testing::WithParamInterface<const char*> {};

// Toasts and the board's banners, each measured as it is drawn: a toast wraps within the
// window; a banner's word, over its glow at full size, keeps to the glow's bright middle
// (0.8 of its width, as the generator draws it) and the banner to the board.
TEST_P(ShortTextsFitTest, ToastsAndBoardBanners) {
    startIn(GetParam(), 1334);
    const float window = 750;
    for (const char* key : {"str_move_check", "str_illeagal", "str_saved_game_lost"}) {
        MessageToast* toast = MessageToast::create();
        ASSERT_NE(toast, nullptr);
        toast->setData(text(key), 4);
        EXPECT_LE(toast->getContentSize().width, window) << lang_ << " " << key;
    }
    const struct {
        const char* key;
        const char* position;
        int from, to;
    } moves[] = {
        {"str_eat", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR-", 64, 1},
        {"str_check", "4k4/9/8R/9/9/9/9/9/9/3K5-", 26, 8},
        {"str_kill", "4k4/R8/8R/9/9/9/9/9/9/3K5-", 26, 8},
    };
    for (const auto& move : moves) {
        GameData::getInstance()->setGameType(GAME_TYPE_PVP);
        GameData::getInstance()->saveChessData(move.position, 3);
        openGame(GAME_TYPE_PVP);
        play(Script().wait(0.2f).move(move.from, move.to));
        ChessBoard* board = gameLayer()->getBoard();
        const rt::Node* banner = nullptr;
        for (const rt::Node* child : board->getBoardSprite()->getChildren()) {
            if (child->getLocalZOrder() == 999) banner = child;
        }
        ASSERT_NE(banner, nullptr) << move.key;
        ASSERT_EQ(banner->getChildren().size(), 1u);
        auto* word = dynamic_cast<const rt::Label*>(banner->getChildren().front());
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->getString(), text(move.key));
        const Box glow = worldBox(banner);
        const Box bright = glow.inset(0.1f * glow.width(), 0);
        const Box box = textBox(word);
        EXPECT_TRUE(bright.contains(box)) << lang_ << " \"" << word->getString() << "\" is "
                                          << box.width() << " wide, the glow's " << bright.width();
        EXPECT_TRUE(worldBox(board->getBoardSprite()).contains(glow)) << lang_ << " " << move.key;
        GameData::getInstance()->saveChessData("", 0);
    }
}

// The host's age text keeps to its badge's green field on the splash.
TEST_F(TextsFitTest, TheHostsAgeTextFitsItsBadge) {
    for (const char* age : {"8+", "12+", "18+"}) {
        lang_ = "zh";
        height_ = 1334;
        launch(std::string("splash = on\nage_text = ") + age + "\n", 750, 1334);
        checkScreen(std::string("splash, age ") + age);
        const rt::Label* label = nullptr;
        std::vector<rt::Label*> labels;
        collect(rt::Director::getInstance()->getRunningScene(), labels);
        for (const rt::Label* l : labels) {
            if (l->getString() == age) label = l;
        }
        ASSERT_NE(label, nullptr) << age;
        const Box badge = worldBox(label->getParent());
        EXPECT_TRUE(badge.inset(0.1f * badge.width(), 0).contains(textBox(label))) << age;
        rt::Director::getInstance()->reset();
        host_.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShortTextsFitTest, ::testing::ValuesIn(kLanguages));

}  // namespace
}  // namespace screens_testing
