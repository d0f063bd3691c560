// Runs the one scene and the frame loop: updates, drawing, scene changes, the release pool.
#pragma once

#include <atomic>
#include <string>

#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"
#include "runtime/base/termination_signal.h"
#include "runtime/scene/stage.h"

namespace rt {

class ActionManager;
class DrawingView;
class EventDispatcher;
class Scene;
class Scheduler;

// The process-wide director. There is one running scene and no stack: `replaceScene` queues the
// new scene, and the change is applied at the start of the next frame, before anything is
// updated or drawn; the old scene leaves the stage and is released then. A scene is laid out for
// the window it is built in (its content size); when the window changes size, the next frame
// has the running scene lay itself out again (Node::onWindowResized) before anything is updated
// or drawn, and until then the view shows it whole, centred, as it was laid out.
//
// One frame (`drawFrame(dt)`, what a host calls once a frame): run the work other threads queued
// for the main thread, apply a queued scene change, lay the running scene out again for a resized
// window, advance actions and schedulers by dt (unless the loop is stopped), draw the running scene
// into the view (when there is one), drain the autorelease pool. The view shows the frame only when
// it differs from the one shown last, so a screen at rest is drawn once.
//
// The director is the nodes' stage: they find its scheduler, action manager and event
// dispatcher through `Stage`.
class Director : public Stage {
  public:
    static Director* getInstance();

    void setView(DrawingView* view);
    DrawingView* getView() const { return view_.get(); }

    // Starts the first scene at once (it enters the stage now).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const override { return runningScene_.get(); }
    // The scene queued by replaceScene that the next frame will start, or null.
    Scene* getNextScene() const { return nextScene_.get(); }

    // The window size in design units (the design resolution without a view).
    Size getWinSize() const override;

    // Seconds per frame; the step of headless and scripted frames.
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // A stopped loop still draws nothing new and advances no time until started again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    Scheduler* getScheduler() const override { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    ActionRunner* getActionRunner() const override;
    EventDispatcher* getEventDispatcher() const override { return eventDispatcher_; }
    void removeEventListenersForTarget(Node* target) override;

    // One frame with a time step of dt seconds: `update(dt)`, `render()`, the pool drained.
    void drawFrame(float dt);
    // The first half of a frame: the work queued for the main thread, a queued scene change,
    // then actions and timers by dt (unless the loop is stopped). A loop that catches up on
    // several steps updates for each of them and draws once.
    void update(float dt);
    // The second half: draws the running scene into the view (unless the loop is stopped);
    // true when the view showed a new picture.
    bool render();
    // Frames the view showed (getTotalFrames counts the frames run).
    unsigned int getShownFrames() const { return shownFrames_; }
    // Frame time until the screen may change without input: 0 while a scene change or a new layout
    // for a resized window waits, an action runs (an endless one only on a shown node) or a
    // per-frame update is scheduled; the next timer's time otherwise; Scheduler::kNothingDue when
    // nothing is scheduled or the loop is stopped.
    float getTimeUntilNextWork() const;
    // One frame with the animation interval as its step.
    void mainLoop() { drawFrame(animationInterval_); }
    unsigned int getTotalFrames() const { return totalFrames_; }
    // Seconds of frame time run so far.
    double getTotalTime() const { return totalTime_; }

    // Asks the frame loop to end after the current frame.
    void end() { ending_ = true; }
    // Also true once a termination signal was caught (catchTerminationSignals).
    bool isEnding() const { return ending_ || getTerminationSignal() != 0; }

    // Work running off the frame loop (the computer thinking, say). Scripted runs keep running
    // frames, without reading the next command, while the count is above 0. Thread-safe.
    void beginBackgroundJob() { backgroundJobs_.fetch_add(1); }
    void endBackgroundJob() { backgroundJobs_.fetch_sub(1); }
    int getBackgroundJobCount() const { return backgroundJobs_.load(); }

    // Ends the scenes, drops every action, timer and listener and the view, and clears the
    // texture, sprite-frame and animation caches: a fresh start for tests and shutdown.
    void reset();

  private:
    Director();
    void applySceneChange();
    // Lays the running scene out again when the window no longer has the size it was laid out
    // for, and has the view show it.
    void followWindowSize();
    bool isWindowResizePending() const;

    RefPtr<DrawingView> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    float animationInterval_ = 1.0f / 60;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ending_ = false;
    unsigned int totalFrames_ = 0;
    unsigned int shownFrames_ = 0;
    double totalTime_ = 0;
    std::atomic<int> backgroundJobs_{0};
};

}  // namespace rt
