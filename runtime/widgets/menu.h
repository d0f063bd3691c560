// A container of menu items that turns touches into presses and activations of its items.
#pragma once

#include <vector>

#include "runtime/scene/node.h"
#include "runtime/widgets/menu_item.h"

namespace rt {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// The menu's origin is its position (items are placed around it) and it has no size of its own.
// It claims a touch that begins on a visible, enabled item (the topmost when items overlap) and
// swallows it; the item shows its pressed look while the finger is on it, the look follows the
// finger from item to item, and the item under the finger when it is lifted is activated.
// Touches outside the visible region of a clipping ancestor (a scroll view) are not claimed.
class Menu : public Node {
  public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    Menu() = default;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Stacks the items top to bottom (left to right) centred on the menu's origin, `padding`
    // design units apart; each item's size counts with its scale.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

    // The touch handlers of the menu's own listener; a derived menu may install another
    // listener that calls them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    bool isTracking() const { return state_ == State::TrackingTouch; }
    // The item under the finger while tracking, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    // The listener registered by `init`, so that a derived menu can replace it.
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }

    void onExit() override;

  protected:
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* getItemForTouch(const Touch* touch) const;

  private:
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;
    void selectItem(MenuItem* item);

    EventListenerTouchOneByOne* touchListener_ = nullptr;
    RefPtr<MenuItem> selectedItem_;  // kept even if removed from the menu while pressed
    State state_ = State::Waiting;
    bool enabled_ = true;
};

}  // namespace rt
