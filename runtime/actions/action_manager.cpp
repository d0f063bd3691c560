// The action manager: steps each node's actions once a frame, tolerating changes from callbacks.
#include "runtime/actions/action_manager.h"

#include "runtime/actions/action.h"
#include "runtime/scene/node.h"

namespace rt {

// Keeps one element per target, holding its actions in the order they were added, and steps them
// in `update`. Removal only empties slots or clears an element's target, so the indexes `update`
// walks by stay valid while actions add and remove others. `compact` then closes the gaps and puts
// emptied elements on a spare list for `addAction` to reuse; it must wait until `updating_` is
// false.
ActionManager::~ActionManager() {
    removeAllActions();
    compact();
    for (Element* element : spareElements_) delete element;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (Element* element : elements_)
        if (element->target == target) return element;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    Element* element = find(target);
    if (element == nullptr) {
        if (spareElements_.empty()) {
            element = new Element();
        } else {
            element = spareElements_.back();
            spareElements_.pop_back();
        }
        element->target = target;
        elements_.push_back(element);
    }
    // The flag belongs to the whole target, so this also pauses or resumes the actions it already
    // has. It overwrites whatever a reused spare element still held.
    element->paused = paused;
    action->retain();
    // During an update `serial_` is at least 1, so a slot marked 0 is stepped by the next update.
    // One added during update 3 is marked 3, passed over there and first stepped in update 4.
    element->actions.push_back(Slot{action, updating_ ? serial_ : 0});
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, std::size_t index) {
    Action* action = element.actions[index].action;
    // The slot is emptied before the calls below, so code they set off cannot find the action here
    // and release it twice.
    element.actions[index].action = nullptr;
    needsCompaction_ = true;
    action->forgetTarget();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action == action) {
                removeSlot(*element, i);
                if (!updating_) compact();
                // Leaving at once matters, because `compact` may have shifted the lists both loops
                // are walking.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action != nullptr && action->getTag() == tag) {
            removeSlot(*element, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (element == nullptr) return;
    // Forget the target first: releasing an action may release the target too.
    element->target = nullptr;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i].action != nullptr) removeSlot(*element, i);
    // If every slot was already empty, `removeSlot` never ran, yet the element still has to be
    // recycled.
    needsCompaction_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i]->target != nullptr) removeAllActionsFromTarget(elements_[i]->target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (element == nullptr) return nullptr;
    for (const Slot& slot : element->actions)
        if (slot.action != nullptr && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (element == nullptr) return 0;
    std::size_t count = 0;
    for (const Slot& slot : element->actions)
        if (slot.action != nullptr) ++count;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element != nullptr && element->paused;
}

bool ActionManager::hasRunningActions() const {
    for (const Element* element : elements_) {
        if (element->target == nullptr || element->paused) continue;
        bool shown = true;
        // One hidden ancestor is enough to end the walk. A hidden node with a delay still counts
        // as running, while one with only a `RepeatForever` does not.
        for (const Node* node = element->target; node != nullptr && shown; node = node->getParent())
            shown = node->isVisible();
        for (const Slot& slot : element->actions)
            if (slot.action != nullptr && (shown || !slot.action->isEndless())) return true;
    }
    return false;
}

void ActionManager::update(float dt) {
    if (updating_) return;
    updating_ = true;
    ++serial_;
    // Actions added during this update (serial_) first step in the next frame, so an action
    // started by a call-back at time T ends its duration after T.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        // Walking by index tolerates `elements_` growing during a step; the element itself stays
        // put, being allocated separately.
        Element* element = elements_[i];
        Node* target = element->target;
        if (target == nullptr || element->paused) continue;
        // The manager owns no reference to the target, and a step may drop the last one.
        target->retain();
        for (std::size_t j = 0; j < element->actions.size(); ++j) {
            // A copy, because an action added to this target during the step may reallocate the
            // slots.
            Slot slot = element->actions[j];
            if (slot.action == nullptr || slot.serial == serial_) continue;
            Action* action = slot.action;
            // Keeps the action alive through `isDone` and `stop` even if its own step removes it
            // from the list.
            action->retain();
            action->step(dt);
            // An empty slot here means the step removed the action, which then must not be stopped
            // as if it had finished.
            if (element->actions[j].action == action && action->isDone()) {
                // Out of the list first, so that the end of the action is not also a removal.
                element->actions[j].action = nullptr;
                needsCompaction_ = true;
                action->stop();
                action->release();
            }
            action->release();
            // The step may have removed the target's actions or paused it, so the remaining ones
            // must not run.
            if (element->target != target || element->paused) break;
        }
        target->release();
    }
    updating_ = false;
    if (needsCompaction_) compact();
}

void ActionManager::compact() {
    std::size_t keptElements = 0;
    for (Element* element : elements_) {
        // Slots move forward in place and keep their order: A, empty, C becomes A, C. The write
        // position never passes the read position.
        std::size_t kept = 0;
        for (const Slot& slot : element->actions)
            if (slot.action != nullptr) element->actions[kept++] = slot;
        element->actions.resize(kept);
        if (element->target == nullptr || kept == 0) {
            element->target = nullptr;
            element->actions.clear();
            spareElements_.push_back(element);
        } else {
            elements_[keptElements++] = element;
        }
    }
    elements_.resize(keptElements);
    needsCompaction_ = false;
}

}  // namespace rt
