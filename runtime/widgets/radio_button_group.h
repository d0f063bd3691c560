// A set of radio buttons of which at most one, and by default exactly one, is selected.
#pragma once

#include <functional>
#include <vector>

#include "runtime/scene/node.h"
#include "runtime/widgets/radio_button.h"

namespace rt {

// The group is a node only so that it can live in the scene; the buttons stay wherever they were
// added (the group retains them but does not draw them). Unless empty selection is allowed, the
// first button added is selected and a selection can only move from one button to another: a
// tap on the selected button changes nothing, and removing it selects the first one left.
// A tap that moves the selection tells the old button's listeners (unselected), the new
// button's listeners (selected), then the group's listeners.
class RadioButtonGroup : public Node {
  public:
    using Listener =
        std::function<void(RadioButton* button, int index, RadioButton::EventType type)>;

    static RadioButtonGroup* create();
    RadioButtonGroup() = default;
    ~RadioButtonGroup() override;

    // A button belongs to one group at a time; adding it again does nothing.
    void addRadioButton(RadioButton* button);
    void removeRadioButton(RadioButton* button);
    void removeAllRadioButtons();
    std::size_t getNumberOfRadioButtons() const { return buttons_.size(); }
    RadioButton* getRadioButtonByIndex(int index) const;

    // Select without telling any listener. Null or an index out of range clears the selection
    // only when empty selection is allowed.
    void setSelectedButton(RadioButton* button);
    void setSelectedButton(int index);
    // -1 when nothing is selected.
    int getSelectedButtonIndex() const;
    RadioButton* getSelectedButton() const { return selected_; }

    void setAllowedNoSelection(bool allowed);
    void addEventListener(const Listener& listener) { listeners_.push_back(listener); }

  private:
    friend class RadioButton;
    // A tap (`notify`) or a programmatic change of the button to `selected`.
    void selectButton(RadioButton* button, bool notify);
    void requestSelection(RadioButton* button, bool selected);
    int indexOf(const RadioButton* button) const;

    std::vector<RadioButton*> buttons_;  // retained
    RadioButton* selected_ = nullptr;
    std::vector<Listener> listeners_;
    bool allowedNoSelection_ = false;
};

}  // namespace rt
