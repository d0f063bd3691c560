// The application object and the real-time frame loop of the desktop: fixed steps, drawing
// only what changed, sleeping at rest.
#include "runtime/app/application.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/app/director.h"
#include "runtime/base/autorelease_pool.h"
#include "runtime/base/log.h"
#include "runtime/render/drawing_view.h"

namespace rt {
namespace {

Application* theApplication = nullptr;

// The longest sleep at rest, so that a caught termination signal ends the loop soon; nothing
// else depends on waking.
constexpr double kLongestWait = 0.25;
// The longest stall that is caught up with, so that actions do not jump far after one.
constexpr double kLongestStall = 0.1;
// A wake a little before a step is due runs that step rather than sleeping a millisecond more.
constexpr double kStepTolerance = 0.05;

}  // namespace

Application::Application() {
    theApplication = this;
    Lifecycle::setCurrent(this);
}

Application::~Application() {
    if (theApplication != this) return;
    theApplication = nullptr;
    Lifecycle::setCurrent(nullptr);
}

Application* Application::getInstance() {
    return theApplication;
}

bool Application::launch() {
    initSurfaceAttributes();
    return applicationDidFinishLaunching();
}

int Application::run() {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    DrawingView* view = director->getView();
    if (view == nullptr) {
        rt::log("no drawing view to run the frame loop in");
        return 1;
    }
    // Time runs in steps of the animation interval; the loop sleeps until the next step is due,
    // or until the next timer when nothing moves, and draws once after catching up.
    const double step = director->getAnimationInterval();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;  // real time not yet run as steps
    while (!director->isEnding()) {
        const double idle = std::min(double(director->getTimeUntilNextWork()), kLongestWait);
        const double planned = std::max(idle, step);
        if (!view->pollEvents(std::max(planned - owed, 0.0))) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        owed += double(now - last) / ticksPerSecond;
        last = now;
        // A stall beyond the planned wait (the window being dragged, say) is not made up.
        owed = std::min(owed, std::max(planned, kLongestStall) + step);
        int steps = int(owed / step + kStepTolerance);
        if (steps == 0) {
            // Woken by input before the next step: show what it changed now.
            director->render();
            AutoreleasePool::current().drain();
            continue;
        }
        owed = std::max(owed - steps * step, 0.0);
        while (--steps > 0 && !director->isEnding()) director->update(float(step));
        director->drawFrame(float(step));
    }
    return 0;
}

}  // namespace rt
