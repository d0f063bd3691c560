// The root of a node tree that the director runs; it covers the window.
#pragma once

#include "runtime/scene/node.h"

namespace rt {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    // Covers the new window; its content size is the window it was laid out for.
    void onWindowResized(const Size& window) override;

    Scene() = default;
};

}  // namespace rt
