// What the window needs of the X window system that SDL offers no call for. Where the game is
// built without X11, or the window is on another system (Wayland, say), they do nothing.
#pragma once

#include <SDL.h>

namespace rt {

// The desktop's "Xft.dpi" resource, 0 when there is none or the display is not an X display.
float readXftDpi();
// Asks the window manager to keep the window's shape at width:height as the user resizes it.
void setWindowAspectHint(SDL_Window* window, int width, int height);

}  // namespace rt
