// Script targets: the points a headless script names instead of giving coordinates.
#pragma once

#include <string>

#include "runtime/base/geometry.h"

namespace rt {

class Node;

// A node is a target under its name, at the centre of its content; a node may also name points
// of its own (Node::findNamedPoint), such as the cells of a board. Only what is on screen counts:
// a node whose own or an ancestor's visibility is off, below the root, is not searched. Names
// are looked up when the script line runs, so a target is wherever the screen put it then.
struct TargetSearch {
    // 0 when nothing on screen has the name; more than 1 when the name is ambiguous.
    int matches = 0;
    // In world coordinates (design units, y up), when there is exactly one match.
    Vec2 point;
};

TargetSearch findTarget(const Node& root, const std::string& name);

}  // namespace rt
