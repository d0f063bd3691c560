// One page of the gallery: every kind of node the runtime offers, shown and working.
#include "apps/gallery/gallery_scene.h"

#include "apps/gallery/gallery_art.h"
#include "apps/gallery/ui_pages.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/actions/animation.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_label.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/menu_item_toggle.h"
#include "runtime/widgets/radio_button_group.h"
#include "runtime/widgets/scroll_view.h"
#include "ui/game_logic.h"

namespace gallery {

using rt::Rgb;
using rt::Rgba;
using rt::Size;
using rt::Vec2;

namespace {

// Caption colours of the game's buttons.
constexpr Rgba kCaption{235, 255, 245, 255};
constexpr Rgba kCaptionOutline{124, 146, 131, 255};
constexpr Rgba kCaptionOutlineDisabled{146, 146, 146, 255};

// The order is that of the cases in initWithPage. If kPageCount grows, a title has to be added
// here, or the new entry is a null pointer that addPageFrame's string cannot be built from.
const char* const kPageTitles[GalleryScene::kPageCount] = {"Sprites, scale-9 boxes, actions",
                                                           "TrueType labels", "Menus and toggles",
                                                           "Radio groups and a scroll view"};

rt::Sprite* art(const std::string& name, float w, float h, std::uint32_t argb,
                GalleryArt::Shape shape = GalleryArt::Shape::Box) {
    return GalleryArt::sprite(name, Size(w, h), argb, shape);
}

}  // namespace

// One font for all pages, read each time a label is made, so a change reaches only the labels
// created after it.
std::string GalleryScene::font_ = "fonts/font_opposans.ttf";

GalleryScene* GalleryScene::create(int page) {
    return rt::createWith<GalleryScene>(&GalleryScene::initWithPage, page);
}

bool GalleryScene::initWithPage(int page) {
    if (!init()) return false;
    // The remainder of a negative number is negative in C++, hence the second step. With four
    // pages, -1 gives (-1 + 4) % 4 = 3 and 5 gives 1, so any number lands on a valid title and
    // case.
    page_ = ((page % kPageCount) + kPageCount) % kPageCount;
    // The frame comes before the page's content because it creates status_, which the controls
    // write to through setStatus, possibly as early as when a first radio button is selected.
    addPageFrame(kPageTitles[page_]);
    switch (page_) {
        case 0:
            buildSprites();
            break;
        case 1:
            buildLabels();
            break;
        case 2:
            buildMenus();
            break;
        default:
            buildControls();
            break;
    }
    return true;
}

rt::Label* GalleryScene::label(const std::string& text, float size) const {
    return rt::Label::createWithTTF(text, font_, size);
}

// Works only after addPageFrame has made the status label; there is no check for null.
void GalleryScene::setStatus(const std::string& text) {
    status_->setString(text);
}

// Background, title, status line and the page bar.
void GalleryScene::addPageFrame(const std::string& title) {
    const Size win = rt::Director::getInstance()->getWinSize();
    addChild(rt::ColorLayer::create(Rgba(38, 52, 58, 255)), -10);

    // Page numbers are shown from 1, and the total is kAllPageCount, which is not the count that
    // page_ wraps at.
    rt::Label* heading =
        label(std::to_string(page_ + 1) + "/" + std::to_string(kAllPageCount) + "  " + title, 40);
    heading->enableOutline(Rgba(10, 20, 25, 255), 2);
    heading->setPosition(win.width * 0.5f, win.height - 50);
    addChild(heading);

    status_ = label("", 28);
    status_->setTextColor(Rgba(250, 220, 120, 255));
    status_->setPosition(win.width * 0.5f, 170);
    addChild(status_);

    rt::Menu* bar = createPageBar(page_, label("< previous", 36), label("next >", 36), 200);
    bar->setPosition(win.width * 0.5f, 80);
    addChild(bar);
}

// The bands of this page hang at fixed distances below top, so a change in the height of one means
// shifting the offsets of those under it by hand.
void GalleryScene::buildSprites() {
    const Size win = rt::Director::getInstance()->getWinSize();
    const float top = win.height - 150;

    // Tints: the same picture in white, red and green.
    const Rgb tints[] = {Rgb::white(), Rgb(230, 80, 60), Rgb(96, 151, 111)};
    for (int i = 0; i < 3; ++i) {
        rt::Sprite* piece = art("bg_piece_red.png", 90, 90, 0xFFE8D8B0, GalleryArt::Shape::Disc);
        // White is the neutral tint, so the first piece shows the picture's own colours for
        // comparison.
        piece->setColor(tints[i]);
        piece->setPosition(150.0f + 150 * i, top - 40);
        addChild(piece);
    }
    rt::Label* tintCaption = label("tint: none, red, green", 26);
    tintCaption->setPosition(win.width * 0.5f, top - 115);
    addChild(tintCaption);

    // Anchor points (0, 0), (0.5, 0.5), (1, 1) on the red dots.
    const Vec2 anchors[] = {Vec2(0, 0), Vec2(0.5f, 0.5f), Vec2(1, 1)};
    for (int i = 0; i < 3; ++i) {
        // Box and dot share this point, so the dot marks where the anchor sits: with (0, 0) the
        // box extends up and to the right of it, with (1, 1) down and to the left. The three
        // points are at x = 150, 375 and 600.
        const Vec2 at(150.0f + 225 * i, top - 230);
        rt::Sprite* box = art("btn_small_nor.png", 100, 60, 0xFF5A8FC0);
        box->setAnchorPoint(anchors[i]);
        box->setPosition(at);
        addChild(box);
        // The name has no ".png" ending, so this is drawn even when the sheet is loaded.
        rt::Sprite* dot = art("gallery_dot", 14, 14, 0xFFFF3030, GalleryArt::Shape::Disc);
        dot->setPosition(at);
        addChild(dot, 1);
    }
    rt::Label* anchorCaption = label("anchor (0,0), (0.5,0.5), (1,1) on the red dots", 26);
    anchorCaption->setPosition(win.width * 0.5f, top - 320);
    addChild(anchorCaption);

    // Scale-9 boxes of three sizes from one small picture.
    const Size boxes[] = {Size(140, 70), Size(300, 110), Size(160, 160)};
    float x = 60;
    for (const Size& size : boxes) {
        rt::Scale9Sprite* box = rt::Scale9Sprite::createWithSpriteFrame(
            GalleryArt::frame("bg_box.png", Size(60, 60), 0xFFD0B080));
        box->setPreferredSize(size);
        // With the anchor at the top left, x is the box's left edge and the tops line up although
        // the heights differ. The left edges fall at 60, 225 and 550, and the last box ends at
        // 710.
        box->setAnchorPoint(Vec2(0, 1));
        box->setPosition(x, top - 360);
        addChild(box);
        x += size.width + 25;
    }
    rt::Scale9Sprite* tinted = rt::Scale9Sprite::createWithSpriteFrame(
        GalleryArt::frame("bg_box.png", Size(60, 60), 0xFFD0B080));
    tinted->setPreferredSize(Size(630, 50));
    tinted->setColor(Rgb(16, 16, 16));
    tinted->setPosition(win.width * 0.5f, top - 570);
    addChild(tinted);
    rt::Label* boxCaption = label("scale-9: corners kept, edges stretched; tinted below", 26);
    boxCaption->setPosition(win.width * 0.5f, top - 570);
    // The caption is centred on the tinted bar, and the higher z order keeps it in front.
    addChild(boxCaption, 1);

    // Running actions: slide, pulse, jump, and a frame animation.
    const float row = top - 700;
    rt::Sprite* slider = art("gallery_slider", 60, 60, 0xFF60C0E0);
    slider->setPosition(100, row);
    // The two moves cancel out, so each round starts at x = 100 again. A single MoveBy repeated
    // forever would carry the square off the page.
    slider->runAction(rt::RepeatForever::create(rt::Sequence::create(
        rt::MoveBy::create(1.0f, Vec2(180, 0)), rt::MoveBy::create(1.0f, Vec2(-180, 0)))));
    addChild(slider);

    rt::Sprite* pulse = art("gallery_pulse", 60, 60, 0xFFE0A040, GalleryArt::Shape::Disc);
    pulse->setPosition(440, row);
    // ScaleTo names a final scale, not a factor, so the disc swings between 1.0 and 1.4 without
    // growing from round to round.
    pulse->runAction(rt::RepeatForever::create(
        rt::Sequence::create(rt::ScaleTo::create(0.5f, 1.4f), rt::ScaleTo::create(0.5f, 1.0f))));
    addChild(pulse);

    rt::Sprite* jumper = art("gallery_jumper", 50, 50, 0xFF90E070, GalleryArt::Shape::Disc);
    jumper->setPosition(560, row - 25);
    // With no displacement the disc hops on the spot, twice a second and 80 high.
    jumper->runAction(rt::RepeatForever::create(rt::JumpBy::create(1.0f, Vec2(0, 0), 80, 2)));
    addChild(jumper);

    std::vector<rt::SpriteFrame*> frames;
    const std::uint32_t colours[] = {0xFFE05050, 0xFFE0E050, 0xFF50E050, 0xFF5050E0};
    for (int i = 0; i < 4; ++i) {
        frames.push_back(
            GalleryArt::frame("gallery_frame_" + std::to_string(i), Size(60, 60), colours[i]));
    }
    rt::Sprite* animated = rt::Sprite::createWithSpriteFrame(frames[0]);
    animated->setPosition(670, row);
    // Four frames of 0.25 s make a round of one second.
    animated->runAction(rt::RepeatForever::create(
        rt::Animate::create(rt::Animation::createWithSpriteFrames(frames, 0.25f))));
    addChild(animated);

    rt::Label* actionCaption = label("move, scale, jump, frame animation", 26);
    actionCaption->setPosition(win.width * 0.5f, row - 90);
    addChild(actionCaption);
}

void GalleryScene::buildLabels() {
    const Size win = rt::Director::getInstance()->getWinSize();
    // A cursor that moves down the page: each block below places itself at y and then lowers it
    // for the next. The wrapped lambda captures it by reference for that reason.
    float y = win.height - 140;

    struct Sample {
        const char* text;
        float size;
        Rgba colour;
        int outline;
        Rgba outlineColour;
    };
    const Sample samples[] = {
        {"红方胜 Red wins", 64, Rgba(200, 16, 0, 255), 3, Rgba(255, 255, 255, 255)},
        {"按钮 Caption", 44, kCaption, 2, kCaptionOutline},
        {"Disabled caption", 44, kCaption, 2, kCaptionOutlineDisabled},
        {"plain white, no outline", 32, Rgba(255, 255, 255, 255), 0, Rgba()},
    };
    for (const Sample& sample : samples) {
        rt::Label* text = label(sample.text, sample.size);
        text->setTextColor(sample.colour);
        // The last sample passes a width of 0, which stands for no outline, so the loop needs no
        // special case.
        text->enableOutline(sample.outlineColour, sample.outline);
        text->setPosition(win.width * 0.5f, y);
        addChild(text);
        // The step grows with the type size: the 64 point line moves the cursor down by 94, the 44
        // point lines by 74.
        y -= sample.size + 30;
    }

    // Wrapped text on a box that shows the width limit.
    const auto wrapped = [&](const std::string& text, float width, float size) {
        rt::Label* body = label(text, size);
        body->setMaxLineWidth(width);
        // The height depends on how many lines the text wraps to, so it is read only after the
        // width limit is set.
        const Size box = body->getContentSize();
        rt::Scale9Sprite* back = rt::Scale9Sprite::createWithSpriteFrame(
            GalleryArt::frame("bg_box.png", Size(60, 60), 0xFFD0B080));
        back->setColor(Rgb(16, 16, 16));
        back->setPreferredSize(Size(width + 20, box.height + 20));
        // y is the top of the text, so the centre lies half its height lower. For a text 200 high
        // the box runs from y + 10 to y - 210.
        back->setPosition(win.width * 0.5f, y - box.height * 0.5f);
        body->setPosition(win.width * 0.5f, y - box.height * 0.5f);
        addChild(back);
        addChild(body, 1);
        // Of these 50, the margins of this box and of the next take 10 each, which leaves 30 clear
        // between two boxes.
        y -= box.height + 50;
    };
    wrapped(
        "抵制不良游戏，拒绝盗版游戏。\n\n注意自我保护，谨防受骗上当。\n\n适度游戏益脑，"
        "沉迷游戏伤身。\n\n合理安排时间，享受健康生活。",
        420, 26);
    wrapped(
        "Endgame puzzles: take moves back and ask for hints, each paid with a point; "
        "watch an ad for three more.",
        560, 30);

    // Alignment in fixed boxes.
    const rt::TextHAlignment alignments[] = {rt::TextHAlignment::Left, rt::TextHAlignment::Center,
                                             rt::TextHAlignment::Right};
    const char* names[] = {"left", "centre", "right"};
    for (int i = 0; i < 3; ++i) {
        // The label gets the same 560 by 44 area as the box behind it, so the gap between text and
        // box edge shows the alignment.
        rt::Label* aligned = rt::Label::createWithTTF(names[i], font_, 30, Size(560, 44),
                                                      alignments[i], rt::TextVAlignment::Center);
        rt::Scale9Sprite* back = rt::Scale9Sprite::createWithSpriteFrame(
            GalleryArt::frame("bg_box.png", Size(60, 60), 0xFFD0B080));
        back->setColor(Rgb(60, 90, 100));
        back->setPreferredSize(Size(560, 44));
        back->setPosition(win.width * 0.5f, y);
        aligned->setPosition(win.width * 0.5f, y);
        addChild(back);
        addChild(aligned, 1);
        // The 44 of the box and a gap of 8.
        y -= 52;
    }
}

void GalleryScene::buildMenus() {
    const Size win = rt::Director::getInstance()->getWinSize();

    // Big captioned buttons: normal, one shown pressed, one disabled.
    const auto captioned = [&](const std::string& caption) {
        // Builds a new plate with its own caption on each call, because the three looks of an item
        // are separate nodes and a node can have only one parent.
        const auto image = [&](bool pressed, bool disabled) {
            rt::Sprite* plate = art("btn_big_nor.png", 360, 110, 0xFF4E9A6A);
            if (disabled) {
                // The sheet has no disabled big button: a grey plate of the same size.
                const Size size = plate->getContentSize();
                // The normal plate made above serves only for its size here, so the grey one
                // matches it whether that came from the sheet or was drawn.
                plate = art("gallery_big_disabled", size.width, size.height, 0xFF8A8A8A);
            }
            const Size size = plate->getContentSize();
            // The caption scales with the plate's real height: 110 gives a size of about 36.
            rt::Label* text = label(caption, size.height * 0.33f);
            text->setTextColor(kCaption);
            text->enableOutline(disabled ? kCaptionOutlineDisabled : kCaptionOutline, 2);
            text->setPosition(size.width * 0.5f, size.height * 0.5f);
            plate->addChild(text);
            if (pressed) {
                // A translucent white picture added after the text, so it brightens the plate and
                // the caption together.
                rt::Sprite* flash = art("btn_big_dow.png", 360, 110, 0x60FFFFFF);
                flash->setPosition(size.width * 0.5f, size.height * 0.5f);
                plate->addChild(flash);
            }
            return plate;
        };
        // The callback copies the caption, since the reference parameter is gone by the time of a
        // tap.
        return rt::MenuItemSprite::create(
            image(false, false), image(true, false), image(false, true),
            [this, caption](rt::Ref*) { setStatus("tapped: " + caption); });
    };
    rt::MenuItemSprite* start = captioned("人机对战 Play");
    rt::MenuItemSprite* pressed = captioned("双人 Two players");
    rt::MenuItemSprite* disabled = captioned("残局 Puzzles");
    // Switches the item to its third image, the grey plate.
    disabled->setEnabled(false);
    rt::Menu* modes = rt::Menu::create(start, pressed, disabled);
    modes->alignItemsVerticallyWithPadding(20);
    modes->setPosition(win.width * 0.5f, win.height - 300);
    addChild(modes);
    pressed->selected();  // shows the pressed look until a finger presses and lifts it

    rt::Label* legend = label("normal, pressed (held), disabled", 26);
    legend->setPosition(win.width * 0.5f, win.height - 520);
    addChild(legend);

    // A row of toggles: a two-state sound button and two on/off switches.
    const auto soundState = [&](bool on) {
        const auto image = [&](bool pressedLook) {
            rt::Sprite* plate =
                art("bg_icon_nor.png", 110, 110, 0xFFC08850, GalleryArt::Shape::Disc);
            const Size size = plate->getContentSize();
            const std::string icon = std::string("icon_sound_") + (on ? "on" : "off") +
                                     (pressedLook ? "_down.png" : "_nor.png");
            rt::Sprite* symbol = art(icon, size.width * 0.5f, size.height * 0.5f,
                                     on ? 0xFFF0F0F0 : 0xFF606060, GalleryArt::Shape::Disc);
            symbol->setPosition(size.width * 0.5f, size.height * 0.55f);
            plate->addChild(symbol);
            if (pressedLook) {
                rt::Sprite* flash = art("bg_icon_dow.png", size.width, size.height, 0x60FFFFFF,
                                        GalleryArt::Shape::Disc);
                flash->setPosition(size.width * 0.5f, size.height * 0.5f);
                plate->addChild(flash);
            }
            rt::Label* text = label(on ? "声音开 on" : "声音关 off", 26);
            text->enableOutline(Rgba(117, 56, 37, 255), 2);
            // Height 0 is the plate's lower edge, so the caption straddles it and hangs half below
            // the picture.
            text->setPosition(size.width * 0.5f, 0);
            plate->addChild(text);
            return plate;
        };
        // The inner items have no callback of their own; the toggle around them reports the tap.
        return rt::MenuItemSprite::create(image(false), image(true), nullptr);
    };
    auto* sound = rt::MenuItemToggle::createWithCallback(
        [this](rt::Ref* sender) {
            auto* toggle = static_cast<rt::MenuItemToggle*>(sender);
            // Index 0 is on here because soundState(true) is passed first. The switches below list
            // their off state first, so for them index 1 is on.
            setStatus(toggle->getSelectedIndex() == 0 ? "sound: on" : "sound: off");
        },
        soundState(true), soundState(false));
    const auto switchState = [&](bool on) {
        rt::Sprite* track = art("switch_bg.png", 110, 54, 0xFFFFFFFF);
        track->setColor(on ? Rgb(150, 240, 70) : Rgb(142, 142, 142));
        rt::Sprite* knob = art("switch_point.png", 46, 46, 0xFFF4F4F4, GalleryArt::Shape::Disc);
        const Size size = track->getContentSize();
        // On a track 110 wide the knob's centre sits at 79.2 for on and at 30.8 for off.
        knob->setPosition(size.width * (on ? 0.72f : 0.28f), size.height * 0.5f);
        track->addChild(knob);
        return rt::MenuItemSprite::create(track, nullptr, nullptr);
    };
    const auto makeSwitch = [&](const std::string& name, unsigned int initial) {
        auto* toggle = rt::MenuItemToggle::createWithCallback(
            [this, name](rt::Ref* sender) {
                auto* item = static_cast<rt::MenuItemToggle*>(sender);
                setStatus(name + (item->getSelectedIndex() == 1 ? ": on" : ": off"));
            },
            switchState(false), switchState(true));
        // The index follows the order of the states above, so initial is 1 for a switch that
        // starts on and 0 for one that starts off.
        toggle->setSelectedIndex(initial);
        GameLogic::nameButton(toggle, name);
        return toggle;
    };
    rt::Menu* toggles = rt::Menu::create(sound, makeSwitch("tips", 1), makeSwitch("hints", 0));
    toggles->alignItemsHorizontallyWithPadding(50);
    toggles->setPosition(win.width * 0.5f, win.height - 640);
    addChild(toggles);

    // Label items, one disabled.
    auto* undo = rt::MenuItemLabel::create(label("悔棋 Undo", 40),
                                           [this](rt::Ref*) { setStatus("tapped: undo"); });
    auto* hint = rt::MenuItemLabel::create(label("提示 Hint", 40),
                                           [this](rt::Ref*) { setStatus("tapped: hint"); });
    auto* off = rt::MenuItemLabel::create(label("认输 Resign", 40), nullptr);
    off->setEnabled(false);
    rt::Menu* words = rt::Menu::create(undo, hint, off);
    words->alignItemsHorizontallyWithPadding(40);
    words->setPosition(win.width * 0.5f, win.height - 790);
    addChild(words);

    rt::Label* hintText = label("tap any control: the line below names it", 26);
    hintText->setPosition(win.width * 0.5f, win.height - 880);
    addChild(hintText);
}

void GalleryScene::buildControls() {
    const Size win = rt::Director::getInstance()->getWinSize();

    // Two radio groups on tinted boxes, as the settings panel has them.
    const auto radioSection = [&](float centreY, const std::vector<std::string>& names,
                                  const std::string& what) {
        // Two names share a row, and the added 1 rounds an odd count up: 2 names give one row and
        // a height of 130, 3 or 4 names give two rows and 200.
        const Size boxSize(620, 60.0f + 70 * ((names.size() + 1) / 2));
        rt::Scale9Sprite* box = rt::Scale9Sprite::createWithSpriteFrame(
            GalleryArt::frame("bg_box.png", Size(60, 60), 0xFFD0B080));
        box->setColor(Rgb(16, 16, 16));
        box->setPreferredSize(boxSize);
        box->setPosition(win.width * 0.5f, centreY);
        addChild(box);
        auto* group = rt::RadioButtonGroup::create();
        // The page holds the group as a child, so it outlives this call. The buttons themselves
        // are children of the box and are placed in its coordinates.
        addChild(group);
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto* button = rt::RadioButton::createWithSpriteFrames(
                GalleryArt::frame("radiobtn_unselected.png", Size(44, 44), 0xFFDDDDDD,
                                  GalleryArt::Shape::Disc),
                GalleryArt::frame("radiobtn_selected.png", Size(24, 24), 0xFF40B040,
                                  GalleryArt::Shape::Disc));
            // Even indices go to the left column and odd ones to the right, while i / 2 counts the
            // rows. In the box of four names, 200 high, index 0 lands at (99.2, 140) and index 3
            // at (409.2, 70).
            const float x = boxSize.width * (i % 2 == 0 ? 0.16f : 0.66f);
            const float y = boxSize.height - 60 - 70.0f * (i / 2);
            button->setPosition(x, y);
            button->setTag(static_cast<int>(i));
            const std::string name = names[i];
            GameLogic::nameButton(button, name);
            button->addEventListener(
                [this, what, name](rt::RadioButton*, rt::RadioButton::EventType type) {
                    // A change of choice can also notify the button that loses it; only Selected
                    // is written, so the line names the new choice.
                    if (type == rt::RadioButton::EventType::Selected) setStatus(what + ": " + name);
                });
            box->addChild(button);
            group->addRadioButton(button);
            rt::Label* caption = label(name, 30);
            caption->setAnchorPoint(Vec2(0, 0.5f));
            caption->setPosition(x + 34, y);
            box->addChild(caption);
        }
        // Starts on the last name, once all buttons are in the group. The cast comes before the
        // subtraction, so an empty list would give -1 and not a huge unsigned number.
        group->setSelectedButton(static_cast<int>(names.size()) - 1);
    };
    // The centres are chosen for the box heights: 130 around 170 below the top ends at 235, and
    // 200 around 355 starts at 255, which leaves 20 between the boxes. Another row of names means
    // moving them.
    radioSection(win.height - 170, {"红方 Red", "黑方 Black"}, "colour");
    radioSection(win.height - 355, {"入门 Beginner", "业余 Amateur", "专业 Expert", "大师 Master"},
                 "level");

    // A bouncing scroll view of 40 buttons, four a row.
    const Size viewSize(620, 520);
    constexpr int kButtons = 40;
    constexpr int kColumns = 4;
    // Asks the frame itself for its size, since the one from the sheet need not be 110 by 110; the
    // rows and the centres of the numbers follow from it.
    const Size plateSize =
        GalleryArt::frame("btn_puzzle_nor.png", Size(110, 110), 0xFF4E9A6A)->getOriginalSize();
    const float rowHeight = plateSize.height + 20;
    // Rounds up, so a last row that is not full still counts: 40 buttons give 10 rows, 41 would
    // give 11.
    const int rows = (kButtons + kColumns - 1) / kColumns;
    rt::Scale9Sprite* frame = rt::Scale9Sprite::createWithSpriteFrame(
        GalleryArt::frame("bg_box.png", Size(60, 60), 0xFFD0B080));
    frame->setPreferredSize(Size(viewSize.width + 20, viewSize.height + 20));
    frame->setColor(Rgb(70, 60, 50));
    frame->setPosition(win.width * 0.5f, 230 + viewSize.height * 0.5f);
    addChild(frame);
    rt::ScrollView* scroll = rt::ScrollView::create();
    scroll->setViewSize(viewSize);
    // The content is as high as all rows together. With the drawn plate a row is 130, so 1300
    // slides behind a view of 520.
    scroll->setInnerContainerSize(Size(viewSize.width, rows * rowHeight));
    scroll->setBounceEnabled(true);
    // The view is placed by its lower left corner and the frame above by its centre. Both use 230
    // as the view's bottom edge, so they have to be changed together; the frame then shows 10 on
    // each side.
    scroll->setPosition((win.width - viewSize.width) * 0.5f, 230);
    addChild(scroll);
    rt::Menu* grid = rt::Menu::create();
    // Puts the menu's origin at the top left of the content, so the rows count downwards with
    // negative heights.
    grid->setPosition(0, rows * rowHeight);
    scroll->addChild(grid);
    for (int i = 0; i < kButtons; ++i) {
        // Called twice for each button, because the normal and the pressed look need separate
        // sprites and numbers. It captures i by reference and is used only within this round of
        // the loop, while the callback below keeps a copy of i.
        const auto image = [&](bool pressed) {
            rt::Sprite* plate = art("btn_puzzle_nor.png", 110, 110, 0xFF4E9A6A);
            const Vec2 centre(plateSize.width * 0.5f, plateSize.height * 0.5f);
            rt::Label* number = label(std::to_string(i + 1), 40);
            number->setTextColor(kCaption);
            number->enableOutline(kCaptionOutline, 2);
            number->setPosition(centre);
            plate->addChild(number);
            if (pressed) {
                rt::Sprite* flash = art("btn_puzzle_dow.png", 110, 110, 0x60FFFFFF);
                flash->setPosition(centre);
                plate->addChild(flash);
            }
            return plate;
        };
        auto* button = rt::MenuItemSprite::create(image(false), image(true), [this, i](rt::Ref*) {
            setStatus("puzzle " + std::to_string(i + 1));
        });
        // The four columns are centred at 12.5, 37.5, 62.5 and 87.5 percent of the width. The
        // parentheses keep i / kColumns a whole row number: with rows of 130, button 5 (i = 4) is
        // in row 1 at x = 77.5, y = -130 - 65 = -195.
        button->setPosition(viewSize.width * (0.125f + 0.25f * (i % kColumns)),
                            -rowHeight * (i / kColumns) - rowHeight * 0.5f);
        grid->addChild(button);
    }
}

}  // namespace gallery
