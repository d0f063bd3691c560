// The game's own button factories, a tinted scale-9 sprite, and a text picture of a board.
#include "ui/game_logic.h"

#include "runtime/app/director.h"
#include "runtime/base/log.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "services/tz_text_manager.h"
#include "ui/tz_label_utils.h"

namespace {

// Builds menu items from cached sprite frames and prints a board to the log. A button factory
// makes one sprite per state, takes its measures from the normal one, and hangs icons, captions
// and pressed overlays on the state sprites as children, where the order of adding decides what
// lies on top. The sprites are then wrapped in a menu item, which is named so that scripts can
// find it. The small helpers report a failed sprite or label, and the factories pass that on as
// null, so callers have to check the result before using it.
const rt::Rgba kWhite(255, 255, 255, 255);
const rt::Rgba kBottomCaptionOutline(117, 56, 37, 255);
constexpr float kBottomCaptionFontSize = 28;
// The transparent rows under the menu plate's rim, which the caption may overlap.
constexpr float kBottomCaptionRise = 3;
const rt::Rgba kTopBtnDisabledCaption(245, 245, 245, 255);
const rt::Rgba kTopBtnDisabledOutline(92, 92, 92, 255);
const rt::Rgb kTopIconTint(96, 151, 111);
const rt::Rgb kTopIconDisabledTint(142, 142, 142);
const rt::Rgb kSwitchOffTint(142, 142, 142);
const rt::Rgb kSwitchOnTint(150, 240, 70);

// The text is fetched while a button is being built; nothing here looks it up again later.
std::string textOf(const std::string& key) {
    return TzTextManager::getInstance()->getStringByName(key);
}

// A sprite of the frame placed at (x, y) on the parent, above what the parent holds.
bool addFrameSprite(rt::Node* parent, const std::string& frame, float x, float y) {
    rt::Sprite* sprite = rt::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) return false;
    // The position is in the parent's own space, measured from its lower left corner, so half the
    // parent's width and height is its centre.
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return true;
}

// Fill colour and outline width are the same for the buttons captioned through here; the outline
// colour is a parameter because a disabled state needs its own.
bool addCaption(rt::Node* parent, const std::string& text, float fontSize,
                const rt::Rgba& outlineColor, const std::string& fontFile, float x, float y) {
    rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
        text, fontSize, GameLogic::kCaptionColor, GameLogic::kCaptionOutlineWidth, outlineColor,
        fontFile);
    if (label == nullptr) return false;
    label->setPosition(x, y);
    parent->addChild(label);
    return true;
}

// The frame's name without its ".png".
std::string frameStem(const std::string& frame) {
    const std::string suffix = ".png";
    // The strict size test keeps the subtraction from wrapping below zero on short names, and
    // leaves a bare ".png" as it is rather than making it empty. For "icon_set.png", 12
    // characters, the comparison starts at 8 and the result is "icon_set".
    if (frame.size() > suffix.size() &&
        frame.compare(frame.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return frame.substr(0, frame.size() - suffix.size());
    }
    return frame;
}

// One state of the switch: the tinted track with the knob at a fraction of its width.
rt::MenuItemSprite* createSwitchState(const rt::Rgb& tint, float knobX) {
    rt::Sprite* track = rt::Sprite::createWithSpriteFrameName("switch_bg.png");
    if (track == nullptr) return nullptr;
    track->setColor(tint);
    const rt::Size size = track->getContentSize();
    if (!addFrameSprite(track, "switch_point.png", size.width * knobX, size.height * 0.5f))
        return nullptr;
    // Only the normal picture is given: the toggle shows its state by swapping whole items, not by
    // a pressed or disabled picture.
    return rt::MenuItemSprite::create(track, nullptr, nullptr, nullptr);
}

}  // namespace

// Accepts null so that a factory can pass on the result of a create call before checking it.
void GameLogic::nameButton(rt::Node* button, const std::string& key) {
    if (button != nullptr && !key.empty()) button->setName("button " + key);
}

rt::MenuItemSprite* GameLogic::createMenuBottomBtn(const std::string& iconFrame,
                                                   const std::string& pressedIconFrame,
                                                   const std::string& captionKey) {
    // Both states start from the unpressed plate; the pressed look comes from the overlay added to
    // the second one.
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName("bg_icon_nor.png");
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName("bg_icon_nor.png");
    if (normal == nullptr || selected == nullptr) return nullptr;
    const rt::Size size = normal->getContentSize();
    const float w = size.width;
    const float h = size.height;
    // The overlay goes in after the pressed icon so that it covers it. The icon sits a little
    // above the middle: on a plate 200 high its centre is at 110.
    if (!addFrameSprite(normal, iconFrame, w * 0.5f, h * 0.55f) ||
        !addFrameSprite(selected, pressedIconFrame, w * 0.5f, h * 0.55f) ||
        !addFrameSprite(selected, "bg_icon_dow.png", w * 0.5f, h * 0.5f)) {
        return nullptr;
    }
    rt::MenuItemSprite* item = rt::MenuItemSprite::create(normal, selected, nullptr, nullptr);
    // Without a caption the icon's frame name stands in, so the button can still be found by name.
    nameButton(item, captionKey.empty() ? frameStem(iconFrame) : captionKey);
    if (item == nullptr || captionKey.empty()) return item;
    // Hung on the item and not on a state sprite, so one label serves both states. A caption 40
    // high is centred at 3 - 20 = -17, which puts its top edge at 3.
    rt::Label* caption = TzLabelUtils::createLabelWithSizeColorAndOutline(
        textOf(captionKey), kBottomCaptionFontSize, kWhite, kCaptionOutlineWidth,
        kBottomCaptionOutline, "");
    if (caption == nullptr) return nullptr;
    // Under the round plate, clear of its rim: the caption's top meets the plate's lower edge,
    // where the picture leaves a few transparent rows.
    caption->setPosition(w * 0.5f, kBottomCaptionRise - 0.5f * caption->getContentSize().height);
    item->addChild(caption);
    return item;
}

// The two items are named after their own caption keys; the toggle around them gets no name here.
rt::MenuItemToggle* GameLogic::createSoundBtn() {
    rt::MenuItemSprite* on =
        createMenuBottomBtn("icon_sound_on_nor.png", "icon_sound_on_down.png", "str_sound_on");
    rt::MenuItemSprite* off =
        createMenuBottomBtn("icon_sound_off_nor.png", "icon_sound_off_down.png", "str_sound_off");
    if (on == nullptr || off == nullptr) return nullptr;
    return rt::MenuItemToggle::createWithCallback(nullptr, on, off);
}

rt::MenuItemSprite* GameLogic::createFlashLabelBtn(const std::string& frame,
                                                   const std::string& flashFrame,
                                                   const std::string& captionKey,
                                                   const std::string& fontFile) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(frame);
    if (normal == nullptr || selected == nullptr) return nullptr;
    const rt::Size size = normal->getContentSize();
    const float w = size.width;
    const float h = size.height;
    if (!captionKey.empty()) {
        const std::string text = textOf(captionKey);
        for (rt::Node* image : {static_cast<rt::Node*>(normal), static_cast<rt::Node*>(selected)}) {
            // Each state needs a label of its own, because a node can have only one parent. The
            // font size follows the frame: a frame 120 high gives 39.6.
            if (!addCaption(image, text, h * 0.33f, kCaptionOutlineColor, fontFile, w * 0.5f,
                            h * 0.5f)) {
                return nullptr;
            }
        }
    }
    // Added after the caption, so the flash lies over it.
    if (!addFrameSprite(selected, flashFrame, w * 0.5f, h * 0.5f)) return nullptr;
    rt::MenuItemSprite* item = rt::MenuItemSprite::create(normal, selected, nullptr, nullptr);
    nameButton(item, captionKey);
    return item;
}

rt::MenuItemSprite* GameLogic::createIconBtnWithLabel(const std::string& iconFrame,
                                                      const std::string& captionKey,
                                                      const std::string& frame,
                                                      const std::string& flashFrame,
                                                      const std::string& disabledFrame) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* disabled = rt::Sprite::createWithSpriteFrameName(disabledFrame);
    if (normal == nullptr || selected == nullptr || disabled == nullptr) return nullptr;
    // The normal frame's size lays out all three states, so the disabled frame has to be of the
    // same size for its icon and caption to line up.
    const rt::Size size = normal->getContentSize();
    const float w = size.width;
    const float h = size.height;
    const std::string text = textOf(captionKey);
    struct Look {
        rt::Sprite* image;
        rt::Rgba outline;
    };
    const Look looks[] = {{normal, kCaptionOutlineColor},
                          {selected, kCaptionOutlineColor},
                          {disabled, kDisabledCaptionOutlineColor}};
    for (const Look& look : looks) {
        rt::Sprite* icon = rt::Sprite::createWithSpriteFrameName(iconFrame);
        if (icon == nullptr) return nullptr;
        const float iconHeight = icon->getContentSize().height;
        // Fits the icon to half the frame's height: with a frame 120 high and an icon 80 high the
        // scale is 60 / 80 = 0.75. An icon without height keeps its own scale, which avoids a
        // division by zero.
        if (iconHeight > 0) icon->setScale(h * 0.5f / iconHeight);
        icon->setPosition(w * 0.28f, h * 0.5f);
        look.image->addChild(icon);
        if (!addCaption(look.image, text, h * 0.3f, look.outline, "", w * 0.62f, h * 0.5f))
            return nullptr;
    }
    // Comes after the loop so that the flash covers both the icon and the caption.
    if (!addFrameSprite(selected, flashFrame, w * 0.5f, h * 0.5f)) return nullptr;
    rt::MenuItemSprite* item = rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
    nameButton(item, captionKey);
    return item;
}

rt::MenuItemSprite* GameLogic::createGameTopIconBtn(const std::string& frame) {
    // The same picture serves all three states; tint and scale alone tell them apart.
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName(frame);
    rt::Sprite* disabled = rt::Sprite::createWithSpriteFrameName(frame);
    if (normal == nullptr || selected == nullptr || disabled == nullptr) return nullptr;
    const rt::Size size = normal->getContentSize();
    // A frame 60 wide in a window 1000 wide gets 120 / 60 = 2. A frame without width falls back to
    // 1 instead of dividing by zero.
    const float scale =
        size.width > 0 ? rt::Director::getInstance()->getWinSize().width * 0.12f / size.width : 1;
    normal->setColor(kTopIconTint);
    selected->setColor(kTopIconTint);
    disabled->setColor(kTopIconDisabledTint);
    normal->setScale(scale);
    disabled->setScale(scale);
    // Shrunk around the centre of the unpressed picture.
    selected->setScale(scale * 0.9f);
    // Moves the smaller picture in by half of the tenth it lost. With a width of 60 and a scale of
    // 2 the normal picture spans 0 to 120, and the pressed one, 108 wide, spans 6 to 114. A change
    // of the 0.9 above needs a matching change of both 0.05 factors.
    selected->setPosition(size.width * 0.05f * scale, size.height * 0.05f * scale);
    rt::MenuItemSprite* item = rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
    nameButton(item, frameStem(frame));
    return item;
}

rt::Scale9Sprite* GameLogic::createScale9Spite(const std::string& frameName, const rt::Size& size,
                                               const rt::Rgb& tint) {
    rt::Scale9Sprite* sprite = rt::Scale9Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) return nullptr;
    // Resizing a scale-9 sprite this way stretches its middle parts and leaves the corners
    // undistorted.
    sprite->setPreferredSize(size);
    sprite->setColor(tint);
    return sprite;
}

rt::MenuItemToggle* GameLogic::createSwitchBtn() {
    // The two knob places mirror each other about the middle: on a track 100 wide they are 28 and
    // 72.
    rt::MenuItemSprite* off = createSwitchState(kSwitchOffTint, 0.28f);
    rt::MenuItemSprite* on = createSwitchState(kSwitchOnTint, 0.72f);
    if (off == nullptr || on == nullptr) return nullptr;
    return rt::MenuItemToggle::createWithCallback(nullptr, off, on);
}

rt::MenuItemSprite* GameLogic::createGameTopBtn(const std::string& captionKey) {
    rt::Sprite* normal = rt::Sprite::createWithSpriteFrameName("btn_game_nor.png");
    rt::Sprite* selected = rt::Sprite::createWithSpriteFrameName("btn_game_nor.png");
    rt::Sprite* disabled = rt::Sprite::createWithSpriteFrameName("btn_game_dis.png");
    if (normal == nullptr || selected == nullptr || disabled == nullptr) return nullptr;
    const rt::Size size = normal->getContentSize();
    const float w = size.width;
    const float h = size.height;
    // Added before the captions, so here the caption lies over the pressed overlay, the reverse of
    // createFlashLabelBtn.
    if (!addFrameSprite(selected, "btn_game_dow.png", w * 0.5f, h * 0.5f)) return nullptr;
    const std::string text = textOf(captionKey);
    struct Look {
        rt::Sprite* image;
        rt::Rgba color;
        rt::Rgba outline;
    };
    const Look looks[] = {{normal, kCaptionColor, kCaptionOutlineColor},
                          {selected, kCaptionColor, kCaptionOutlineColor},
                          {disabled, kTopBtnDisabledCaption, kTopBtnDisabledOutline}};
    for (const Look& look : looks) {
        // Font size and line limit are both half the button's width, so a line has room for about
        // one full-width character and a Chinese caption runs downwards. On a button 80 wide both
        // are 40.
        rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
            text, w * 0.5f, look.color, kCaptionOutlineWidth, look.outline, "");
        if (label == nullptr) return nullptr;
        label->setMaxLineWidth(w * 0.5f);
        label->setPosition(w * 0.5f, h * 0.5f);
        look.image->addChild(label);
    }
    rt::MenuItemSprite* item = rt::MenuItemSprite::create(normal, selected, disabled, nullptr);
    nameButton(item, captionKey);
    return item;
}

// The caller must pass at least 90 readable bytes; the pointer is not checked. Row 2, column 4 is
// read from index 2 * 9 + 4 = 22.
void GameLogic::showBoard(const unsigned char* board) {
    // Piece characters by piece code: red 8..14, black 16..22 (king, advisor, bishop, knight,
    // rook, cannon, pawn); other codes show nothing.
    static const char* const kPieceChars[23] = {"",   "",   "",   "",   "",   "",   "",   "",  //
                                                "帅", "仕", "相", "马", "车", "炮", "兵", "",  //
                                                "将", "士", "象", "马", "车", "炮", "卒"};
    constexpr int kRows = 10;
    constexpr int kColumns = 9;
    std::string picture = "--------------------------\n";
    // Enough for a full board without growing: 90 cells of at most 4 bytes in UTF-8 (a character
    // and a space) and 10 line ends make 370, and the two rules still fit.
    picture.reserve(512);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const unsigned char code = board[row * kColumns + column];
            if (code == 0) {
                // Three spaces match a piece cell in a fixed-width font, where the character takes
                // two columns and its space one.
                picture += "   ";
            } else {
                // The table ends at code 22, and the comparison keeps larger codes from reading
                // past it.
                picture += code < 23 ? kPieceChars[code] : "";
                picture += ' ';
            }
        }
        picture += '\n';
    }
    picture += "\n--------------------------";
    // Logged in a single call, so the rows stay together in one message.
    rt::log("%s", picture.c_str());
}
