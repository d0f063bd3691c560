// A short white message on a black box that removes itself after its duration.
#include "ui/message_toast.h"

#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/app/director.h"
#include "runtime/base/log.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "ui/tz_label_utils.h"

namespace {

// Builds a label with a box behind it and counts down to its own removal. setData has to run
// before the toast enters the stage, because onEnter starts the countdown from the duration stored
// there. onEnter also notes the window size, from which onWindowResized works out the new
// position.
const rt::Rgba kTextColor(255, 255, 255, 255);
const rt::Rgba kBoxColor(0, 0, 0, 255);

}  // namespace

MessageToast* MessageToast::create() {
    return rt::createObject<MessageToast>();
}

void MessageToast::setData(const std::string& text, float duration) {
    const float windowWidth = rt::Director::getInstance()->getWinSize().width;
    rt::Label* label =
        TzLabelUtils::createLabelWithFontSizeAndColor(text, kFontSize, kTextColor, "");
    // Stored before the label is checked, so a toast without a label still leaves on time.
    duration_ = duration;
    if (label == nullptr) return;
    const rt::Size natural = label->getContentSize();
    if (natural.width > windowWidth * kMaxWidthRatio)
        label->setMaxLineWidth(windowWidth * kMaxWidthRatio);
    rt::log("Toast msg ---> %s  =========size:(%.2f, %.2f)", text.c_str(), natural.width,
            natural.height);
    label->setPosition(0, 0);
    addChild(label);

    // Measured after any wrapping. Text of 300 by 50 gives a box of 360 by 60, placed at (-180,
    // -30).
    const rt::Size box = label->getContentSize() * kBoxRatio;
    rt::ColorLayer* background = rt::ColorLayer::create(kBoxColor, box.width, box.height);
    if (background == nullptr) return;
    background->setPosition(-box.width * 0.5f, -box.height * 0.5f);
    addChild(background, -1);
}

void MessageToast::onEnter() {
    Node::onEnter();
    window_ = rt::Director::getInstance()->getWinSize();
    runAction(rt::Sequence::create(rt::DelayTime::create(duration_), rt::RemoveSelf::create()));
}

void MessageToast::onWindowResized(const rt::Size& window) {
    // The noted size is zero until onEnter has run, and dividing by it must be avoided.
    if (window_.width > 0 && window_.height > 0)
        setPosition(getPositionX() * window.width / window_.width,
                    getPositionY() * window.height / window_.height);
    window_ = window;
    Node::onWindowResized(window);
}
