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
    static std::unique_ptr<Backend> open(const std::string& title, int width, int height,
                                         bool scaledForDisplay);
    ~WindowBackend() override;

    Renderer::Device* getDevice() override { return &device_; }
    int getPixelWidth() const override { return pixelWidth_; }
    int getPixelHeight() const override { return pixelHeight_; }
    bool isHeadless() const override { return false; }
    bool pollEvents(DrawingView& view, double waitSeconds) override;
    void present() override;
    void setMinimumSize(int width, int height) override;
    void setAspectHint(int width, int height) override;
    // Captures the next presented frame.
    bool saveScreenshot(const std::string& path) override;
    std::uint32_t readPixel(int x, int y) override;

  private:
    // False when the event ends the game (the window closed, Ctrl+Q).
    bool handleEvent(const SDL_Event& event, DrawingView& view);
    void toggleFullscreen();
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
    // The screen and size of the last frame whose presenting was logged. Only compared: a new
    // scene is made while the one it replaces still lives, so the two never share an address.
    const void* loggedScene_ = nullptr;
    int loggedWidth_ = 0;
    int loggedHeight_ = 0;
};

}  // namespace rt
