// The scroll view: dragging, edges with and without bounce, inertia, and taps on its content.
#include "runtime/widgets/scroll_view.h"

#include <gtest/gtest.h>

#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

using testing_support::solidSprite;

// A 200 x 300 view at (100, 100) onto a 200 x 1000 container, which starts top-aligned at
// y = 300 - 1000 = -700 and may move up to y = 0 (its bottom shown).
class ScrollViewTest : public testing_support::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        view_ = ScrollView::create();
        view_->setViewSize(Size(200, 300));
        view_->setInnerContainerSize(Size(200, 1000));
        view_->setPosition(100, 100);
        scene_->addChild(view_);
    }
    float containerY() const { return view_->getInnerContainerPosition().y; }
    // Drags vertically by `dy` from the view's centre over `steps` frames, holds still for
    // `holdFrames` frames, and lifts.
    void drag(float dy, int steps, int holdFrames) {
        // With holdFrames at 0 the finger lifts straight after the last move and the view may
        // glide on; holding it still for some frames first lets that speed run out. The release is
        // at the same point as the last move, so lifting adds no movement of its own.
        const Vec2 start(200, 250);
        press(start);
        slide(start, start + Vec2(0, dy), steps);
        frames(holdFrames);
        release(start + Vec2(0, dy));
    }
    void settle() {
        // The limit of 500 frames, 10 s of scene time, turns a scroll that never ends into a
        // failed check instead of a test that hangs.
        for (int i = 0; i < 500 && view_->isScrolling(); ++i) frames(1);
        EXPECT_FALSE(view_->isScrolling());
    }

    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, StartsTopAlignedAndTakesChildrenIntoTheContainer) {
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -700));
    Node* child = Node::create();
    view_->addChild(child);
    // A child added to the view lands in the inner container, so its position is in container
    // units and it moves with the scrolling.
    EXPECT_EQ(child->getParent(), view_->getInnerContainer());
    EXPECT_EQ(view_->getClippingRegion(), Rect(0, 0, 200, 300));
}

TEST_F(ScrollViewTest, ContentFollowsTheFingerAndStaysWhenHeldStill) {
    drag(100, 10, 10);
    EXPECT_FLOAT_EQ(containerY(), -600);
    settle();
    EXPECT_FLOAT_EQ(containerY(), -600);
}

TEST_F(ScrollViewTest, OnlyTheScrollDirectionMoves) {
    press(Vec2(200, 250));
    slide(Vec2(200, 250), Vec2(260, 300), 5);
    // The finger goes 60 to the right and 50 up. The fixture sets no direction, so the vertical
    // one applies: y moves from -700 to -650 and x stays at 0.
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2(0, -650));
}

TEST_F(ScrollViewTest, WithoutBounceTheEdgeHolds) {
    press(Vec2(200, 250));
    slide(Vec2(200, 250), Vec2(200, 150), 10);  // pulls the top edge down
    // The finger pulls 100 down, but the container is already at its lowest place, so none of the
    // pull is taken.
    EXPECT_FLOAT_EQ(containerY(), -700);
    release(Vec2(200, 150));
    settle();
    EXPECT_FLOAT_EQ(containerY(), -700);
}

TEST_F(ScrollViewTest, WithBounceAnOverpulledEdgeSpringsBackInside) {
    view_->setBounceEnabled(true);
    press(Vec2(200, 250));
    slide(Vec2(200, 250), Vec2(200, 150), 10);
    // The pull is 100 and half of it counts: -700 - 50 = -750.
    EXPECT_FLOAT_EQ(containerY(), -750);  // half the pull past the edge
    frames(10);                           // held still: no glide after release
    release(Vec2(200, 150));
    frames(1);
    // One frame after the release the way back has begun; settle then waits for it to end exactly
    // on the edge.
    EXPECT_GT(containerY(), -750);
    settle();
    EXPECT_FLOAT_EQ(containerY(), -700);
}

TEST_F(ScrollViewTest, FlingGlidesOnThenStopsInsideTheEdges) {
    // Twenty units a frame with no pause before the lift, so the view still has speed when the
    // finger leaves.
    drag(60, 3, 0);
    const float released = containerY();
    EXPECT_FLOAT_EQ(released, -640);
    frames(5);
    EXPECT_GT(containerY(), released);
    settle();
    // The glide has to cover a real distance, more than 20 units past the release, and with bounce
    // left off it may not pass the far edge at 0.
    EXPECT_GT(containerY(), released + 20);
    EXPECT_LE(containerY(), 0);
}

TEST_F(ScrollViewTest, HardFlingWithBounceOvershootsAndReturnsToTheFarEdge) {
    view_->setBounceEnabled(true);
    view_->jumpToBottom();  // y = 0
    // From -100 the drag of 90 brings the container to -10, so close to the far edge that the
    // glide has to run past it.
    view_->setInnerContainerPosition(Vec2(0, -100));
    drag(90, 3, 0);
    float highest = containerY();
    // The loop stands in place of settle because the highest point has to be caught frame by
    // frame; at the end the container is back at 0 and the overshoot can no longer be seen.
    for (int i = 0; i < 500 && view_->isScrolling(); ++i) {
        frames(1);
        highest = std::max(highest, containerY());
    }
    EXPECT_GT(highest, 0);
    EXPECT_FLOAT_EQ(containerY(), 0);
}

TEST_F(ScrollViewTest, ScreenShowsTheContentOnlyInsideTheView) {
    attachView();
    Sprite* content = solidSprite(200, 1000, 0xFFFF0000);
    // With its anchor in the corner, the 200 x 1000 picture covers the container exactly, so a
    // missing red pixel inside the view means clipping or placement, not a gap in the content.
    content->setAnchorPoint(Vec2(0, 0));
    view_->addChild(content);
    frames(1);
    // Read from a point outside the view, which covers x 100 to 300 and y 100 to 400, so the test
    // does not depend on a particular clear colour.
    const std::uint32_t background = pixelAt(Vec2(50, 50));
    EXPECT_NE(background, 0xFFFF0000u);
    struct Probe {
        Vec2 at;
        bool red;
    };
    // The red probes are the centre and two points 5 units inside opposite corners. The others lie
    // 20 units above, below and to the right of the view; the content reaches past the top and
    // bottom edges, so those two would be red without clipping.
    for (const Probe& probe : {Probe{Vec2(200, 250), true}, Probe{Vec2(105, 105), true},
                               Probe{Vec2(295, 395), true}, Probe{Vec2(200, 420), false},
                               Probe{Vec2(200, 80), false}, Probe{Vec2(320, 250), false}}) {
        EXPECT_EQ(pixelAt(probe.at), probe.red ? 0xFFFF0000u : background)
            << probe.at.x << ", " << probe.at.y;
    }
}

TEST_F(ScrollViewTest, TouchOutsideTheViewIsNotClaimed) {
    press(Vec2(350, 250));  // right of the view
    slide(Vec2(350, 250), Vec2(350, 350), 5);
    release(Vec2(350, 350));
    // Had the view claimed this touch, the 100 units upwards would have brought the container to
    // -600.
    EXPECT_FLOAT_EQ(containerY(), -700);
}

TEST_F(ScrollViewTest, MenuInsideGetsTapsOnlyWhereItIsVisible) {
    int activations = 0;
    auto* item = MenuItemSprite::create(solidSprite(80, 40, 0xFFFFFFFF), nullptr,
                                        [&](Ref*) { ++activations; });
    auto* menu = Menu::create(item);
    menu->setPosition(100, 950);  // near the container's top: visible at first
    view_->addChild(menu);
    const Vec2 onItem(200, 100 + 300 - 50);  // view bottom + (950 - 700)
    tap(onItem);
    EXPECT_EQ(activations, 1);
    view_->jumpToBottom();  // the item is now far above the view
    // With the container at y = 0 the item sits at 100 + 950 = 1050, far above the view's top at
    // 400. The finger is right on it, but the view hides it there, so the count stays at 1.
    tap(Vec2(200, 100 + 950));
    EXPECT_EQ(activations, 1);
}

TEST_F(ScrollViewTest, DragStartingOnASwallowingMenuDoesNotScroll) {
    auto* item = MenuItemSprite::create(solidSprite(200, 300, 0xFFFFFFFF), nullptr, nullptr);
    auto* menu = Menu::create(item);
    // The item covers container heights 700 to 1000, which is just the part shown at the start, so
    // a drag from the view's centre begins on the item. The menu claims that touch and the view
    // never moves.
    menu->setPosition(100, 850);
    view_->addChild(menu);
    drag(100, 10, 0);
    EXPECT_FLOAT_EQ(containerY(), -700);
}

}  // namespace
}  // namespace rt
