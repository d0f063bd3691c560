// The base of menu items: a node with a call-back, an enabled state and a pressed state.
#pragma once

#include <functional>

#include "runtime/scene/node.h"

namespace rt {

// A menu asks its items to show the pressed look (`selected`) while a finger is on them, to drop
// it (`unselected`) when the finger leaves, and to `activate` when it is lifted on them. The
// anchor point is the centre; the item's rectangle in the menu is its bounding box.
class MenuItem : public Node {
  public:
    // Receives the item that was activated.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    MenuItem() = default;
    bool init() override;
    bool initWithCallback(const Callback& callback);

    // Runs the call-back when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A disabled item shows its disabled look and ignores touches and activation.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setCallback(const Callback& callback) { callback_ = callback; }
    // The rectangle a touch must hit, in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace rt
