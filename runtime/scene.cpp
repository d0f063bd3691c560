// Scenes: full-window roots of the node tree.
#include "runtime/scene.h"

#include "runtime/director.h"

namespace rt {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace rt
