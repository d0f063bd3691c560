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
    enum class Kind { Window, Headless };

    virtual ~Backend() = default;

    virtual Renderer::Device* getDevice() = 0;
    virtual int getPixelWidth() const = 0;
    virtual int getPixelHeight() const = 0;
    virtual bool isHeadless() const = 0;
    // Handles window and input events, handing input to the director; false when the user closed
    // the window.
    virtual bool pollEvents(DrawingView& view) = 0;
    // Shows the drawn frame.
    virtual void present() = 0;
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual std::uint32_t readPixel(int x, int y) = 0;
};

// The one place that picks a backend. Null, with a log line, when it cannot be opened.
std::unique_ptr<Backend> createBackend(Backend::Kind kind, const std::string& title, int width,
                                       int height);

}  // namespace rt
