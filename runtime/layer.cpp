// Layers: full-window containers positioned by their lower-left corner.
#include "runtime/layer.h"

#include "runtime/director.h"

namespace rt {

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace rt
