// The application object: launch order, and the real-time frame loop until the director ends.
#include "runtime/app/application.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/runtime/headless_fixture.h"

namespace rt {
namespace {

// Runs a scripted application from launch to exit and checks the order of its callbacks and the
// status run() returns. The launch callback makes the view, queues a scene and gives it a timer
// that ends the director, which is how the frame loop gets to stop and run() to return.
class ApplicationTest : public HeadlessTest {};

struct ScriptedApp : Application {
    std::string calls;
    bool makeView = true;
    void initSurfaceAttributes() override {
        calls += "attributes ";
        SurfaceAttributes attributes;
        attributes.multisamplingCount = 0;
        DrawingView::setSurfaceAttributes(attributes);
    }
    bool applicationDidFinishLaunching() override {
        calls += "launched ";
        Director* director = Director::getInstance();
        // Without a view the callback still returns true, so the status 1 in RunWithoutAViewFails
        // comes from the missing view, not from a refused launch.
        if (makeView) director->setView(DrawingView::createHeadless(45, 80));
        director->setAnimationInterval(0.02f);
        Scene* scene = Scene::create();
        // The 0.1 s delay spans five 0.02 s frames, hence the total time expected after the run.
        scene->schedule([director](float) { director->end(); }, 0, 0, 0.1f, "stop");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
};

TEST_F(ApplicationTest, RunLaunchesThenRunsFramesUntilTheDirectorEnds) {
    ScriptedApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.calls, "attributes launched ");
    EXPECT_TRUE(director()->isEnding());
    EXPECT_GE(director()->getTotalTime(), 0.1 - 1e-4);
}

TEST_F(ApplicationTest, RunWithoutAViewFails) {
    ScriptedApp app;
    app.makeView = false;
    EXPECT_EQ(app.run(), 1);
}

}  // namespace
}  // namespace rt
