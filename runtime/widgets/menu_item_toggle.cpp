// A menu item that cycles through sub-items (on and off, say) each time it is activated.
#include "runtime/widgets/menu_item_toggle.h"

#include "runtime/base/create.h"

namespace rt {

// The toggle keeps its sub-items in a retained list but has only the one at selectedIndex_ as a
// child. A change of index swaps that child in setSelectedIndex, and showSelected then fits the
// toggle to the new one. Pressed state goes to the shown sub-item, enabled state to the whole
// list.
MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback,
                                                   const std::vector<MenuItem*>& items) {
    return createWith<MenuItemToggle>(&MenuItemToggle::initWithItems, callback, items);
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : subItems_) item->release();
}

bool MenuItemToggle::initWithItems(const Callback& callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(callback)) return false;
    for (MenuItem* item : items) {
        if (item != nullptr) addSubItem(item);
    }
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    // Sub-items not on show have no parent to hold them, so the list takes its own reference,
    // which the destructor releases.
    item->retain();
    subItems_.push_back(item);
    if (subItems_.size() == 1) showSelected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // The check covers an empty list, where index 0 has no sub-item.
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= subItems_.size() || index == selectedIndex_) return;
    MenuItem* previous = getSelectedItem();
    const bool pressed = isSelected();
    if (previous != nullptr) {
        // A press in progress is taken off the old sub-item here and given to the new one below,
        // so neither is left with the wrong look.
        if (pressed) previous->unselected();
        removeChild(previous, false);
    }
    selectedIndex_ = index;
    showSelected();
    if (pressed) getSelectedItem()->selected();
}

void MenuItemToggle::showSelected() {
    MenuItem* item = getSelectedItem();
    if (item == nullptr) return;
    if (item->getParent() != this) addChild(item);
    // addSubItem does not pass on the enabled state, so it is brought up to date when the sub-item
    // is shown.
    item->setEnabled(isEnabled());
    const Rect box = item->getBoundingBox();
    setContentSize(box.size);
    item->setPosition(Vec2(box.size.width * 0.5f, box.size.height * 0.5f));
}

void MenuItemToggle::activate() {
    // Tested here as well as in the base, since the index would otherwise move before the base
    // refused.
    if (!isEnabled()) return;
    if (!subItems_.empty()) {
        // With three sub-items, index 2 leads to (2 + 1) % 3 = 0. With one, the index stays put
        // and the call-back still runs.
        setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned int>(subItems_.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace rt
