// The application object and the real-time frame loop of the desktop.
#include "runtime/app/application.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/app/director.h"
#include "runtime/base/log.h"
#include "runtime/render/drawing_view.h"

namespace rt {
namespace {

Application* theApplication = nullptr;

// The longest step one frame may take, so that a stall does not make actions jump.
constexpr double kMaxFrameStep = 0.1;

}  // namespace

Application::Application() {
    theApplication = this;
}

Application::~Application() {
    if (theApplication == this) theApplication = nullptr;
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
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!director->isEnding()) {
        if (!view->pollEvents()) break;
        double elapsed = double(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
        double interval = director->getAnimationInterval();
        if (elapsed < interval) {
            SDL_Delay(Uint32(std::max(1.0, (interval - elapsed) * 1000)));
            continue;
        }
        last = SDL_GetPerformanceCounter();
        director->drawFrame(float(std::min(elapsed, kMaxFrameStep)));
    }
    return 0;
}

}  // namespace rt
