// Nodes: child order, drawing order, transforms through the tree, tint, opacity, stage hooks.
#include "runtime/scene/node.h"

#include <gtest/gtest.h>

#include "runtime/actions/action_interval.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/scene/clipping_rect_node.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/layer.h"
#include "tests/runtime/headless_fixture.h"

namespace rt {
namespace {

// Exercises the scene tree through what it shows: drawing order, transforms, tint, clipping, stage
// hooks and the lifetime of children. Pixel tests set a small canvas with useView() before
// runScene(), add sprites of one colour, advance with frames() and read with rgbAt(). A change to
// a node reaches the pixels only with the next frames() call, so each probe follows one.
// Transform, lookup and lifetime tests ask the nodes directly and need no view.
class NodeTest : public HeadlessTest {};

// These carry alpha in the top byte, as sprites need it. rgbAt() returns colours without alpha, so
// the expected values are written as 0x00ff00 and not as kGreen.
constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

TEST_F(NodeTest, DrawsByZOrderThenByOrderOfAdding) {
    useView(40, 40);
    Scene* scene = runScene();
    struct Case {
        int redZ, greenZ, blueZ;
        std::uint32_t onTop;
    } cases[] = {
        {0, 0, 0, 0x0000ff},  // all equal: the last added
        {1, 0, 0, 0xff0000},  // highest z wins over adding order
        {0, 1, 1, 0x0000ff},  // equal z: the later one
        {-1, -2, -3, 0xff0000}, {2, 1, 0, 0xff0000},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty scene; sprites left from the case before would compete
        // for the same pixel.
        scene->removeAllChildren();
        // All three cover the same square, so (20, 20) shows whichever is drawn last. With z
        // values 0, 1, 1 red goes first, then green, then blue, because green was added before
        // blue.
        scene->addChild(solidSprite(kRed, 20, 20, 10, 10), c.redZ);
        scene->addChild(solidSprite(kGreen, 20, 20, 10, 10), c.greenZ);
        scene->addChild(solidSprite(kBlue, 20, 20, 10, 10), c.blueZ);
        frames(1);
        EXPECT_EQ(rgbAt(20, 20), c.onTop) << c.redZ << " " << c.greenZ << " " << c.blueZ;
    }
}

TEST_F(NodeTest, ReorderingAfterAddingRedraws) {
    useView(40, 40);
    Scene* scene = runScene();
    Sprite* red = solidSprite(kRed, 20, 20, 10, 10);
    scene->addChild(red);
    scene->addChild(solidSprite(kGreen, 20, 20, 10, 10));
    frames(1);
    EXPECT_EQ(rgbAt(20, 20), 0x00ff00u);
    // Red was added first and lies under green. The new z must sort the children again although
    // none was added or removed.
    red->setLocalZOrder(5);
    frames(1);
    EXPECT_EQ(rgbAt(20, 20), 0xff0000u);
}

TEST_F(NodeTest, NegativeZChildrenDrawUnderTheirParent) {
    useView(40, 40);
    Scene* scene = runScene();
    Sprite* parent = solidSprite(kRed, 20, 20, 10, 10);
    scene->addChild(parent);
    // Green covers the parent's whole square, so (25, 25) would be green if its z of -1 were
    // ignored. Blue is only 10 x 10 and ends at (20, 20), which leaves (25, 25) to the parent.
    parent->addChild(solidSprite(kGreen, 20, 20, 0, 0), -1);
    parent->addChild(solidSprite(kBlue, 10, 10, 0, 0), 1);
    frames(1);
    EXPECT_EQ(rgbAt(25, 25), 0xff0000u);  // parent over the negative child
    EXPECT_EQ(rgbAt(12, 12), 0x0000ffu);  // positive child over the parent
}

TEST_F(NodeTest, TagLookupReturnsTheFirstInChildOrder) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    // Both children have the same z and the same tag, so only the order of adding decides which
    // one the lookup finds.
    parent->addChild(first, 900, 7);
    parent->addChild(second, 900, 7);
    EXPECT_EQ(parent->getChildByTag(7), first);
    parent->removeChild(first);
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildWorldPositionComposesParentsPositionAnchorAndScale) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Node* middle = Node::create();
    middle->setContentSize(Size(40, 20));
    middle->setAnchorPoint(Vec2(0.5f, 0.5f));
    middle->setPosition(10, 10);
    middle->setScale(1, 3);
    Node* leaf = Node::create();
    leaf->setPosition(4, 2);
    root->addChild(middle);
    middle->addChild(leaf);

    // middle's lower-left corner in root space: (10 - 20, 10 - 3 * 10) = (-10, -20).
    // leaf in root space: (-10 + 4, -20 + 3 * 2) = (-6, -14); in the world: (100 - 12, 50 - 28).
    Vec2 world = leaf->convertToWorldSpace(Vec2());
    EXPECT_FLOAT_EQ(world.x, 88);
    EXPECT_FLOAT_EQ(world.y, 22);
    Vec2 back = leaf->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // The AR variant measures from the anchor point instead of the lower-left corner. The anchor
    // sits on middle's position (10, 10), so in the world it is (100 + 2 * 10, 50 + 2 * 10).
    Vec2 centre = middle->convertToWorldSpaceAR(Vec2());
    EXPECT_FLOAT_EQ(centre.x, 120);
    EXPECT_FLOAT_EQ(centre.y, 70);

    // A setter after a transform was read takes effect (the cached matrix is stale).
    middle->setPosition(20, 10);
    // Moving middle by 10 in root space moves leaf by 2 * 10 in the world, from 88 to 108.
    EXPECT_FLOAT_EQ(leaf->convertToWorldSpace(Vec2()).x, 108);
    middle->setAnchorPoint(Vec2(0, 0));
    // With the anchor in the corner, middle's box starts at y = 10 in root space. The leaf is 3 *
    // 2 = 6 above that, and root doubles the sum.
    EXPECT_FLOAT_EQ(leaf->convertToWorldSpace(Vec2()).y, 50 + 2 * (10 + 6));
}

TEST_F(NodeTest, IgnoredAnchorPutsTheCornerOnThePosition) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setPosition(30, 40);
    scene->addChild(layer);
    // Were a non-zero anchor applied, the layer's origin would be shifted away from (30, 40) by a
    // part of the layer's size.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2()), Vec2(30, 40));
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setScale(2);
    // The scaled size is 20 x 40 and the anchor is in the middle, so the corner lies 10 to the
    // left of and 20 below (100, 100).
    EXPECT_EQ(node->getBoundingBox(), Rect(90, 80, 20, 40));
}

TEST_F(NodeTest, TintAndOpacityMultiplyThePicture) {
    useView(20, 20);
    Scene* scene = runScene();
    // An opaque black ground makes the blend predictable: white at opacity 128 over black gives
    // about 128 in each channel.
    scene->addChild(ColorLayer::create(Rgba(0, 0, 0, 255)));
    Sprite* sprite = solidSprite(0xffffffff, 20, 20, 0, 0);
    scene->addChild(sprite);
    struct Case {
        Rgb tint;
        std::uint8_t opacity;
        std::uint32_t expected;
    } cases[] = {
        {Rgb(255, 255, 255), 255, 0xffffff},
        {Rgb(191, 236, 151), 255, 0xbfec97},
        {Rgb(255, 0, 0), 255, 0xff0000},
        {Rgb(255, 255, 255), 0, 0x000000},
    };
    // White times a tint is the tint itself, so (191, 236, 151) comes back as bf, ec, 97. Opacity
    // 0 leaves only the black ground.
    for (const Case& c : cases) {
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        frames(1);
        EXPECT_EQ(rgbAt(10, 10), c.expected);
    }
    sprite->setColor(Rgb::white());
    sprite->setOpacity(128);
    frames(1);
    std::uint32_t half = rgbAt(10, 10);
    EXPECT_NEAR(double(half & 0xff), 128, 2);
    // Red and blue must match, since opacity fades all channels alike and white can only turn
    // grey.
    EXPECT_EQ(half >> 16, half & 0xff);
}

TEST_F(NodeTest, CascadingOpacityReachesChildrenOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(102);
    parent->setColor(Rgb(0, 255, 255));
    // Both cascades are off on a new node, so the parent's opacity and colour stop at the parent.
    EXPECT_EQ(child->getDisplayedColor(), Rgba(255, 255, 255, 255));
    parent->setCascadeOpacityEnabled(true);
    // The two cascades are separate switches. With only opacity enabled the child takes the alpha
    // of 102 but keeps its white.
    EXPECT_EQ(child->getDisplayedColor(), Rgba(255, 255, 255, 102));
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Rgba(0, 255, 255, 102));
}

TEST_F(NodeTest, InvisibleNodesDrawNothingBeneathThem) {
    useView(20, 20);
    Scene* scene = runScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(solidSprite(kRed, 20, 20, 0, 0));
    // Only the holder is hidden. The sprite's own visibility is not touched, so it comes back when
    // the holder does.
    holder->setVisible(false);
    frames(1);
    EXPECT_EQ(rgbAt(10, 10), 0x000000u);
    holder->setVisible(true);
    frames(1);
    EXPECT_EQ(rgbAt(10, 10), 0xff0000u);
}

TEST_F(NodeTest, ClippingNodeKeepsChildrenInsideItsRegion) {
    useView(40, 40);
    Scene* scene = runScene();
    ClippingRectNode* clip = ClippingRectNode::create(Rect(0, 0, 10, 10));
    clip->setPosition(10, 10);
    scene->addChild(clip);
    // The offset of -10 undoes the clip's position, so the sprite would fill the whole view and
    // each black pixel is due to clipping. The region is in the clip's own space and covers 10 to
    // 20 on the screen.
    clip->addChild(solidSprite(kRed, 40, 40, -10, -10));
    frames(1);
    EXPECT_EQ(rgbAt(15, 15), 0xff0000u);
    for (auto [x, y] : {std::pair{5, 15}, {25, 15}, {15, 5}, {15, 25}})
        EXPECT_EQ(rgbAt(x, y), 0x000000u) << x << "," << y;

    // Nested clips draw only where both allow; switching clipping off draws everything.
    ClippingRectNode* inner = ClippingRectNode::create(Rect(5, 5, 20, 20));
    clip->addChild(inner);
    inner->addChild(solidSprite(kBlue, 40, 40, -10, -10), 1);
    frames(1);
    // On the screen inner allows 15 to 35 and clip allows 10 to 20, so blue shows only from 15 to
    // 20. (12, 12) is outside inner and stays red; (22, 22) is outside clip and stays black.
    EXPECT_EQ(rgbAt(17, 17), 0x0000ffu);
    EXPECT_EQ(rgbAt(12, 12), 0xff0000u);
    EXPECT_EQ(rgbAt(22, 22), 0x000000u);
    clip->setClippingEnabled(false);
    frames(1);
    // Only the outer clip was switched off. Red now reaches (5, 5), while blue is still held back
    // by inner.
    EXPECT_EQ(rgbAt(5, 5), 0xff0000u);
}

// Counts the stage hooks a node receives. Each override calls Node's version first, so counting
// adds to the normal behaviour and does not replace it.
struct HookCounter : Node {
    int entered = 0, exited = 0;
    void onEnter() override {
        Node::onEnter();
        ++entered;
    }
    void onExit() override {
        Node::onExit();
        ++exited;
    }
};

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    auto* outer = createObject<HookCounter>();
    auto* inner = createObject<HookCounter>();
    outer->addChild(inner);
    // Having a parent is not enough to enter; the hook waits until the whole branch hangs under a
    // running scene.
    EXPECT_EQ(inner->entered, 0);
    scene->addChild(outer);
    EXPECT_EQ(outer->entered, 1);
    EXPECT_EQ(inner->entered, 1);
    EXPECT_TRUE(inner->isRunning());
    // Removal gives up the scene's hold on outer, so the test keeps its own until outer is back in
    // the scene. The release() at the end balances it.
    outer->retain();
    outer->removeFromParentAndCleanup(false);
    EXPECT_EQ(inner->exited, 1);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outer);
    EXPECT_EQ(inner->entered, 2);
    outer->release();
}

TEST_F(NodeTest, ActionsAndTimersPauseOffStageAndStopOnCleanup) {
    Scene* scene = runScene();
    // The RefPtr keeps the node alive after removeFromParent(), since the last checks still read
    // it.
    RefPtr<Node> node = Node::create();
    int ticks = 0;
    // An interval of 0 calls the function once a frame, which is why five frames on stage give
    // five ticks.
    node->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    frames(5);
    EXPECT_EQ(ticks, 0);  // not on stage yet
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node.get());
    frames(5);
    EXPECT_EQ(ticks, 5);
    // The move takes one second, so 10 of its 100 units mean that the five frames add up to 0.1 s.
    // The frames spent off stage are not made up for.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    node->removeFromParent();
    // Unlike removeFromParentAndCleanup(false), plain removal ends actions and timers for good
    // instead of pausing them.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, DestroyingAParentReleasesItsChildren) {
    struct Probe : Node {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    {
        // New objects are held by the innermost pool. When it closes at the end of the block the
        // parent loses its last holder and in turn lets go of the child, which the parent alone
        // would otherwise keep alive.
        AutoreleasePool pool;
        Node* parent = Node::create();
        auto* child = createObject<Probe>();
        // The destructor writes through this pointer without testing it, so it has to be set
        // before the pool closes.
        child->destroyed = &destroyed;
        parent->addChild(child);
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace rt
