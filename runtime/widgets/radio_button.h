// A radio button: a background picture with a selection mark on it, chosen by a tap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/scene/node.h"

namespace rt {

class Event;
class RadioButtonGroup;
class SpriteFrame;
class Sprite;
class Touch;

// The content size is the background's and the anchor point the centre; the mark is drawn
// centred on the background while the button is selected. A tap (touch down and up on the
// button) selects an enabled button; it never unselects one. In a group the group decides (see
// RadioButtonGroup). Listeners hear only what taps change, not `setSelected`.
class RadioButton : public Node {
  public:
    enum class EventType { Selected, Unselected };
    using Listener = std::function<void(RadioButton* button, EventType type)>;

    // Pictures from the sprite-frame cache; null, with a log line, when one is missing.
    static RadioButton* create(const std::string& backgroundFrame, const std::string& markFrame);
    static RadioButton* createWithSpriteFrames(SpriteFrame* background, SpriteFrame* mark);
    RadioButton() = default;
    bool init() override;
    bool initWithSpriteFrames(SpriteFrame* background, SpriteFrame* mark);

    // In a group, selecting goes through the group (the previous button is unselected) and
    // unselecting the selected button is refused unless the group allows no selection.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void addEventListener(const Listener& listener) { listeners_.push_back(listener); }
    RadioButtonGroup* getGroup() const { return group_; }

  private:
    friend class RadioButtonGroup;
    // Shows the state without asking the group; `notify` tells the listeners.
    void applySelected(bool selected, bool notify);
    bool isTouchInside(const Touch* touch) const;

    Sprite* background_ = nullptr;
    Sprite* mark_ = nullptr;
    std::vector<Listener> listeners_;
    RadioButtonGroup* group_ = nullptr;  // the group retains its buttons
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace rt
