// The director: the running scene, queued scene changes and the frame.
#include "runtime/app/director.h"

#include "runtime/actions/action_manager.h"
#include "runtime/actions/animation_cache.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/base/main_thread_queue.h"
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

// The pointer is created on the first call and has no matching delete, so the director outlives
// any scene or node that is destroyed late. A plain static object would be destroyed at exit,
// possibly before them.
Director* Director::getInstance() {
    // Lives for the whole process; nodes reach it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {
    // Actions advance as the scheduler's first step, so Scheduler::update drives both. That is why
    // update() needs no separate call for actions, and why a stopped loop holds actions and timers
    // together.
    scheduler_->setFirstStep([actions = actionManager_](float dt) { actions->update(dt); });
    Stage::setCurrent(this);
}

void Director::setView(DrawingView* view) {
    view_ = view;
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

// Falls back to replaceScene when a scene already runs, while replaceScene comes here when none
// does. The two checks are opposite, so the calls cannot bounce back and forth.
void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    followWindowSize();
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // A second call before the next frame overwrites the first, and the scene queued earlier is
    // dropped without ever entering.
    nextScene_ = scene;
}

void Director::applySceneChange() {
    if (!nextScene_) return;
    RefPtr<Scene> old = runningScene_;
    RefPtr<Scene> next = nextScene_;
    // The queue is emptied before the scene hooks run. A replaceScene call made inside onExit or
    // onEnter therefore stays queued for the next frame instead of being wiped here.
    nextScene_ = RefPtr<Scene>();
    if (old) old->onExit();
    runningScene_ = next;
    followWindowSize();
    next->onEnter();
    // The old scene goes only after the new one runs; dropping `old` releases it.
    if (old) old->cleanup();
}

bool Director::isWindowResizePending() const {
    return runningScene_ && runningScene_->getContentSize() != getWinSize();
}

void Director::followWindowSize() {
    if (!runningScene_) return;
    if (isWindowResizePending()) runningScene_->onWindowResized(getWinSize());
    // Read after the layout above, so the view gets the size the scene has now.
    if (view_) view_->setShownSize(runningScene_->getContentSize());
}

void Director::drawFrame(float dt) {
    update(dt);
    render();
    // Draining comes last, so objects autoreleased during the update live until the frame is
    // drawn.
    AutoreleasePool::current().drain();
}

void Director::update(float dt) {
    runMainThreadQueue();
    applySceneChange();
    followWindowSize();
    // A stopped loop still gets queued work, scene changes and new layouts; only time and the
    // frame count stand still.
    if (!animating_) return;
    scheduler_->update(dt);
    totalTime_ += dt;
    ++totalFrames_;
}

bool Director::render() {
    if (!animating_ || !view_ || !runningScene_) return false;
    // Repeated from update() because the window may have changed since, or render() may be called
    // on its own.
    followWindowSize();
    view_->beginFrame();
    runningScene_->visit(view_->getRenderer(), AffineTransform::identity());
    if (!view_->endFrame()) return false;
    ++shownFrames_;
    return true;
}

float Director::getTimeUntilNextWork() const {
    if (!animating_) return Scheduler::kNothingDue;
    if (nextScene_ || isWindowResizePending() || actionManager_->hasRunningActions()) return 0;
    return scheduler_->getTimeUntilNextCallback();
}

void Director::reset() {
    nextScene_ = RefPtr<Scene>();
    if (runningScene_) {
        RefPtr<Scene> old = runningScene_;
        // Cleared before the hooks run, so code in onExit or cleanup finds no running scene; `old`
        // keeps the object alive meanwhile.
        runningScene_ = RefPtr<Scene>();
        old->onExit();
        old->cleanup();
    }
    // Touches are cancelled while the listeners are still registered, because the next line
    // removes them.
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
    shownFrames_ = 0;
    totalTime_ = 0;
    backgroundJobs_ = 0;
}

}  // namespace rt
