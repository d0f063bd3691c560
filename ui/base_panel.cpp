// The base of every modal dialog: dims the screen, swallows touches, pops open and shrinks away.
#include "ui/base_panel.h"

#include "runtime/actions/action_instant.h"
#include "runtime/actions/action_interval.h"
#include "runtime/app/director.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/input/event_listener.h"
#include "runtime/scene/color_layer.h"
#include "runtime/scene/scene.h"

namespace {

// Puts a modal node over the running scene and takes it off again. A subclass runs init, which
// makes the dim layer and sets the tag, then hands over its content node. showPanel adds the panel
// to the scene, and onEnter registers the touch listener that onExit removes. Both animations act
// on the content node alone, so the dim layer appears and goes at once. routeKeyBackToPanel finds
// the panel through the tag.
const rt::Rgba kDimColor(0, 0, 0, 180);

}  // namespace

bool BasePanel::init() {
    if (!Node::init()) return false;
    const rt::Size window = rt::Director::getInstance()->getWinSize();
    rt::ColorLayer* dim = rt::ColorLayer::create(kDimColor, window.width, window.height);
    if (dim == nullptr) return false;
    dim->setPosition(0, 0);
    addChild(dim);
    dim_ = dim;
    setTag(BASE_PANEL_TAG);
    return true;
}

void BasePanel::onWindowResized(const rt::Size& window) {
    dim_->setContentSize(window);
    if (contentNode_ != nullptr)
        contentNode_->setPosition(0.5f * window.width, 0.5f * window.height);
    Node::onWindowResized(window);
}

void BasePanel::onEnter() {
    Node::onEnter();
    rt::EventListenerTouchOneByOne* listener = rt::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    // Returning true claims the touch, which is what lets the swallowing take effect.
    listener->onTouchBegan = [](rt::Touch*, rt::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BasePanel::onExit() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    Node::onExit();
}

void BasePanel::onKeyBackHandle() {
    removePanel();
}

void BasePanel::showPanel() {
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    scene->addChild(this, BASE_PANEL_ZORDER);
    // Without a content node the panel is still on stage and dims the screen; only the animation
    // is skipped.
    if (contentNode_ == nullptr) return;
    contentNode_->setScale(kClosedScale);
    contentNode_->runAction(rt::ScaleTo::create(kAnimationSeconds, 1.0f));
}

void BasePanel::removePanel() {
    if (contentNode_ == nullptr) return;
    contentNode_->runAction(rt::Sequence::create(
        rt::ScaleTo::create(kAnimationSeconds, kClosedScale), rt::CallFunc::create([this]() {
            // The callback may drop the last other reference to the panel.
            rt::RefPtr<BasePanel> keepAlive(this);
            // Runs before the detach, so the panel is still a child of the scene, tag included,
            // during the callback.
            if (removeCallback_) removeCallback_();
            removeFromParent();
        })));
}

bool BasePanel::routeKeyBackToPanel() {
    rt::Scene* scene = rt::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return false;
    // The cast gives null both for a missing child and for a tagged node that is no back-key
    // listener.
    auto* panel = dynamic_cast<TzKeyBackListener*>(scene->getChildByTag(BASE_PANEL_TAG));
    if (panel == nullptr) return false;
    panel->onKeyBackHandle();
    return true;
}
