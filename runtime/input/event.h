// Input events handed to listeners: touches and keys.
#pragma once

namespace rt {

class Node;

class Event {
  public:
    enum class Type { Touch, Keyboard };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // Ends the dispatch of this event after the current listener.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener now being called.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
  public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    explicit EventTouch(EventCode code) : Event(Type::Touch), code_(code) {}
    EventCode getEventCode() const { return code_; }

  private:
    EventCode code_;
};

class EventKeyboard : public Event {
  public:
    // The desktop maps Escape and Backspace to Back.
    enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right, Up, Down, Other };

    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace rt
