// Listeners for touches (one touch at a time) and keys, attached to a node.
#pragma once

#include <functional>
#include <vector>

#include "runtime/base/ref.h"
#include "runtime/event.h"

namespace rt {

class Node;
class Touch;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose drawing order gives the listener its priority; null when not registered.
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

// A listener claims a touch by returning true from `onTouchBegan`; only then it receives the
// touch's moves and its end or cancellation. When it swallows touches, a claimed touch reaches
// no listener below it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool hasClaimed(const Touch* touch) const;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  private:
    friend class EventDispatcher;
    std::vector<const Touch*> claimedTouches_;
    bool swallowTouches_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace rt
