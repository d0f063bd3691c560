// The drawing backends behind a drawing view: a desktop window or an offscreen surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/render/renderer.h"

namespace rt {

class DrawingView;

// Both backends draw through an SDL renderer (accelerated on a window, software on the
// offscreen surface), so every frame goes through the same drawing code.
class Backend {
  public:
    virtual ~Backend() = default;

    virtual Renderer::Device* getDevice() = 0;
    virtual int getPixelWidth() const = 0;
    virtual int getPixelHeight() const = 0;
    virtual bool isHeadless() const = 0;
    // Handles window and input events, handing input to the director, after waiting up to
    // `waitSeconds` for the first when none is pending; false when the user closed the window.
    virtual bool pollEvents(DrawingView& view, double waitSeconds) = 0;
    // Shows the drawn frame.
    virtual void present() = 0;
    // The smallest size the user may make a window; nothing for an offscreen surface.
    virtual void setMinimumSize(int, int) {}
    // The shape, width:height, a window keeps as the user resizes it, where the window system
    // takes such a hint; nothing for an offscreen surface.
    virtual void setAspectHint(int, int) {}
    // Gives an offscreen surface of its own a new size, as a window's user gives a window;
    // false when the surface cannot change size.
    virtual bool resize(int, int) { return false; }
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual std::uint32_t readPixel(int x, int y) = 0;
};

}  // namespace rt
