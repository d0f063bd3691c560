// The window backend: a resizable desktop window with an SDL renderer; mouse presses are touches.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/render/backend.h"
#include "runtime/render/sdl_device.h"

namespace rt {

class WindowBackend : public Backend {
  public:
    static std::unique_ptr<Backend> open(const std::string& title, int width, int height);
    ~WindowBackend() override;

    Renderer::Device* getDevice() override { return &device_; }
    int getPixelWidth() const override { return pixelWidth_; }
    int getPixelHeight() const override { return pixelHeight_; }
    bool isHeadless() const override { return false; }
    bool pollEvents(DrawingView& view) override;
    void present() override;
    // Captures the next presented frame.
    bool saveScreenshot(const std::string& path) override;
    std::uint32_t readPixel(int x, int y) override;

  private:
    void updatePixelSize();
    // Window coordinates of the mouse to renderer pixels (they differ on high-density screens).
    void toPixels(int x, int y, float& pixelX, float& pixelY) const;

    SDL_Window* window_ = nullptr;
    Renderer::Device device_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool mouseDown_ = false;
    bool minimised_ = false;
    std::string pendingScreenshot_;
};

}  // namespace rt
