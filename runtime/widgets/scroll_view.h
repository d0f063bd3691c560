// A clipped view onto a larger inner container that the finger drags, with inertia and bounce.
#pragma once

#include "runtime/scene/clipping_rect_node.h"

namespace rt {

class Event;
class Touch;

// The view's position is its lower-left corner; its content size is the visible size, and what
// lies outside it is clipped. Children added to the view go into the inner container, whose
// lower-left corner sits at the inner container position (in view space); it starts aligned
// with the view's top-left corner. A drag moves the container along the scroll direction;
// after release it glides on (inertia) and, if it was pulled past an edge with bounce on,
// springs back inside. Listeners of the content are asked before the view, so a tap on content
// that claims and swallows it (a menu) never scrolls; content that does not swallow (a menu
// that tolerates drags) lets the view scroll as well. All motion follows the frame loop's time.
class ScrollView : public ClippingRectNode {
  public:
    enum class Direction { Vertical, Horizontal, Both };

    static ScrollView* create();
    ScrollView() = default;
    bool init() override;

    // The visible size; the same as setContentSize.
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    Node* getInnerContainer() const { return container_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the container at once (clamped inside the edges) and stops any motion.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    void setDirection(Direction direction) { direction_ = direction; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }

    // True while a finger holds the view, and while it glides or springs back.
    bool isScrolling() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void update(float dt) override;
    void onEnter() override;

  private:
    // How much of a drag past an edge moves the container.
    static constexpr float kOverscrollResistance = 0.5f;
    // Fraction of the gliding speed left after one second.
    static constexpr float kInertiaRetainedPerSecond = 0.08f;
    // A glide going further past an edge is braked much harder; then the container springs back.
    static constexpr float kOverscrollRetainedPerSecond = 1e-6f;
    // Fraction of the distance past an edge left after one second of springing back.
    static constexpr float kBounceRetainedPerSecond = 1e-4f;
    static constexpr float kStopSpeed = 5;  // units a second
    static constexpr float kSnapDistance = 0.5f;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampToEdges(const Vec2& position) const;
    Vec2 alongDirection(const Vec2& vector) const;

    Node* container_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool dragging_ = false;
    Vec2 pendingMove_;  // dragged since the last update
    Vec2 velocity_;     // units a second
};

}  // namespace rt
