// Sprite items: which image shows in which state, and the size taken from the normal image.
#include "runtime/widgets/menu_item_sprite.h"

#include <gtest/gtest.h>

#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

using testing_support::solidSprite;

// Drives sprite items by direct calls, with no menu or touch involved: the state setters are
// called and then the visibility of the pictures, the item's size and the placement of the
// pictures are read back. The fixture adds nothing to WidgetTest, and the items stay outside the
// scene, so no frame or finger can change a state between two checks.
class MenuItemSpriteTest : public testing_support::WidgetTest {};

TEST_F(MenuItemSpriteTest, ShowsOneImageForEachState) {
    Sprite* normal = solidSprite(50, 30, 0xFF000000);
    Sprite* pressed = solidSprite(50, 30, 0xFF000000);
    Sprite* disabled = solidSprite(50, 30, 0xFF000000);
    auto* item = MenuItemSprite::create(normal, pressed, disabled);
    struct Case {
        bool enabled;
        bool selected;
        Node* shown;
    };
    // The four cases run on the same item, so each starts from the state the one before it left.
    // The last one is both disabled and selected, and there the disabled picture wins.
    for (const Case& c : {Case{true, false, normal}, Case{true, true, pressed},
                          Case{false, false, disabled}, Case{false, true, disabled}}) {
        item->setEnabled(c.enabled);
        c.selected ? item->selected() : item->unselected();
        for (Node* image : {static_cast<Node*>(normal), static_cast<Node*>(pressed),
                            static_cast<Node*>(disabled)}) {
            EXPECT_EQ(image->isVisible(), image == c.shown)
                << "enabled " << c.enabled << " selected " << c.selected;
        }
    }
}

TEST_F(MenuItemSpriteTest, MissingImagesFallBackToTheNormalOne) {
    Sprite* normal = solidSprite(50, 30, 0xFF000000);
    auto* item = MenuItemSprite::create(normal, nullptr, nullptr);
    item->selected();
    EXPECT_TRUE(normal->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuItemSpriteTest, SizeIsTheNormalImageOnScreenAndImagesKeepTheirPlacement) {
    Sprite* normal = solidSprite(50, 30, 0xFF000000);
    normal->setScale(2);
    Sprite* pressed = solidSprite(50, 30, 0xFF000000);
    pressed->setScale(1.8f);
    pressed->setPosition(5, 3);
    auto* item = MenuItemSprite::create(normal, pressed, nullptr);
    // The scale of the normal image counts: 50 x 30 at scale 2 makes 100 x 60. The pressed image,
    // 90 x 54 on screen, has no say in it.
    EXPECT_EQ(item->getContentSize(), Size(100, 60));
    EXPECT_EQ(pressed->getPosition(), Vec2(5, 3));
    EXPECT_EQ(pressed->getAnchorPoint(), Vec2(0, 0));
    Sprite* replacement = solidSprite(70, 20, 0xFF000000);
    item->setNormalImage(replacement);
    EXPECT_EQ(normal->getParent(), nullptr);
    // The size is taken again when the image is replaced; the new one is unscaled, so 70 x 20
    // carries over as it is.
    EXPECT_EQ(item->getContentSize(), Size(70, 20));
}

}  // namespace
}  // namespace rt
