// The director: queued scene replacement, release of the old scene, window size, frame loop.
#include "runtime/app/director.h"

#include <gtest/gtest.h>

#include <string>

#include "headless_fixture.h"
#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/base/autorelease_pool.h"

namespace rt {
namespace {

class DirectorTest : public HeadlessTest {
  protected:
    // Outlives the scenes, which the fixture's tear-down ends.
    std::string trace;
};

// Adds name+ on entering, name- on leaving and name~ on destruction. The trace pointer has to be
// set before any of these, as none of them checks it for null.
struct TracedScene : Scene {
    std::string name;
    std::string* trace = nullptr;
    // The scene comes back autoreleased, so it must reach the director before a frame drains the
    // pool.
    static TracedScene* make(const std::string& name, std::string* trace) {
        auto* scene = createObject<TracedScene>();
        scene->name = name;
        scene->trace = trace;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        *trace += name + "+ ";
    }
    void onExit() override {
        Scene::onExit();
        *trace += name + "- ";
    }
    ~TracedScene() override { *trace += name + "~ "; }
};

TEST_F(DirectorTest, ReplacementWaitsForTheNextFrameAndReleasesTheOldScene) {
    director()->runWithScene(TracedScene::make("splash", &trace));
    EXPECT_EQ(trace, "splash+ ");
    // This frame drains the pool's reference to the splash scene, so its later destruction depends
    // on the director letting go.
    frames(1);
    Scene* splash = director()->getRunningScene();
    director()->replaceScene(TracedScene::make("menu", &trace));
    EXPECT_EQ(director()->getRunningScene(), splash);
    EXPECT_EQ(trace, "splash+ ");
    frames(1);
    // The old scene leaves before the new one enters, and is destroyed only after that. From here
    // on splash may be compared but not dereferenced.
    EXPECT_EQ(trace, "splash+ splash- menu+ splash~ ");
    EXPECT_NE(director()->getRunningScene(), splash);
    EXPECT_EQ(director()->getNextScene(), nullptr);
}

TEST_F(DirectorTest, ReplacementFromAnActionIsAppliedBetweenFrames) {
    director()->runWithScene(TracedScene::make("splash", &trace));
    Scene* splash = director()->getRunningScene();
    // The delay ends on frame 175 (3.5 / 0.02), inside the splash scene's own action. Switching
    // right there would take down the scene whose action is still running, so "queued" has to
    // appear before "splash-", which comes with frame 176.
    splash->runAction(Sequence::create(DelayTime::create(3.5f), CallFunc::create([this] {
                                           director()->replaceScene(
                                               TracedScene::make("menu", &trace));
                                           trace += "queued ";
                                       })));
    frames(175);
    EXPECT_EQ(trace, "splash+ queued ");
    frames(1);
    EXPECT_EQ(trace, "splash+ queued splash- menu+ splash~ ");
}

TEST_F(DirectorTest, OnlyTheLastQueuedSceneRuns) {
    director()->runWithScene(TracedScene::make("a", &trace));
    director()->replaceScene(TracedScene::make("b", &trace));
    // This takes b's place in the queue, so b gets neither an enter nor an exit.
    director()->replaceScene(TracedScene::make("c", &trace));
    frames(1);
    EXPECT_EQ(trace, "a+ a- c+ a~ b~ ");  // b was never shown; the pool frees it
}

TEST_F(DirectorTest, WindowSizeFollowsTheViewWithAFixedWidth) {
    struct Case {
        int width, height;
        float designHeight;
    } cases[] = {{450, 800, 1333.33333f}, {750, 1334, 1334}, {375, 1000, 2000}, {900, 900, 750}};
    // The design width stays 750 and the height follows the view's shape: 750 x 800 / 450 =
    // 1333.33, and a square view gives 750. The 1334 asked for is reached only when the shapes
    // match. The scale is pixels per design unit, 450 / 750 = 0.6 in the first case.
    for (const Case& c : cases) {
        DrawingView* view = DrawingView::createHeadless(c.width, c.height);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
        director()->setView(view);
        EXPECT_FLOAT_EQ(director()->getWinSize().width, 750);
        EXPECT_NEAR(director()->getWinSize().height, c.designHeight, 1e-3);
        EXPECT_FLOAT_EQ(view->getScale(), float(c.width) / 750);
        // The bottom-left pixel is the origin; the top-right corner is the window size.
        EXPECT_EQ(view->pixelToDesign(0, float(c.height)), Vec2(0, 0));
        // Pixel rows count downward and design y counts upward, so pixel row 0 maps to the full
        // design height.
        Vec2 corner = view->pixelToDesign(float(c.width), 0);
        EXPECT_NEAR(corner.y, c.designHeight, 1e-2);
    }
}

TEST_F(DirectorTest, StoppedLoopAdvancesNoTime) {
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    frames(3);
    director()->stopAnimation();
    frames(10);
    EXPECT_EQ(ticks, 3);
    director()->startAnimation();
    frames(2);
    EXPECT_EQ(ticks, 5);
    // The ten stopped frames add neither to the frame count nor to the time: 3 + 2 frames at 0.02
    // s make 0.1 s.
    EXPECT_EQ(director()->getTotalFrames(), 5u);
    EXPECT_NEAR(director()->getTotalTime(), 0.1, 1e-6);
}

TEST_F(DirectorTest, EachFrameDrainsTheAutoreleasePool) {
    struct Probe : Node {
        bool* alive = nullptr;
        ~Probe() override { *alive = false; }
    };
    runScene();
    bool alive = true;
    // The node is not added to the scene, so the pool holds its only reference. The flag is
    // declared outside because the destructor writes to it during the frame.
    createObject<Probe>()->alive = &alive;
    EXPECT_TRUE(alive);
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(DirectorTest, SettingsAreRecorded) {
    director()->setAnimationInterval(0.02f);
    director()->setDisplayStats(false);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 0.02f);
    EXPECT_FALSE(director()->isDisplayStats());
    // These attributes belong to the class rather than to one view, so they can be set and read
    // back with no view created.
    SurfaceAttributes attributes;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    DrawingView::setSurfaceAttributes(attributes);
    EXPECT_EQ(DrawingView::getSurfaceAttributes().stencilBits, 8);
    // Each begin needs a matching end for the count to return to zero.
    director()->beginBackgroundJob();
    EXPECT_EQ(director()->getBackgroundJobCount(), 1);
    director()->endBackgroundJob();
    EXPECT_EQ(director()->getBackgroundJobCount(), 0);
}

}  // namespace
}  // namespace rt
