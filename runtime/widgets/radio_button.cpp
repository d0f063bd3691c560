// A radio button: a background picture with a selection mark on it, chosen by a tap.
#include "runtime/widgets/radio_button.h"

#include "runtime/base/create.h"
#include "runtime/base/log.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/radio_button_group.h"

namespace rt {

// Creation turns two sprite frames into child sprites and registers a touch listener on the
// button. A tap and setSelected both lead to applySelected, directly for a lone button or by way
// of the group when group_ is set. applySelected is where the flag, the mark and the listeners are
// kept in step, so other code should not change selected_ itself.
RadioButton* RadioButton::create(const std::string& backgroundFrame, const std::string& markFrame) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* background = cache->getSpriteFrameByName(backgroundFrame);
    SpriteFrame* mark = cache->getSpriteFrameByName(markFrame);
    if (background == nullptr || mark == nullptr) {
        // When both frames are missing, only the background's name is logged.
        log("radio button: no sprite frame %s",
            (background == nullptr ? backgroundFrame : markFrame).c_str());
        return nullptr;
    }
    return createWithSpriteFrames(background, mark);
}

RadioButton* RadioButton::createWithSpriteFrames(SpriteFrame* background, SpriteFrame* mark) {
    return createWith<RadioButton>(&RadioButton::initWithSpriteFrames, background, mark);
}

bool RadioButton::init() {
    return false;
}  // a radio button needs its pictures

bool RadioButton::initWithSpriteFrames(SpriteFrame* background, SpriteFrame* mark) {
    if (!Node::init() || background == nullptr || mark == nullptr) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    background_ = Sprite::createWithSpriteFrame(background);
    mark_ = Sprite::createWithSpriteFrame(mark);
    if (background_ == nullptr || mark_ == nullptr) return false;
    const Size size = background_->getContentSize();
    setContentSize(size);
    background_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    mark_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    mark_->setVisible(false);
    addChild(background_);
    // The higher order draws the mark above the background.
    addChild(mark_, 1);

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (listener == nullptr) return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning false leaves the touch unclaimed, so a disabled or hidden button does not
        // swallow it.
        return enabled_ && areAncestorsVisible() && isTouchInside(touch);
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // Both conditions are tested again because the button may have been disabled, or the
        // finger moved off it, since the touch began.
        if (!enabled_ || !isTouchInside(touch) || selected_) return;
        RefPtr<RadioButton> keep(this);  // a listener may remove the button
        if (group_ != nullptr) {
            // The group must make the change so that it can unselect the previous button; it calls
            // back into applySelected for both.
            group_->selectButton(this, true);
        } else {
            applySelected(true, true);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void RadioButton::setSelected(bool selected) {
    if (group_ != nullptr) {
        // This is a request: the group may leave the button as it is, so isSelected() can differ
        // from the argument afterwards.
        group_->requestSelection(this, selected);
    } else {
        applySelected(selected, false);
    }
}

void RadioButton::applySelected(bool selected, bool notify) {
    // Listeners hear real changes only, as setting the same state again ends here.
    if (selected == selected_) return;
    // The flag and the mark change before any listener runs, so a listener that calls isSelected()
    // reads the new state.
    selected_ = selected;
    mark_->setVisible(selected);
    if (!notify) return;
    const EventType type = selected ? EventType::Selected : EventType::Unselected;
    const std::vector<Listener> listeners = listeners_;  // a listener may add another
    for (const Listener& listener : listeners) listener(this, type);
}

bool RadioButton::isTouchInside(const Touch* touch) const {
    const Size& size = getContentSize();
    // The touch is brought into the button's own space, where its area starts at (0, 0) whatever
    // its anchor point.
    return Rect(0, 0, size.width, size.height)
        .containsPoint(convertToNodeSpace(touch->getLocation()));
}

}  // namespace rt
