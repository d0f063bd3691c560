// The desktop game in-process on a headless window: the real application object and desktop
// host, driven by the same scripts as a scripted run, with the screens open to inspection.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "apps/desktop/desktop_host.h"
#include "model/game_data.h"
#include "model/level_data.h"
#include "platform/tz_ad_manager.h"
#include "runtime/app/director.h"
#include "runtime/app/script_runner.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/key_value_store.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_targets.h"
#include "screens/game_application.h"
#include "screens/game_layer.h"
#include "screens/game_scene.h"
#include "services/tz_sound_engine.h"
#include "services/tz_text_manager.h"
#include "tests/screens/game_run.h"
#include "tests/singletons.h"

namespace screens_testing {

class ScreensTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "none", 1); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<ScratchFolder>(std::string("screens_inproc_") + info->name());
        folder_ = scratch_->slashed();
        freshSingletons();
    }
    void TearDown() override {
        waitForSearches();
        rt::Director::getInstance()->reset();
        host_.reset();
        freshSingletons();
        scratch_.reset();
    }

    // Starts the game as dedovid does, on a 450 x 800 window with the host's settings.
    void launch(const std::string& hostSettings = "splash = off\n", int width = 450,
                int height = 800) {
        std::ofstream(folder_ + DesktopHostSettings::kFileName) << hostSettings;
        host_ = std::make_unique<DesktopHost>(
            DesktopHostSettings::load(DesktopHostSettings::defaultPath()));
        rt::DrawingView* view = rt::DrawingView::createHeadless(width, height);
        rt::Director::getInstance()->setView(view);
        ASSERT_TRUE(application_.launch());
    }
    void seed(const StoreSeed& seed) {
        seedStore(folder_, seed);
        rt::FileUtils::getInstance().setWritablePath(folder_);
    }

    void play(const Script& script) {
        rt::ScriptRunner runner;
        ASSERT_TRUE(runner.loadString(script.text()));
        EXPECT_EQ(runner.run(), 0) << script.text();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) rt::Director::getInstance()->mainLoop();
    }

    // Where the running screen shows the target (Script::tap names them so).
    static rt::Vec2 targetOnScreen(const std::string& name) {
        const rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
        const rt::TargetSearch found =
            scene != nullptr ? rt::findTarget(*scene, name) : rt::TargetSearch();
        EXPECT_EQ(found.matches, 1) << name;
        return found.point;
    }

    // The running scene's first child of type T; null if it has none.
    template <typename T>
    static T* sceneChild() {
        for (rt::Node* child : rt::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // A touch pressed and lifted at the point, within one frame.
    static void tapAt(const rt::Vec2& at) {
        rt::EventDispatcher* events = rt::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(1, at);
        events->dispatchTouchEnded(1, at);
    }

    static GameLayer* gameLayer() {
        auto* scene = dynamic_cast<GameScene*>(rt::Director::getInstance()->getRunningScene());
        return scene != nullptr ? scene->getGameLayer() : nullptr;
    }
    static std::string text(const std::string& key) {
        return TzTextManager::getInstance()->getStringByName(key);
    }

    // A search still running on its worker finishes before the next test starts.
    static void waitForSearches() {
        rt::Director* director = rt::Director::getInstance();
        for (int i = 0; i < 20000 && director->getBackgroundJobCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    GameApplication application_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<ScratchFolder> scratch_;
    std::string folder_;

  private:
    void freshSingletons() {
        singletons::resetGame();
        rt::FileUtils::getInstance().setWritablePath(folder_);
    }
};

}  // namespace screens_testing
