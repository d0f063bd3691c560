// Runs the actions of every node, once a frame, with the frame's time step.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/scene/action_runner.h"

namespace rt {

class Action;
class Node;

// Holds a reference to each running action, not to its target: a node removes its actions when
// it is cleaned up or destroyed. Actions may be added and removed from inside a running action
// (a call-back that stops its own node's actions, say); removed slots are compacted after the
// frame's update.
class ActionManager : public ActionRunner {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    bool isTargetPaused(const Node* target) const;
    // True while an action of a running (not paused) target is held whose steps may show: an
    // endless action of a node that is hidden, itself or through an ancestor, changes nothing
    // on screen, so it does not count (it still steps in the frames that run).
    bool hasRunningActions() const;

    void update(float dt);

  private:
    struct Slot {
        Action* action;
        unsigned int serial;  // the update that added it, 0 when added between updates
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> actions;
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void removeSlot(Element& element, std::size_t index);
    void compact();

    std::vector<Element*> elements_;
    std::vector<Element*> spareElements_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    unsigned int serial_ = 0;
};

}  // namespace rt
