// A dark strip with a turning sandglass and the waiting text; blocks touches while shown.
#include "ui/waiting_panel.h"

#include "runtime/actions/action_interval.h"
#include "runtime/app/director.h"
#include "runtime/base/create.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "runtime/scene/sprite.h"
#include "services/tz_animation_manager.h"
#include "services/tz_text_manager.h"
#include "ui/tz_label_utils.h"

namespace {

// Dark enough, with the text's outline, to be read over the light pieces under the strip.
const rt::Rgba kStripColor(0, 0, 0, 150);
const rt::Rgba kTextColor(255, 255, 255, 255);
const rt::Rgba kTextOutlineColor(0, 0, 0, 255);
// Above 0, as createLabelWithSizeColorAndOutline needs to switch the outline on.
constexpr int kTextOutlineWidth = 2;
constexpr int kSandglassFrames = 5;
// Five frames of 0.1 s make one turn last half a second.
constexpr float kSandglassFrameSeconds = 0.1f;

}  // namespace

WaitingPanel* WaitingPanel::createWithSize(float width, float height) {
    return rt::createWith<WaitingPanel>(&WaitingPanel::initWithSize, width, height);
}

// The strip comes first because the sandglass and the text are its children. A strip, sandglass,
// animation or text that cannot be made ends the set-up with false.
bool WaitingPanel::initWithSize(float width, float height) {
    if (!Node::init()) return false;
    setContentSize(rt::Size(width, height));

    rt::ColorLayer* strip = rt::ColorLayer::create(kStripColor, width, height);
    if (strip == nullptr) return false;
    // Moves the lower left corner by half the size: a 600 × 100 strip starts at (-300, -50).
    strip->setPosition(-width * 0.5f, -height * 0.5f);
    addChild(strip);

    rt::Sprite* sandglass = rt::Sprite::createWithSpriteFrameName("sandglass_0.png");
    rt::Animation* turning = TzAnimationManager::getInstance()->getAnimationByName(
        "sandglass", kSandglassFrames, kSandglassFrameSeconds);
    if (sandglass == nullptr || turning == nullptr) return false;
    sandglass->runAction(rt::RepeatForever::create(rt::Animate::create(turning)));
    // With this anchor, setPosition places the middle of the right edge, so the sandglass extends
    // to the left from there.
    sandglass->setAnchorPoint(rt::Vec2(1.0f, 0.5f));
    strip->addChild(sandglass);
    // Both widths are needed before either part is placed, since each position depends on the
    // other's width.
    const float sandglassWidth = sandglass->getContentSize().width;

    const float windowWidth = rt::Director::getInstance()->getWinSize().width;
    // The font size follows the window and not the strip: 54 in a window 1080 wide.
    rt::Label* label = TzLabelUtils::createLabelWithSizeColorAndOutline(
        TzTextManager::getInstance()->getStringByName("str_waiting"), windowWidth * 0.05f,
        kTextColor, kTextOutlineWidth, kTextOutlineColor, "");
    if (label == nullptr) return false;
    strip->addChild(label);
    const float labelWidth = label->getContentSize().width;

    // The pair is centred as a whole: the sandglass's right edge and the text's centre sit
    // half the other's width away from the middle.
    sandglass->setPosition(width * 0.5f - labelWidth * 0.5f, height * 0.5f);
    label->setPosition(width * 0.5f + sandglassWidth * 0.5f, height * 0.5f);
    return true;
}

// The flag matters beyond drawing: the touch listener reads it, so hiding the panel also stops it
// from blocking.
void WaitingPanel::setVisible(bool visible) {
    if (visible == shown_) return;
    shown_ = visible;
    Node::setVisible(visible);
}

void WaitingPanel::onEnter() {
    Node::onEnter();
    rt::EventListenerTouchOneByOne* listener = rt::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    // The flag is read at each touch, so the listener can stay registered while the panel is
    // hidden; returning false declines the touch and lets it go on to others.
    listener->onTouchBegan = [this](rt::Touch*, rt::Event*) { return shown_; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void WaitingPanel::onExit() {
    // Undoes the registration in onEnter. Otherwise each return to a scene would add another
    // listener, and its lambda holds a plain pointer to this panel.
    getEventDispatcher()->removeEventListenersForTarget(this);
    Node::onExit();
}
