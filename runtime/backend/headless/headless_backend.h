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
    ~HeadlessBackend() override;

    Renderer::Device* getDevice() override { return &device_; }
    int getPixelWidth() const override { return surface_->w; }
    int getPixelHeight() const override { return surface_->h; }
    bool isHeadless() const override { return true; }
    bool pollEvents(DrawingView& view) override;
    void present() override;
    bool saveScreenshot(const std::string& path) override;
    std::uint32_t readPixel(int x, int y) override;

  private:
    SDL_Surface* surface_ = nullptr;
    Renderer::Device device_;
};

}  // namespace rt
