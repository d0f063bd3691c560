// Label items: the pressed look grows the item about its centre; disabled greys the label.
#include "runtime/widgets/menu_item_label.h"

#include <gtest/gtest.h>

#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

class MenuItemLabelTest : public testing_support::WidgetTest {};

TEST_F(MenuItemLabelTest, PressedLookScalesAndRestores) {
    auto* item = MenuItemLabel::create(testing_support::solidSprite(80, 20, 0xFFFFFFFF));
    item->setScale(0.5f);
    EXPECT_EQ(item->getContentSize(), Size(80, 20));
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f * MenuItemLabel::kPressedScale);
    item->selected();  // pressing twice does not grow twice
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f * MenuItemLabel::kPressedScale);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
}

TEST_F(MenuItemLabelTest, DisabledTintsTheLabelAndEnablingRestoresItsColour) {
    Sprite* label = testing_support::solidSprite(80, 20, 0xFFFFFFFF);
    label->setColor(Rgb(10, 200, 30));
    auto* item = MenuItemLabel::create(label);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Rgb(126, 126, 126));
    item->setDisabledColor(Rgb(1, 2, 3));
    EXPECT_EQ(label->getColor(), Rgb(1, 2, 3));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Rgb(10, 200, 30));
}

}  // namespace
}  // namespace rt
