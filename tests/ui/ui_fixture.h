// The widget tests' running scene and finger helpers, with the game's sprite sheet loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/base/log.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/scene.h"
#include "tests/runtime/widget_fixture.h"
#include "tests/scratch_path.h"
#include "tests/singletons.h"

namespace ui_testing {

class UiTest : public rt::testing_support::WidgetTest {
  protected:
    // The close and open animations last 0.15 s: they end in the eighth frame.
    static constexpr int kAnimationFrames = 8;

    static void SetUpTestSuite() {
        // Silent audio, and a store of our own for the sound switches.
        setenv("SDL_AUDIODRIVER", "none", 1);
        dataFolder() = std::make_unique<ScratchFolder>("ui_tests");
        singletons::resetStore();
        rt::FileUtils::getInstance().setWritablePath(dataFolder()->slashed());
    }
    static void TearDownTestSuite() {
        singletons::resetStore();
        dataFolder().reset();
    }

    void SetUp() override {
        director_ = rt::Director::getInstance();
        singletons::resetServices();
        ASSERT_TRUE(
            rt::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/dedovid.plist"));
        WidgetTest::SetUp();
    }
    void TearDown() override {
        rt::setLogHandler(nullptr);
        WidgetTest::TearDown();
        singletons::resetServices();
    }

    rt::Size window() const { return director_->getWinSize(); }

    // A full-window layer at the bottom of the scene that counts the touches reaching it.
    int* addTouchCounter() {
        rt::Layer* floor = rt::Layer::create();
        scene_->addChild(floor, -100);
        rt::EventListenerTouchOneByOne* listener = rt::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](rt::Touch*, rt::Event*) {
            ++touchesBelow_;
            return true;
        };
        events()->addEventListenerWithSceneGraphPriority(listener, floor);
        return &touchesBelow_;
    }

    // Collects the log lines from now until the end of the test.
    std::vector<std::string>& captureLog() {
        rt::setLogHandler([this](const std::string& line) { logLines_.push_back(line); });
        return logLines_;
    }

    // The world position of a node's centre.
    static rt::Vec2 centreOf(const rt::Node* node) {
        const rt::Size size = node->getContentSize();
        return node->convertToWorldSpace(rt::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

  private:
    static std::unique_ptr<ScratchFolder>& dataFolder() {
        static std::unique_ptr<ScratchFolder> folder;
        return folder;
    }
    int touchesBelow_ = 0;
    std::vector<std::string> logLines_;
};

}  // namespace ui_testing
