// The headless backend: a software renderer drawing into an offscreen surface; no display.
#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/render/backend.h"
#include "runtime/render/sdl_device.h"

namespace rt {

class HeadlessBackend : public Backend {
  public:
    static std::unique_ptr<Backend> open(int width, int height);
    // Draws into the caller's width x height pixels (4 bytes each, rows without gaps), which
    // must outlive the backend.
    static std::unique_ptr<Backend> openOnPixels(int width, int height, void* pixels);
    ~HeadlessBackend() override;

    Renderer::Device* getDevice() override { return &device_; }
    int getPixelWidth() const override { return surface_->w; }
    int getPixelHeight() const override { return surface_->h; }
    bool isHeadless() const override { return true; }
    bool pollEvents(DrawingView& view, double waitSeconds) override;
    // A new blank surface and renderer; not for the caller's pixels.
    bool resize(int width, int height) override;
    void present() override;
    bool saveScreenshot(const std::string& path) override;
    std::uint32_t readPixel(int x, int y) override;

  private:
    // Takes the surface and makes the software renderer on it.
    static std::unique_ptr<Backend> openOnSurface(SDL_Surface* surface, bool ownPixels);

    // Makes the software renderer on the surface.
    bool startRenderer();

    SDL_Surface* surface_ = nullptr;
    bool ownPixels_ = true;
    Renderer::Device device_;
};

}  // namespace rt
