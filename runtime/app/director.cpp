// The director: the running scene, queued scene changes and the frame.
#include "runtime/app/director.h"

#include "runtime/actions/action_manager.h"
#include "runtime/actions/animation_cache.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/base/scheduler.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture_cache.h"
#include "runtime/scene/scene.h"

namespace rt {
namespace {

// Without a view the window is the design resolution of the game's portrait screen.
constexpr Size kDesignSizeWithoutView(750, 1334);

}  // namespace

Director* Director::getInstance() {
    // Lives for the whole process; nodes reach it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {
    scheduler_->setFirstStep([actions = actionManager_](float dt) { actions->update(dt); });
}

void Director::setView(DrawingView* view) {
    view_ = view;
}

Stage& Stage::current() {
    return *Director::getInstance();
}

ActionRunner* Director::getActionRunner() const {
    return actionManager_;
}

void Director::removeEventListenersForTarget(Node* target) {
    eventDispatcher_->removeEventListenersForTarget(target);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDesignSizeWithoutView;
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    nextScene_ = scene;
}

void Director::applySceneChange() {
    if (!nextScene_) return;
    RefPtr<Scene> old = runningScene_;
    RefPtr<Scene> next = nextScene_;
    nextScene_ = RefPtr<Scene>();
    if (old) old->onExit();
    runningScene_ = next;
    next->onEnter();
    // The old scene goes only after the new one runs; dropping `old` releases it.
    if (old) old->cleanup();
}

void Director::drawFrame(float dt) {
    applySceneChange();
    if (animating_) {
        scheduler_->update(dt);
        totalTime_ += dt;
        ++totalFrames_;
        if (view_ && runningScene_) {
            view_->beginFrame();
            runningScene_->visit(view_->getRenderer(), AffineTransform::identity());
            view_->endFrame();
        }
    }
    AutoreleasePool::current().drain();
}

void Director::reset() {
    nextScene_ = RefPtr<Scene>();
    if (runningScene_) {
        RefPtr<Scene> old = runningScene_;
        runningScene_ = RefPtr<Scene>();
        old->onExit();
        old->cleanup();
    }
    eventDispatcher_->cancelAllTouches();
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::current().drain();
    AnimationCache::getInstance()->removeAllAnimations();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    view_ = RefPtr<DrawingView>();
    animationInterval_ = 1.0f / 60;
    animating_ = true;
    displayStats_ = false;
    ending_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
    backgroundJobs_ = 0;
}

}  // namespace rt
