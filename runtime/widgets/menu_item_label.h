// A menu item that shows a label (or any node): grows while pressed, greys while disabled.
#pragma once

#include "runtime/widgets/menu_item.h"

namespace rt {

// The label is a child anchored at its lower-left corner; the item takes its size. While
// pressed the item is drawn 1.2 times larger around its centre; while disabled the label is
// tinted with the disabled colour.
class MenuItemLabel : public MenuItem {
  public:
    static constexpr float kPressedScale = 1.2f;

    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    MenuItemLabel() = default;
    bool initWithLabel(Node* label, const Callback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Rgb& color);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    Node* label_ = nullptr;
    Rgb disabledColor_{126, 126, 126};
    Rgb enabledColor_;
    float unpressedScale_ = 1;
};

}  // namespace rt
