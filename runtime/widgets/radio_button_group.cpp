// A set of radio buttons of which at most one, and by default exactly one, is selected.
#include "runtime/widgets/radio_button_group.h"

#include <algorithm>

#include "runtime/base/create.h"

namespace rt {

// The group holds a reference to each of its buttons and points each button's group_ back at
// itself; the two links are made and broken together. selected_ is the group's record of the
// choice, and selectButton moves it while applySelected updates the buttons. Taps arrive with
// notify set, whereas changes made by code pass false and stay silent.
RadioButtonGroup* RadioButtonGroup::create() {
    return createWith<RadioButtonGroup>(&RadioButtonGroup::init);
}

RadioButtonGroup::~RadioButtonGroup() {
    removeAllRadioButtons();
}

void RadioButtonGroup::addRadioButton(RadioButton* button) {
    if (button == nullptr || button->group_ == this) return;
    if (button->group_ != nullptr) button->group_->removeRadioButton(button);
    button->retain();
    buttons_.push_back(button);
    // Set before the selection is settled below, so the button already belongs to the group when
    // it is selected.
    button->group_ = this;
    if (button->isSelected()) {
        // The newcomer keeps its selection; the group's previous one gives way.
        if (selected_ != nullptr) selected_->applySelected(false, false);
        selected_ = button;
    } else if (selected_ == nullptr && !allowedNoSelection_) {
        selectButton(button, false);
    }
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
    const int index = indexOf(button);
    if (index < 0) return;
    // Erased before a replacement is chosen, so that front() cannot be the button being removed.
    buttons_.erase(buttons_.begin() + index);
    button->group_ = nullptr;
    if (selected_ == button) {
        // Cleared first so that selectButton does not unselect the departing button, which keeps
        // its own mark.
        selected_ = nullptr;
        if (!allowedNoSelection_ && !buttons_.empty()) selectButton(buttons_.front(), false);
    }
    // Last, because this may drop the final reference to the button.
    button->release();
}

void RadioButtonGroup::removeAllRadioButtons() {
    selected_ = nullptr;
    std::vector<RadioButton*> buttons;
    // The list is emptied before the releases, so the loop runs over a local copy that nothing
    // else can change.
    buttons.swap(buttons_);
    for (RadioButton* button : buttons) {
        button->group_ = nullptr;
        button->release();
    }
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void RadioButtonGroup::setSelectedButton(RadioButton* button) {
    if (button != nullptr && indexOf(button) < 0) return;
    if (button == nullptr) {
        // Clearing is ignored while the group requires a selection.
        if (!allowedNoSelection_ || selected_ == nullptr) return;
        selected_->applySelected(false, false);
        selected_ = nullptr;
        return;
    }
    selectButton(button, false);
}

void RadioButtonGroup::setSelectedButton(int index) {
    // An index out of range becomes null, which clears the selection if the group allows that and
    // otherwise does nothing.
    setSelectedButton(getRadioButtonByIndex(index));
}

int RadioButtonGroup::getSelectedButtonIndex() const {
    return indexOf(selected_);
}

void RadioButtonGroup::setAllowedNoSelection(bool allowed) {
    allowedNoSelection_ = allowed;
    if (!allowed && selected_ == nullptr && !buttons_.empty())
        selectButton(buttons_.front(), false);
}

void RadioButtonGroup::selectButton(RadioButton* button, bool notify) {
    if (button == selected_) return;
    RefPtr<RadioButtonGroup> keep(this);  // a listener may drop the group
    RadioButton* previous = selected_;
    // Recorded before listeners are told, so they find the new choice in the group. The previous
    // button's listeners hear first, then the new button's, then the group's.
    selected_ = button;
    if (previous != nullptr) previous->applySelected(false, notify);
    button->applySelected(true, notify);
    if (!notify) return;
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // The index is looked up for each listener: if button 2 was chosen and one listener
        // removes button 0, the next one receives 1.
        listener(button, indexOf(button), RadioButton::EventType::Selected);
    }
}

void RadioButtonGroup::requestSelection(RadioButton* button, bool selected) {
    if (selected) {
        // A request to unselect a button that is not the selected one falls through both branches
        // and changes nothing.
        selectButton(button, false);
    } else if (button == selected_) {
        setSelectedButton(nullptr);
    }
}

int RadioButtonGroup::indexOf(const RadioButton* button) const {
    if (button == nullptr) return -1;
    const auto found = std::find(buttons_.begin(), buttons_.end(), button);
    return found == buttons_.end() ? -1 : static_cast<int>(found - buttons_.begin());
}

}  // namespace rt
