// A menu item that shows a label (or any node): grows while pressed, greys while disabled.
#include "runtime/widgets/menu_item_label.h"

#include "runtime/base/create.h"

namespace rt {

// The label's own colour and the item's own scale are saved when a state begins and put back when
// it ends. The flags in MenuItem tell whether a saved value is current, so each override reads the
// old flag before calling the base method that changes it.
MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    return createWith<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label_ != nullptr) removeChild(label_, true);
    label_ = label;
    if (label_ == nullptr) return;
    addChild(label_);
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setPosition(Vec2(0, 0));
    // Read before any tint, so a label set on a disabled item still gets its own colour back
    // later.
    enabledColor_ = label_->getColor();
    if (!isEnabled()) label_->setColor(disabledColor_);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Rgb& color) {
    disabledColor_ = color;
    if (!isEnabled() && label_ != nullptr) label_->setColor(disabledColor_);
}

void MenuItemLabel::selected() {
    // A repeated call must not save the enlarged scale: 2 becomes 2.4 once, and unselected()
    // returns it to 2.
    if (!isSelected()) {
        unpressedScale_ = getScale();
        setScale(unpressedScale_ * kPressedScale);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    if (isSelected()) setScale(unpressedScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled != isEnabled() && label_ != nullptr) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            // Saved again here to keep a colour given to the label since it was set.
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace rt
