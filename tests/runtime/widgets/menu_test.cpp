// Menus: claiming touches, following the finger, activation on release, layout, clipping.
#include "runtime/widgets/menu.h"

#include <gtest/gtest.h>

#include "runtime/input/event_listener.h"
#include "runtime/scene/clipping_rect_node.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

using testing_support::solidSprite;

// A menu at (300, 400) with two 100 x 50 items stacked 10 units apart:
// the upper item spans y 430..480 around x 300, the lower one 370..420.
class MenuTest : public testing_support::WidgetTest {
  protected:
    // The base set-up has to run first, since it makes the scene the menu is added to. The items
    // are made before the menu that takes them, and they are passed upper first because the layout
    // stacks them from the top down in that order.
    void SetUp() override {
        WidgetTest::SetUp();
        upper_ = makeItem(&upperActivations_);
        lower_ = makeItem(&lowerActivations_);
        menu_ = Menu::create(upper_, lower_);
        menu_->alignItemsVerticallyWithPadding(10);
        menu_->setPosition(300, 400);
        scene_->addChild(menu_);
    }
    // The call-back keeps the pointer, so the counter has to outlive the item's use; the fixture's
    // own counters do. The three pictures differ in colour so that a pixel read from the screen
    // can tell the states apart.
    MenuItemSprite* makeItem(int* activations) {
        return MenuItemSprite::create(
            solidSprite(100, 50, 0xFF808080), solidSprite(100, 50, 0xFFFFFFFF),
            solidSprite(100, 50, 0xFF202020), [activations](Ref*) { ++*activations; });
    }
    // Which image of the item is showing: 0 normal, 1 selected, 2 disabled.
    static int shownImage(const MenuItemSprite* item) {
        // Normal is found by elimination: the answer is 0 when neither of the other two images is
        // visible, without looking at the normal image itself.
        if (item->getSelectedImage()->isVisible()) return 1;
        if (item->getDisabledImage()->isVisible()) return 2;
        return 0;
    }

    const Vec2 upperCentre_{300, 455};
    const Vec2 lowerCentre_{300, 395};
    const Vec2 nowhere_{600, 100};
    Menu* menu_ = nullptr;
    MenuItemSprite* upper_ = nullptr;
    MenuItemSprite* lower_ = nullptr;
    int upperActivations_ = 0;
    int lowerActivations_ = 0;
};

TEST_F(MenuTest, VerticalLayoutCentresTheStackOnTheOrigin) {
    // The stack is 50 + 10 + 50 = 110 tall, so its top is at 55 and the upper item's middle at 55
    // - 25 = 30.
    EXPECT_EQ(upper_->getPosition(), Vec2(0, 30));
    EXPECT_EQ(lower_->getPosition(), Vec2(0, -30));
    menu_->alignItemsHorizontallyWithPadding(20);
    // In a row the first item goes to the left: the width is 100 + 20 + 100 = 220, so its middle
    // is at -110 + 50 = -60.
    EXPECT_EQ(upper_->getPosition(), Vec2(-60, 0));
    EXPECT_EQ(lower_->getPosition(), Vec2(60, 0));
}

TEST_F(MenuTest, LayoutCountsEachItemsScale) {
    lower_->setScale(2);
    menu_->alignItemsVerticallyWithPadding(0);
    // Heights 50 and 100 stacked: 150 tall, centred.
    EXPECT_EQ(upper_->getPosition(), Vec2(0, 50));
    // From the top at 75 the upper item takes 50 and the lower one 100, which puts the lower
    // middle at 75 - 50 - 50 = -25. With the scale left out, the two would sit at 25 and -25.
    EXPECT_EQ(lower_->getPosition(), Vec2(0, -25));
}

TEST_F(MenuTest, TapActivatesTheItemUnderTheFingerOnce) {
    Ref* sender = nullptr;
    // This replaces the call-back given by makeItem, so it has to count for itself; if both ran,
    // the count below would be 2.
    upper_->setCallback([&](Ref* s) {
        sender = s;
        ++upperActivations_;
    });
    tap(upperCentre_);
    EXPECT_EQ(upperActivations_, 1);
    EXPECT_EQ(lowerActivations_, 0);
    EXPECT_EQ(sender, upper_);
    EXPECT_FALSE(menu_->isTracking());
}

TEST_F(MenuTest, PressedLookLastsWhileTheFingerIsOnTheItem) {
    press(upperCentre_);
    EXPECT_TRUE(menu_->isTracking());
    EXPECT_EQ(shownImage(upper_), 1);
    move(upperCentre_ + Vec2(40, 0));  // still inside
    EXPECT_EQ(shownImage(upper_), 1);
    release(upperCentre_ + Vec2(40, 0));
    EXPECT_EQ(shownImage(upper_), 0);
    EXPECT_EQ(upperActivations_, 1);
}

TEST_F(MenuTest, MovingOffAndReleasingActivatesNothing) {
    press(upperCentre_);
    move(nowhere_);
    EXPECT_EQ(shownImage(upper_), 0);
    // Leaving the item ends its pressed look but not the menu's hold on the touch. That hold is
    // what lets the finger come back and press again.
    EXPECT_TRUE(menu_->isTracking());
    release(nowhere_);
    EXPECT_EQ(upperActivations_, 0);
    EXPECT_FALSE(menu_->isTracking());
}

TEST_F(MenuTest, ReturningOntoTheItemBeforeReleaseActivatesIt) {
    press(upperCentre_);
    move(nowhere_);
    move(upperCentre_);
    EXPECT_EQ(shownImage(upper_), 1);
    release(upperCentre_);
    EXPECT_EQ(upperActivations_, 1);
}

TEST_F(MenuTest, PressedLookFollowsTheFingerToAnotherItem) {
    press(upperCentre_);
    move(lowerCentre_);
    EXPECT_EQ(shownImage(upper_), 0);
    EXPECT_EQ(shownImage(lower_), 1);
    // The selected item is the one now under the finger, not the one where the touch began, and
    // the release activates that one.
    EXPECT_EQ(menu_->getSelectedItem(), lower_);
    release(lowerCentre_);
    EXPECT_EQ(upperActivations_, 0);
    EXPECT_EQ(lowerActivations_, 1);
}

TEST_F(MenuTest, CancelledTouchActivatesNothing) {
    press(upperCentre_);
    // A cancel ends the tracking and the pressed look just as a release does, but the item under
    // the finger is not activated.
    events()->dispatchTouchCancelled(1, upperCentre_);
    EXPECT_EQ(shownImage(upper_), 0);
    EXPECT_EQ(upperActivations_, 0);
    EXPECT_FALSE(menu_->isTracking());
}

TEST_F(MenuTest, DisabledItemShowsItsLookAndLetsTheTouchThrough) {
    auto* below = EventListenerTouchOneByOne::create();
    int reachedBelow = 0;
    // Returning false counts the touch without claiming it. The listener hangs on the scene, which
    // lies behind the menu, so it is reached when the menu has let the touch pass.
    below->onTouchBegan = [&](Touch*, Event*) {
        ++reachedBelow;
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(below, scene_);

    upper_->setEnabled(false);
    EXPECT_EQ(shownImage(upper_), 2);
    tap(upperCentre_);
    EXPECT_EQ(upperActivations_, 0);
    EXPECT_EQ(reachedBelow, 1);
    // An enabled item swallows its touch.
    tap(lowerCentre_);
    EXPECT_EQ(lowerActivations_, 1);
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(MenuTest, ItemDisabledWhilePressedIsNotActivated) {
    press(upperCentre_);
    // The item is disabled between press and release, so having been enabled when the touch began
    // is not enough: the state at the release decides.
    upper_->setEnabled(false);
    release(upperCentre_);
    EXPECT_EQ(upperActivations_, 0);
}

TEST_F(MenuTest, HiddenOrDisabledMenusClaimNothing) {
    // Each obstacle is set alone and lifted before the next one: menu disabled, menu hidden, item
    // hidden. The count of 0 therefore speaks for each by itself, and the last tap shows that the
    // menu works again once they are gone.
    menu_->setEnabled(false);
    tap(upperCentre_);
    menu_->setEnabled(true);
    menu_->setVisible(false);
    tap(upperCentre_);
    menu_->setVisible(true);
    upper_->setVisible(false);
    tap(upperCentre_);
    EXPECT_EQ(upperActivations_, 0);
    upper_->setVisible(true);
    tap(upperCentre_);
    EXPECT_EQ(upperActivations_, 1);
}

TEST_F(MenuTest, TheTopmostOfOverlappingItemsWins) {
    lower_->setPosition(upper_->getPosition() + Vec2(20, 0));  // drawn later, so on top
    // The items are 100 wide and now 20 apart, so this point lies in both: 10 to the right of the
    // upper item's middle and 10 to the left of the lower one's.
    tap(upperCentre_ + Vec2(10, 0));
    EXPECT_EQ(lowerActivations_, 1);
    EXPECT_EQ(upperActivations_, 0);
}

TEST_F(MenuTest, ItemsOutsideAClippingAncestorAreNotTouched) {
    // The fixture's menu has to leave the scene first, or it would answer the same taps from
    // outside the clip. The new menu stands at the same place and uses the same counters, so the
    // centres and counts keep their meaning.
    menu_->removeFromParentAndCleanup(false);
    auto* clip = ClippingRectNode::create(Rect(0, 0, 600, 425));  // hides the upper item
    scene_->addChild(clip);
    auto* menu = Menu::create(makeItem(&upperActivations_), makeItem(&lowerActivations_));
    menu->alignItemsVerticallyWithPadding(10);
    menu->setPosition(300, 400);
    clip->addChild(menu);
    tap(upperCentre_);
    tap(lowerCentre_);
    // The clip ends at y 425: the tap at 455 is above it and the one at 395 is within it.
    EXPECT_EQ(upperActivations_, 0);
    EXPECT_EQ(lowerActivations_, 1);
}

TEST_F(MenuTest, ScreenShowsThePressedImageOnlyWhileHeld) {
    // Pixels come from the last frame drawn, so the view has to be attached before the first
    // frame, and each change of state needs a frame before it can be read.
    attachView();
    frames(1);
    EXPECT_EQ(pixelAt(upperCentre_), 0xFF808080u);
    press(upperCentre_);
    frames(1);
    EXPECT_EQ(pixelAt(upperCentre_), 0xFFFFFFFFu);
    EXPECT_EQ(pixelAt(lowerCentre_), 0xFF808080u);
    release(upperCentre_);
    lower_->setEnabled(false);
    frames(1);
    EXPECT_EQ(pixelAt(upperCentre_), 0xFF808080u);
    EXPECT_EQ(pixelAt(lowerCentre_), 0xFF202020u);
}

TEST_F(MenuTest, LeavingTheStageWhilePressedDropsThePress) {
    press(upperCentre_);
    // Removal gives up the scene's reference. This extra one keeps the menu alive while it has no
    // parent, and it is given back below only after the scene holds the menu again.
    menu_->retain();
    menu_->removeFromParentAndCleanup(false);
    EXPECT_FALSE(menu_->isTracking());
    EXPECT_FALSE(upper_->isSelected());
    // The finger lifts while the menu is off the stage. The press was dropped on leaving, so
    // nothing is activated now or when the menu returns.
    release(upperCentre_);
    scene_->addChild(menu_);
    menu_->release();
    EXPECT_EQ(upperActivations_, 0);
    tap(upperCentre_);
    EXPECT_EQ(upperActivations_, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    upper_->setCallback([this](Ref*) {
        ++upperActivations_;
        // The menu goes while its own touch handling is still running, so it has to last until the
        // call-back has returned. After the next frame neither menu_ nor upper_ may be used; the
        // rest of the test reads only the counter and the fixed point.
        menu_->removeFromParent();
    });
    tap(upperCentre_);
    frames(1);  // drains the pool: the menu is gone
    EXPECT_EQ(upperActivations_, 1);
    tap(upperCentre_);
    EXPECT_EQ(upperActivations_, 1);
}

}  // namespace
}  // namespace rt
