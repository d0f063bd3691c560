// Listeners for touches (one touch at a time) and keys, attached to a node.
#pragma once

#include <functional>
#include <vector>

#include "runtime/base/ref.h"
#include "runtime/input/event.h"

namespace rt {

class Node;
class Touch;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    bool isRegistered() const { return node_ != nullptr; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    // The node whose drawing order gives the listener its priority; null when not registered.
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

// A touch listener that hands each phase to a member function of `target`; the target's class
// names the members, so they may be private to it.
template <class Target>
EventListenerTouchOneByOne* createTouchListener(Target* target,
                                                bool (Target::*began)(Touch*, Event*),
                                                void (Target::*moved)(Touch*, Event*),
                                                void (Target::*ended)(Touch*, Event*),
                                                void (Target::*cancelled)(Touch*, Event*)) {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (listener == nullptr) return nullptr;
    listener->onTouchBegan = [target, began](Touch* t, Event* e) { return (target->*began)(t, e); };
    listener->onTouchMoved = [target, moved](Touch* t, Event* e) { (target->*moved)(t, e); };
    listener->onTouchEnded = [target, ended](Touch* t, Event* e) { (target->*ended)(t, e); };
    listener->onTouchCancelled = [target, cancelled](Touch* t, Event* e) {
        (target->*cancelled)(t, e);
    };
    return listener;
}

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace rt
