// Delivers touches and keys to listeners in scene-graph priority: the node drawn on top first.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"
#include "runtime/input/event.h"

namespace rt {

class EventListener;
class Node;
class Touch;

// A listener receives events only while its node belongs to the running scene and the node and
// all its ancestors are visible. Listeners are asked in reverse drawing order. Listeners may be
// added and removed from inside a callback; a removed listener gets nothing more.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener; a listener belongs to one node and is registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return listeners_.size(); }
    std::size_t getListenerCountForTarget(const Node* node) const;

    // Input, in design units; the backends and the script runner call these.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // Cancels every touch still down (the app went to the background, say).
    void cancelAllTouches();
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);

  private:
    Touch* findTouch(int id) const;
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    // Moves the touch of that id, if it is down, and dispatches the move, end or cancellation;
    // an ended or cancelled touch is forgotten.
    void dispatchTouchOfId(EventTouch::EventCode code, int id, const Vec2& location);
    // Collects (and retains) the live listeners of one type, topmost node first.
    void collectOrdered(int type, std::vector<EventListener*>& ordered);
    void releaseOrdered(std::vector<EventListener*>& ordered);
    void forgetTouch(Touch* touch);

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> ordered_;
    std::vector<Touch*> touches_;
    int dispatchDepth_ = 0;
};

}  // namespace rt
