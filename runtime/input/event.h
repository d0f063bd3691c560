// Input events handed to listeners: touches and keys.
#pragma once

namespace rt {

class Event {
  public:
    virtual ~Event() = default;

    // Ends the dispatch of this event after the current listener.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

class EventTouch : public Event {
  public:
    enum class EventCode { Began, Moved, Ended, Cancelled };
};

class EventKeyboard : public Event {
  public:
    // The desktop maps Escape and Backspace to Back.
    enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right, Up, Down, Other };
};

}  // namespace rt
