// The UI toolkit's gallery pages: dialogs, the waiting strip and toasts, buttons, a list.
#include "apps/gallery/ui_pages.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_label.h"
#include "runtime/widgets/scroll_view.h"
#include "services/tz_text_manager.h"
#include "ui/base_panel.h"
#include "ui/confirm_panel.h"
#include "ui/game_logic.h"
#include "ui/qm_menu.h"
#include "ui/tz_button_utils.h"
#include "ui/tz_label_utils.h"
#include "ui/tz_toast_manager.h"
#include "ui/waiting_panel.h"

namespace gallery {

using rt::Rgb;
using rt::Rgba;
using rt::Size;
using rt::Vec2;

namespace {

// The values are page numbers counted from the first toolkit page, and they also index
// kUiPageTitles, so both lists must keep the same order.
enum UiPage { kDialogPage, kWaitingPage, kGameButtonsPage, kGeneralButtonsPage, kListPage };

// A page added without a title here would leave a null entry, which cannot be turned into the
// std::string that the page frame takes.
const char* const kUiPageTitles[kUiPageCount] = {
    "Confirm dialog over a menu", "Waiting strip and a toast", "Game buttons", "General buttons",
    "Drag-tolerant menu in a scroll view"};

const Rgba kWhite(255, 255, 255, 255);
const Rgba kInk(10, 20, 25, 255);
const Rgba kStatusColor(250, 220, 120, 255);

std::string text(const std::string& key) {
    return TzTextManager::getInstance()->getStringByName(key);
}

// The common look of the headings, hints, table texts and page bar: white with a dark outline two
// units wide. Callers adjust width, anchor or colour afterwards.
rt::Label* caption(const std::string& value, float size) {
    rt::Label* label =
        TzLabelUtils::createLabelWithSizeColorAndOutline(value, size, kWhite, 2, kInk, "");
    return label;
}

// A row of a button table: a name and a factory for a fresh item each time it is called.
struct ButtonRow {
    // Shown at the left of the row and repeated in the status line when the row's live button is
    // pressed.
    std::string name;
    // Called three times for a row, because a node can have only one parent and each copy is put
    // into a different state. A null result leaves that cell empty.
    std::function<rt::MenuItem*()> make;
};

// A scene that builds one of the toolkit pages, chosen by number, and then lays the shared frame
// over it. The builders mostly wire controls to callbacks that capture the scene and report
// through setStatus. These run only after construction, when the status label exists. Panels and
// toasts are put off further, until the scene is running.
class UiPageScene : public rt::Scene {
  public:
    static UiPageScene* create(int page) {
        return rt::createWith<UiPageScene>(&UiPageScene::initWithPage, page);
    }
    UiPageScene() = default;

    bool initWithPage(int page) {
        if (!init()) return false;
        page_ = page;
        // Read before any builder runs, since they all compute their positions from win_.
        win_ = rt::Director::getInstance()->getWinSize();
        // The plain colour lies at the very back, at order -10. Pictures go in at -5, page content
        // at 0, the waiting strip at 2, and hints and frame at 10. If a picture cannot be loaded,
        // this colour is what shows.
        addChild(rt::ColorLayer::create(Rgba(38, 52, 58, 255)), -10);
        switch (page_) {
            case kDialogPage:
                buildDialogPage();
                break;
            case kWaitingPage:
                buildWaitingPage();
                break;
            case kGameButtonsPage:
                buildButtonTable(gameButtons());
                break;
            case kGeneralButtonsPage:
                buildButtonTable(generalButtons());
                break;
            // Takes kListPage, the one value without a case of its own.
            default:
                buildListPage();
                break;
        }
        // This sets status_, which is null until now, so a builder may use setStatus inside
        // callbacks but must not call it directly.
        addPageFrame();
        return true;
    }

  private:
    // Heading, page bar and status line; the back key goes to an open panel first.
    void addPageFrame() {
        // The frame wants the number within the whole gallery: the waiting page is 1 here, becomes
        // 4 + 1 = 5, and is shown as 6 in the heading.
        status_ = addToolkitPageFrame(this, GalleryScene::kPageCount + page_, kUiPageTitles[page_]);

        rt::EventListenerKeyboard* keys = rt::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](rt::EventKeyboard::KeyCode key, rt::Event*) {
            if (key != rt::EventKeyboard::KeyCode::Back) return;
            // The status line changes only when no panel took the key. With a dialog open, the
            // dialog's own callbacks do the reporting.
            if (!BasePanel::routeKeyBackToPanel()) setStatus("back key: no panel open");
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }

    void setStatus(const std::string& value) { status_->setString(value); }

    // A line under the status that says what to try on the page.
    void addHint(const std::string& value) {
        rt::Label* hint = caption(value, 24);
        // Nine tenths of the width, 675 of 750 units, after which a long hint wraps.
        hint->setMaxLineWidth(win_.width * 0.9f);
        // Below the frame's three lines, which sit 45, 100 and 145 units under the top edge.
        hint->setPosition(win_.width * 0.5f, win_.height - 200);
        addChild(hint, 10);
    }

    // Runs once the page is the running scene, for what must be added to it.
    void whenRunning(const std::function<void()>& action) {
        // A delay of 0 still waits for the scheduler instead of running within the builder. The
        // closure keeps its own copy of action, since the caller's object is gone by then. The key
        // is fixed, so a page should schedule one action this way and put everything into it.
        scheduleOnce([action](float) { action(); }, 0, "gallery_when_running");
    }

    // Adds nothing and returns null when the picture cannot be loaded, so the rest of the page is
    // built all the same.
    rt::Sprite* background(const std::string& file) {
        rt::Sprite* picture = rt::Sprite::create(file);
        if (picture == nullptr) return nullptr;
        const Size size = picture->getContentSize();
        // The larger ratio makes the picture cover the window without distortion, cropping what
        // sticks out. A 640 x 960 picture in a 750 x 1334 window gets max(1.17, 1.39) = 1.39 and
        // is about 889 wide, losing some 70 units on each side. The smaller ratio would leave bare
        // strips.
        picture->setScale(std::max(win_.width / size.width, win_.height / size.height));
        picture->setPosition(win_.width * 0.5f, win_.height * 0.5f);
        addChild(picture, -5);
        return picture;
    }

    // The main menu's look: the mode buttons, the bottom buttons with the sound toggle, and the
    // continue-or-renew question over it.
    void buildDialogPage() {
        background("res/bg_menu.png");
        rt::Menu* modes = rt::Menu::create();
        for (const char* key : {"str_single_mode", "str_double_mode", "str_challenge_mode"}) {
            rt::MenuItemSprite* mode = GameLogic::createFlashLabelBtn(
                "btn_big_nor.png", "btn_big_dow.png", key, "fonts/font.ttf");
            // A button that could not be made is left out, and the alignment below closes the gap.
            if (mode == nullptr) continue;
            mode->setCallback([this](rt::Ref*) { askToContinue(); });
            modes->addChild(mode);
        }
        // Aligning comes after the loop because it spreads the items the menu holds at that
        // moment.
        modes->alignItemsVerticallyWithPadding(20);
        modes->setPosition(win_.width * 0.5f, win_.height * 0.45f);
        addChild(modes);

        rt::Menu* bottom = rt::Menu::create();
        const char* const icons[][3] = {
            {"icon_rate_nor.png", "icon_rate_down.png", "str_rate"},
            {"icon_more_game_nor.png", "icon_more_game_down.png", "str_more"},
            {"icon_about_nor.png", "icon_about_down.png", "str_about"}};
        for (const auto& icon : icons) {
            rt::MenuItemSprite* item = GameLogic::createMenuBottomBtn(icon[0], icon[1], icon[2]);
            if (item == nullptr) continue;
            // The closure stores the key, not the translated text, so the text is looked up when
            // the button is pressed. The local icon table no longer exists then.
            item->setCallback([this, key = std::string(icon[2])](rt::Ref*) {
                setStatus("pressed " + text(key));
            });
            bottom->addChild(item);
        }
        rt::MenuItemToggle* sound = GameLogic::createSoundBtn();
        if (sound != nullptr) {
            // The toggle is captured as well, so that its state can be read at the time of the
            // press. Index 0 is reported as on.
            sound->setCallback([this, sound](rt::Ref*) {
                setStatus(sound->getSelectedIndex() == 0 ? "sound on" : "sound off");
            });
            bottom->addChild(sound);
        }
        bottom->alignItemsHorizontallyWithPadding(win_.width * 0.05f);
        bottom->setPosition(win_.width * 0.5f, win_.height * 0.08f);
        addChild(bottom);

        addHint("a mode button asks again; the back key cancels");
        // The dialog opens by itself only once the page runs. By then the frame has been added, so
        // its answers have a status label to write to.
        whenRunning([this]() { askToContinue(); });
    }

    // Shared by the three mode buttons and the opening of the page. A new dialog is made for each
    // question, and its message and callbacks are in place before it is shown. The answers only
    // change the status line.
    void askToContinue() {
        ConfirmPanel* dialog = ConfirmPanel::create("str_continue", "str_renew");
        if (dialog == nullptr) return;
        dialog->setMessage(text("str_continue_game"));
        dialog->setConfirmCallback([this]() { setStatus("confirmed: continue"); });
        dialog->setCancelCallback([this]() { setStatus("cancelled: start anew"); });
        dialog->showPanel();
    }

    // The game screen's waiting strip over the board, and a toast too long for one line.
    void buildWaitingPage() {
        background("res/bg_game.png");
        rt::Sprite* board = rt::Sprite::create("res/chessboard.png");
        // Stands in for the board's height if its picture is missing, so the strip still gets a
        // sensible size and place. At a window height of 1334 that is about 800, which makes the
        // strip 160 high and puts its centre 160 above the middle.
        float boardHeight = win_.height * 0.6f;
        if (board != nullptr) {
            board->setScale(win_.width / board->getContentSize().width);
            board->setPosition(win_.width * 0.5f, win_.height * 0.5f);
            addChild(board);
            // Taken from the bounding box after scaling. The content size would give the picture's
            // own height, not the height on screen.
            boardHeight = board->getBoundingBox().size.height;
        }
        waiting_ = WaitingPanel::createWithSize(win_.width, boardHeight * 0.2f);
        if (waiting_ != nullptr) {
            waiting_->setPosition(win_.width * 0.5f, win_.height * 0.5f + boardHeight * 0.2f);
            addChild(waiting_, 2);
        }

        auto* toast = rt::MenuItemLabel::create(caption("toast again", 34), [this](rt::Ref*) {
            ++toastTaps_;
            setStatus("toast again: " + std::to_string(toastTaps_));
            showLongToast();
        });
        GameLogic::nameButton(toast, "toast again");
        rt::Menu* controls = rt::Menu::create(toast);
        controls->setPosition(win_.width * 0.5f, 60);
        addChild(controls);
        // The timer is set even if the strip could not be created, hence the null test inside.
        // Each run flips the current state, so a full cycle takes four seconds.
        schedule(
            [this](float) {
                if (waiting_ != nullptr) waiting_->setVisible(!waiting_->isShown());
            },
            2.0f, "gallery_toggle_strip");

        addHint(
            "the strip shows for two seconds, then hides for two; while shown it takes every "
            "touch");
        // Put off like the dialog, because the toast needs a running scene. This first toast is
        // not counted in toastTaps_.
        whenRunning([this]() { showLongToast(); });
    }

    void showLongToast() {
        TzToastManager::showToast(
            "A toast longer than six tenths of the window wraps onto more lines, and its black "
            "box grows with it.",
            Vec2(win_.width * 0.5f, win_.height * 0.3f), 60);
    }

    // Each row: the name, then the item as it rests (a working button), pressed and disabled.
    void buildButtonTable(const std::vector<ButtonRow>& rows) {
        const float top = win_.height - 230;
        // The rows share the height between the header and a margin of 40 at the bottom. With a
        // window 1334 high, top is 1104, so the eleven game buttons get about 96.7 units each and
        // the twelve general ones about 88.7.
        const float rowHeight = (top - 40) / static_cast<float>(rows.size());
        // Column centres for a window 750 wide. With cells of 160 they cover 220 to 380, 390 to
        // 550 and 560 to 720. The names start at 15 and wrap at 190, so they end before the first
        // column.
        const float columns[] = {300, 470, 640};
        const float cellWidth = 160;
        for (int c = 0; c < 3; ++c) {
            rt::Label* header = caption(c == 0 ? "normal" : c == 1 ? "pressed" : "disabled", 26);
            header->setPosition(columns[c], top + 25);
            addChild(header);
        }
        rt::Menu* live = rt::Menu::create();
        // With the menu at the origin, its items use the same coordinates as the items added
        // straight to the page, so one position formula serves all three columns.
        live->setPosition(0, 0);
        addChild(live);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The half step centres the row: with rows of 96.7 the first one lies at 1104 - 48.4 =
            // 1055.6.
            const float y = top - rowHeight * (static_cast<float>(r) + 0.5f);
            rt::Label* name = caption(rows[r].name, 24);
            name->setMaxLineWidth(190);
            name->setAnchorPoint(Vec2(0, 0.5f));
            name->setPosition(15, y);
            addChild(name);
            for (int c = 0; c < 3; ++c) {
                rt::MenuItem* item = rows[r].make();
                if (item == nullptr) continue;
                const Size size = item->getContentSize();
                // Items are shrunk to fit but never enlarged. A 200 x 70 button in a row of 88.7
                // gets min(1, 160 / 200, 80.7 / 70) = 0.8. The 8 units taken off the row height
                // keep neighbouring rows apart.
                const float fit =
                    std::min({1.0f, cellWidth / size.width, (rowHeight - 8) / size.height});
                item->setScale(fit);
                item->setPosition(columns[c], y);
                if (c == 0) {
                    // The name is copied into the closure because the rows are a temporary that
                    // goes away once the page is built.
                    item->setCallback(
                        [this, name = rows[r].name](rt::Ref*) { setStatus("pressed: " + name); });
                    live->addChild(item);
                    continue;
                }
                // The state is set by hand and nothing resets it. These two copies are added to
                // the page and not to a menu, so no menu sends them touches and they keep their
                // look.
                if (c == 1) item->selected();
                if (c == 2) item->setEnabled(false);
                addChild(item);
            }
        }
    }

    // Nothing is created here: each row only holds a function, which the table runs when it fills
    // its cells. The names are those of the factories, with the toggle index added where both
    // states get a row.
    static std::vector<ButtonRow> gameButtons() {
        // Passes null through, so that a toggle that could not be made becomes an empty cell like
        // any other item.
        const auto toggleAt = [](rt::MenuItemToggle* toggle, unsigned int index) {
            if (toggle != nullptr) toggle->setSelectedIndex(index);
            return toggle;
        };
        return {
            {"createMenuBottomBtn",
             [] {
                 return GameLogic::createMenuBottomBtn("icon_rate_nor.png", "icon_rate_down.png",
                                                       "str_rate");
             }},
            {"createSoundBtn 0", [=] { return toggleAt(GameLogic::createSoundBtn(), 0); }},
            {"createSoundBtn 1", [=] { return toggleAt(GameLogic::createSoundBtn(), 1); }},
            {"createFlashLabelBtn big",
             [] {
                 return GameLogic::createFlashLabelBtn("btn_big_nor.png", "btn_big_dow.png",
                                                       "str_single_mode", "fonts/font.ttf");
             }},
            {"createFlashLabelBtn prompt",
             [] {
                 return GameLogic::createFlashLabelBtn("btn_prompt_nor.png", "btn_prompt_dow.png",
                                                       "str_ok", "");
             }},
            {"createIconBtnWithLabel small",
             [] {
                 return GameLogic::createIconBtnWithLabel("icon_undo.png", "str_undo",
                                                          "btn_small_nor.png", "btn_small_dow.png",
                                                          "btn_small_dis.png");
             }},
            {"createIconBtnWithLabel mid",
             [] {
                 return GameLogic::createIconBtnWithLabel("icon_reset.png", "str_restart",
                                                          "btn_mid_nor.png", "btn_mid_dow.png",
                                                          "btn_mid_dis.png");
             }},
            {"createGameTopIconBtn",
             [] { return GameLogic::createGameTopIconBtn("icon_settings.png"); }},
            {"createSwitchBtn 0", [=] { return toggleAt(GameLogic::createSwitchBtn(), 0); }},
            {"createSwitchBtn 1", [=] { return toggleAt(GameLogic::createSwitchBtn(), 1); }},
            {"createGameTopBtn", [] { return GameLogic::createGameTopBtn("str_hints"); }},
        };
    }

    static std::vector<ButtonRow> generalButtons() {
        // Within this function the name hides the text() lookup above. The button captions here
        // are therefore literal strings, not keys.
        const Rgba text(255, 255, 255, 255);
        const Rgba outline(124, 146, 131, 255);
        const Vec2 centre(0.5f, 0.5f);
        const Rgb green(96, 151, 111);
        const Size box(200, 70);
        // The rows run after this function has returned, so those that use the colours, sizes and
        // positions above capture them by value. A reference would point to locals that no longer
        // exist.
        return {
            {"createFlashBtn",
             [] {
                 return TzButtonUtils::createFlashBtn("btn_mid_nor.png", "btn_mid_dow.png",
                                                      "btn_mid_dis.png");
             }},
            {"createFlashBtnWithLabel",
             [=] {
                 return TzButtonUtils::createFlashBtnWithLabel(
                     "btn_mid_nor.png", "btn_mid_dow.png", "Flash", 40, text, 2, outline, centre);
             }},
            {"createIconFlashBtnWithLabel",
             [=] {
                 return TzButtonUtils::createIconFlashBtnWithLabel(
                     "btn_mid_nor.png", "btn_mid_dow.png", "icon_hints.png", Vec2(0.2f, 0.5f),
                     "Icon", 40, text, 2, outline, Vec2(0.6f, 0.5f));
             }},
            {"createLabelBtn",
             [=] { return TzButtonUtils::createLabelBtn("Label", 40, text, 2, outline); }},
            {"createIconBtn",
             [] {
                 return TzButtonUtils::createIconBtn("icon_rate_nor.png", "icon_rate_down.png", "");
             }},
            {"createIconBtnWithLabel",
             [=] {
                 return TzButtonUtils::createIconBtnWithLabel(
                     "bg_piece_red.png", "bg_piece_black.png", "帅", 40, text, 2, outline, centre);
             }},
            {"createScaleBtn",
             [] { return TzButtonUtils::createScaleBtn("btn_game_nor.png", "btn_game_dis.png"); }},
            {"createScaleBtnWithLabel",
             [=] {
                 return TzButtonUtils::createScaleBtnWithLabel("btn_game_nor.png", "Scale", 34,
                                                               text, 2, outline, centre);
             }},
            {"createScaleBtnWithColor",
             [=] {
                 return TzButtonUtils::createScaleBtnWithColor("btn_game_nor.png", green,
                                                               Rgb(142, 142, 142));
             }},
            {"createScaleBtnWithColorAndLabel",
             [=] {
                 return TzButtonUtils::createScaleBtnWithColorAndLabel(
                     "btn_game_nor.png", green, "Tint", 34, text, 2, outline, centre);
             }},
            {"create9SpriteBtn",
             [=] {
                 return TzButtonUtils::create9SpriteBtn("bg_box.png", box, green, Rgb(50, 90, 60),
                                                        Rgb(142, 142, 142));
             }},
            {"create9SpriteBtnWithLabel",
             [=] {
                 return TzButtonUtils::create9SpriteBtnWithLabel("bg_box.png", box, green,
                                                                 Rgb(50, 90, 60), "Nine", 34, text,
                                                                 2, outline, centre);
             }},
        };
    }

    // The puzzle chooser's kind of list: tall buttons four a row in a bouncing scroll view, in
    // a menu that lets a drag scroll the list instead of pressing a button.
    void buildListPage() {
        background("res/bg_puzzle.png");
        constexpr int kButtons = 40;
        constexpr int kColumns = 4;
        const Size view(640, 900);
        const float rowStep = 320;
        // Rounds up, so that a last row that is not full still counts: 40 buttons give 43 / 4 = 10
        // rows, while 41 would give 11.
        const int rows = (kButtons + kColumns - 1) / kColumns;
        const float innerHeight = rowStep * static_cast<float>(rows) + 20;

        rt::ScrollView* scroll = rt::ScrollView::create();
        scroll->setViewSize(view);
        // The content is 320 * 10 + 20 = 3220 high against a view of 900, which leaves 2320 units
        // to scroll.
        scroll->setInnerContainerSize(Size(view.width, innerHeight));
        scroll->setBounceEnabled(true);
        scroll->setPosition((win_.width - view.width) * 0.5f, 120);
        addChild(scroll);

        addHint("a drag that starts on a button scrolls and presses nothing");
        QmMenu* menu = QmMenu::create();
        // The menu's origin is the top edge of the content, so the buttons are placed downwards
        // with negative heights.
        menu->setPosition(0, innerHeight);
        scroll->addChild(menu);
        for (int i = 0; i < kButtons; ++i) {
            rt::MenuItemSprite* button = puzzleButton(i);
            if (button == nullptr) continue;
            const float h = button->getContentSize().height;
            // Columns stand at 128, 256, 384 and 512 of the 640 units. Subtracting half the height
            // lines up the tops of a row whatever the button's size. Button 5 is in column 1 and
            // row 1: x is 256, and its top is 20 + 320 = 340 below the edge. Since the place comes
            // from i, a button that was skipped leaves its cell empty.
            button->setPosition(view.width * (0.2f + 0.2f * static_cast<float>(i % kColumns)),
                                -20 - rowStep * static_cast<float>(i / kColumns) - 0.5f * h);
            menu->addChild(button);
        }
    }

    // Builds the normal and the pressed image from the same frame and caption, and the pressed one
    // gets a second frame on top. Without the base frame there is no button and the result is
    // null. Without the top frame the button still works, but looks the same when pressed.
    rt::MenuItemSprite* puzzleButton(int index) {
        const std::string name = "第" + std::to_string(index + 1) + "局";
        std::vector<rt::Sprite*> images;
        for (int look = 0; look < 2; ++look) {
            rt::Sprite* image = rt::Sprite::createWithSpriteFrameName("btn_puzzle_nor.png");
            if (image == nullptr) return nullptr;
            const Size size = image->getContentSize();
            // The font size and the line width below are the same third of the button's width, so
            // about one Chinese character fits on a line and the caption runs downwards.
            rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
                name, size.width * 0.33f, GameLogic::kCaptionColor, 2,
                GameLogic::kCaptionOutlineColor, "");
            label->setMaxLineWidth(size.width * 0.33f);
            label->setPosition(size.width * 0.5f, size.height * 0.5f);
            image->addChild(label);
            if (look == 1) {
                rt::Sprite* flash = rt::Sprite::createWithSpriteFrameName("btn_puzzle_dow.png");
                if (flash != nullptr) {
                    flash->setPosition(size.width * 0.5f, size.height * 0.5f);
                    image->addChild(flash);
                }
            }
            images.push_back(image);
        }
        rt::MenuItemSprite* button = rt::MenuItemSprite::create(
            images[0], images[1], [this, name](rt::Ref*) { setStatus("pressed " + name); });
        // This name counts from 0, while the caption counts from 1: the first button is "puzzle 0"
        // and reads 第1局.
        GameLogic::nameButton(button, "puzzle " + std::to_string(index));
        return button;
    }

    // Counted from the first toolkit page, not from the start of the gallery.
    int page_ = 0;
    Size win_;
    // A child of the scene, null until addPageFrame has run.
    rt::Label* status_ = nullptr;
    // Set only on the waiting page, and null there too if the strip could not be made.
    WaitingPanel* waiting_ = nullptr;
    int toastTaps_ = 0;
};

}  // namespace

// Works on any node, so pages of other classes can have the same frame. The number is the
// zero-based one of the whole gallery, from which the heading and the page bar are made. The
// returned label belongs to the page, and the caller keeps the pointer to write to it.
rt::Label* addToolkitPageFrame(rt::Node* page, int number, const std::string& title) {
    const Size win = rt::Director::getInstance()->getWinSize();
    rt::Label* heading = caption(
        std::to_string(number + 1) + "/" + std::to_string(kAllPageCount) + "  " + title, 34);
    heading->setPosition(win.width * 0.5f, win.height - 45);
    page->addChild(heading, 10);

    rt::Menu* bar = createPageBar(number, caption("< previous", 32), caption("next >", 32), 300);
    bar->setPosition(win.width * 0.5f, win.height - 100);
    page->addChild(bar, 10);

    rt::Label* status = caption("", 28);
    status->setTextColor(kStatusColor);
    status->setPosition(win.width * 0.5f, win.height - 145);
    page->addChild(status, 10);
    return status;
}

rt::Scene* createGalleryPage(int page) {
    // In C++ the remainder of a negative number is negative, so adding the count and taking the
    // remainder again is needed: -1 becomes kAllPageCount - 1, the last page, and kAllPageCount
    // becomes 0. The page bar relies on this at both ends.
    page = ((page % kAllPageCount) + kAllPageCount) % kAllPageCount;
    if (page < GalleryScene::kPageCount) return GalleryScene::create(page);
    const int firstBoardPage = GalleryScene::kPageCount + kUiPageCount;
    // Pages run in three ranges: the basic ones, the toolkit ones and then the boards. A board
    // page gets its number within its own range and also the gallery-wide one.
    if (page >= firstBoardPage) return createBoardPage(page - firstBoardPage, page);
    return UiPageScene::create(page - GalleryScene::kPageCount);
}

// The caller supplies the two labels, and so their look, and must position the returned bar and
// add it to the page.
rt::Menu* createPageBar(int page, rt::Label* previous, rt::Label* next, float padding) {
    const auto turn = [page](int delta) {
        // Only the target number is kept. The next page is built when the item is pressed, so a
        // page does not create its neighbours. The target may be -1 or one past the end, which
        // createGalleryPage wraps.
        return [to = page + delta](rt::Ref*) {
            rt::Director::getInstance()->replaceScene(createGalleryPage(to));
        };
    };
    auto* previousItem = rt::MenuItemLabel::create(previous, turn(-1));
    auto* nextItem = rt::MenuItemLabel::create(next, turn(1));
    rt::Menu* bar = rt::Menu::create(previousItem, nextItem);
    bar->alignItemsHorizontallyWithPadding(padding);
    return bar;
}

}  // namespace gallery
