// The event dispatcher: touches and keys to listeners, topmost node first.
#include "runtime/input/event_dispatcher.h"

#include <algorithm>

#include "runtime/base/log.h"
#include "runtime/input/event_listener.h"
#include "runtime/input/touch.h"
#include "runtime/scene/node.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/stage.h"

namespace rt {
namespace {

// Delivers touches and keys to the listeners of the nodes on stage. Each dispatch walks the
// running scene, gathers the matching listeners into a retained list sorted topmost first, and
// calls them in turn until one stops the event or swallows a touch it claimed. A Touch object
// lives in touches_ from its beginning to its end or cancellation, and the claims that listeners
// make at the beginning decide who hears the later phases. The serial gives each walk its own
// number, so marks left on nodes by earlier walks are recognised as stale without being reset.
unsigned int walkSerial = 0;

}  // namespace

// Listeners go first because their claims point at touches without retaining them.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (Touch* touch : touches_) touch->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) return;
    if (listener->node_ != nullptr) {
        rt::log("event listener is registered already");
        return;
    }
    listener->retain();
    // The node is not retained, while collectOrdered() reads it on each dispatch, so its listeners
    // must be removed before it is destroyed.
    listener->node_ = node;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // This is what makes isRegistered() false, so a dispatch that still has the listener in its
    // list passes over it.
    listener->node_ = nullptr;
    if (listener->getType() == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
    // Comes last, since it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Going backwards keeps the remaining indices right after an erase. The bounds check covers a
    // removal that shrinks the list by more than one entry.
    for (std::size_t i = listeners_.size(); i-- > 0;)
        if (i < listeners_.size() && listeners_[i]->node_ == node)
            removeEventListener(listeners_[i]);
    if (!recursive || node == nullptr) return;
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
}

std::size_t EventDispatcher::getListenerCountForTarget(const Node* node) const {
    return std::size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                     [node](const EventListener* l) { return l->node_ == node; }));
}

void EventDispatcher::collectOrdered(int type, std::vector<EventListener*>& ordered) {
    ordered.clear();
    Scene* scene = Stage::current().getRunningScene();
    // The list stays empty without a running scene, so the event reaches nobody.
    if (scene == nullptr || !scene->isRunning()) return;
    int counter = 0;
    unsigned int walk = ++walkSerial;
    scene->walkForEventOrder(counter, walk);
    for (EventListener* listener : listeners_) {
        const Node* node = listener->node_;
        if (int(listener->getType()) != type) continue;
        // Only nodes reached by the walk are on stage with every ancestor visible.
        if (node->eventWalk_ != walk || !node->running_) continue;
        // Keeps the listener alive for the dispatch loop even if a callback removes it.
        listener->retain();
        // Insertion by descending drawing order; equal nodes keep registration order.
        ordered.push_back(listener);
        // Orders 3, 7 and 3, registered in that sequence, end up as 7, 3, 3. The strict comparison
        // stops the last one behind its equal; with <= it would overtake it.
        for (std::size_t j = ordered.size() - 1;
             j > 0 && ordered[j - 1]->node_->eventOrder_ < node->eventOrder_; --j)
            std::swap(ordered[j], ordered[j - 1]);
    }
}

void EventDispatcher::releaseOrdered(std::vector<EventListener*>& ordered) {
    for (EventListener* listener : ordered) listener->release();
    ordered.clear();
}

Touch* EventDispatcher::findTouch(int id) const {
    for (Touch* touch : touches_)
        if (touch->getId() == id) return touch;
    return nullptr;
}

// Claims are bare pointers, so they are erased before the release. A leftover one could match a
// later Touch created at the same address.
void EventDispatcher::forgetTouch(Touch* touch) {
    for (EventListener* listener : listeners_) {
        if (listener->getType() != EventListener::Type::TouchOneByOne) continue;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
    touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
    touch->release();
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    // A nested dispatch (from inside a callback) uses its own list.
    std::vector<EventListener*> nested;
    // The outermost dispatch reuses the member's storage. A nested one must not touch it, because
    // the outer loop is still iterating over it.
    std::vector<EventListener*>& ordered = dispatchDepth_ == 0 ? ordered_ : nested;
    ++dispatchDepth_;
    // The list is fixed from here on: a listener added by a callback first takes part in the next
    // dispatch.
    collectOrdered(int(EventListener::Type::TouchOneByOne), ordered);
    EventTouch event;
    for (EventListener* base : ordered) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        // A callback earlier in this loop may have removed it.
        if (!listener->isRegistered()) continue;
        bool claimed = false;
        if (code == EventTouch::EventCode::Began) {
            if (listener->onTouchBegan && listener->onTouchBegan(touch, &event)) {
                // The callback may have removed the listener.
                if (listener->isRegistered()) listener->claimedTouches_.push_back(touch);
                // Set even if the callback removed its own listener, so a swallowing listener
                // still keeps the touch from those below.
                claimed = true;
            }
        } else if (listener->hasClaimed(touch)) {
            claimed = true;
            if (code == EventTouch::EventCode::Moved && listener->onTouchMoved)
                listener->onTouchMoved(touch, &event);
            else if (code == EventTouch::EventCode::Ended && listener->onTouchEnded)
                listener->onTouchEnded(touch, &event);
            else if (code == EventTouch::EventCode::Cancelled && listener->onTouchCancelled)
                listener->onTouchCancelled(touch, &event);
        }
        // Swallowing needs a claim, while stopPropagation() works without one. A listener below a
        // swallowed beginning never hears it, so it cannot claim the touch and gets no later phase
        // either.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    // Released before the depth drops, so a dispatch set off by a release still uses its own list.
    releaseOrdered(ordered);
    --dispatchDepth_;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    // A touch that began again without ending (a lost release) is cancelled first.
    if (findTouch(id) != nullptr) dispatchTouchCancelled(id, location);
    Touch* touch = Touch::create(id, location);
    if (touch == nullptr) return;
    // This reference belongs to touches_ and is given back in forgetTouch().
    touch->retain();
    touches_.push_back(touch);
    touch->retain();  // held through the dispatch
    dispatchTouch(EventTouch::EventCode::Began, touch);
    touch->release();
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchOfId(EventTouch::EventCode::Moved, id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchOfId(EventTouch::EventCode::Ended, id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchOfId(EventTouch::EventCode::Cancelled, id, location);
}

void EventDispatcher::dispatchTouchOfId(EventTouch::EventCode code, int id, const Vec2& location) {
    Touch* touch = findTouch(id);
    // Moves and releases of an id that is not down, such as a mouse moving with no button held,
    // are ignored.
    if (touch == nullptr) return;
    touch->moveTo(location);
    touch->retain();  // held through the dispatch
    dispatchTouch(code, touch);
    // Must follow the dispatch, which needs the claims to find its receivers. It also clears the
    // claims of listeners that missed the end because their node had left the stage or was hidden.
    if (code != EventTouch::EventCode::Moved) forgetTouch(touch);
    touch->release();
}

void EventDispatcher::cancelAllTouches() {
    // Each round shortens the list, because the cancellation ends in forgetTouch(). The touch is
    // cancelled at its last known location.
    while (!touches_.empty()) {
        Touch* touch = touches_.back();
        dispatchTouchCancelled(touch->getId(), touch->getLocation());
    }
}

// Keys have no claims: press and release are each offered to every keyboard listener on stage,
// topmost first, until one calls stopPropagation().
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    std::vector<EventListener*> nested;
    std::vector<EventListener*>& ordered = dispatchDepth_ == 0 ? ordered_ : nested;
    ++dispatchDepth_;
    collectOrdered(int(EventListener::Type::Keyboard), ordered);
    EventKeyboard event;
    for (EventListener* base : ordered) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        if (!listener->isRegistered()) continue;
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
    releaseOrdered(ordered);
    --dispatchDepth_;
}

}  // namespace rt
