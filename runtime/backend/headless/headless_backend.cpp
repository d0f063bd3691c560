// Headless drawing: SDL's software renderer on an ARGB8888 surface in memory.
#include "runtime/backend/headless/headless_backend.h"

#include <SDL_image.h>

#include "runtime/base/log.h"

namespace rt {

namespace {

// Draws frames into memory through SDL's software renderer and reads them back as pixels or PNG
// files. Both ways of opening meet in openOnSurface, which hands the surface to a backend and
// starts the renderer on it. Drawing may sit queued in the renderer, so whatever looks at the
// surface flushes first. The renderer draws into the surface and therefore goes before it on
// resize and destruction.
SDL_Surface* newSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

std::unique_ptr<Backend> HeadlessBackend::open(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return openOnSurface(newSurface(width, height), true);
}

std::unique_ptr<Backend> HeadlessBackend::openOnPixels(int width, int height, void* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return nullptr;
    // The pitch is width * 4 bytes because a pixel takes 32 bits: 100 pixels make rows of 400
    // bytes.
    return openOnSurface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888),
                         false);
}

std::unique_ptr<Backend> HeadlessBackend::openOnSurface(SDL_Surface* surface, bool ownPixels) {
    if (surface == nullptr) {
        rt::log("cannot make an offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    // The backend holds the surface before the renderer is tried, so a failed start frees it
    // through the destructor.
    backend->surface_ = surface;
    backend->ownPixels_ = ownPixels;
    if (!backend->startRenderer()) return nullptr;
    return backend;
}

bool HeadlessBackend::startRenderer() {
    device_.renderer = SDL_CreateSoftwareRenderer(surface_);
    if (device_.renderer == nullptr) {
        rt::log("cannot make the software renderer: %s", SDL_GetError());
        return false;
    }
    device_.software = true;
    device_.goLive();
    return true;
}

bool HeadlessBackend::resize(int width, int height) {
    if (!ownPixels_ || width <= 0 || height <= 0) return false;
    // The new surface is made before the old one is given up, so when allocation fails the backend
    // keeps drawing as before.
    SDL_Surface* surface = newSurface(width, height);
    if (surface == nullptr) return false;
    // Textures uploaded to the old renderer are uploaded again to the new one (a new device
    // generation).
    device_.destroy();
    SDL_FreeSurface(surface_);
    surface_ = surface;
    return startRenderer();
}

HeadlessBackend::~HeadlessBackend() {
    device_.destroy();
    // For a surface made over the caller's pixels, SDL frees only its own header and leaves the
    // pixels alone.
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::pollEvents(DrawingView&, double) {
    return true;
}

void HeadlessBackend::present() {
    // Runs the renderer's queued drawing into the surface.
    SDL_RenderPresent(device_.renderer);
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    SDL_RenderFlush(device_.renderer);
    // The 0 passed to IMG_SavePNG_RW leaves the file open, so that the result of closing it can be
    // checked here.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    // Writes are buffered: a full disk shows only when the file is closed, so that is checked.
    const bool written = file != nullptr && IMG_SavePNG_RW(surface_, file, 0) == 0;
    const bool closed = file != nullptr && SDL_RWclose(file) == 0;
    if (!written || !closed) {
        rt::log("cannot write screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::uint32_t HeadlessBackend::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    SDL_RenderFlush(device_.renderer);
    // The pitch counts bytes and may exceed width * 4, so the row is found in bytes before the
    // cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
    return row[x];
}

}  // namespace rt
