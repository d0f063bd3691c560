// A clipped view onto a larger inner container that the finger drags, with inertia and bounce.
#include "runtime/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/create.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"

namespace rt {

// Moves an inner container behind a clipped window in answer to touches and frame updates. Touch
// handlers shift the container and gather the finger's movement in pendingMove_. While a finger is
// down, update turns that movement into velocity_; once it lifts, update uses velocity_ to glide
// the container or pulls it back from past an edge. The edges come from minPosition and
// maxPosition, derived afresh from the two sizes, so nothing needs refreshing when a size changes.
// init must have made the container before the position and child methods are used.
ScrollView* ScrollView::create() {
    return createWith<ScrollView>(&ScrollView::init);
}

bool ScrollView::init() {
    if (!ClippingRectNode::init()) return false;
    container_ = Node::create();
    if (container_ == nullptr) return false;
    // The qualified call bypasses this class's own addChild, which would hand the container to
    // itself.
    Node::addChild(container_, 0, kInvalidTag);

    // A cancelled drag settles like a lifted finger.
    EventListenerTouchOneByOne* listener =
        createTouchListener(this, &ScrollView::onTouchBegan, &ScrollView::onTouchMoved,
                            &ScrollView::onTouchEnded, &ScrollView::onTouchEnded);
    if (listener == nullptr) return false;
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ScrollView::onEnter() {
    ClippingRectNode::onEnter();
    scheduleUpdate();
}

// This can run before init has made the container, hence the null test. Jumping to the top also
// stops any glide and clamps x to the new edges.
void ScrollView::setContentSize(const Size& size) {
    ClippingRectNode::setContentSize(size);
    setClippingRegion(Rect(Vec2(), size));
    if (container_ != nullptr) jumpToTop();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    container_->setContentSize(size);
    jumpToTop();
    jumpToLeft();
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return container_->getPosition();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    container_->setPosition(clampToEdges(position));
    velocity_ = Vec2();
    pendingMove_ = Vec2();
}

// With y pointing up, the top shows at the lowest y. For a view 600 high and a container 1000 high
// that is -400, which puts the container's top at 600.
void ScrollView::jumpToTop() {
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, minPosition().y));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, maxPosition().y));
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition(Vec2(maxPosition().x, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition(Vec2(minPosition().x, getInnerContainerPosition().y));
}

// The container's lowest position shows its top edge at the view's top; an inner container
// smaller than the view stays aligned with the top-left corner.
Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    // When the container is 300 high in a view 600 high, both limits give y = 300, so it cannot
    // scroll.
    return Vec2(std::min(0.0f, view.width - inner.width), view.height - inner.height);
}

Vec2 ScrollView::maxPosition() const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    return Vec2(0, std::max(0.0f, view.height - inner.height));
}

// std::clamp needs low <= high on both axes; the min and max in the two limit methods guarantee
// it.
Vec2 ScrollView::clampToEdges(const Vec2& position) const {
    const Vec2 low = minPosition();
    const Vec2 high = maxPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

Vec2 ScrollView::alongDirection(const Vec2& vector) const {
    switch (direction_) {
        case Direction::Vertical:
            return Vec2(0, vector.y);
        case Direction::Horizontal:
            return Vec2(vector.x, 0);
        case Direction::Both:
            break;
    }
    return vector;
}

// Exact comparison works here because clamping leaves an inside position untouched and update ends
// a spring-back exactly on the edge.
bool ScrollView::isScrolling() const {
    if (dragging_) return true;
    return velocity_ != Vec2() ||
           clampToEdges(getInnerContainerPosition()) != getInnerContainerPosition();
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first one drags.
    if (dragging_ || !areAncestorsVisible()) return false;
    const Size& view = getContentSize();
    if (!Rect(Vec2(), view).containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    dragging_ = true;
    velocity_ = Vec2();  // a finger catches a gliding list
    pendingMove_ = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_) return;
    // Converting both points makes the delta follow the view's own scale and rotation, while its
    // position cancels out.
    const Vec2 delta = alongDirection(convertToNodeSpace(touch->getLocation()) -
                                      convertToNodeSpace(touch->getPreviousLocation()));
    pendingMove_ += delta;
    const Vec2 current = getInnerContainerPosition();
    if (!bounceEnabled_) {
        container_->setPosition(clampToEdges(current + delta));
        return;
    }
    // Past an edge the container follows the finger at reduced speed: map the container back
    // to where the finger has it, move that, and map again.
    const Vec2 inside = clampToEdges(current);
    // With the edge at 0 and the container 20 past it, the finger stands at 40; a move of 10 gives
    // 50, and the container goes to 25.
    const Vec2 finger = inside + (current - inside) * (1 / kOverscrollResistance) + delta;
    const Vec2 fingerInside = clampToEdges(finger);
    const Vec2 next = fingerInside + (finger - fingerInside) * kOverscrollResistance;
    container_->setPosition(next);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!dragging_) return;
    dragging_ = false;
    // Clearing the speed does not strand a container past an edge: update then takes its
    // spring-back branch.
    if (!inertiaEnabled_ || velocity_.length() < kStopSpeed) velocity_ = Vec2();
}

// A zero dt would divide by zero in the speed estimate. A finger at rest halves the speed every
// frame, so 500 falls below kStopSpeed after seven frames and its release starts no glide.
void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed finger speed, which the glide starts with on release.
        velocity_ = velocity_ * 0.5f + pendingMove_ * (0.5f / dt);
        pendingMove_ = Vec2();
        return;
    }
    Vec2 position = getInnerContainerPosition();
    const Vec2 inside = clampToEdges(position);
    const bool outside = position != inside;
    if (velocity_ != Vec2()) {
        const Vec2 past = position - inside;
        position += velocity_ * dt;
        // A positive dot product means the glide leads further out.
        const bool outward = velocity_.x * past.x + velocity_.y * past.y > 0;
        const float retained =
            outside && outward ? kOverscrollRetainedPerSecond : kInertiaRetainedPerSecond;
        // Raising to dt keeps braking independent of the frame rate: two half-second steps at 0.08
        // leave 0.08, as one full second does.
        velocity_ = velocity_ * std::pow(retained, dt);
        if (velocity_.length() < kStopSpeed) velocity_ = Vec2();
        if (!bounceEnabled_) {
            const Vec2 clamped = clampToEdges(position);
            if (clamped != position) velocity_ = Vec2();
            position = clamped;
        }
    } else if (outside) {
        // At 1e-4 a second, 40 units past the edge shrink to 4 in a quarter of a second; the snap
        // ends a decay that would otherwise only approach the edge.
        const Vec2 offset = (position - inside) * std::pow(kBounceRetainedPerSecond, dt);
        position = offset.length() < kSnapDistance ? inside : inside + offset;
    } else {
        return;
    }
    container_->setPosition(position);
}

// Children are placed in the container's coordinates, and so travel with it.
void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}

}  // namespace rt
