// Scene-graph nodes: the child list, the lazily computed transform, life on stage, scheduling.
#include "runtime/scene/node.h"

#include <algorithm>
#include <cassert>

#include "runtime/base/scheduler.h"
#include "runtime/render/renderer.h"
#include "runtime/scene/action_runner.h"
#include "runtime/scene/stage.h"

namespace rt {
namespace {

// Keeps a tree of retained children and turns it into drawing, event order and life on stage.
// Setters mostly store a value and raise a flag; the matrix is rebuilt when next asked for, and
// the child list is sorted when next visited or walked. A frame enters through `visit`, which
// composes the transform, derives the tint from the parent's stored one, sorts, and draws the node
// between its negative and its other children. Timers and actions live in the current stage's
// scheduler and action runner, filed under the node's pointer, so the destructor must withdraw
// them.
unsigned int nextOrderOfArrival = 0;

// Scales two channel values as fractions of 255; adding 127 rounds to nearest. 100 and 99 give
// (9900 + 127) / 255 = 39, where plain division would give 38. 255 leaves the other value
// unchanged.
std::uint8_t multiply(std::uint8_t x, std::uint8_t y) {
    return std::uint8_t((unsigned(x) * unsigned(y) + 127) / 255);
}

// Drawing order: local z-order, then the order of adding.
bool drawsBefore(const Node* left, unsigned leftArrival, const Node* right, unsigned rightArrival) {
    // The arrival numbers come in as arguments because this free function cannot read the private
    // `orderOfArrival_`.
    if (left->getLocalZOrder() != right->getLocalZOrder())
        return left->getLocalZOrder() < right->getLocalZOrder();
    return leftArrival < rightArrival;
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createObject<Node>();
}

bool Node::init() {
    return true;
}

// No exit hooks run here; the node only withdraws what others hold for it. The callback made by
// `scheduleUpdate` captures the raw `this`, so it must be gone before the object is.
Node::~Node() {
    Stage& stage = Stage::current();
    stage.getActionRunner()->removeAllActionsFromTarget(this);
    stage.getScheduler()->unscheduleAllForTarget(this);
    stage.removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child with other references outlives this node and would otherwise keep a pointer to a
        // freed parent.
        child->parent_ = nullptr;
        child->release();
    }
}

// ---------------------------------------------------------------------------------------------
// Children

void Node::addChild(Node* child) {
    // The null test only lets a null child reach the three-argument overload, which rejects it.
    // Both shorter forms end there by virtual dispatch, so overriding that one catches every
    // addition.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child != nullptr && child->parent_ == nullptr && child != this);
    // With asserts compiled out, a bad child is ignored without notice. A child that already has a
    // parent is refused, not moved: remove it there first.
    if (child == nullptr || child->parent_ != nullptr || child == this) return;
    insertChild(child, localZOrder, tag);
    // Entering comes after linking, so the child's `onEnter` already finds its parent. Under a
    // parent that is not running, the child waits for the parent's own `onEnter`.
    if (running_ && !child->running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder, int tag) {
    // This reference is given back in `detachChild` or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    // A fresh number on each insertion means a child removed and added again draws after its
    // equals in z-order.
    child->orderOfArrival_ = ++nextOrderOfArrival;
    child->transformDirty_ = true;
    if (!children_.empty()) {
        const Node* last = children_.back();
        // Comparing with the last child is enough: a sorted list stays sorted if the newcomer
        // belongs after its end, and an unsorted one has its flag up already. After a last child
        // of z-order 5, another 5 needs no sort, but a 0 does.
        if (!drawsBefore(last, last->orderOfArrival_, child, child->orderOfArrival_))
            childrenNeedSort_ = true;
    }
    children_.push_back(child);
}

Node* Node::getChildByTag(int tag) const {
    // Searches the list as it now stands, so among children sharing a tag the result can change
    // after a sort. `kInvalidTag` finds the first untagged child.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, std::size_t(it - children_.begin()), cleanup);
}

// `index` is where the child stood at the call. Hooks and cleanup run while the child is still
// linked, so they can reach the parent; the position must therefore be checked again afterwards.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks, which may drop other references to it.
    child->retain();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The hooks may have changed the child list.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A hook already removed the child and that nested call dropped the parent's reference, so
        // only the temporary one is left to release.
        if (it == children_.end()) {
            child->release();
            return;
        }
        index = std::size_t(it - children_.begin());
    }
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    child->parent_ = nullptr;
    child->release();  // the parent's reference
    child->release();  // the one taken above
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Without a match this passes null, which `removeChild` ignores. Of several children with the
    // tag, one goes.
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's release may destroy this node, so nothing may touch it after this call.
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder_ == localZOrder) return;
    localZOrder_ = localZOrder;
    // The arrival number stays, so a node set back to its old z-order returns to its old place
    // among its equals.
    if (parent_ != nullptr) parent_->childrenNeedSort_ = true;
}

void Node::sortAllChildren() {
    if (!childrenNeedSort_) return;
    // Insertion sort: stable, allocation-free and quick on the nearly sorted lists we get.
    for (std::size_t i = 1; i < children_.size(); ++i) {
        // With z-orders 0, 3, 1 the third step shifts the 3 up one slot and puts the 1 in the gap.
        Node* moving = children_[i];
        std::size_t j = i;
        while (j > 0 && drawsBefore(moving, moving->orderOfArrival_, children_[j - 1],
                                    children_[j - 1]->orderOfArrival_)) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = moving;
    }
    childrenNeedSort_ = false;
}

// ---------------------------------------------------------------------------------------------
// Geometry and colour

void Node::setPosition(const Vec2& position) {
    position_ = position;
    // Only this node's own matrix goes stale. World transforms are composed afresh on each
    // request, so descendants need no notice.
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::coverWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The size is read once, here; the base `onWindowResized` does not refresh it.
    setContentSize(Stage::current().getWinSize());
}

bool Node::areAncestorsVisible() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor offset is a fraction of the size, so a new size moves the content even at an
    // unchanged position.
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

bool Node::findNamedPoint(const std::string&, Vec2&) const {
    return false;
}

Rgba Node::getDisplayedColor() const {
    Rgba color(color_, opacity_);
    // Climbs until a parent cascades neither value. Unlike `drawColor_`, the result does not
    // depend on a visit having run.
    if (parent_ != nullptr && (parent_->cascadeColor_ || parent_->cascadeOpacity_)) {
        Rgba above = parent_->getDisplayedColor();
        if (parent_->cascadeColor_) {
            color.r = multiply(color.r, above.r);
            color.g = multiply(color.g, above.g);
            color.b = multiply(color.b, above.b);
        }
        if (parent_->cascadeOpacity_) color.a = multiply(color.a, above.a);
    }
    return color;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // p' = position + scale * (p - anchor); a node that ignores its anchor for positioning
        // has its lower-left corner on the position instead.
        Vec2 anchor = getAnchorPointInPoints();
        // With x position 100, scale 2 and the anchor 20 units in, tx is 100 - 40 = 60, which puts
        // the anchor at 60 + 2 * 20 = 100.
        float tx = position_.x - scaleX_ * anchor.x;
        float ty = position_.y - scaleY_ * anchor.y;
        // The anchor is added back unscaled, so the corner meets the position exactly at scale 1.
        // In the example above tx becomes 80: the pivot stays at 120 for any scale and the corner
        // moves outwards.
        if (ignoreAnchorPointForPosition_) {
            tx += anchor.x;
            ty += anchor.y;
        }
        nodeToParent_ = AffineTransform{scaleX_, 0, 0, scaleY_, tx, ty};
        transformDirty_ = false;
    }
    return nodeToParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Node* p = parent_; p != nullptr; p = p->parent_)
        transform = p->getNodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---------------------------------------------------------------------------------------------
// Life on stage

void Node::onWindowResized(const Size& window) {
    // By index: a child may add or drop nodes of its own, never its siblings.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onWindowResized(window);
}

void Node::onEnter() {
    // Set before the children are entered, so that a child added by a hook enters at once through
    // `addChild` and the loop then skips it. An override that leaves out this base call leaves the
    // node not running.
    running_ = true;
    resume();
    // Index loop: a hook may add or remove children; a child added meanwhile entered already.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by one of their hooks is not entered.
    // Timers and actions are only paused here; `cleanup` is what discards them.
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Stage::current().removeEventListenersForTarget(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// ---------------------------------------------------------------------------------------------
// Scheduling and actions

Scheduler* Node::getScheduler() const {
    return Stage::current().getScheduler();
}

ActionRunner* Node::getActionRunner() const {
    return Stage::current().getActionRunner();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Stage::current().getEventDispatcher();
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // `!running_` is the paused argument: a callback scheduled before the node is on stage waits
    // for the `resume` in `onEnter`.
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback does not retain the node; it reaches an overridden `update` through virtual
    // dispatch.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionRunner()->pauseTarget(this);
}

void Node::resume() {
    // `onEnter` comes through here unconditionally, so a `pause` made before the node joins the
    // stage does not last.
    getScheduler()->resumeTarget(this);
    getActionRunner()->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    if (action == nullptr) return nullptr;
    getActionRunner()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    getActionRunner()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionRunner()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionRunner()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionRunner()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return getActionRunner()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    visitChildrenAround(renderer, nodeToWorld);
}

void Node::visitChildrenAround(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Same rule as `getDisplayedColor` without the climb: the parent stored its colour earlier in
    // this pass, so parents must be visited before their children.
    drawColor_ = Rgba(color_, opacity_);
    if (parent_ != nullptr) {
        const Rgba& above = parent_->drawColor_;
        if (parent_->cascadeColor_) {
            drawColor_.r = multiply(drawColor_.r, above.r);
            drawColor_.g = multiply(drawColor_.g, above.g);
            drawColor_.b = multiply(drawColor_.b, above.b);
        }
        if (parent_->cascadeOpacity_) drawColor_.a = multiply(drawColor_.a, above.a);
    }
    sortAllChildren();
    std::size_t i = 0;
    // Needs the sort above, which puts negative z-orders in front. With -1, 0, 2 the loop stops at
    // index 1, and the second loop resumes there after `draw`.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Must keep the same order as `visitChildrenAround`, so that a higher number means drawn later,
// hence on top. Hidden subtrees are not reached and keep the `eventWalk_` of an earlier walk.
void Node::walkForEventOrder(int& counter, unsigned int walk) {
    if (!visible_) return;
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->walkForEventOrder(counter, walk);
    eventOrder_ = counter++;
    eventWalk_ = walk;
    for (; i < children_.size(); ++i) children_[i]->walkForEventOrder(counter, walk);
}

}  // namespace rt
