// Scripted runs: parsing, taps at points and at named targets, drags in design units, exact
// frame time, keys, shots, jobs.
#include "runtime/app/script_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/base/log.h"
#include "runtime/base/scheduler.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "tests/runtime/headless_fixture.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

class ScriptRunnerTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        DrawingView* view = DrawingView::createHeadless(45, 80);
        view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
        director()->setView(view);
        director()->setAnimationInterval(0.02f);
        scene_ = runScene();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            log_ += "b(" + point(touch->getLocation()) + ")@" + frame() + " ";
            return true;
        };
        touches->onTouchMoved = [this](Touch* touch, Event*) {
            log_ += "m(" + point(touch->getLocation()) + ") ";
        };
        touches->onTouchEnded = [this](Touch* touch, Event*) {
            log_ += "e(" + point(touch->getLocation()) + ")@" + frame() + " ";
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene_);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
            if (key == EventKeyboard::KeyCode::Back) log_ += "back@" + frame() + " ";
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene_);
    }

    static std::string point(const Vec2& p) {
        return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
    }
    static std::string frame() { return std::to_string(director()->getTotalFrames()); }

    int run(const std::string& script) {
        ScriptRunner runner;
        EXPECT_TRUE(runner.loadString(script));
        return runner.run();
    }

    Scene* scene_ = nullptr;
    std::string log_;
};

TEST_F(ScriptRunnerTest, BadLinesAreRefused) {
    const char* bad[] = {
        "wait", "wait -1", "wait x", "tap 1", "tap 1 2 3", "drag 1 2 3 4", "key menu", "shot",
        "locate", "jump 1 2", "wait nan", "tap inf 2", "quit now",
        // Longer than its frames could be counted, or than a run could last.
        "wait 42949673", "wait 3e9", "wait 1e30", "wait 1000001", "drag 1 2 3 4 1e7"};
    for (const char* line : bad) {
        ScriptRunner runner;
        EXPECT_FALSE(runner.loadString(std::string("wait 1\n") + line + "\n")) << line;
        EXPECT_TRUE(runner.getCommands().empty()) << line;
    }
    ScriptRunner runner;
    EXPECT_TRUE(runner.loadString("# comment\n\n  wait 0.5\ntap 375 667\nkey back\nquit\n"));
    EXPECT_EQ(runner.getCommands().size(), 4u);
}

TEST_F(ScriptRunnerTest, WaitRunsExactFramesAndTapsAreInDesignUnits) {
    EXPECT_EQ(run("wait 1\ntap 375 667\nwait 0.1\n"), 0);
    EXPECT_EQ(log_, "b(375,667)@50 e(375,667)@51 ");
    EXPECT_EQ(director()->getTotalFrames(), 57u);
    EXPECT_NEAR(director()->getTotalTime(), 57 * 0.02, 1e-6);
}

// Names a point of its own, as a board names its cells.
class CornerNamingNode : public Node {
  public:
    bool findNamedPoint(const std::string& name, Vec2& worldPoint) const override {
        if (name != "corner") return false;
        worldPoint = convertToWorldSpace(Vec2(0, 0));
        return true;
    }
};

TEST_F(ScriptRunnerTest, TapsFindTheirTargetsOnScreenWhenTheLineRuns) {
    ScriptRunner parsed;
    ASSERT_TRUE(parsed.loadString("tap  button   str_hints \ntap 3 4\n"));
    EXPECT_EQ(parsed.getCommands()[0].argument, "button str_hints");
    EXPECT_EQ(parsed.getCommands()[1].argument, "");

    // A panel at (100, 50) drawn twice as large: a 40 x 20 node at (10, 20) in it has its
    // centre at (160, 110) on screen.
    Node* panel = Node::create();
    panel->setPosition(100, 50);
    panel->setScale(2);
    scene_->addChild(panel);
    const auto add = [](Node* parent, const std::string& name, float x, float y) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(Size(40, 20));
        node->setPosition(x, y);
        parent->addChild(node);
        return node;
    };
    add(panel, "button ok", 10, 20);
    add(scene_, "button twice", 0, 0);
    add(scene_, "button twice", 500, 500);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene_->addChild(hidden);
    add(hidden, "button hidden", 0, 0);
    add(hidden, "button covered", 0, 0);
    add(scene_, "button covered", 200, 300);
    auto* corner = new CornerNamingNode();
    corner->autorelease();
    corner->setPosition(30, 40);
    panel->addChild(corner);
    // Shown a little after the run starts.
    Node* late = add(scene_, "button late", 0, 0);

    struct Case {
        const char* script;
        int status;
        const char* touches;
        const char* logged;
    };
    const Case cases[] = {
        {"tap button ok\n", 0, "b(160,110) e(160,110) ", ""},
        {"tap corner\n", 0, "b(160,130) e(160,130) ", ""},
        // Only the one on screen counts.
        {"tap button covered\n", 0, "b(220,310) e(220,310) ", ""},
        // Looked up when the line runs, not when the script is read.
        {"wait 0.1\ntap button late\n", 0, "b(20,10) e(20,10) ", ""},
        {"tap button late\n", 1, "", "script line 1: no button late on the screen"},
        // The run stops at a target that is not on screen or not one thing alone.
        {"tap button missing\ntap 1 1\n", 1, "", "script line 1: no button missing on the screen"},
        {"wait 0\ntap button hidden\n", 1, "", "script line 2: no button hidden on the screen"},
        {"tap button twice\n", 1, "", "script line 1: button twice names 2 things on the screen"},
        // Where a target is, for reading its pixels in a shot.
        {"locate corner\n", 0, "", "script line 1: corner at 160.00 130.00"},
        {"locate button hidden\n", 1, "", "script line 1: no button hidden on the screen"},
    };
    std::string logged;
    setLogHandler([&logged](const std::string& line) { logged += line; });
    for (const Case& c : cases) {
        log_.clear();
        logged.clear();
        late->stopAllActions();
        late->setVisible(false);
        late->runAction(Sequence::create(DelayTime::create(0.05f), Show::create()));
        EXPECT_EQ(run(c.script), c.status) << c.script;
        EXPECT_EQ(std::regex_replace(log_, std::regex("@[0-9]+"), ""), c.touches) << c.script;
        EXPECT_EQ(logged, c.logged) << c.script;
    }
    setLogHandler(nullptr);
}

TEST_F(ScriptRunnerTest, DragMovesInAStraightLineOverItsTime) {
    EXPECT_EQ(run("drag 100 100 200 300 0.06\n"), 0);
    EXPECT_EQ(log_, "b(100,100)@0 m(133,167) m(167,233) m(200,300) e(200,300)@4 ");
}

TEST_F(ScriptRunnerTest, BackKeyAndQuit) {
    EXPECT_EQ(run("key back\nquit\nkey back\n"), 0);
    EXPECT_EQ(log_, "back@0 ");
}

TEST_F(ScriptRunnerTest, ShotWritesAPictureOrFails) {
    std::string path = scratchPath("script_runner_test_shot.png");
    EXPECT_EQ(run("shot " + path + "\n"), 0);
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good());
    EXPECT_EQ(director()->getTotalFrames(), 1u);  // a shot before any frame draws one
    std::remove(path.c_str());
    EXPECT_EQ(run("shot /nonexistent-folder/shot.png\n"), 1);
    // Every write fails there, though the file opens.
    EXPECT_EQ(run("shot /dev/full\n"), 1);
}

TEST_F(ScriptRunnerTest, FramesKeepRunningWhileABackgroundJobRuns) {
    // The job ends only once the loop has run a few frames for it, so the runner must keep
    // running frames while it waits, and the tap must come after the job however long that took.
    constexpr int kFramesDuringJob = 5;
    std::atomic<int> frames{0};
    std::atomic<bool> done{false};
    std::atomic<bool> runnerReturned{false};
    director()->getScheduler()->scheduleUpdate([&frames](float) { ++frames; }, this, false);
    bool tapAfterJob = false;
    auto* tap = EventListenerTouchOneByOne::create();
    tap->onTouchBegan = [&done, &tapAfterJob](Touch*, Event*) {
        tapAfterJob = done;
        return false;
    };
    Node* onTop = Node::create();
    scene_->addChild(onTop);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, onTop);
    director()->beginBackgroundJob();
    std::thread job([&frames, &done, &runnerReturned] {
        while (frames < kFramesDuringJob && !runnerReturned) std::this_thread::yield();
        done = true;
        director()->endBackgroundJob();
    });
    EXPECT_EQ(run("tap 10 10\n"), 0);
    runnerReturned = true;  // a runner that ran no frames must fail here, not hang
    job.join();
    director()->getScheduler()->unscheduleUpdate(this);
    EXPECT_TRUE(tapAfterJob);
    EXPECT_GE(director()->getTotalFrames(), unsigned(kFramesDuringJob) + 2);
    EXPECT_NE(log_.find("b(10,10)"), std::string::npos);
}

TEST_F(ScriptRunnerTest, RunSceneDrivesAFreshSceneFromAFile) {
    director()->reset();
    std::string path = scratchPath("script_runner_test.txt");
    std::ofstream(path) << "wait 0.2\n";
    int built = 0;
    EXPECT_EQ(ScriptRunner::runScene(
                  [&built] {
                      ++built;
                      return Scene::create();
                  },
                  path, 45, 80),
              0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(director()->getTotalFrames(), 10u);
    EXPECT_FLOAT_EQ(director()->getWinSize().width, 750);
    EXPECT_EQ(ScriptRunner::runScene([] { return nullptr; }, path, 45, 80), 1);
    std::remove(path.c_str());
    EXPECT_EQ(ScriptRunner::runScene([] { return Scene::create(); }, path, 45, 80), 1);
}

}  // namespace
}  // namespace rt
