// Layers: full-window containers positioned by their lower-left corner.
#include "runtime/scene/layer.h"

namespace rt {

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverWindow();
    return true;
}

}  // namespace rt
