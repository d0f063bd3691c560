// Toasts: placing, wrapping, the box, the log line and the self-removal after the duration.
#include "ui/message_toast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "runtime/scene/color_layer.h"
#include "runtime/scene/label.h"
#include "services/tz_text_manager.h"
#include "tests/ui/ui_fixture.h"
#include "ui/tz_toast_manager.h"

namespace {

// The tests show toasts through the static manager, then look for them among the running scene's
// direct children and pick the text label and the black box out of the toast's own children. Time
// advances by calls to frames(), at 0.02 s a frame, so a toast's duration is checked as a count of
// frames. Tests that read the log start the capture before showing the toast, because the handler
// receives only what is logged after it is set.
class MessageToastTest : public ui_testing::UiTest {
  protected:
    // Keeps the last match instead of stopping at the first: when a second toast goes up before
    // the first has expired, the later child is the one returned. Null means no toast is in the
    // scene.
    MessageToast* toastOnStage() const {
        MessageToast* found = nullptr;
        for (rt::Node* child : scene_->getChildren()) {
            if (auto* toast = dynamic_cast<MessageToast*>(child)) found = toast;
        }
        return found;
    }
    static const rt::Label* labelOf(const MessageToast* toast) {
        for (const rt::Node* child : toast->getChildren()) {
            if (auto* label = dynamic_cast<const rt::Label*>(child)) return label;
        }
        return nullptr;
    }
    static const rt::ColorLayer* boxOf(const MessageToast* toast) {
        for (const rt::Node* child : toast->getChildren()) {
            if (auto* box = dynamic_cast<const rt::ColorLayer*>(child)) return box;
        }
        return nullptr;
    }
};

TEST_F(MessageToastTest, GoesAboveThePanelsAtTheWindowCentre) {
    TzToastManager::showToast("abc", 1.0f);
    MessageToast* toast = toastOnStage();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), TOAST_ZORDER);
    EXPECT_EQ(toast->getPosition(), rt::Vec2(window().width * 0.5f, window().height * 0.5f));

    // No frame has run since the first toast, so both are in the scene here and the lookup has to
    // give the newer one.
    TzToastManager::showToast("def", rt::Vec2(100, 200), 1.0f);
    EXPECT_EQ(toastOnStage()->getPosition(), rt::Vec2(100, 200));
}

TEST_F(MessageToastTest, RemovesItselfAfterItsDurationToTheFrame) {
    TzToastManager::showToast("abc", 1.5f);
    // 74 frames make 1.48 s, just short of the 1.5 s asked for. The next frame reaches it, so a
    // removal one frame early or late fails.
    frames(74);
    EXPECT_NE(toastOnStage(), nullptr);
    frames(1);  // 75 frames of 0.02 s
    EXPECT_EQ(toastOnStage(), nullptr);
}

TEST_F(MessageToastTest, BlackBoxIsOneAndAFifthOfTheTextCentredBehindIt) {
    TzToastManager::showToast("abc", 1.0f);
    const MessageToast* toast = toastOnStage();
    const rt::Label* label = labelOf(toast);
    const rt::ColorLayer* box = boxOf(toast);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);
    const rt::Size text = label->getContentSize();
    EXPECT_GT(text.width, 0);
    EXPECT_FLOAT_EQ(box->getContentSize().width, text.width * 1.2f);
    EXPECT_FLOAT_EQ(box->getContentSize().height, text.height * 1.2f);
    // The offset is half of the enlarged size. A text 100 wide gets a box 120 wide starting at
    // -60, which spans -60 to 60 around the toast's origin, where the label sits.
    EXPECT_EQ(box->getPosition(), rt::Vec2(-text.width * 0.6f, -text.height * 0.6f));
    EXPECT_EQ(box->getLocalZOrder(), -1);
    EXPECT_EQ(box->getColor(), rt::Rgb(0, 0, 0));
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(label->getPosition(), rt::Vec2(0, 0));
    EXPECT_EQ(label->getTextColor(), rt::Rgba(255, 255, 255, 255));
}

TEST_F(MessageToastTest, LongTextWrapsAtSixtyPercentOfTheWindowAndTheBoxGrows) {
    std::vector<std::string>& log = captureLog();
    const std::string text = "That move is not allowed: the general would be left in check";
    TzToastManager::showToast(text, 2.0f);
    const MessageToast* toast = toastOnStage();
    const rt::Label* label = labelOf(toast);
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->getContentSize().width, window().width * 0.6f);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(boxOf(toast)->getContentSize().height, label->getContentSize().height * 1.2f);

    // The log gives the size before wrapping.
    rt::Label* unwrapped = rt::Label::createWithTTF(text, "fonts/font_opposans.ttf", 46);
    char expected[256];
    std::snprintf(expected, sizeof expected, "Toast msg ---> %s  =========size:(%.2f, %.2f)",
                  text.c_str(), unwrapped->getContentSize().width,
                  unwrapped->getContentSize().height);
    // Guards the test itself: a text that fitted within the limit would never wrap, and the checks
    // above would say nothing about wrapping.
    ASSERT_GT(unwrapped->getContentSize().width, window().width * 0.6f);
    EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end());
}

TEST_F(MessageToastTest, ShortTextKeepsItsNaturalWidthAndLogsItWithTwoDecimals) {
    std::vector<std::string>& log = captureLog();
    TzToastManager::showToast("abc", 1.0f);
    EXPECT_EQ(labelOf(toastOnStage())->getStringNumLines(), 1);
    // A maximum line width of 0 means that no limit was set, so the limit is applied just to texts
    // that need it.
    EXPECT_EQ(labelOf(toastOnStage())->getMaxLineWidth(), 0);
    const std::regex line(R"(Toast msg ---> abc  =========size:\(\d+\.\d\d, \d+\.\d\d\))");
    // The pattern has to match a whole line, and exactly one line may match, so a toast that
    // logged itself twice would fail.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& l) { return std::regex_match(l, line); }),
              1);
}

TEST_F(MessageToastTest, TextKeysAreLookedUpAndAMissingOneGivesAnEmptyToast) {
    TzToastManager::showToastWithPlist("str_illeagal", 1.0f);
    ASSERT_NE(toastOnStage(), nullptr);
    EXPECT_EQ(labelOf(toastOnStage())->getString(),
              TzTextManager::getInstance()->getStringByName("str_illeagal"));
    // Runs out the first toast's 1.0 s (50 x 0.02 s), so the next lookup can't find it in place of
    // the second.
    frames(50);

    TzToastManager::showToastWithPlist("str_no_such_key", rt::Vec2(10, 10), 0.5f);
    const MessageToast* empty = toastOnStage();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getPosition(), rt::Vec2(10, 10));
    // A missing key still puts up a toast, with no text to measure, and 1.2 times nothing leaves
    // the box without a size. It keeps its duration too: 0.5 s is the 25 frames below.
    EXPECT_EQ(boxOf(empty)->getContentSize(), rt::Size(0, 0));
    frames(25);
    EXPECT_EQ(toastOnStage(), nullptr);
}

TEST_F(MessageToastTest, WithoutARunningSceneTheToastIsDropped) {
    // Leaves the director with no running scene, so the toast has nowhere to go. The test then
    // asks that showing it and running a frame do no harm and bring no scene into being.
    director_->reset();
    TzToastManager::showToast("abc", 1.0f);
    frames(1);
    EXPECT_EQ(director_->getRunningScene(), nullptr);
}

}  // namespace
