// The statistics panel: a table of results by level and the list of kept games.
#include "screens/stats_panel.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/scroll_view.h"
#include "screens/game_setting_panel.h"
#include "screens/kept_game_review.h"
#include "screens/record_text.h"
#include "screens/screen_helpers.h"
#include "ui/game_logic.h"
#include "ui/qm_menu.h"
#include "ui/tz_label_utils.h"

namespace {

// Fills one framed panel with a results table above and a scrolling list of kept games below. init
// loads the games into kept_, then addResults and addKeptGames lay out the two halves in the
// frame's own units, and any piece that fails makes the whole panel fail. A list row knows its
// game by its index in kept_, so that order must not change while the panel is open. Choosing a
// row closes the panel and starts a review, which is given a callback to open a new panel.
constexpr const char* kBackground = "res/bg_stats.png";
const rt::Rgba kBlack(0, 0, 0, 255);
const rt::Rgba kHeadingColor(120, 84, 40, 255);
const rt::Rgb kRowTint(232, 214, 178);
const rt::Rgb kPressedRowTint(206, 180, 132);
// The table, in fractions of the frame: the row names' left edge, the four columns' centres,
// the headings' line and the rows' spacing in frame units.
constexpr float kNameX = 0.08f;
constexpr float kColumnX[4] = {0.5f, 0.63f, 0.76f, 0.89f};
constexpr float kHeadingY = 0.78f;
constexpr float kRowSpacing = 44;
// The kept games' list: its heading, the list's box and a row's height in frame units.
constexpr float kKeptHeadingY = 0.39f;
constexpr float kListBottom = 0.06f;
constexpr float kListTop = 0.355f;
constexpr float kKeptRowHeight = 52;

// anchorX says which part of the text stands at x: 0 its left edge, 0.5 its middle, 1 its right
// edge.
rt::Label* addText(rt::Node* parent, const std::string& text, float size, const rt::Rgba& colour,
                   float x, float y, float anchorX) {
    rt::Label* label = TzLabelUtils::createLabelWithFontSizeAndColor(text, size, colour, "");
    if (label == nullptr) return nullptr;
    label->setAnchorPoint(rt::Vec2(anchorX, 0.5f));
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

// The day is that of the device's time zone, so a game played near midnight may carry another date
// elsewhere. The text has 10 characters for a four-digit year, well within the buffer.
std::string dateOf(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[24];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

StatsPanel* StatsPanel::create() {
    return rt::createWith<StatsPanel>(&StatsPanel::init);
}

bool StatsPanel::init() {
    rt::Sprite* content = initWithFrame(kBackground);
    if (content == nullptr) return false;
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;
    // Taller windows show it whole; the shortest shows it at the settings panel's scale.
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    // A frame 1100 high in a window of 1000 gets 920 / 1100, about 0.84; in a window of 1280 the
    // ratio passes 1 and the frame keeps its size.
    content->setScale(std::min(1.0f, 0.92f * window.height / bh));
    if (!addCloseButton(rt::Vec2(0.93f * bw, 0.95f * bh), [this] { onClose(); })) return false;
    if (rt::Label* title = TzLabelUtils::createLabelWithFontSizeAndColor(
            textOf("str_stats_title"), 50, kBlack, "fonts/font.ttf")) {
        title->setPosition(0.5f * bw, 0.88f * bh);
        content->addChild(title);
    }
    std::vector<FinishedGame> kept = FinishedGames::load();
    // Turned round, so that the game loaded last heads the list.
    kept_.assign(kept.rbegin(), kept.rend());
    return addResults() && addKeptGames();
}

StatsPanel::~StatsPanel() {
    rt::TextureCache::getInstance()->removeTextureForKey(kBackground);
}

bool StatsPanel::addResults() {
    rt::Node* content = getContentNode();
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;
    const char* const headings[4] = {"str_stats_games", "str_stats_wins", "str_stats_draws",
                                     "str_stats_losses"};
    for (int column = 0; column < 4; ++column) {
        if (!addText(content, textOf(headings[column]), 21, kHeadingColor, kColumnX[column] * bw,
                     kHeadingY * bh, 0.5f)) {
            return false;
        }
    }
    // Lowered only for rows that are really shown, so a skipped level leaves no gap in the table.
    float y = kHeadingY * bh;
    for (int row = 0; row < FinishedGames::RESULT_ROWS; ++row) {
        const LevelResults results = FinishedGames::resultsOf(row);
        // Levels the settings offer and the rows from PUZZLE_ROW on appear even with no games. A
        // level between them is shown only if it has results, so that old games are still counted
        // for the reader.
        const bool offered =
            row < GameSettingPanel::kDifficultyCount || row >= FinishedGames::PUZZLE_ROW;
        if (!offered && results.games == 0) continue;
        std::string name;
        if (row == FinishedGames::PUZZLE_ROW) {
            name = textOf("str_challenge_mode");
        } else if (row == FinishedGames::TWO_PLAYER_ROW) {
            name = textOf("str_double_mode");
        } else {
            name = textOf(difficultyKey(row));
        }
        y -= kRowSpacing;
        if (!addText(content, name, 28, kBlack, kNameX * bw, y, 0)) return false;
        // Between two players no one is the player: only the games and the draws count.
        const bool sided = row != FinishedGames::TWO_PLAYER_ROW;
        const std::string cells[4] = {
            std::to_string(results.games), sided ? std::to_string(results.wins) : "-",
            std::to_string(results.draws), sided ? std::to_string(results.losses) : "-"};
        for (int column = 0; column < 4; ++column) {
            if (!addText(content, cells[column], 28, kBlack, kColumnX[column] * bw, y, 0.5f)) {
                return false;
            }
        }
    }
    return true;
}

bool StatsPanel::addKeptGames() {
    rt::Node* content = getContentNode();
    const float bw = content->getContentSize().width;
    const float bh = content->getContentSize().height;
    if (!addText(content, textOf("str_stats_kept"), 30, kBlack, kNameX * bw, kKeptHeadingY * bh,
                 0)) {
        return false;
    }
    // The side margins equal the names' left edge, which gives a width of 0.84 and a height of
    // 0.295 of the frame.
    const rt::Size view((1 - 2 * kNameX) * bw, (kListTop - kListBottom) * bh);
    if (kept_.empty()) {
        return addText(content, textOf("str_stats_none"), 28, kHeadingColor, 0.5f * bw,
                       kListBottom * bh + 0.5f * view.height, 0.5f) != nullptr;
    }
    rt::ScrollView* list = rt::ScrollView::create();
    QmMenu* menu = QmMenu::create();
    if (list == nullptr || menu == nullptr) return false;
    list->setViewSize(view);
    list->setDirection(rt::ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setPosition(kNameX * bw, kListBottom * bh);
    // Ten games need 520 units. When fewer leave the view partly empty, the container keeps the
    // view's height and the rows still hang from the top.
    const float innerHeight = std::max(view.height, kept_.size() * kKeptRowHeight);
    list->setInnerContainerSize(rt::Size(view.width, innerHeight));
    content->addChild(list);
    menu->setPosition(0, 0);
    list->addChild(menu);
    // Six units less than the row spacing, which leaves a gap between neighbouring boxes.
    const rt::Size rowSize(view.width, kKeptRowHeight - 6);
    for (std::size_t index = 0; index < kept_.size(); ++index) {
        const FinishedGame& game = kept_[index];
        rt::Scale9Sprite* normal = GameLogic::createScale9Spite("bg_box.png", rowSize, kRowTint);
        rt::Scale9Sprite* pressed =
            GameLogic::createScale9Spite("bg_box.png", rowSize, kPressedRowTint);
        if (normal == nullptr || pressed == nullptr) return false;
        // The callback keeps the index and not the loop's reference, and onReview looks the game
        // up when the row is pressed.
        rt::MenuItemSprite* item = rt::MenuItemSprite::create(
            normal, pressed, [this, index](rt::Ref*) { onReview(static_cast<int>(index)); });
        if (item == nullptr) return false;
        // Rows are measured from the top down: the first one's middle is 26 units below it, the
        // second's 78.
        item->setPosition(0.5f * view.width, innerHeight - (index + 0.5f) * kKeptRowHeight);
        menu->addChild(item);
        const float middle = 0.5f * rowSize.height;
        // Date and kind start at fixed places, while the result is anchored at its right edge and
        // ends 12 units before the box does.
        if (!addText(item, dateOf(game.date), 22, kHeadingColor, 12, middle, 0) ||
            !addText(item, kindOfGame(game), 24, kBlack, 0.3f * rowSize.width, middle, 0) ||
            !addText(item, resultTextOf(game), 24, kBlack, rowSize.width - 12, middle, 1)) {
            return false;
        }
    }
    return true;
}

void StatsPanel::onReview(int index) {
    // Besides a bad index, this drops a second press made while the panel is already closing.
    if (isClosing() || index < 0 || index >= static_cast<int>(kept_.size())) return;
    playButtonSound();
    // Copied, not referenced, because kept_ belongs to the panel and may be gone after
    // removePanel.
    const FinishedGame game = kept_[index];
    removePanel();
    // The callback captures nothing of this panel, which is closed by the time it runs. The new
    // panel loads results and games afresh.
    reviewKeptGame(game, [] {
        if (StatsPanel* panel = StatsPanel::create()) panel->showPanel();
    });
}

void StatsPanel::onClose() {
    // Keeps a repeated press from playing the sound and removing the panel twice.
    if (isClosing()) return;
    playButtonSound();
    removePanel();
}
