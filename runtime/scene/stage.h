// The stage that nodes play on: what the scene graph takes from the frame loop that runs it.
#pragma once

#include "runtime/base/geometry.h"

namespace rt {

class ActionRunner;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;

// The director is the stage; it hands itself down through this interface so that nodes, and
// the input and actions built on them, need nothing of the frame loop above them.
class Stage {
  public:
    // The stage of this process: the director, which sets itself here when it is made. It has to
    // be made before the first node, which finds its scheduler here.
    static Stage& current();
    static void setCurrent(Stage* stage);

    virtual Scheduler* getScheduler() const = 0;
    virtual ActionRunner* getActionRunner() const = 0;
    virtual EventDispatcher* getEventDispatcher() const = 0;
    // Drops every listener attached to `target`.
    virtual void removeEventListenersForTarget(Node* target) = 0;
    virtual Scene* getRunningScene() const = 0;
    virtual Size getWinSize() const = 0;

  protected:
    ~Stage() = default;
};

}  // namespace rt
