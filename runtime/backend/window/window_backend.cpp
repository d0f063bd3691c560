// Desktop window: SDL window and renderer, window events to the application's lifecycle, input
// to the stage's event dispatcher.
#include "runtime/backend/window/window_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/backend/lifecycle.h"
#include "runtime/backend/window/display_density.h"
#include "runtime/backend/window/x11_window.h"
#include "runtime/base/log.h"
#include "runtime/input/event.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "runtime/scene/stage.h"

namespace rt {
namespace {

// Opens a desktop window with an SDL renderer and turns its events into touches, keys and
// lifecycle calls. open sizes the window for the display, then makes the window and the renderer
// in that order, and the destructor undoes this in reverse. pollEvents passes the queue through
// handleEvent, which keeps the mouse and minimised state that decides whether an event is passed
// on. Mouse positions go from window coordinates through renderer pixels to design coordinates.
// Screenshots are only requested by saveScreenshot; the next present takes them.
constexpr int kMouseTouchId = 0;
constexpr float kLargestShareOfScreen = 0.9f;

// Several keys share one code, so a listener cannot tell Escape from Backspace. Keys without a
// code of their own still arrive, as Other.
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

// How much larger than its pixel size a window should be to look as large as on a 96 dpi
// display.
float densityScale() {
    float displayDpi = 0;
    // A failed query leaves 0, which densityScaleFrom takes as no density.
    if (SDL_GetDisplayDPI(0, &displayDpi, nullptr, nullptr) != 0) displayDpi = 0;
    return densityScaleFrom(std::getenv("GDK_SCALE"), readXftDpi(), displayDpi);
}

// The density scale of a window of that size, lowered so that the window fits within nine
// tenths of the display's usable area.
float windowScaleForDisplay(int width, int height) {
    float scale = densityScale();
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor serves both sides, so the shape is kept. A 1000 x 800 window at scale 2 on a
        // usable area of 1920 x 1080 is limited to 1.728 by the width, then to 1.215 by the
        // height. A window too large for the screen gets a scale below 1.
        scale = std::min(scale, kLargestShareOfScreen * float(usable.w) / float(width));
        scale = std::min(scale, kLargestShareOfScreen * float(usable.h) / float(height));
    }
    if (scale != 1) rt::log("window scaled by %.2f for the display", scale);
    return scale;
}

}  // namespace

std::unique_ptr<Backend> WindowBackend::open(const std::string& title, int width, int height,
                                             bool scaledForDisplay) {
    // Video must be running before the display is asked for its density and bounds below.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        rt::log("cannot start the video system: %s", SDL_GetError());
        return nullptr;
    }
    if (scaledForDisplay) {
        const float scale = windowScaleForDisplay(width, height);
        width = int(std::lround(float(width) * scale));
        height = int(std::lround(float(height) * scale));
    }
    // From here on the backend owns what has been made: each early return destroys it, and its
    // destructor closes the window and gives back the video subsystem started above.
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (backend->window_ == nullptr) {
        rt::log("cannot open the window: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    backend->device_.renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer the window still works, drawn in software.
    if (backend->device_.renderer == nullptr)
        backend->device_.renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (backend->device_.renderer == nullptr) {
        rt::log("cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asks the renderer itself what it is, rather than relying on which of the two attempts
    // succeeded.
    backend->device_.software = SDL_GetRendererInfo(backend->device_.renderer, &info) == 0 &&
                                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    backend->device_.goLive();
    backend->updatePixelSize();
    return backend;
}

WindowBackend::~WindowBackend() {
    // The renderer belongs to the window, so it is destroyed first.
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
    // In a window 800 units wide with 1600 pixels of output, x = 100 becomes pixel 200. The lower
    // bound of 1 keeps a zero window size from dividing by zero.
    pixelX = float(x) * float(pixelWidth_) / float(std::max(windowWidth, 1));
    pixelY = float(y) * float(pixelHeight_) / float(std::max(windowHeight, 1));
}

bool WindowBackend::pollEvents(DrawingView& view, double waitSeconds) {
    SDL_Event event;
    // Waits under a millisecond truncate to 0 and skip the waiting call; the queue is still
    // drained. After a wait, the event that ended it is handled first, then all others already
    // queued.
    const int waitMs = int(waitSeconds * 1000);
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs) == 1 && !handleEvent(event, view))
        return false;
    while (SDL_PollEvent(&event)) {
        if (!handleEvent(event, view)) return false;
    }
    return true;
}

void WindowBackend::toggleFullscreen() {
    // The state is read from the window rather than remembered, so it holds even when something
    // else changed it.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        rt::log("cannot switch the window to fullscreen: %s", SDL_GetError());
}

bool WindowBackend::handleEvent(const SDL_Event& event, DrawingView& view) {
    EventDispatcher* dispatcher = Stage::current().getEventDispatcher();
    Lifecycle* application = Lifecycle::current();
    float x = 0, y = 0;
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The new size is stored before the view is told, so that getPixelWidth and
                // getPixelHeight already answer with it.
                updatePixelSize();
                view.onFrameResized();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The window system lost the picture: show the frame again.
                view.invalidate();
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                // The flag pairs the two lifecycle calls: a repeated minimise event, or a restore
                // without a minimise before it, does not reach the application.
                minimised_ = true;
                // The button may be released while the window is out of sight. The touch is
                // cancelled now, and clearing mouseDown_ makes later motion and release events do
                // nothing until a new press.
                dispatcher->cancelAllTouches();
                mouseDown_ = false;
                if (application != nullptr) application->applicationDidEnterBackground();
                rt::log("window minimised: the game is in the background");
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                view.invalidate();
                if (application != nullptr) application->applicationWillEnterForeground();
                rt::log("window restored: the game is back in the foreground");
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            toPixels(event.button.x, event.button.y, x, y);
            mouseDown_ = true;
            dispatcher->dispatchTouchBegan(kMouseTouchId, view.pixelToDesign(x, y));
            break;
        case SDL_MOUSEMOTION:
            // Motion is a touch move only while the left button is held; plain hovering is
            // dropped.
            if (!mouseDown_) break;
            toPixels(event.motion.x, event.motion.y, x, y);
            dispatcher->dispatchTouchMoved(kMouseTouchId, view.pixelToDesign(x, y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was dispatched, so an ended touch has
            // always begun.
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            toPixels(event.button.x, event.button.y, x, y);
            mouseDown_ = false;
            dispatcher->dispatchTouchEnded(kMouseTouchId, view.pixelToDesign(x, y));
            break;
        case SDL_KEYDOWN:
            // The desktop's own keys: Ctrl+Q quits as closing the window does, F11 fills the
            // screen; the game never sees them.
            if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0)
                return false;
            if (event.key.keysym.sym == SDLK_F11) {
                // Holding F11 sends repeated key events; only the first one switches the mode.
                if (event.key.repeat == 0) toggleFullscreen();
                break;
            }
            // A held key is reported as one press, followed by one release from SDL_KEYUP.
            if (event.key.repeat == 0)
                dispatcher->dispatchKey(keyCodeOf(event.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            // The press of F11 was kept from the game, so its release is too.
            if (event.key.keysym.sym == SDLK_F11) break;
            dispatcher->dispatchKey(keyCodeOf(event.key.keysym.sym), false);
            break;
        default:
            break;
    }
    return true;
}

void WindowBackend::setMinimumSize(int width, int height) {
    SDL_SetWindowMinimumSize(window_, width, height);
}

void WindowBackend::setAspectHint(int width, int height) {
    // Takes effect only on X11; elsewhere the call does nothing.
    setWindowAspectHint(window_, width, height);
}

void WindowBackend::present() {
    // The frame is read before SDL_RenderPresent, because the back buffer's content is undefined
    // afterwards.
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
        // Cleared whether or not the file was written, so a failed screenshot is not tried again
        // every frame.
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(device_.renderer);
    // The first frame of each screen and of each window size says that the window shows it,
    // which is what anyone taking the window's picture from the outside waits for.
    const void* scene = Stage::current().getRunningScene();
    if (scene != nullptr &&
        (scene != loggedScene_ || pixelWidth_ != loggedWidth_ || pixelHeight_ != loggedHeight_)) {
        loggedScene_ = scene;
        loggedWidth_ = pixelWidth_;
        loggedHeight_ = pixelHeight_;
        rt::log("window shows a new screen (%d x %d pixels)", pixelWidth_, pixelHeight_);
    }
}

bool WindowBackend::saveScreenshot(const std::string& path) {
    // True means only that the request is noted; a failed write shows up later, in the log. A
    // second request before the next present replaces the first.
    pendingScreenshot_ = path;
    return true;
}

std::uint32_t WindowBackend::readPixel(int x, int y) {
    // Stays 0 when the read fails. The final 4 in the call below is the pitch: one row of one
    // 4-byte pixel.
    std::uint32_t pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(device_.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

}  // namespace rt
