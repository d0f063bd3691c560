// X11 calls behind the window backend: the resource database and the window's size hints.
#include "runtime/backend/window/x11_window.h"

#if defined(DEDOVID_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "runtime/backend/window/display_density.h"
#define DEDOVID_X11_CALLS 1
#endif

namespace rt {

#ifdef DEDOVID_X11_CALLS

namespace {

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

}  // namespace

float readXftDpi() {
    if (!onX11()) return 0;
    // The resources are read from the server when a display is opened; SDL's own connection
    // is not at hand before its first window.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const float dpi = xftDpiFromResources(XResourceManagerString(display));
    XCloseDisplay(display);
    return dpi;
}

void setWindowAspectHint(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    // The hints SDL set (the minimum size) stay; the aspect is added to them.
    long supplied = 0;
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);
    hints->flags |= PAspect;
    hints->min_aspect.x = hints->max_aspect.x = width;
    hints->min_aspect.y = hints->max_aspect.y = height;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
    XFlush(info.info.x11.display);
}

#else

float readXftDpi() {
    return 0;
}

void setWindowAspectHint(SDL_Window*, int, int) {}

#endif

}  // namespace rt
