// The game's yes/no dialog: a message and two captioned buttons on a prompt frame.
#include "ui/confirm_panel.h"

#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "services/tz_sound_engine.h"
#include "ui/game_logic.h"
#include "ui/tz_label_utils.h"

namespace {

const rt::Rgba kMessageColor(93, 62, 50, 255);
constexpr float kMessageFontShare = 0.052f;  // of the frame's width
constexpr float kMessageY = 0.62f;           // of the frame's height
constexpr float kButtonsY = 0.22f;
constexpr float kButtonGapShare = 0.03f;  // of the frame's width

}  // namespace

ConfirmPanel* ConfirmPanel::create(const std::string& confirmKey, const std::string& cancelKey) {
    return rt::createWith<ConfirmPanel>(&ConfirmPanel::initPanel, confirmKey, cancelKey);
}

bool ConfirmPanel::initPanel(const std::string& confirmKey, const std::string& cancelKey) {
    if (!BasePanel::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();

    rt::Sprite* frame = rt::Sprite::createWithSpriteFrameName("bg_prompt.png");
    if (frame == nullptr) return false;
    frame->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(frame);
    setContentNode(frame);
    const rt::Size size = frame->getContentSize();

    messageLabel_ = TzLabelUtils::createLabelWithFontSizeAndColor(
        "", size.width * kMessageFontShare, kMessageColor, "");
    if (messageLabel_ != nullptr) {
        messageLabel_->setMaxLineWidth(size.width - 2 * kOrnamentReach);
        messageLabel_->setAlignment(rt::TextHAlignment::Center, rt::TextVAlignment::Top);
        messageLabel_->setPosition(size.width * 0.5f, size.height * kMessageY);
        frame->addChild(messageLabel_);
    }

    rt::Menu* menu = rt::Menu::create();
    if (menu == nullptr) return false;
    menu->setPosition(size.width * 0.5f, size.height * kButtonsY);
    frame->addChild(menu);
    rt::MenuItemSprite* confirm =
        GameLogic::createFlashLabelBtn("btn_prompt_nor.png", "btn_prompt_dow.png", confirmKey, "");
    rt::MenuItemSprite* cancel =
        GameLogic::createFlashLabelBtn("btn_prompt_nor.png", "btn_prompt_dow.png", cancelKey, "");
    if (confirm == nullptr || cancel == nullptr) return false;
    confirm->setCallback([this](rt::Ref* sender) { onConfirm(sender); });
    cancel->setCallback([this](rt::Ref* sender) { onCancel(sender); });
    menu->addChild(confirm);
    menu->addChild(cancel);
    menu->alignItemsHorizontallyWithPadding(size.width * kButtonGapShare);
    return true;
}

void ConfirmPanel::setMessage(const std::string& text) {
    if (messageLabel_ != nullptr) messageLabel_->setString(text);
}

void ConfirmPanel::onConfirm(rt::Ref*) {
    answer(confirmCallback_);
}

void ConfirmPanel::onCancel(rt::Ref*) {
    answer(cancelCallback_);
}

void ConfirmPanel::onKeyBackHandle() {
    answer(keyBackDismisses_ ? std::function<void()>() : cancelCallback_);
}

void ConfirmPanel::answer(const std::function<void()>& callback) {
    // The panel stays on stage while it shrinks away; a second answer would run both callbacks
    // (continue and start anew, say) for one question.
    if (answered_) return;
    answered_ = true;
    TzSoundEngine::getInstance()->playEffect("sound/button.wav");
    // The callback may replace the scene or drop other references to the panel.
    rt::RefPtr<ConfirmPanel> keepAlive(this);
    if (callback) callback();
    removePanel();
}
