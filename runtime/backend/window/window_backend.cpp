// Desktop window: SDL window and renderer, window events to the application, input to the
// event dispatcher.
#include "runtime/backend/window/window_backend.h"

#include <SDL_image.h>

#include "runtime/app/application.h"
#include "runtime/app/director.h"
#include "runtime/base/log.h"
#include "runtime/input/event.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"

namespace rt {
namespace {

constexpr int kMouseTouchId = 0;

EventKeyboard::KeyCode keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return EventKeyboard::KeyCode::Back;
        case SDLK_MENU:
            return EventKeyboard::KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EventKeyboard::KeyCode::Enter;
        case SDLK_SPACE:
            return EventKeyboard::KeyCode::Space;
        case SDLK_LEFT:
            return EventKeyboard::KeyCode::Left;
        case SDLK_RIGHT:
            return EventKeyboard::KeyCode::Right;
        case SDLK_UP:
            return EventKeyboard::KeyCode::Up;
        case SDLK_DOWN:
            return EventKeyboard::KeyCode::Down;
        default:
            return EventKeyboard::KeyCode::Other;
    }
}

}  // namespace

std::unique_ptr<Backend> WindowBackend::open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        rt::log("cannot start the video system: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (backend->window_ == nullptr) {
        rt::log("cannot open the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    backend->device_.renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    if (backend->device_.renderer == nullptr)
        backend->device_.renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (backend->device_.renderer == nullptr) {
        rt::log("cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    backend->device_.software = SDL_GetRendererInfo(backend->device_.renderer, &info) == 0 &&
                                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    backend->device_.goLive();
    backend->updatePixelSize();
    return backend;
}

WindowBackend::~WindowBackend() {
    device_.destroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::updatePixelSize() {
    SDL_GetRendererOutputSize(device_.renderer, &pixelWidth_, &pixelHeight_);
}

void WindowBackend::toPixels(int x, int y, float& pixelX, float& pixelY) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    pixelX = float(x) * float(pixelWidth_) / float(std::max(windowWidth, 1));
    pixelY = float(y) * float(pixelHeight_) / float(std::max(windowHeight, 1));
}

bool WindowBackend::pollEvents(DrawingView& view) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    Application* application = Application::getInstance();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        float x = 0, y = 0;
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updatePixelSize();
                    view.onFrameResized();
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    dispatcher->cancelAllTouches();
                    mouseDown_ = false;
                    if (application != nullptr) application->applicationDidEnterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                    minimised_ = false;
                    if (application != nullptr) application->applicationWillEnterForeground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                toPixels(event.button.x, event.button.y, x, y);
                mouseDown_ = true;
                dispatcher->dispatchTouchBegan(kMouseTouchId, view.pixelToDesign(x, y));
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown_) break;
                toPixels(event.motion.x, event.motion.y, x, y);
                dispatcher->dispatchTouchMoved(kMouseTouchId, view.pixelToDesign(x, y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                toPixels(event.button.x, event.button.y, x, y);
                mouseDown_ = false;
                dispatcher->dispatchTouchEnded(kMouseTouchId, view.pixelToDesign(x, y));
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat == 0)
                    dispatcher->dispatchKey(keyCodeOf(event.key.keysym.sym), true);
                break;
            case SDL_KEYUP:
                dispatcher->dispatchKey(keyCodeOf(event.key.keysym.sym), false);
                break;
            default:
                break;
        }
    }
    return true;
}

void WindowBackend::present() {
    if (!pendingScreenshot_.empty()) {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
        if (shot != nullptr &&
            SDL_RenderReadPixels(device_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0) {
            if (IMG_SavePNG(shot, pendingScreenshot_.c_str()) != 0)
                rt::log("cannot write screenshot %s: %s", pendingScreenshot_.c_str(),
                        IMG_GetError());
        }
        if (shot != nullptr) SDL_FreeSurface(shot);
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(device_.renderer);
}

bool WindowBackend::saveScreenshot(const std::string& path) {
    pendingScreenshot_ = path;
    return true;
}

std::uint32_t WindowBackend::readPixel(int x, int y) {
    std::uint32_t pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(device_.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

}  // namespace rt
