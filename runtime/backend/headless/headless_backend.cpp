// Headless drawing: SDL's software renderer on an ARGB8888 surface in memory.
#include "runtime/backend/headless/headless_backend.h"

#include <SDL_image.h>

#include "runtime/base/log.h"

namespace rt {

std::unique_ptr<Backend> HeadlessBackend::open(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    backend->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (backend->surface_ == nullptr) {
        rt::log("cannot make an offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    backend->device_.renderer = SDL_CreateSoftwareRenderer(backend->surface_);
    if (backend->device_.renderer == nullptr) {
        rt::log("cannot make the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    backend->device_.software = true;
    backend->device_.goLive();
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    device_.destroy();
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::pollEvents(DrawingView&) {
    return true;
}

void HeadlessBackend::present() {
    // Runs the renderer's queued drawing into the surface.
    SDL_RenderPresent(device_.renderer);
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    SDL_RenderFlush(device_.renderer);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        rt::log("cannot write screenshot %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

std::uint32_t HeadlessBackend::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    SDL_RenderFlush(device_.renderer);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
    return row[x];
}

}  // namespace rt
