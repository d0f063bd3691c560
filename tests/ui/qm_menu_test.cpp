// The drag-tolerant menu: the 25-unit rule, and touches shared with a scroll view underneath.
#include "ui/qm_menu.h"

#include <gtest/gtest.h>

#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "runtime/widgets/scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Drives a QmMenu with simulated fingers and counts how often its button's callback runs. The
// first test holds the menu alone to the distance rule; the second puts it inside a scroll view,
// where one drag must scroll the view and leave the button unpressed. Both go through press, move
// and release in that order, with a frame after each move, and read the result from the shared
// presses_ counter.
class QmMenuTest : public ui_testing::UiTest {
  protected:
    rt::MenuItemSprite* makeButton() {
        return rt::MenuItemSprite::create(
            rt::Sprite::createWithSpriteFrameName("btn_puzzle_nor.png"),
            rt::Sprite::createWithSpriteFrameName("btn_puzzle_dow.png"),
            [this](rt::Ref*) { ++presses_; });
    }
    int presses_ = 0;
};

TEST_F(QmMenuTest, AFingerThatStraysMoreThanTwentyFiveUnitsPressesNothing) {
    struct Case {
        const char* name;
        // Each offset is taken from the centre, not from the previous point, so {10, 0}, {20, 0}
        // is a finger 20 units away, not 30.
        std::vector<rt::Vec2> path;  // offsets from the button's centre, after touching it
        int presses;
    };
    // The limit is the straight distance from the first touch, and 25 itself is still allowed:
    // (15, 20) is exactly 25 away, as 225 + 400 = 625. Going past it cancels the press for good,
    // even if the finger comes back. The length of the path doesn't count: the last case travels
    // 45 units in all but is never more than 25 from its start.
    const Case cases[] = {
        {"tap", {}, 1},
        {"25 right", {{25, 0}}, 1},
        {"25 diagonally", {{15, 20}}, 1},
        {"26 right and lifted there", {{26, 0}}, 0},
        {"26 up and back onto the button", {{0, 26}, {0, 0}}, 0},
        {"in steps to 25 and back", {{10, 0}, {20, 0}, {25, 0}, {5, 0}}, 1},
    };
    rt::MenuItemSprite* button = makeButton();
    QmMenu* menu = QmMenu::create();
    menu->addChild(button);
    menu->setPosition(375, 667);
    scene_->addChild(menu);
    const rt::Vec2 centre(375, 667);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One menu and one button serve all the cases, so the counter starts again for each. The
        // checks after the release make sure that no selection or tracking is carried into the
        // next case.
        presses_ = 0;
        press(centre);
        EXPECT_TRUE(button->isSelected());
        for (const rt::Vec2& offset : c.path) {
            move(centre + offset);
            frames(1);
        }
        // A tap has an empty path, on which back() must not be called, so it lifts at the centre.
        release(c.path.empty() ? centre : centre + c.path.back());
        EXPECT_EQ(presses_, c.presses);
        EXPECT_FALSE(button->isSelected());
        EXPECT_FALSE(menu->isTracking());
    }
}

TEST_F(QmMenuTest, ScrollViewUnderneathScrollsWhenTheDragStartsOnAButton) {
    rt::ScrollView* view = rt::ScrollView::create();
    view->setViewSize(rt::Size(400, 600));
    view->setInnerContainerSize(rt::Size(400, 2000));
    view->setPosition(175, 300);
    // With inertia on, the container could glide on after the release and the exact distance
    // checked below would not hold.
    view->setInertiaScrollEnabled(false);
    scene_->addChild(view);
    QmMenu* menu = QmMenu::create();
    menu->setPosition(200, 1700);
    rt::MenuItemSprite* button = makeButton();
    menu->addChild(button);
    view->addChild(menu);
    const rt::Vec2 onButton = centreOf(button);
    // The view shows the heights 300 to 900 (its position plus 600). The button must lie in that
    // span, or the press would miss both it and the view.
    ASSERT_GT(onButton.y, 300);
    ASSERT_LT(onButton.y, 900);
    const float startY = view->getInnerContainerPosition().y;

    press(onButton);
    // Ten steps of 10 units. The third, at 30, passes the menu's 25-unit limit and gives up the
    // press, yet the view must have moved by the full 100 at the end, with nothing lost to that
    // limit.
    for (int step = 1; step <= 10; ++step) {
        move(onButton + rt::Vec2(0, 10.0f * step));
        frames(1);
    }
    release(onButton + rt::Vec2(0, 100));
    frames(1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, startY + 100);
    EXPECT_EQ(presses_, 0);

    // A tap on the button, where the drag left it, still presses it.
    tap(centreOf(button));
    EXPECT_EQ(presses_, 1);
}

}  // namespace
