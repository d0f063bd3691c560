// The game on a phone host's surface: launch, frames, input and the lifecycle.
#include "apps/phone/phone_surface.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "runtime/app/application.h"
#include "runtime/app/director.h"
#include "runtime/base/device_language.h"
#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "runtime/base/main_thread_queue.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "screens/game_application.h"

PhoneSurface& PhoneSurface::getInstance() {
    static PhoneSurface* instance = new PhoneSurface();  // lives as long as the process
    return *instance;
}

rt::DrawingView* PhoneSurface::view() const {
    return rt::Director::getInstance()->getView();
}

bool PhoneSurface::create(int width, int height, void* pixels, const std::string& assetsFolder,
                          const std::string& dataFolder, const std::string& language) {
    rt::claimMainThread();
    rt::DrawingView* surface = rt::DrawingView::createOnPixels(width, height, pixels);
    if (surface == nullptr) {
        rt::log("phone surface: cannot draw on %d x %d pixels", width, height);
        return false;
    }
    rt::Director* director = rt::Director::getInstance();
    rt::EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->cancelAllTouches();
    director->setView(surface);
    lastFrameTime_ = -1;
    if (launched_) {
        // A later surface, after the host's activity came back: the screens on stage keep the
        // layout they were built with, the next ones follow the new size.
        surface->setDesignResolutionSize(GameApplication::kDesignWidth,
                                         GameApplication::kDesignHeight,
                                         rt::ResolutionPolicy::FixedWidth);
        return true;
    }
#if defined(__GLIBC__)
    // The screens load and drop pictures of megabytes; a fixed threshold keeps each in memory
    // of its own, given back to the system when it goes, where the allocator's moving threshold
    // would keep the freed space in the heap. A phone ends apps that hold more.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    rt::FileUtils& files = rt::FileUtils::getInstance();
    if (!assetsFolder.empty()) files.setAssetsFolder(assetsFolder);
    if (!dataFolder.empty()) {
        if (!files.createDirectory(dataFolder)) {
            rt::log("phone surface: cannot make the data folder %s", dataFolder.c_str());
        }
        files.setWritablePath(dataFolder);
    }
    if (!language.empty()) rt::setDeviceLanguageOverride(language);
    rt::Application* application = rt::Application::getInstance();
    if (application == nullptr || !application->launch()) {
        rt::log("phone surface: the game could not start");
        director->setView(nullptr);
        return false;
    }
    launched_ = true;
    return true;
}

bool PhoneSurface::drawFrame(std::int64_t frameTimeNanos) {
    rt::DrawingView* surface = view();
    if (!launched_ || inBackground_ || surface == nullptr) return false;
    rt::Director* director = rt::Director::getInstance();
    double step = director->getAnimationInterval();
    if (lastFrameTime_ >= 0) {
        step = std::clamp(double(frameTimeNanos - lastFrameTime_) * 1e-9, 0.0, kLongestStep);
    }
    lastFrameTime_ = frameTimeNanos;
    const unsigned int shown = director->getShownFrames();
    director->drawFrame(float(step));
    // The frame may have ended with the view replaced; only this surface's pixels count.
    return view() == surface && director->getShownFrames() != shown;
}

void PhoneSurface::touch(TouchPhase phase, int id, float x, float y) {
    rt::DrawingView* surface = view();
    if (!launched_ || inBackground_ || surface == nullptr) return;
    rt::EventDispatcher* dispatcher = rt::Director::getInstance()->getEventDispatcher();
    const rt::Vec2 location = surface->pixelToDesign(x, y);
    switch (phase) {
        case TouchPhase::Began:
            dispatcher->dispatchTouchBegan(id, location);
            break;
        case TouchPhase::Moved:
            dispatcher->dispatchTouchMoved(id, location);
            break;
        case TouchPhase::Ended:
            dispatcher->dispatchTouchEnded(id, location);
            break;
        case TouchPhase::Cancelled:
            dispatcher->dispatchTouchCancelled(id, location);
            break;
    }
}

void PhoneSurface::backKey() {
    if (!launched_ || inBackground_) return;
    rt::EventDispatcher* dispatcher = rt::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(rt::EventKeyboard::KeyCode::Back, true);
    dispatcher->dispatchKey(rt::EventKeyboard::KeyCode::Back, false);
}

void PhoneSurface::enterBackground() {
    if (!launched_ || inBackground_) return;
    inBackground_ = true;
    rt::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    rt::Application::getInstance()->applicationDidEnterBackground();
}

void PhoneSurface::enterForeground() {
    if (!launched_ || !inBackground_) return;
    inBackground_ = false;
    lastFrameTime_ = -1;
    // The host may have let the picture go while away: the next frame shows, changed or not.
    if (rt::DrawingView* surface = view()) surface->invalidate();
    rt::Application::getInstance()->applicationWillEnterForeground();
}

void PhoneSurface::destroy() {
    rt::Director* director = rt::Director::getInstance();
    director->getEventDispatcher()->cancelAllTouches();
    director->setView(nullptr);
}
