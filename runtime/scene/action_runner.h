// What a node asks of the action manager: running, finding and stopping its own actions.
#pragma once

#include <cstddef>

namespace rt {

class Action;
class Node;

// The action manager implements this above the scene graph; nodes reach it through their stage.
class ActionRunner {
  public:
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

  protected:
    ~ActionRunner() = default;
};

}  // namespace rt
