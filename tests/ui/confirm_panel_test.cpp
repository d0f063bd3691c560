// The confirm dialog: its two buttons, the back key as cancel, one answer per dialog.
#include "ui/confirm_panel.h"

#include <gtest/gtest.h>

#include "runtime/widgets/menu_item_sprite.h"
#include "services/tz_text_manager.h"
#include "tests/ui/ui_fixture.h"

namespace {

// The caption label on a button's normal image.
const rt::Label* captionOf(const rt::MenuItemSprite* button) {
    // Only direct children of the normal image are searched. A button without a caption gives
    // null, and callers rely on that to tell a missing label from an empty one.
    for (const rt::Node* child : button->getNormalImage()->getChildren()) {
        if (auto* label = dynamic_cast<const rt::Label*>(child)) return label;
    }
    return nullptr;
}

// Every test starts with a freshly opened dialog whose three callbacks only count. Tests answer it
// by button, back key or direct call, step the frames of the close animation, and then compare the
// counts.
class ConfirmPanelTest : public ui_testing::UiTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since open() shows its dialog on the fixture's scene.
        UiTest::SetUp();
        open();
    }
    // Shows a fresh dialog and resets the counts.
    void open() {
        // The callbacks count into members of the fixture, not of the dialog. An older dialog that
        // is still open would add to the same counts, so it has to be closed before open() is
        // called again.
        confirms_ = cancels_ = removes_ = 0;
        panel_ = ConfirmPanel::create("str_continue", "str_renew");
        ASSERT_NE(panel_, nullptr);
        panel_->setMessage("Continue the saved game?");
        panel_->setConfirmCallback([this]() { ++confirms_; });
        panel_->setCancelCallback([this]() { ++cancels_; });
        panel_->setRemoveCallback([this]() { ++removes_; });
        panel_->showPanel();
        // Lets the opening animation finish, so the buttons are at full size and in their final
        // place when a test taps their centres.
        frames(kAnimationFrames);
        buttons_ = findButtons(panel_);
        ASSERT_EQ(buttons_.size(), 2u);
    }
    // Searches depth first in child order and does not look inside a button it has found. The
    // order matters: the tests take index 0 as confirm and index 1 as cancel.
    static std::vector<rt::MenuItemSprite*> findButtons(const rt::Node* node) {
        std::vector<rt::MenuItemSprite*> found;
        for (rt::Node* child : node->getChildren()) {
            if (auto* button = dynamic_cast<rt::MenuItemSprite*>(child)) {
                found.push_back(button);
            } else {
                for (rt::MenuItemSprite* inner : findButtons(child)) found.push_back(inner);
            }
        }
        return found;
    }
    // Still true while the dialog shrinks, because the panel keeps its tag on the scene until it
    // is detached.
    bool isOpen() const { return scene_->getChildByTag(BASE_PANEL_TAG) != nullptr; }

    ConfirmPanel* panel_ = nullptr;
    std::vector<rt::MenuItemSprite*> buttons_;
    int confirms_ = 0;
    int cancels_ = 0;
    int removes_ = 0;
};

TEST_F(ConfirmPanelTest, ConfirmOnTheLeftAndCancelOnTheRightWithTheirCaptions) {
    rt::MenuItemSprite* confirm = buttons_[0];
    rt::MenuItemSprite* cancel = buttons_[1];
    EXPECT_LT(centreOf(confirm).x, window().width * 0.5f);
    EXPECT_GT(centreOf(cancel).x, window().width * 0.5f);
    TzTextManager* texts = TzTextManager::getInstance();
    ASSERT_NE(captionOf(confirm), nullptr);
    ASSERT_NE(captionOf(cancel), nullptr);
    EXPECT_EQ(captionOf(confirm)->getString(), texts->getStringByName("str_continue"));
    EXPECT_EQ(captionOf(cancel)->getString(), texts->getStringByName("str_renew"));
    EXPECT_EQ(panel_->getMessageLabel()->getString(), "Continue the saved game?");
}

TEST_F(ConfirmPanelTest, LongMessagesWrapInsideTheFrame) {
    const float frameWidth = panel_->getContentNode()->getContentSize().width;
    // The 400 letters contain no space, so wrapping at word boundaries alone would leave one line
    // far wider than the frame. The label has to break inside the word too.
    panel_->setMessage(std::string(400, 'x') + " " + std::string(40, 'y') + " the end");
    EXPECT_LE(panel_->getMessageLabel()->getContentSize().width, frameWidth * 0.8f);
    EXPECT_GT(panel_->getMessageLabel()->getStringNumLines(), 1);
}

TEST_F(ConfirmPanelTest, EachWayOfAnsweringRunsItsCallbackThenCloses) {
    struct Case {
        const char* name;
        int button;  // -1: the back key
        int confirms;
        int cancels;
    };
    const Case cases[] = {
        {"confirm button", 0, 1, 0}, {"cancel button", 1, 0, 1}, {"back key", -1, 0, 1}};
    // The dialog from SetUp() must go first: the back key is routed to the panel opened earliest,
    // so it would answer in place of the one under test. The removal it counts is cleared by
    // open().
    panel_->removePanel();  // each case opens its own
    frames(kAnimationFrames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.button < 0) {
            ASSERT_TRUE(BasePanel::routeKeyBackToPanel());
        } else {
            tap(centreOf(buttons_[c.button]));
        }
        // The callback runs before the close animation starts.
        EXPECT_EQ(confirms_, c.confirms);
        EXPECT_EQ(cancels_, c.cancels);
        EXPECT_TRUE(isOpen());
        frames(kAnimationFrames);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(removes_, 1);
    }
}

TEST_F(ConfirmPanelTest, CancelWithoutACancelCallbackStillCloses) {
    panel_->setCancelCallback(nullptr);
    // Calls the handler directly instead of routing the key. With no cancel callback set, the
    // handler must skip the call and still start the close.
    panel_->onKeyBackHandle();
    frames(kAnimationFrames);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(confirms_, 0);
}

TEST_F(ConfirmPanelTest, AnswersOnlyOnceWhileItShrinksAway) {
    tap(centreOf(buttons_[0]));
    frames(2);
    EXPECT_TRUE(BasePanel::routeKeyBackToPanel());  // still open, and still takes the key
    // A second confirm that bypasses the button, with no sender. Neither this nor the back key
    // before it may add to the counts, because the first answer has already been given.
    panel_->onConfirm(nullptr);
    frames(kAnimationFrames);
    EXPECT_EQ(confirms_, 1);
    EXPECT_EQ(cancels_, 0);
    EXPECT_EQ(removes_, 1);
}

TEST_F(ConfirmPanelTest, MissingCaptionKeyGivesAnEmptyCaptionAndAnEmptyKeyNone) {
    // This dialog is never shown: buttons and captions exist as soon as create() returns. An
    // unknown key still makes a label, with empty text, while an empty key makes no label at all.
    ConfirmPanel* other = ConfirmPanel::create("str_no_such_key", "");
    ASSERT_NE(other, nullptr);
    std::vector<rt::MenuItemSprite*> buttons = findButtons(other);
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_NE(captionOf(buttons[0]), nullptr);
    EXPECT_EQ(captionOf(buttons[0])->getString(), "");
    EXPECT_EQ(captionOf(buttons[1]), nullptr);
}

}  // namespace
