// Touch and key dispatch: priority by drawing order, claiming, swallowing, visibility, removal.
#include "runtime/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "tests/runtime/headless_fixture.h"

namespace rt {
namespace {

// Sends touches and keys through the director's dispatcher in a headless scene and compares what
// the listeners wrote with an expected string. Listeners are bound to nodes, so the order in which
// they are asked follows from the scene tree and z values, not from the order of registration. The
// touch tests mostly build nodes with listeningNode, which append to the shared log_, and then
// either tap or dispatch single phases. Because the log is one string, it checks who was called
// and in which order at the same time.
class EventDispatcherTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = runScene();
    }

    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A node with a touch listener that writes "<name><phase>" into the log, phase being
    // b(egan), m(oved), e(nded) or c(ancelled).
    Node* listeningNode(const std::string& name, bool claims, bool swallows, Node* parent,
                        int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim flag are captured by value because the callbacks run long after
        // listeningNode has returned. The returned flag decides whether this listener gets the
        // later phases of the touch.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_ += name + "b ";
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_ += name + "m "; };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_ += name + "e "; };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_ += name + "c "; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    void tap() {
        // All three phases carry the same id, 0, which ties the move and the end to the listeners
        // that claimed the beginning.
        dispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
        dispatcher()->dispatchTouchMoved(0, Vec2(12, 10));
        dispatcher()->dispatchTouchEnded(0, Vec2(12, 10));
    }

    Scene* scene_ = nullptr;
    std::string log_;
};

TEST_F(EventDispatcherTest, TopmostNodeIsAskedFirstAndSwallowingStopsTheTouch) {
    // Added in the order 0, 5, 1, so neither the order of adding nor its reverse puts the z values
    // in drawing order.
    listeningNode("low", true, true, scene_, 0);
    listeningNode("high", true, true, scene_, 5);
    listeningNode("mid", true, true, scene_, 1);
    tap();
    EXPECT_EQ(log_, "highb highm highe ");
}

TEST_F(EventDispatcherTest, RefusedOrUnswallowedTouchesGoOnBelow) {
    listeningNode("low", true, false, scene_, 0);
    listeningNode("mid", false, true, scene_, 1);   // refuses: not claimed, so not swallowed
    listeningNode("high", true, false, scene_, 2);  // claims without swallowing
    tap();
    // Listeners are asked from z 2 down to 0. high claims but lets the touch through, mid refuses,
    // low claims; the move and the end then go to high and low, still top first, and not to mid.
    EXPECT_EQ(log_, "highb midb lowb highm lowm highe lowe ");
}

TEST_F(EventDispatcherTest, ChildrenAreAboveTheirParentsAndNegativeZBelow) {
    // A panel: its own listener swallows, the menu on its content is drawn above it.
    Node* panel = listeningNode("panel", true, true, scene_, 900);
    // The menu is asked before its parent and refuses, so its swallow flag has no effect and the
    // panel is next. The panel claims and swallows, which keeps the touch from under, drawn
    // beneath it at -1, and from game at z 0 against the panel's 900.
    listeningNode("menu", false, true, panel, 0);
    listeningNode("under", true, true, panel, -1);
    listeningNode("game", true, true, scene_, 0);
    dispatcher()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(log_, "menub panelb ");
}

TEST_F(EventDispatcherTest, InvisibleAndDetachedNodesGetNothing) {
    // The hidden, inner and detached listeners would all claim and swallow, and their places at z
    // 2, 1 and 3 are above bottom at 0. Were one of them asked, bottom would not appear in the
    // log.
    Node* hidden = listeningNode("hidden", true, true, scene_, 2);
    Node* holder = Node::create();
    scene_->addChild(holder, 1);
    // The inner node itself stays visible; it is its parent that gets hidden below, so this covers
    // visibility inherited from an ancestor.
    listeningNode("inner", true, true, holder);
    // The RefPtr keeps the node alive once the scene has let go of it. Passing false takes it off
    // the stage without cleanup.
    RefPtr<Node> detached = listeningNode("detached", true, true, scene_, 3);
    detached->removeFromParentAndCleanup(false);
    listeningNode("bottom", true, true, scene_, 0);
    hidden->setVisible(false);
    holder->setVisible(false);
    dispatcher()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(log_, "bottomb ");
    // Ends the first touch before id 0 is used again, and the log is cleared so that its end does
    // not show up in the second check.
    dispatcher()->dispatchTouchEnded(0, Vec2());
    log_.clear();
    holder->setVisible(true);
    dispatcher()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(log_, "innerb ");
}

TEST_F(EventDispatcherTest, RemovingTheListenersOfANodeEndsItsTouches) {
    Node* top = listeningNode("top", true, true, scene_, 1);
    listeningNode("bottom", true, true, scene_, 0);
    dispatcher()->dispatchTouchBegan(0, Vec2());
    // top has claimed and swallowed the touch, so bottom never saw it begin. With top's listener
    // gone the move and the end reach nobody, and bottom is first heard in the new tap.
    dispatcher()->removeEventListenersForTarget(top);
    EXPECT_EQ(dispatcher()->getListenerCountForTarget(top), 0u);
    dispatcher()->dispatchTouchMoved(0, Vec2());
    dispatcher()->dispatchTouchEnded(0, Vec2());
    tap();
    EXPECT_EQ(log_, "topb bottomb bottomm bottome ");
}

TEST_F(EventDispatcherTest, ListenerRemovedByACallbackGetsNothingMore) {
    Node* top = Node::create();
    scene_->addChild(top, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    // The listener is removed while its own callback is still running, so the dispatcher must cope
    // with its list changing in the middle of a dispatch. Returning false lets the same touch go
    // on to bottom, and the second tap no longer reaches top.
    listener->onTouchBegan = [this, top](Touch*, Event*) {
        log_ += "topb ";
        dispatcher()->removeEventListenersForTarget(top);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, top);
    listeningNode("bottom", true, true, scene_, 0);
    tap();
    tap();
    EXPECT_EQ(log_, "topb bottomb bottomm bottome bottomb bottomm bottome ");
}

TEST_F(EventDispatcherTest, TouchCarriesItsLocations) {
    Node* node = Node::create();
    scene_->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    Vec2 start, previous, location;
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Overwritten by each move, so the values checked are those of the second one: the start stays
    // (1, 2), the previous location is the first move's (5, 6) and the current one is (7, 9).
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->dispatchTouchBegan(3, Vec2(1, 2));
    dispatcher()->dispatchTouchMoved(3, Vec2(5, 6));
    dispatcher()->dispatchTouchMoved(3, Vec2(7, 9));
    EXPECT_EQ(start, Vec2(1, 2));
    EXPECT_EQ(previous, Vec2(5, 6));
    EXPECT_EQ(location, Vec2(7, 9));
}

TEST_F(EventDispatcherTest, BackKeyReachesKeyboardListenersOnStage) {
    Node* menu = Node::create();
    scene_->addChild(menu);
    std::string keys;
    auto* listener = EventListenerKeyboard::create();
    // Other keys write a different word, so a wrong key code cannot pass for Back.
    listener->onKeyPressed = [&](EventKeyboard::KeyCode key, Event*) {
        keys += key == EventKeyboard::KeyCode::Back ? "down " : "other-down ";
    };
    listener->onKeyReleased = [&](EventKeyboard::KeyCode key, Event*) {
        keys += key == EventKeyboard::KeyCode::Back ? "up " : "other-up ";
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, menu);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::Back, true);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::Back, false);
    // A release with no press before it is still delivered.
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::Enter, false);
    EXPECT_EQ(keys, "down up other-up ");

    // Off stage nothing arrives; after the listener is removed neither.
    RefPtr<Node> held = menu;
    menu->removeFromParentAndCleanup(false);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::Back, false);
    scene_->addChild(menu);
    // The menu is back on stage by now, so the silence after this comes from the missing listener
    // and not from the node's absence.
    dispatcher()->removeEventListenersForTarget(menu);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::Back, false);
    EXPECT_EQ(keys, "down up other-up ");
}

TEST_F(EventDispatcherTest, CleanupRemovesListenersOfTheWholeSubtree) {
    Node* parent = Node::create();
    scene_->addChild(parent);
    Node* child = listeningNode("child", true, true, parent);
    listeningNode("parent", true, true, parent);
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    // Holding the child keeps it alive past the removal of its parent, so the count can reach zero
    // only if the removal itself drops the child's listener, not the child's destruction.
    RefPtr<Node> heldChild = child;
    parent->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

}  // namespace
}  // namespace rt
