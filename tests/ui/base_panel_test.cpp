// The panel base: dimming, touch swallowing, the open and close animations, the remove callback
// and the back-key chain.
#include "ui/base_panel.h"

#include <gtest/gtest.h>

#include "runtime/scene/color_layer.h"
#include "runtime/scene/sprite.h"
#include "runtime/widgets/menu.h"
#include "runtime/widgets/menu_item_sprite.h"
#include "tests/ui/ui_fixture.h"

namespace {

// A panel whose frame holds one button; it counts back keys and presses of its button.
class ProbePanel : public BasePanel {
  public:
    // Two-step creation: if init fails, the panel is deleted directly because autorelease() has
    // not yet taken it over. On success the caller gets an autoreleased panel, which stays alive
    // by being shown on the scene.
    static ProbePanel* create(bool withContent = true) {
        auto* panel = new ProbePanel();
        if (!panel->initProbe(withContent)) {
            delete panel;
            return nullptr;
        }
        panel->autorelease();
        return panel;
    }
    // With withContent false the panel gets no content node and button stays null, which gives the
    // tests a panel that has nothing to animate.
    bool initProbe(bool withContent) {
        if (!BasePanel::init()) return false;
        if (!withContent) return true;
        const rt::Size window = rt::Director::getInstance()->getWinSize();
        rt::Sprite* frame = rt::Sprite::createWithSpriteFrameName("bg_prompt.png");
        frame->setPosition(window.width * 0.5f, window.height * 0.5f);
        addChild(frame);
        // The content node is what the panel scales while it opens and closes; the tests read that
        // scale back through getContentNode().
        setContentNode(frame);
        button =
            rt::MenuItemSprite::create(rt::Sprite::createWithSpriteFrameName("btn_prompt_nor.png"),
                                       rt::Sprite::createWithSpriteFrameName("btn_prompt_dow.png"),
                                       [this](rt::Ref*) { ++buttonPresses; });
        rt::Menu* menu = rt::Menu::create(button);
        // Placed in the frame's own coordinates, a quarter of the way up. That leaves the centre
        // of the frame free of controls, so the swallowing test can tap there without pressing the
        // button.
        menu->setPosition(frame->getContentSize().width * 0.5f,
                          frame->getContentSize().height * 0.25f);
        frame->addChild(menu);
        return true;
    }
    // Counts first, then passes the key on to the base handler. The base call must stay: it is
    // what closes the panel, and the back-key tests wait for that close.
    void onKeyBackHandle() override {
        ++backKeys;
        BasePanel::onKeyBackHandle();
    }

    rt::MenuItemSprite* button = nullptr;
    int buttonPresses = 0;
    int backKeys = 0;
};

// Runs each panel on the scene of the UiTest fixture, which also supplies the tap, event and
// frame-stepping helpers. Time moves only when a test calls frames(), so animation lengths are
// checked to the exact frame.
class BasePanelTest : public ui_testing::UiTest {
  protected:
    // A point of the window that no panel control covers.
    rt::Vec2 corner() const { return rt::Vec2(20, 20); }
};

TEST_F(BasePanelTest, ShowsDimmedOnTopOfTheSceneUnderItsTag) {
    ProbePanel* panel = ProbePanel::create();
    panel->showPanel();
    EXPECT_EQ(scene_->getChildByTag(BASE_PANEL_TAG), panel);
    // The tag is written out as a number next to the constant, so changing BASE_PANEL_TAG alone
    // makes this test fail.
    EXPECT_EQ(panel->getTag(), 16716340);
    EXPECT_EQ(panel->getLocalZOrder(), 900);
    EXPECT_EQ(panel->getPosition(), rt::Vec2(0, 0));
    // The dim layer has to be the first child, so that the frame added later in initProbe() is
    // drawn over it and is not darkened.
    auto* dim = dynamic_cast<rt::ColorLayer*>(panel->getChildren().front());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getContentSize(), window());
    EXPECT_EQ(dim->getColor(), rt::Rgb(0, 0, 0));
    EXPECT_EQ(dim->getOpacity(), 180);
}

TEST_F(BasePanelTest, FramePopsOpenInFifteenHundredthsOfASecond) {
    ProbePanel* panel = ProbePanel::create();
    panel->showPanel();
    EXPECT_FLOAT_EQ(panel->getContentNode()->getScale(), 0.1f);
    // The length is pinned from both sides: one frame short of the animation the scale is still
    // below 1, and the next frame brings it to exactly 1.
    frames(kAnimationFrames - 1);
    EXPECT_LT(panel->getContentNode()->getScale(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(panel->getContentNode()->getScale(), 1.0f);
}

TEST_F(BasePanelTest, TouchesOutsideItsControlsReachNothingBelow) {
    int* touchesBelow = addTouchCounter();
    int belowPresses = 0;
    auto* below = rt::MenuItemSprite::create(rt::Sprite::createWithSpriteFrameName("bg_box.png"),
                                             nullptr, [&](rt::Ref*) { ++belowPresses; });
    rt::Menu* belowMenu = rt::Menu::create(below);
    belowMenu->setPosition(corner());
    scene_->addChild(belowMenu);
    // A control tap before the panel exists. It shows that the button below does react at this
    // point, so the unchanged count later on can only come from the panel.
    tap(corner());
    ASSERT_EQ(belowPresses, 1);
    ASSERT_EQ(*touchesBelow, 0);  // the menu swallowed it

    ProbePanel* panel = ProbePanel::create();
    panel->showPanel();
    frames(kAnimationFrames);
    // The first point lies over the button below, the second over no control, and the third inside
    // the frame but away from the panel's own button. None of the three may change a count.
    for (const rt::Vec2& at : {corner(), rt::Vec2(375, 1300), centreOf(panel->getContentNode())}) {
        tap(at);
        frames(1);
    }
    EXPECT_EQ(belowPresses, 1);
    EXPECT_EQ(*touchesBelow, 0);
    EXPECT_EQ(panel->buttonPresses, 0);

    // The panel's own controls still get their touches.
    tap(centreOf(panel->button));
    EXPECT_EQ(panel->buttonPresses, 1);

    panel->removePanel();
    frames(kAnimationFrames + 1);
    // The corner would not do here, because the menu below swallows touches there. This point has
    // no control, so the tap reaches the counter once the panel is gone.
    tap(rt::Vec2(375, 1300));
    EXPECT_EQ(*touchesBelow, 1);
}

TEST_F(BasePanelTest, StillSwallowsWhileClosing) {
    int* touchesBelow = addTouchCounter();
    ProbePanel* panel = ProbePanel::create();
    panel->showPanel();
    // Closing is requested before the opening animation has run a single frame. One frame before
    // the close ends, the panel must still hold back the touch.
    panel->removePanel();
    frames(kAnimationFrames - 1);
    tap(corner());
    EXPECT_EQ(*touchesBelow, 0);
}

TEST_F(BasePanelTest, RemoveCallbackRunsOnceAfterTheCloseAnimationBeforeTheDetach) {
    // Second removePanel: none, in the same frame, and midway through the close.
    for (int secondCallFrame : {-1, 0, 4}) {
        SCOPED_TRACE(secondCallFrame);
        ProbePanel* panel = ProbePanel::create();
        panel->showPanel();
        frames(kAnimationFrames);
        int calls = 0;
        bool attachedDuringCallback = false;
        float scaleDuringCallback = 0;
        // The parent and scale are copied inside the callback, while the panel is still attached.
        // After the detach the test reads only these copies and no longer touches the panel.
        panel->setRemoveCallback([&]() {
            ++calls;
            attachedDuringCallback = panel->getParent() == scene_;
            scaleDuringCallback = panel->getContentNode()->getScale();
        });
        panel->removePanel();
        for (int frame = 1; frame < kAnimationFrames; ++frame) {
            // frame starts at 1, so -1 never matches and gives the run with a single call. 0
            // repeats the call before any frame has passed, and 4 repeats it after four frames of
            // closing.
            if (frame - 1 == secondCallFrame) panel->removePanel();
            frames(1);
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(scene_->getChildByTag(BASE_PANEL_TAG), panel);
        frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(attachedDuringCallback);
        EXPECT_FLOAT_EQ(scaleDuringCallback, 0.1f);
        EXPECT_EQ(scene_->getChildByTag(BASE_PANEL_TAG), nullptr);
        // Two more animation lengths would expose a second close started by the repeated call,
        // which would end later and run the callback again.
        frames(2 * kAnimationFrames);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(BasePanelTest, ALaterCallbackReplacesTheEarlierOne) {
    ProbePanel* panel = ProbePanel::create();
    panel->showPanel();
    int first = 0;
    int second = 0;
    panel->setRemoveCallback([&]() { ++first; });
    panel->setRemoveCallback([&]() { ++second; });
    panel->removePanel();
    frames(kAnimationFrames);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(BasePanelTest, WithoutContentNodeItShowsAndCannotBeClosed) {
    ProbePanel* panel = ProbePanel::create(false);
    panel->showPanel();
    int calls = 0;
    panel->setRemoveCallback([&]() { ++calls; });
    panel->removePanel();
    // Three animation lengths rule out a close that is merely late: without a content node,
    // removePanel() neither detaches the panel nor runs the callback.
    frames(3 * kAnimationFrames);
    EXPECT_EQ(scene_->getChildByTag(BASE_PANEL_TAG), panel);
    EXPECT_EQ(calls, 0);
}

TEST_F(BasePanelTest, BackKeyGoesToThePanelOpenedFirst) {
    // False means no panel took the key, which is the caller's signal to handle it itself.
    EXPECT_FALSE(BasePanel::routeKeyBackToPanel());

    ProbePanel* first = ProbePanel::create();
    ProbePanel* second = ProbePanel::create();
    first->showPanel();
    second->showPanel();
    frames(kAnimationFrames);
    EXPECT_TRUE(BasePanel::routeKeyBackToPanel());
    EXPECT_EQ(first->backKeys, 1);
    EXPECT_EQ(second->backKeys, 0);

    // The first panel answers the back key until it is detached.
    frames(kAnimationFrames - 1);
    EXPECT_TRUE(BasePanel::routeKeyBackToPanel());
    EXPECT_EQ(first->backKeys, 2);
    // The key pressed during the close did not restart the animation: this one frame completes the
    // original count, detaches the first panel and lets the second one take the next key.
    frames(1);
    EXPECT_TRUE(BasePanel::routeKeyBackToPanel());
    EXPECT_EQ(second->backKeys, 1);
    frames(kAnimationFrames);
    EXPECT_FALSE(BasePanel::routeKeyBackToPanel());
}

TEST_F(BasePanelTest, BackKeyReleaseReachesThePanelThroughAScreensKeyboardListener) {
    // What the screens do: react to the release of the back key only.
    int screenBackKeys = 0;
    rt::EventListenerKeyboard* keys = rt::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](rt::EventKeyboard::KeyCode key, rt::Event*) {
        if (key != rt::EventKeyboard::KeyCode::Back) return;
        if (!BasePanel::routeKeyBackToPanel()) ++screenBackKeys;
    };
    events()->addEventListenerWithSceneGraphPriority(keys, scene_);
    ProbePanel* panel = ProbePanel::create();
    panel->showPanel();
    // The press must not count, only the release. If both reached the panel, one physical key
    // stroke would be handled twice.
    events()->dispatchKey(rt::EventKeyboard::KeyCode::Back, true);
    EXPECT_EQ(panel->backKeys, 0);
    events()->dispatchKey(rt::EventKeyboard::KeyCode::Back, false);
    EXPECT_EQ(panel->backKeys, 1);
    EXPECT_EQ(screenBackKeys, 0);
    frames(kAnimationFrames);
    events()->dispatchKey(rt::EventKeyboard::KeyCode::Back, false);
    EXPECT_EQ(screenBackKeys, 1);
}

}  // namespace
