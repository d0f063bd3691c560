// Toggle items: the index moves before the call-back, wraps around, and carries the states.
#include "runtime/widgets/menu_item_toggle.h"

#include <gtest/gtest.h>

#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

using testing_support::solidSprite;

// Runs toggles both through taps on a menu and through direct calls, and follows one index as it
// decides which sub-item is shown, how large the toggle is and who carries the pressed look. The
// helper builds sub-items that are 40 high and as wide as asked, so the toggle's width tells which
// of them is current. The sub-items have no disabled picture, so the enabled state is read from
// their flags and not from their images.
class MenuItemToggleTest : public testing_support::WidgetTest {
  protected:
    MenuItemSprite* state(float width) {
        return MenuItemSprite::create(solidSprite(width, 40, 0xFF808080),
                                      solidSprite(width, 40, 0xFFFFFFFF), nullptr);
    }
};

TEST_F(MenuItemToggleTest, CallbackSeesTheIndexAlreadySwitched) {
    std::vector<unsigned int> seen;
    auto* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        state(80), state(80), state(80));
    auto* menu = Menu::create(toggle);
    menu->setPosition(200, 200);
    scene_->addChild(menu);
    for (int i = 0; i < 4; ++i) tap(Vec2(200, 200));
    // Three states, starting at 0: the taps give 1, then 2, then wrap to 0, then 1 again. A
    // call-back run before the switch would have logged 0, 1, 2, 0.
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 2, 0, 1}));
}

TEST_F(MenuItemToggleTest, ShowsOnlyTheSelectedSubItemAndTakesItsSize) {
    MenuItemSprite* narrow = state(60);
    MenuItemSprite* wide = state(120);
    auto* toggle = MenuItemToggle::createWithCallback(nullptr, narrow, wide);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 40));
    // Being the current state means being the toggle's child: the switch to index 1 below takes
    // the narrow item out and leaves it without a parent.
    EXPECT_EQ(narrow->getParent(), toggle);
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), wide);
    EXPECT_EQ(toggle->getContentSize(), Size(120, 40));
    EXPECT_EQ(narrow->getParent(), nullptr);
    EXPECT_EQ(wide->getPosition(), Vec2(60, 20));  // centred on the toggle
    toggle->setSelectedIndex(7);                   // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuItemToggleTest, PressedAndEnabledStatesReachTheSubItems) {
    MenuItemSprite* off = state(60);
    MenuItemSprite* on = state(60);
    auto* toggle = MenuItemToggle::createWithCallback(nullptr, off, on);
    toggle->selected();
    EXPECT_TRUE(off->isSelected());
    toggle->setSelectedIndex(1);  // the pressed look moves to the new state
    EXPECT_FALSE(off->isSelected());
    EXPECT_TRUE(on->isSelected());
    toggle->unselected();
    EXPECT_FALSE(on->isSelected());
    toggle->setEnabled(false);
    // The off item is not the current state here and is no longer shown, yet it is disabled too.
    // Otherwise a later switch would bring up an enabled sub-item in a disabled toggle.
    EXPECT_FALSE(off->isEnabled());
    EXPECT_FALSE(on->isEnabled());
}

TEST_F(MenuItemToggleTest, DisabledToggleNeitherSwitchesNorCalls) {
    int calls = 0;
    auto* toggle = MenuItemToggle::createWithCallback([&](Ref*) { ++calls; }, state(60), state(60));
    toggle->setEnabled(false);
    // Called directly, past any menu, so the refusal has to come from the toggle itself.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace rt
