// The base of menu items: a node with a call-back, an enabled state and a pressed state.
#include "runtime/widgets/menu_item.h"

#include "runtime/base/create.h"

namespace rt {

MenuItem* MenuItem::create(const Callback& callback) {
    return createWith<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item from its menu; keep it alive until it returns.
    RefPtr<MenuItem> keep(this);
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

}  // namespace rt
