// The record strip: a dark box like the title's with the last moves on it, pressed as a button.
#include "screens/record_strip.h"

#include "model/game_record.h"
#include "runtime/base/create.h"
#include "runtime/scene/label.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "screens/record_text.h"
#include "screens/screen_helpers.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

const rt::Rgb kBoxTint(36, 36, 36);
const rt::Rgb kPressedTint(80, 80, 80);
const rt::Rgba kTextColor(255, 255, 255, 255);
// The text's size as a fraction of the strip's height.
constexpr float kFontRatio = 0.52f;

}  // namespace

RecordStrip* RecordStrip::create(const rt::Size& size, const std::function<void()>& onTap) {
    return rt::createWith<RecordStrip>(&RecordStrip::initWithSize, size, onTap);
}

bool RecordStrip::initWithSize(const rt::Size& size, const std::function<void()>& onTap) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(rt::Vec2(0.5f, 0.5f));
    rt::Scale9Sprite* normal = GameLogic::createScale9Spite("bg_box.png", size, kBoxTint);
    rt::Scale9Sprite* pressed = GameLogic::createScale9Spite("bg_box.png", size, kPressedTint);
    rt::Menu* menu = rt::Menu::create();
    if (normal == nullptr || pressed == nullptr || menu == nullptr) return false;
    rt::MenuItemSprite* item =
        rt::MenuItemSprite::create(normal, pressed, [onTap](rt::Ref*) { onTap(); });
    label_ =
        TzLabelUtils::createLabelWithFontSizeAndColor("", kFontRatio * size.height, kTextColor, "");
    if (item == nullptr || label_ == nullptr) return false;
    menu->setPosition(0, 0);
    item->setPosition(0.5f * size.width, 0.5f * size.height);
    GameLogic::nameButton(item, "record");
    menu->addChild(item);
    addChild(menu);
    // On the button itself, as a caption, so that it is pressed with it.
    label_->setPosition(0.5f * size.width, 0.5f * size.height);
    item->addChild(label_, 1);
    return true;
}

void RecordStrip::showRecord(const GameRecord& record) {
    text_ = lastMovesText(record, record.moveNames(notationOfLanguage()));
    if (text_.empty()) text_ = textOf("str_record_empty");
    if (label_ != nullptr) label_->setString(text_);
}
