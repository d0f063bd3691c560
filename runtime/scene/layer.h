// A full-window container node; screens build their content on layers.
#pragma once

#include "runtime/scene/node.h"

namespace rt {

// Takes the window size as content size; its position is its lower-left corner.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    Layer() = default;
};

}  // namespace rt
