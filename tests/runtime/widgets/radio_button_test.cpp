// A radio button on its own: its pictures, its size, and taps that only ever select it.
#include "runtime/widgets/radio_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/base/log.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/texture.h"
#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

// Tests one button that belongs to no group, through setSelected and through taps sent at scene
// points. Taps that select are reported to the listener, which collects the event types, while
// changes made from code leave that list empty. The frames are plain white squares, so the state
// is read from the mark's visibility and the button's flag, not from the screen.
SpriteFrame* solidFrame(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0xFFFFFFFF);
    Texture* texture = Texture::createWithPixels(pixels.data(), size, size, size * 4);
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size, size));
}

class RadioButtonTest : public testing_support::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The two frames differ in size so that the button's 40 x 40 can come only from the
        // background and not from the 16 x 16 mark.
        button_ = RadioButton::createWithSpriteFrames(solidFrame(40), solidFrame(16));
        button_->setPosition(100, 100);
        scene_->addChild(button_);
        button_->addEventListener([this](RadioButton* sender, RadioButton::EventType type) {
            // Runs with each event in whichever test causes it, so a wrong sender fails there
            // without a check of its own.
            EXPECT_EQ(sender, button_);
            types_.push_back(type);
        });
    }
    // The mark is the child drawn above the background.
    Node* mark() const { return button_->getChildren().back(); }

    RadioButton* button_ = nullptr;
    std::vector<RadioButton::EventType> types_;
};

TEST_F(RadioButtonTest, TakesTheBackgroundSizeAndShowsTheMarkOnlyWhenSelected) {
    EXPECT_EQ(button_->getContentSize(), Size(40, 40));
    EXPECT_EQ(button_->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(mark()->isVisible());
    button_->setSelected(true);
    EXPECT_TRUE(mark()->isVisible());
    button_->setSelected(false);
    EXPECT_FALSE(mark()->isVisible());
    EXPECT_TRUE(types_.empty());  // code changes tell nobody
}

TEST_F(RadioButtonTest, TapSelectsOnceAndNeverUnselects) {
    // The button spans 80 to 120 on both axes, so this point is inside but off the centre. The
    // second tap finds the button already selected: it neither clears it nor sends another event.
    tap(Vec2(110, 90));
    tap(Vec2(110, 90));
    EXPECT_TRUE(button_->isSelected());
    EXPECT_EQ(types_, (std::vector<RadioButton::EventType>{RadioButton::EventType::Selected}));
}

TEST_F(RadioButtonTest, TouchesOutsideOrOnAHiddenButtonDoNothing) {
    // The right edge is at 100 + 20 = 120.
    tap(Vec2(125, 100));  // 5 units right of the edge
    button_->setVisible(false);
    tap(Vec2(100, 100));
    EXPECT_FALSE(button_->isSelected());
    EXPECT_TRUE(types_.empty());
}

TEST_F(RadioButtonTest, MissingFramesGiveNoButton) {
    std::vector<std::string> logged;
    setLogHandler([&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(RadioButton::create("no_such_frame.png", "no_such_mark.png"), nullptr);
    // The handler refers to the local vector, so it has to be taken out before the test returns,
    // or a later log line would write to a vector that is gone.
    setLogHandler(nullptr);
    EXPECT_FALSE(logged.empty());
}

}  // namespace
}  // namespace rt
