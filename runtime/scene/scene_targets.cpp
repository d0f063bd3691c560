// Script targets: a walk over the visible part of the scene graph.
#include "runtime/scene/scene_targets.h"

#include "runtime/scene/node.h"

namespace rt {
namespace {

void search(const Node& node, const std::string& name, TargetSearch& result) {
    // Returning before the loop prunes the whole subtree, so a visible child of a hidden node is
    // never reached.
    if (!node.isVisible()) return;
    Vec2 point;
    bool found = false;
    if (node.getName() == name) {
        const Size& size = node.getContentSize();
        point = node.convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
        found = true;
    } else {
        // Asked only when the node's own name differs, so one node adds at most one match.
        found = node.findNamedPoint(name, point);
    }
    // Later matches raise the count but leave the first point, in parent-before-child order, in
    // place.
    if (found && ++result.matches == 1) result.point = point;
    for (const Node* child : node.getChildren()) search(*child, name, result);
}

}  // namespace

TargetSearch findTarget(const Node& root, const std::string& name) {
    TargetSearch result;
    search(root, name, result);
    return result;
}

}  // namespace rt
