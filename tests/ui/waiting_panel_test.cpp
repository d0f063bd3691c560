// The waiting strip: touches blocked only while shown, and the turning sandglass.
#include "ui/waiting_panel.h"

#include <gtest/gtest.h>

#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/sprite.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Puts a waiting panel in the middle of the scene and checks its touch blocking, its layout and
// its animation. SetUp leaves the panel shown, so each test starts with touches blocked. Touches
// that get past it are counted by the fixture's layer at the bottom of the scene, and the
// animation moves on by counted frames.
class WaitingPanelTest : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        // Has to come first: it sets the director that window() reads.
        UiTest::SetUp();
        panel_ = WaitingPanel::createWithSize(window().width, 200);
        ASSERT_NE(panel_, nullptr);
        panel_->setPosition(window().width * 0.5f, window().height * 0.5f);
        scene_->addChild(panel_, 2);
    }
    // Looks one level down, as the sprite is a child of the strip and the strip is the panel's
    // first child.
    rt::Sprite* sandglass() const {
        for (rt::Node* child : panel_->getChildren().front()->getChildren()) {
            if (auto* sprite = dynamic_cast<rt::Sprite*>(child)) return sprite;
        }
        return nullptr;
    }

    WaitingPanel* panel_ = nullptr;
};

TEST_F(WaitingPanelTest, SwallowsTouchesOnlyWhileShown) {
    int* touchesBelow = addTouchCounter();
    // Far from the strip too: a shown panel takes every touch.
    const rt::Vec2 points[] = {{375, 667}, {10, 10}};
    for (const rt::Vec2& at : points) tap(at);
    EXPECT_EQ(*touchesBelow, 0);

    // Hiding must stop the blocking as well as the drawing: both taps now reach the layer below.
    panel_->setVisible(false);
    EXPECT_FALSE(panel_->isShown());
    for (const rt::Vec2& at : points) tap(at);
    EXPECT_EQ(*touchesBelow, 2);

    // Showing or hiding twice must count as once. After two shows and two hides the next tap gets
    // through, taking the count from 2 to 3, so no leftover block remains.
    panel_->setVisible(true);
    panel_->setVisible(true);
    EXPECT_TRUE(panel_->isShown());
    EXPECT_TRUE(panel_->isVisible());
    for (const rt::Vec2& at : points) tap(at);
    EXPECT_EQ(*touchesBelow, 2);

    panel_->setVisible(false);
    panel_->setVisible(false);
    tap(points[0]);
    EXPECT_EQ(*touchesBelow, 3);
}

TEST_F(WaitingPanelTest, StripIsCentredOnThePanel) {
    const rt::Node* strip = panel_->getChildren().front();
    // The strip starts half its size to the left of and below the panel's origin: a height of 200
    // gives -100.
    EXPECT_EQ(strip->getPosition(), rt::Vec2(-window().width * 0.5f, -100));
    EXPECT_EQ(strip->getContentSize(), rt::Size(window().width, 200));
}

TEST_F(WaitingPanelTest, SandglassTurnsAFrameEveryTenthOfASecondForever) {
    rt::SpriteFrameCache* sheet = rt::SpriteFrameCache::getInstance();
    ASSERT_NE(sandglass(), nullptr);
    auto shows = [&](int frame) {
        return sandglass()->getSpriteFrame() ==
               sheet->getSpriteFrameByName("sandglass_" + std::to_string(frame) + ".png");
    };
    // The counts add up to 1, 5, 20 and 25 frames, or 0.02, 0.1, 0.4 and 0.5 s. At 0.1 s a picture
    // that gives 0, 1, 4 and then 0 again, so the cycle has five pictures.
    frames(1);
    EXPECT_TRUE(shows(0));
    frames(4);  // 0.1 s
    EXPECT_TRUE(shows(1));
    frames(15);  // 0.4 s
    EXPECT_TRUE(shows(4));
    frames(5);  // 0.5 s: round again
    EXPECT_TRUE(shows(0));
}

}  // namespace
