// Interval actions: timing to the frame, sequences, repeats, jumps and frame animation.
#include "runtime/actions/action_interval.h"

#include <gtest/gtest.h>

#include "runtime/actions/action_instant.h"
#include "runtime/actions/animation.h"
#include "runtime/render/sprite_frame.h"
#include "tests/runtime/headless_fixture.h"

namespace rt {
namespace {

// Checks actions by stepping a headless scene frame by frame, at 0.02 s a frame, and reading the
// node's state between steps. Each test starts with a running scene that holds one node. The usual
// pattern is to step to one frame before the expected end, check that the action still runs, then
// step once more and check that it is gone. Expected frame counts are therefore durations divided
// by 0.02, and a child count of 1 means that only the fixture's node is left.
class ActionIntervalTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

TEST_F(ActionIntervalTest, MoveEndsOnItsLastFrame) {
    // 0.4 s at 0.02 s a frame is 20 frames, despite float rounding of the summed steps.
    Action* move = node_->runAction(MoveTo::create(0.4f, Vec2(83, 74)));
    // 10 of 20 frames is half the way: 83 / 2 = 41.5.
    frames(10);
    EXPECT_NEAR(node_->getPositionX(), 41.5, 1e-3);
    frames(9);
    // `move` is read only while the node still runs it; after the last frame the test asks the
    // node instead.
    EXPECT_FALSE(move->isDone());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node_->getPosition(), Vec2(83, 74));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, DurationsEndOnTheExpectedFrame) {
    struct Case {
        float duration;
        // The duration divided by 0.02 and rounded up: 0.15 s is 7.5 frames, so it ends on the
        // 8th.
        int frames;
    } cases[] = {{0.02f, 1}, {0.1f, 5},  {0.15f, 8}, {0.3f, 15},
                 {0.4f, 20}, {1.0f, 50}, {3.5f, 175}};
    for (const Case& c : cases) {
        node_->runAction(DelayTime::create(c.duration));
        // For 0.02 s this steps zero frames, so the check below sees the action as running before
        // its first step.
        frames(c.frames - 1);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 1u) << c.duration;
        frames(1);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u) << c.duration;
    }
}

TEST_F(ActionIntervalTest, SequenceRunsItsCallbackOnceWhenThePreviousActionEnds) {
    int calls = 0;
    int frameOfCall = -1;
    int frame = 0;
    node_->runAction(Sequence::create(MoveBy::create(0.4f, Vec2(10, 0)), CallFunc::create([&] {
                                          ++calls;
                                          frameOfCall = frame;
                                      }),
                                      DelayTime::create(0.2f)));
    // Uses the outer `frame`, which the callback reads, and sets it before each step, so
    // frameOfCall is the 1-based number of the frame being stepped. The sequence needs 20 + 10
    // frames, and the rest show that nothing runs twice.
    for (frame = 1; frame <= 40; ++frame) frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frameOfCall, 20);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, ActionStartedFromACallbackTakesItsWholeDuration) {
    node_->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([this] {
                                          node_->runAction(MoveBy::create(0.4f, Vec2(20, 0)));
                                      })));
    // The callback fires in frame 20, and the move it starts covers no distance in that same
    // frame. It then needs 20 frames of its own and ends in frame 40.
    frames(20);
    EXPECT_EQ(node_->getPositionX(), 0);
    frames(19);
    EXPECT_LT(node_->getPositionX(), 20);
    frames(1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 20);
}

TEST_F(ActionIntervalTest, ScaleDelayAndRemoveSelfInSequence) {
    // The banner of a board announcement: scale 1.35, 1 s pause, shrink to 0.1 over 0.3 s, gone.
    Node* banner = Node::create();
    scene_->addChild(banner);
    banner->setScale(1.35f);
    banner->runAction(
        Sequence::create(DelayTime::create(1), ScaleTo::create(0.3f, 0.1f), RemoveSelf::create()));
    frames(50);
    EXPECT_FLOAT_EQ(banner->getScale(), 1.35f);
    // 14 of the 15 frames of the shrink. The next frame both finishes it and runs RemoveSelf, so
    // the banner is gone in frame 65.
    frames(14);
    EXPECT_EQ(banner->getParent(), scene_);
    frames(1);
    // Counts the scene's children instead of asking the banner, which may no longer exist.
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // only node_ is left
}

TEST_F(ActionIntervalTest, JumpReturnsToItsStartAndRisesToItsHeight) {
    node_->setPosition(50, 100);
    node_->runAction(JumpBy::create(0.5f, Vec2(), 30, 1));
    float highest = 0;
    for (int i = 0; i < 25; ++i) {
        frames(1);
        highest = std::max(highest, node_->getPositionY() - 100);
    }
    // The jump lasts 25 frames, so its peak at 12.5 lies between two frames and the highest sample
    // can fall slightly short of 30.
    EXPECT_NEAR(highest, 30, 0.5);
    EXPECT_EQ(node_->getPosition(), Vec2(50, 100));
}

TEST_F(ActionIntervalTest, RepeatForeverOfJumpAndPauseHasAOneSecondPeriod) {
    node_->runAction(RepeatForever::create(
        Sequence::create(JumpBy::create(0.5f, Vec2(), 10, 1), DelayTime::create(0.5f))));
    for (int period = 0; period < 3; ++period) {
        // 12 frames are 0.24 s, just before the middle of the 0.5 s jump. The 38 frames that
        // follow complete the 50 of one period, so any drift would add up over the three rounds.
        frames(12);
        EXPECT_GT(node_->getPositionY(), 9) << period;  // near the top of the hop
        frames(38);
        EXPECT_NEAR(node_->getPositionY(), 0, 1e-3) << period;
    }
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionIntervalTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })), 3));
    // Each round takes 5 frames, so two callbacks have run by frame 10 and the third is due in
    // frame 15.
    frames(14);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 3);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionIntervalTest, StoppingAllActionsFromACallbackEndsTheRest) {
    int later = 0;
    // The callback stops the very sequence that is running it, so neither the move nor the last
    // callback may follow.
    node_->runAction(Sequence::create(CallFunc::create([this] { node_->stopAllActions(); }),
                                      MoveBy::create(0.2f, Vec2(5, 0)),
                                      CallFunc::create([&] { ++later; })));
    // A second sequence on the same node is stopped before it runs in that frame.
    node_->runAction(Sequence::create(CallFunc::create([&] { ++later; })));
    frames(20);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node_->getPositionX(), 0);
}

TEST_F(ActionIntervalTest, DetachingAPanelStopsASecondCloseSequenceOnItsContent) {
    Node* panel = Node::create();
    Node* content = Node::create();
    panel->addChild(content);
    scene_->addChild(panel, 900);
    int removeCallbacks = 0;
    auto close = [&] {
        // The inner lambda copies the `panel` pointer but refers to the counter, which outlives
        // the frames stepped below.
        return Sequence::create(ScaleTo::create(0.15f, 0.1f), CallFunc::create([&, panel] {
                                    ++removeCallbacks;
                                    panel->removeFromParent();
                                }));
    };
    content->runAction(close());
    frames(2);
    // The first close ends in frame 8 and the second would end in frame 10. Detaching the panel in
    // frame 8 has to stop the second, or the callback would run twice.
    content->runAction(close());
    frames(20);
    EXPECT_EQ(removeCallbacks, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ActionIntervalTest, CallbackThatDestroysItsNodeEndsTheSequence) {
    struct Probe : Node {
        bool* alive = nullptr;
        // The destructor reports through a flag outside the node, so the test can see the
        // destruction without touching the node afterwards.
        ~Probe() override { *alive = false; }
    };
    bool alive = true;
    auto* toast = createObject<Probe>();
    toast->alive = &alive;
    scene_->addChild(toast);
    int after = 0;
    toast->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&after] { ++after; })));
    frames(4);
    EXPECT_TRUE(alive);
    // The fifth frame ends the 0.1 s delay and runs RemoveSelf, which destroys the node in the
    // middle of its own sequence; the callback after it must not run.
    frames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(after, 0);
    // Steps on without the node, so an action left behind by it would be run here.
    frames(5);
}

TEST_F(ActionIntervalTest, ScaleByMultipliesAndFadeToReachesItsOpacity) {
    node_->setScale(2, 3);
    // Each axis is multiplied separately: 2 * 0.5 = 1 and 3 * 0.5 = 1.5. The fade runs beside it
    // and ends in the same frame.
    node_->runAction(ScaleBy::create(0.2f, 0.5f));
    node_->runAction(FadeTo::create(0.2f, 0));
    frames(10);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node_->getScaleY(), 1.5f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionIntervalTest, AnimateShowsEachFrameForItsDelay) {
    Texture* texture = solidTexture(0xffffffff, 50, 10);
    std::vector<SpriteFrame*> pictures;
    // Holds a reference to each picture, because `pictures` has only raw pointers and the checks
    // compare against them many frames later.
    std::vector<RefPtr<SpriteFrame>> held;
    for (int i = 0; i < 5; ++i) {
        pictures.push_back(SpriteFrame::createWithTexture(texture, Rect(float(i) * 10, 0, 10, 10)));
        held.emplace_back(pictures.back());
    }
    Animation* animation = Animation::createWithSpriteFrames(pictures, 0.1f);
    // Starts on the last picture, so seeing picture 0 after one frame proves that the animation
    // set it.
    Sprite* sprite = Sprite::createWithSpriteFrame(pictures[4]);
    scene_->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    // A picture lasts 5 frames, but the 5th step already reaches 0.1 s and shows the next one, so
    // picture 0 is seen after only 4 steps. Picture 2 follows at the 10th step, at 0.2 s.
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
    for (int i = 0; i < 10; ++i) {
        frames(1);
        EXPECT_EQ(sprite->getSpriteFrame(), pictures[std::size_t(expected[i])]) << i;
    }
    // 25 frames in all are 0.5 s, the length of five pictures, so the loop starts over.
    frames(15);
    EXPECT_EQ(sprite->getSpriteFrame(), pictures[0]);  // second loop

    // Without a loop the last frame stays; with restore the original comes back.
    sprite->stopAllActions();
    sprite->setSpriteFrame(pictures[2]);
    // Held by a RefPtr because the same animation is used again after the first Animate has
    // finished.
    RefPtr<Animation> once = Animation::createWithSpriteFrames({pictures[0], pictures[1]}, 0.1f);
    sprite->runAction(Animate::create(once.get()));
    frames(10);
    EXPECT_EQ(sprite->getSpriteFrame(), pictures[1]);
    once->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(once.get()));
    frames(10);
    // The second run began with pictures[1] showing, left there by the first run, so that is the
    // picture restoring brings back.
    EXPECT_EQ(sprite->getSpriteFrame(), pictures[1]);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, TaggedActionsCanBeFoundAndStopped) {
    Action* move = MoveBy::create(1, Vec2(10, 0));
    move->setTag(5);
    node_->runAction(move);
    EXPECT_EQ(node_->getActionByTag(5), move);
    node_->stopActionByTag(5);
    EXPECT_EQ(node_->getActionByTag(5), nullptr);
    // The action was stopped before its first step, so the node has not moved at all.
    frames(5);
    EXPECT_EQ(node_->getPositionX(), 0);
}

}  // namespace
}  // namespace rt
