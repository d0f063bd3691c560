// Scenes: full-window roots of the node tree.
#include "runtime/scene/scene.h"

namespace rt {

Scene* Scene::create() {
    return createObject<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    coverWindow();
    return true;
}

void Scene::onWindowResized(const Size& window) {
    setContentSize(window);
    Node::onWindowResized(window);
}

}  // namespace rt
