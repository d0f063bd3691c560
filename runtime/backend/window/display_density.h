// How much larger than its pixel size a window is made so that it looks as large as on a 96 dpi
// display, from what the desktop and the display say.
#pragma once

namespace rt {

// The density pictures are drawn for: one window pixel a screen pixel.
constexpr float kReferenceDpi = 96;

// The value of the "Xft.dpi" resource in an X resource string ("name:\tvalue" lines, as the
// X server's RESOURCE_MANAGER holds them), or 0 when there is none or it is no density.
float xftDpiFromResources(const char* resources);

// The window's scale, from the first of these that is given (a missing one is null or 0): the
// desktop's integer scale (GDK_SCALE, 1 to 8), the desktop's font density (Xft.dpi), the
// display's density as measured. Densities give quarter steps, and never less than 1.
float densityScaleFrom(const char* desktopScale, float xftDpi, float displayDpi);

}  // namespace rt
