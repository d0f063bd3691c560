// The director: queued scene replacement, release of the old scene, window size, frame loop.
#include "runtime/app/director.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/base/scheduler.h"
#include "tests/runtime/headless_fixture.h"

namespace rt {
namespace {

class DirectorTest : public HeadlessTest {
  protected:
    // Outlives the scenes, which the fixture's tear-down ends.
    std::string trace;
};

struct TracedScene : Scene {
    std::string name;
    std::string* trace = nullptr;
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
    frames(1);
    Scene* splash = director()->getRunningScene();
    director()->replaceScene(TracedScene::make("menu", &trace));
    EXPECT_EQ(director()->getRunningScene(), splash);
    EXPECT_EQ(trace, "splash+ ");
    frames(1);
    EXPECT_EQ(trace, "splash+ splash- menu+ splash~ ");
    EXPECT_NE(director()->getRunningScene(), splash);
    EXPECT_EQ(director()->getNextScene(), nullptr);
}

TEST_F(DirectorTest, ReplacementFromAnActionIsAppliedBetweenFrames) {
    director()->runWithScene(TracedScene::make("splash", &trace));
    Scene* splash = director()->getRunningScene();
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
    director()->replaceScene(TracedScene::make("c", &trace));
    frames(1);
    EXPECT_EQ(trace, "a+ a- c+ a~ b~ ");  // b was never shown; the pool frees it
}

// A window as tall as 16:9 or taller is filled and its height followed; a wider one shows the
// whole design at the height's scale, centred between borders.
TEST_F(DirectorTest, WindowSizeFollowsTheViewWithAFixedWidth) {
    struct Case {
        int width, height;
        float designHeight;
        float scale;
        float left;  // pixels of border on each side
    } cases[] = {{450, 800, 1333.33333f, 0.6f, 0},
                 {750, 1334, 1334, 1, 0},
                 {375, 1000, 2000, 0.5f, 0},
                 {900, 900, 1334, 900.0f / 1334, 197},
                 {1024, 600, 1334, 600.0f / 1334, 343},
                 {1280, 1024, 1334, 1024.0f / 1334, 352},
                 {600, 1000, 1334, 1000.0f / 1334, 19}};
    for (const Case& c : cases) {
        DrawingView* view = DrawingView::createHeadless(c.width, c.height);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
        director()->setView(view);
        EXPECT_FLOAT_EQ(director()->getWinSize().width, 750);
        EXPECT_NEAR(director()->getWinSize().height, c.designHeight, 1e-3);
        EXPECT_FLOAT_EQ(view->getScale(), c.scale);
        // The design's bottom-left corner is the origin; its top-right corner the window size.
        const Vec2 origin = view->pixelToDesign(c.left, float(c.height));
        EXPECT_NEAR(origin.x, 0, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(origin.y, 0, 0.01f);
        const Vec2 corner = view->pixelToDesign(float(c.width) - c.left, 0);
        EXPECT_NEAR(corner.x, 750, 1.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(corner.y, c.designHeight, 1e-2);
    }
}

// What the real-time loop may sleep through: nothing while an action runs, up to the next timer
// otherwise.
TEST_F(DirectorTest, TimeUntilNextWorkIsTheNextTimerWhenNothingMoves) {
    Scene* scene = runScene();
    EXPECT_EQ(director()->getTimeUntilNextWork(), Scheduler::kNothingDue);
    scene->schedule([](float) {}, 0.1f, "tick");
    EXPECT_NEAR(director()->getTimeUntilNextWork(), 0.1f, 1e-5);
    frames(2);
    EXPECT_NEAR(director()->getTimeUntilNextWork(), 0.06f, 1e-5);
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0);
    frames(5);
    EXPECT_NEAR(director()->getTimeUntilNextWork(), 0.06f, 1e-5);
    director()->stopAnimation();
    EXPECT_EQ(director()->getTimeUntilNextWork(), Scheduler::kNothingDue);
    director()->startAnimation();
    director()->replaceScene(Scene::create());
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0);
}

// An endless action on a hidden node (a bouncing mark waiting to be shown) must not keep the
// loop awake; a finite one must, as its end may show or call something.
TEST_F(DirectorTest, OnlyActionsThatMayShowKeepTheLoopAwake) {
    struct Case {
        const char* what;
        bool endless;
        bool nodeVisible;
        bool parentVisible;
        bool keepsAwake;
    };
    const Case cases[] = {
        {"endless on a shown node", true, true, true, true},
        {"endless on a hidden node", true, false, true, false},
        {"endless under a hidden parent", true, true, false, false},
        {"finite on a hidden node", false, false, true, true},
        {"finite under a hidden parent", false, true, false, true},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        Node* parent = Node::create();
        Node* node = Node::create();
        scene->addChild(parent);
        parent->addChild(node);
        parent->setVisible(c.parentVisible);
        node->setVisible(c.nodeVisible);
        ActionInterval* bounce = JumpBy::create(0.5f, Vec2(), 10, 1);
        node->runAction(c.endless ? static_cast<Action*>(RepeatForever::create(bounce)) : bounce);
        EXPECT_EQ(director()->getTimeUntilNextWork() == 0, c.keepsAwake) << c.what;
        // Shown again, it moves on screen: the loop runs at once.
        parent->setVisible(true);
        node->setVisible(true);
        EXPECT_EQ(director()->getTimeUntilNextWork(), 0) << c.what;
        parent->removeFromParentAndCleanup(true);
    }
}

// A resized surface has the running scene laid out again at the next frame, once, before it
// is drawn; until then the view shows the scene as it was laid out.
TEST_F(DirectorTest, AResizedWindowLaysTheRunningSceneOutAgainAtTheNextFrame) {
    struct SizedNode : Node {
        std::vector<Size>* sizes = nullptr;
        void onWindowResized(const Size& window) override {
            sizes->push_back(window);
            Node::onWindowResized(window);
        }
    };
    DrawingView* view = DrawingView::createHeadless(450, 800);
    view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
    director()->setView(view);
    Scene* scene = runScene();
    std::vector<Size> sizes;
    auto* child = createObject<SizedNode>();
    child->sizes = &sizes;
    Node* parent = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    frames(1);
    EXPECT_TRUE(sizes.empty());

    ASSERT_TRUE(view->setFrameSize(450, 1000));
    EXPECT_NEAR(view->getShownSize().height, 800 / 0.6f, 0.01f);
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0);
    frames(1);
    const Size tall = director()->getWinSize();
    EXPECT_NEAR(tall.height, 1000 / 0.6f, 0.01f);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], tall);
    EXPECT_EQ(scene->getContentSize(), tall);
    EXPECT_EQ(view->getShownSize(), tall);
    EXPECT_EQ(director()->getTimeUntilNextWork(), Scheduler::kNothingDue);
    frames(3);
    EXPECT_EQ(sizes.size(), 1u);
    // A surface drawn into the caller's pixels keeps its size.
    std::vector<std::uint32_t> pixels(16);
    RefPtr<DrawingView> fixed(DrawingView::createOnPixels(4, 4, pixels.data()));
    EXPECT_FALSE(fixed->setFrameSize(8, 8));
    EXPECT_EQ(fixed->getFrameSize(), Size(4, 4));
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
    SurfaceAttributes attributes;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    DrawingView::setSurfaceAttributes(attributes);
    EXPECT_EQ(DrawingView::getSurfaceAttributes().stencilBits, 8);
    director()->beginBackgroundJob();
    EXPECT_EQ(director()->getBackgroundJobCount(), 1);
    director()->endBackgroundJob();
    EXPECT_EQ(director()->getBackgroundJobCount(), 0);
}

}  // namespace
}  // namespace rt
