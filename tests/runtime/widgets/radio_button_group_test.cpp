// Radio groups: never empty, taps move the selection and tell the listeners, code does not.
#include "runtime/widgets/radio_button_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/render/sprite_frame.h"
#include "runtime/render/texture.h"
#include "tests/runtime/widget_fixture.h"

namespace rt {
namespace {

// Puts three buttons into a group and writes the events of buttons and group into one log, so that
// their order can be compared as well as their number. A tap goes from the dispatcher to the
// button and on to the group, which moves the selection and reports it; calls made from code move
// the selection and leave the log empty. Selection is read on two sides, from the group's index
// and from the buttons' own flags, which have to agree.
SpriteFrame* solidFrame(int size, std::uint32_t argb) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, argb);
    Texture* texture = Texture::createWithPixels(pixels.data(), size, size, size * 4);
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size, size));
}

// Three 40 x 40 buttons at x = 100, 200, 300 (y = 100) in one group; events are logged as
// "<button index><+ or ->" for the buttons and "g<index>" for the group.
class RadioButtonGroupTest : public testing_support::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        group_ = RadioButtonGroup::create();
        scene_->addChild(group_);
        // Both kinds of listener are in place before a button joins the group. An event sent by
        // the automatic selection of the first button would therefore show up in the log.
        group_->addEventListener([this](RadioButton*, int index, RadioButton::EventType) {
            log_.push_back("g" + std::to_string(index));
        });
        for (int i = 0; i < 3; ++i) {
            RadioButton* button = RadioButton::createWithSpriteFrames(solidFrame(40, 0xFF404040),
                                                                      solidFrame(20, 0xFFFFFFFF));
            button->setPosition(100.0f + 100 * i, 100);
            // The index is captured by value because the loop variable changes and is gone by the
            // time an event arrives.
            button->addEventListener([this, i](RadioButton*, RadioButton::EventType type) {
                log_.push_back(std::to_string(i) +
                               (type == RadioButton::EventType::Selected ? "+" : "-"));
            });
            scene_->addChild(button);
            group_->addRadioButton(button);
            buttons_.push_back(button);
        }
    }
    Vec2 centreOf(int i) const { return buttons_[i]->getPosition(); }
    // Asks the buttons and not the group, so a button left marked after the selection has moved on
    // shows up as a second true.
    std::vector<bool> selection() const {
        std::vector<bool> selected;
        for (RadioButton* button : buttons_) selected.push_back(button->isSelected());
        return selected;
    }

    RadioButtonGroup* group_ = nullptr;
    std::vector<RadioButton*> buttons_;
    std::vector<std::string> log_;
};

TEST_F(RadioButtonGroupTest, FirstButtonAddedIsSelectedSilently) {
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log_.empty());
}

TEST_F(RadioButtonGroupTest, TapMovesTheSelectionAndTellsOldNewAndGroup) {
    tap(centreOf(2));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 2);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    // The order is part of the rule: the old button is unselected, then the new one selected, and
    // the group speaks last, when both buttons are already settled.
    EXPECT_EQ(log_, (std::vector<std::string>{"0-", "2+", "g2"}));
}

TEST_F(RadioButtonGroupTest, TapOnTheSelectedButtonChangesNothing) {
    tap(centreOf(0));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    EXPECT_TRUE(log_.empty());
}

TEST_F(RadioButtonGroupTest, TapThatEndsOffTheButtonOrOnADisabledOneSelectsNothing) {
    press(centreOf(1));
    // The button reaches 20 units from its centre, so 60 above it is well outside; the press alone
    // has selected nothing.
    release(centreOf(1) + Vec2(0, 60));
    buttons_[2]->setEnabled(false);
    tap(centreOf(2));
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    EXPECT_TRUE(log_.empty());
}

TEST_F(RadioButtonGroupTest, SelectionNeverBecomesEmpty) {
    // The null goes to the overload that takes a button and the -1 to the one that takes an index.
    // Both mean no selection, and both leave button 0 selected.
    group_->setSelectedButton(nullptr);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    group_->setSelectedButton(-1);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
    // The group's rule also holds when a button is addressed directly: a selected member cannot be
    // cleared this way, though a button without a group can.
    buttons_[0]->setSelected(false);
    EXPECT_TRUE(buttons_[0]->isSelected());
    group_->setSelectedButton(1);
    group_->removeRadioButton(buttons_[1]);  // the selected one goes: the first left takes over
    EXPECT_EQ(group_->getSelectedButton(), buttons_[0]);
    EXPECT_EQ(group_->getNumberOfRadioButtons(), 2u);
    EXPECT_TRUE(log_.empty());
}

TEST_F(RadioButtonGroupTest, CodeSelectsThroughTheGroupWithoutEvents) {
    // Setting the flag on a member has the same effect as selecting it through the group: button 0
    // loses its selection in the same call.
    buttons_[1]->setSelected(true);
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    group_->setSelectedButton(buttons_[2]);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log_.empty());
}

TEST_F(RadioButtonGroupTest, AllowedNoSelectionLetsTheSelectionGo) {
    group_->setAllowedNoSelection(true);
    group_->setSelectedButton(nullptr);
    EXPECT_EQ(group_->getSelectedButtonIndex(), -1);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, false}));
    // Withdrawing the permission while nothing is selected fills the gap at once with the first
    // button, so the index goes from -1 to 0.
    group_->setAllowedNoSelection(false);
    EXPECT_EQ(group_->getSelectedButtonIndex(), 0);
}

TEST_F(RadioButtonGroupTest, ButtonMovesFromOneGroupToAnother) {
    RadioButtonGroup* other = RadioButtonGroup::create();
    scene_->addChild(other);
    // Joining a second group takes the button out of the first. It was the selected one there, so
    // button 1 takes over, and as the first member of the new group it is selected there as well.
    other->addRadioButton(buttons_[0]);
    EXPECT_EQ(buttons_[0]->getGroup(), other);
    EXPECT_EQ(group_->getNumberOfRadioButtons(), 2u);
    EXPECT_EQ(group_->getSelectedButton(), buttons_[1]);
    EXPECT_EQ(other->getSelectedButton(), buttons_[0]);
}

}  // namespace
}  // namespace rt
