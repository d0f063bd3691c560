// A menu item that cycles through sub-items (on and off, say) each time it is activated.
#pragma once

#include <vector>

#include "runtime/widgets/menu_item.h"

namespace rt {

// Shows one sub-item at a time, centred on itself, and takes its size. Activation first moves
// to the next sub-item (after the last comes the first) and then runs the call-back, so the
// call-back reads the new index. Pressed and enabled states are passed on to the sub-items.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* createWithCallback(const Callback& callback,
                                              const std::vector<MenuItem*>& items);
    template <class... Items>
    static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first,
                                              Items*... rest) {
        return createWithCallback(callback,
                                  std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    MenuItemToggle() = default;
    ~MenuItemToggle() override;
    bool initWithItems(const Callback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    // An index out of range is ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void showSelected();

    std::vector<MenuItem*> subItems_;  // retained
    unsigned int selectedIndex_ = 0;
};

}  // namespace rt
