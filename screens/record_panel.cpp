// The record panel: move list, review steps on the board, export.
#include "screens/record_panel.h"

#include <algorithm>

#include "board/chess_board.h"
#include "engine/game_codes.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/scroll_view.h"
#include "screens/record_export.h"
#include "screens/record_text.h"
#include "screens/screen_helpers.h"
#include "services/tz_sound_engine.h"
#include "services/tz_text_manager.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"
#include "ui/tz_toast_manager.h"

namespace {

// Shows a recorded game around the live board: a move list in a frame above it, step buttons in a
// frame below, and the position itself drawn by the board the panel was handed. initWithRecord
// copies the record, has layOut build both frames, then calls stepTo for the last position. Each
// step goes through stepTo, which clamps ply_, replays the record onto the board and lets
// showCurrentMove update counter, mark and scroll. A resize discards both frames and builds them
// again, so list_, mark_ and counter_ are good only until the next layOut.
constexpr const char* kListFrame = "res/bg_record.png";
constexpr const char* kStepsFrame = "res/bg_record_steps.png";
constexpr const char* kSelectSound = "sound/select.wav";
const rt::Rgba kBlack(0, 0, 0, 255);
const rt::Rgba kNumberColor(120, 84, 40, 255);
const rt::Rgba kDim(0, 0, 0, 180);
const rt::Rgba kMarkColor(200, 154, 74, 110);
// The list frame: room for the title row above the list, and the list's margins.
constexpr float kTitleRow = 86;
constexpr float kListMargin = 34;
constexpr float kRowHeight = 40;
constexpr float kMoveFontSize = 28;
// Where red's and black's moves start across the list, as shares of its width.
constexpr float kColumnX[2] = {0.14f, 0.57f};
// The step buttons' icons, a little smaller than the top bar's, and their places across the
// steps frame (clear of its corner ornaments).
constexpr float kStepScale = 0.8f;
constexpr float kStepX[4] = {0.15f, 0.29f, 0.71f, 0.85f};

// A frame picture scaled to fit `height` (never enlarged), centred at (x, y) in the parent.
rt::Sprite* addFrame(rt::Node* parent, const char* picture, float x, float y, float height) {
    rt::Sprite* frame = rt::Sprite::create(picture);
    if (frame == nullptr) return nullptr;
    const float h = frame->getContentSize().height;
    // Children are placed in the picture's own units and shrink with it. A picture 600 high for a
    // height of 450 gets scale 0.75; one 400 high keeps its size, as it does when a tight layout
    // leaves a height of zero or less.
    if (h > height && height > 0) frame->setScale(height / h);
    frame->setPosition(x, y);
    parent->addChild(frame);
    return frame;
}

// Null means the icon could not be made, and the callers then give up the whole frame. The action
// is copied into the callback, so the caller's function object need not outlive this call.
rt::MenuItemSprite* addIconButton(rt::Menu* menu, const char* icon, float x, float y,
                                  const std::function<void()>& action) {
    rt::MenuItemSprite* item = GameLogic::createGameTopIconBtn(icon);
    if (item == nullptr) return nullptr;
    item->setScale(kStepScale);
    item->setPosition(x, y);
    item->setCallback([action](rt::Ref*) { action(); });
    menu->addChild(item);
    return item;
}

}  // namespace

RecordPanel* RecordPanel::create(ChessBoard* board, const GameRecord& record,
                                 const LayoutForWindow& layoutFor, const std::string& result,
                                 const std::string& title) {
    return rt::createWith<RecordPanel>(&RecordPanel::initWithRecord, board, record, layoutFor,
                                       result, title);
}

bool RecordPanel::initWithRecord(ChessBoard* board, const GameRecord& record,
                                 const LayoutForWindow& layoutFor, const std::string& result,
                                 const std::string& title) {
    // An empty layoutFor is refused here because layOut calls it without a check, at the start and
    // again on each resize.
    if (!BasePanel::init() || board == nullptr || !layoutFor) return false;
    layoutFor_ = layoutFor;
    board_ = board;
    // Held until the destructor, since steps and closing call the board long after this. A refusal
    // on the lines above leaves board_ null, and the destructor then releases nothing.
    board_->retain();
    record_ = record;
    // Steps are counted by record_.moves and labelled from names_, so the two must have equal
    // length. If 37 of 40 moves can be named, the record is cut to 37 and the last step is 37.
    names_ = record_.moveNames(notationOfLanguage());
    // A record whose moves stop fitting is shown as far as they go.
    record_.moves.resize(names_.size());
    result_ = result;
    title_ = title;

    // The board is what the panel shows: only the rest of the screen is dimmed.
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    // Looked up before the two dim strips are added, so front() can only be a child that the base
    // init put there.
    if (!getChildren().empty()) getChildren().front()->setVisible(false);
    bottomDim_ = rt::ColorLayer::create(kDim, 0, 0);
    topDim_ = rt::ColorLayer::create(kDim, 0, 0);
    if (bottomDim_ == nullptr || topDim_ == nullptr) return false;
    addChild(bottomDim_);
    addChild(topDim_);

    rt::Node* content = rt::Node::create();
    if (content == nullptr) return false;
    // Centred on the window and given the window's size by layOut, so at scale 1 the content's
    // coordinates are the window's, the ones RecordPanelLayout is written in.
    content->setAnchorPoint(rt::Vec2(0.5f, 0.5f));
    content->setPosition(0.5f * window.width, 0.5f * window.height);
    addChild(content);
    setContentNode(content);
    if (!layOut(window)) return false;
    // Comes after layOut because the counter and the mark have to exist before they can show the
    // move.
    stepTo(getMoveCount());
    return true;
}

// Serves both the first build and every resize. The two strips leave the board's band clear: with
// a window 1280 high and boardTop at 900, the upper one starts at 900 and is 380 high. A board
// reaching past the window's edge gives a strip of height 0, not a negative one.
bool RecordPanel::layOut(const rt::Size& window) {
    const RecordPanelLayout layout = layoutFor_(window);
    bottomDim_->setPosition(0, 0);
    bottomDim_->setContentSize(rt::Size(window.width, std::max(0.0f, layout.boardBottom)));
    topDim_->setPosition(0, layout.boardTop);
    topDim_->setContentSize(
        rt::Size(window.width, std::max(0.0f, window.height - layout.boardTop)));
    // The frames are sized for their bands, and so they are made anew; the list shows the
    // current move again.
    rt::Node* content = getContentNode();
    // The old list, mark and counter go with their frames, so the three pointers are cleared at
    // once. If the rebuild then stops halfway, showCurrentMove finds null and not a node that is
    // gone.
    content->removeAllChildrenWithCleanup(true);
    list_ = nullptr;
    mark_ = nullptr;
    counter_ = nullptr;
    content->setContentSize(window);
    return addListFrame(layout) && addStepsFrame(layout);
}

void RecordPanel::onWindowResized(const rt::Size& window) {
    // The position reviewed does not depend on the window, so only the new widgets are refreshed
    // and the board is not replayed.
    if (layOut(window)) showCurrentMove();
    GamePanel::onWindowResized(window);
}

RecordPanel::~RecordPanel() {
    if (board_ != nullptr) board_->release();
    rt::TextureCache::getInstance()->removeTextureForKey(kListFrame);
    rt::TextureCache::getInstance()->removeTextureForKey(kStepsFrame);
}

bool RecordPanel::addListFrame(const RecordPanelLayout& layout) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    // The frame is centred in the band and kept 8 units lower than it. With boardTop 900 and
    // listTop 1240 the band is 340, the centre 1070 and the greatest height 332.
    const float band = layout.listTop - layout.boardTop;
    rt::Sprite* frame =
        addFrame(getContentNode(), kListFrame, 0.5f * W, layout.boardTop + 0.5f * band, band - 8);
    if (frame == nullptr) return false;
    const float fw = frame->getContentSize().width;
    const float fh = frame->getContentSize().height;
    const float titleY = fh - 0.5f * kTitleRow - 6;

    // The panel can do without its heading, so a failed label is passed over; without a close
    // button the build fails.
    if (rt::Label* heading = TzLabelUtils::createLabelWithFontSizeAndColor(
            textOf("str_record_title"), 40, kBlack, "fonts/font.ttf")) {
        heading->setPosition(0.5f * fw, titleY);
        frame->addChild(heading);
    }
    rt::Menu* menu = rt::Menu::create();
    rt::MenuItemSprite* close =
        GameLogic::createFlashLabelBtn("btn_close_nor.png", "btn_close_dow.png", "", "");
    if (menu == nullptr || close == nullptr) return false;
    menu->setPosition(0, 0);
    frame->addChild(menu, 2);
    close->setPosition(fw - 68, titleY);
    close->setCallback([this](rt::Ref*) { onClose(); });
    GameLogic::nameButton(close, "close");
    menu->addChild(close);
    // With export off, the first test ends the condition: no button is made and that is not a
    // failure.
    if (isRecordExportEnabled() &&
        !addIconButton(menu, "icon_export.png", 84, titleY, [this] { onExport(); })) {
        return false;
    }

    // The list: a row a move number, red's move and black's answer side by side.
    const rt::Size view(fw - 2 * kListMargin, fh - kTitleRow - kListMargin);
    list_ = rt::ScrollView::create();
    if (list_ == nullptr) return false;
    list_->setViewSize(view);
    list_->setDirection(rt::ScrollView::Direction::Vertical);
    list_->setBounceEnabled(true);
    list_->setPosition(kListMargin, kListMargin * 0.7f);
    frame->addChild(list_);
    rowHeight_ = kRowHeight;
    // The last move's number is the number of rows. Eight moves take 4 rows when red began but 5
    // when black did, as black's first move has a row to itself.
    const int rows =
        names_.empty() ? 0 : placeOfMove(record_, static_cast<int>(names_.size()) - 1).number;
    // Heights count from the bottom, so the container is at least as high as the view; otherwise a
    // short list would not start at the top.
    const float innerHeight = std::max(view.height, rows * rowHeight_);
    list_->setInnerContainerSize(rt::Size(view.width, innerHeight));
    rt::Node* inner = list_->getInnerContainer();
    // Added at the default depth while the labels go in at 1, so the mark lies behind the text. It
    // stays hidden until showCurrentMove places it.
    mark_ = rt::ColorLayer::create(kMarkColor, 0.44f * view.width, rowHeight_ - 4);
    if (mark_ == nullptr) return false;
    mark_->setVisible(false);
    inner->addChild(mark_);
    const float columns[2] = {kColumnX[0] * view.width, kColumnX[1] * view.width};
    for (int index = 0; index < static_cast<int>(names_.size()); ++index) {
        const MovePlace place = placeOfMove(record_, index);
        // The middle of the row, measured down from the top: row 1 lies 20 units below it, row 3
        // lies 100.
        const float y = innerHeight - (place.number - 0.5f) * rowHeight_;
        // Red's move brings the number for the row. Index 0 is let in as well, so that a game
        // begun by black still gets its "1…".
        if (place.red || index == 0) {
            rt::Label* number = TzLabelUtils::createLabelWithFontSizeAndColor(
                moveNumberText(place), kMoveFontSize, kNumberColor, "");
            if (number == nullptr) return false;
            // Anchored at the right edge, so numbers of one and two digits end at the same place
            // before red's column.
            number->setAnchorPoint(rt::Vec2(1, 0.5f));
            number->setPosition(columns[0] - 12, y);
            inner->addChild(number, 1);
        }
        rt::Label* move =
            TzLabelUtils::createLabelWithFontSizeAndColor(names_[index], kMoveFontSize, kBlack, "");
        if (move == nullptr) return false;
        move->setAnchorPoint(rt::Vec2(0, 0.5f));
        move->setPosition(columns[place.red ? 0 : 1], y);
        inner->addChild(move, 1);
    }
    // With no rows the container is just the view's height, and this text stands where the first
    // row would.
    if (names_.empty()) {
        if (rt::Label* none = TzLabelUtils::createLabelWithFontSizeAndColor(
                textOf("str_record_empty"), kMoveFontSize, kNumberColor, "")) {
            none->setPosition(0.5f * view.width, innerHeight - 0.5f * rowHeight_);
            inner->addChild(none, 1);
        }
    }
    return true;
}

bool RecordPanel::addStepsFrame(const RecordPanelLayout& layout) {
    const float W = rt::Director::getInstance()->getWinSize().width;
    // Twice the shorter way from stepsY to the window's bottom or to the board keeps the frame
    // clear of both. With stepsY 100 and boardBottom 180 the ways are 100 and 80, so the frame is
    // at most 160 high.
    rt::Sprite* frame = addFrame(getContentNode(), kStepsFrame, 0.5f * W, layout.stepsY,
                                 2 * std::min(layout.stepsY, layout.boardBottom - layout.stepsY));
    if (frame == nullptr) return false;
    const float fw = frame->getContentSize().width;
    const float fh = frame->getContentSize().height;
    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return false;
    menu->setPosition(0, 0);
    frame->addChild(menu);
    struct Step {
        const char* icon;
        float x;
        int delta;
    };
    // A delta beyond any game's length runs to the start or the end.
    const Step steps[] = {{"icon_first.png", kStepX[0], -100000},
                          {"icon_prev.png", kStepX[1], -1},
                          {"icon_next.png", kStepX[2], 1},
                          {"icon_last.png", kStepX[3], 100000}};
    for (const Step& step : steps) {
        // The delta is copied into the callback because step is gone once the loop ends.
        if (!addIconButton(menu, step.icon, step.x * fw, 0.5f * fh,
                           [this, delta = step.delta] { onStep(delta); })) {
            return false;
        }
    }
    counter_ = TzLabelUtils::createLabelWithFontSizeAndColor("", 32, kBlack, "");
    if (counter_ == nullptr) return false;
    counter_->setAlignment(rt::TextHAlignment::Center, rt::TextVAlignment::Top);
    counter_->setPosition(0.5f * fw, 0.5f * fh);
    frame->addChild(counter_);
    return true;
}

void RecordPanel::stepTo(int ply) {
    // ply_ counts moves played, from 0 for the start position to getMoveCount(), so the move just
    // shown has index ply_ - 1.
    ply_ = std::max(0, std::min(ply, getMoveCount()));
    unsigned char cells[dedovid::BOARD_CELLS];
    int player = 0;
    int from = -1;
    int to = -1;
    record_.replay(ply_, cells, player, from, to);
    // At the start position no move has led here, so -1 is passed for both squares.
    board_->showReviewPosition(cells, ply_ > 0 ? from : -1, ply_ > 0 ? to : -1);
    showCurrentMove();
}

void RecordPanel::showCurrentMove() {
    if (counter_ != nullptr) {
        std::string text = std::to_string(ply_) + " / " + std::to_string(getMoveCount());
        if (ply_ > 0) {
            const MovePlace place = placeOfMove(record_, ply_ - 1);
            // Two lines, the move over the count: in a game red began, ply 23 has index 22 and
            // gives "12." with the move's name above "23 / 40" for 40 moves.
            text = moveNumberText(place) + " " + names_[ply_ - 1] + "\n" + text;
        }
        counter_->setString(text);
    }
    if (list_ == nullptr || mark_ == nullptr) return;
    mark_->setVisible(ply_ > 0);
    if (ply_ == 0) {
        list_->jumpToTop();
        return;
    }
    const MovePlace place = placeOfMove(record_, ply_ - 1);
    const rt::Size view = list_->getViewSize();
    const float innerHeight = list_->getInnerContainerSize().height;
    // In a container 800 high, row 5 has its lower edge at 800 - 200 = 600. The mark goes to 602,
    // and being 4 lower than the row it leaves 2 units free above and below.
    const float rowBottom = innerHeight - place.number * rowHeight_;
    mark_->setPosition(kColumnX[place.red ? 0 : 1] * view.width - 8, rowBottom + 2);
    // The row at the bottom of the view, or as low as the list goes.
    list_->setInnerContainerPosition(rt::Vec2(0, -rowBottom));
}

void RecordPanel::onStep(int delta) {
    // stepTo has no such check, and a late press would put a review position back on the board
    // after onClose ended the review.
    if (isClosing()) return;
    TzSoundEngine::getInstance()->playEffect(kSelectSound);
    stepTo(ply_ + delta);
}

void RecordPanel::onExport() {
    if (isClosing()) return;
    playButtonSound();
    std::string path;
    // The whole record is written, whatever move is being shown.
    if (exportRecord(record_, result_, title_, path)) {
        std::string text = textOf("str_record_exported");
        TzTextManager::replaceAll(text, "%s", path);
        TzToastManager::showToast(text, 3.0f);
    } else {
        TzToastManager::showToast(textOf("str_record_export_failed"), 2.0f);
    }
}

void RecordPanel::onClose() {
    if (isClosing()) return;
    playButtonSound();
    // Ended before the panel is removed, while board_ is certainly still held.
    board_->endReview();
    removePanel();
}
