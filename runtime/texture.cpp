// Textures: pictures decoded into ARGB8888 memory and uploaded to the drawing device once.
#include "runtime/texture.h"

#include <SDL_image.h>

#include <cstring>

#include "runtime/backend/sdl_device.h"
#include "runtime/base/log.h"
#include "runtime/create.h"

namespace rt {
namespace {

// Expects ARGB8888 pixels, where the top byte of each word is alpha: 0x80ffffff >> 24 is 0x80, so
// that pixel counts as transparent. Rows are stepped by the pitch in bytes, which may be more than
// width * 4. The scan stops at the first pixel that is not fully opaque.
bool anyTransparentPixel(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) return true;
    }
    return false;
}

}  // namespace

// Numbers start at 1, so no device numbered here shares the 0 that `liveGeneration` starts with.
unsigned int Renderer::Device::nextGeneration() {
    static unsigned int generation = 0;
    return ++generation;
}

// Returns a reference so that the number can be set through it as well as read.
unsigned int& Renderer::Device::liveGeneration() {
    static unsigned int generation = 0;
    return generation;
}

// Uploads on first use and hands back the same device texture while the generation matches. The
// result stays owned by the backing, so callers must not destroy it.
SDL_Texture* uploadTexture(Texture* texture, const Renderer::Device& device) {
    Texture::Backing* backing = texture->getBacking();
    if (backing == nullptr || backing->pixels == nullptr) return nullptr;
    if (backing->uploaded != nullptr && backing->generation == device.generation)
        return backing->uploaded;
    // A texture of an older device died with it; only a live one is ours to destroy.
    if (backing->uploaded != nullptr && backing->generation == Renderer::Device::liveGeneration())
        SDL_DestroyTexture(backing->uploaded);
    // The surface is kept after the upload: it is the source for another upload when the device
    // changes, and `getPixel` reads from it.
    backing->uploaded = SDL_CreateTextureFromSurface(device.renderer, backing->pixels);
    // Stamped even when the upload failed; the null `uploaded` still makes the next call try
    // again.
    backing->generation = device.generation;
    if (backing->uploaded == nullptr) {
        rt::log("texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(backing->uploaded,
                            texture->hasTransparency() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return backing->uploaded;
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    return createWith<Texture>(&Texture::initWithFile, fullPath);
}

Texture* Texture::createWithPixels(const void* pixels, int width, int height, int pitchBytes) {
    return createWith<Texture>(&Texture::initWithPixels, pixels, width, height, pitchBytes);
}

Texture::~Texture() {
    releaseBacking();
}

// Shared by the destructor and both init methods. Clearing the pointer at the end makes a second
// call harmless. The device texture is destroyed only if its generation is the live one, because
// SDL frees a renderer's textures along with the renderer.
void Texture::releaseBacking() {
    if (backing_ == nullptr) return;
    if (backing_->uploaded != nullptr && backing_->generation == Renderer::Device::liveGeneration())
        SDL_DestroyTexture(backing_->uploaded);
    if (backing_->pixels != nullptr) SDL_FreeSurface(backing_->pixels);
    delete backing_;
    backing_ = nullptr;
}

bool Texture::init() {
    return true;
}

bool Texture::initWithFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) {
        rt::log("cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    // Converting every picture to one format lets the transparency scan and `getPixel` read pixels
    // as 32-bit words, whatever the file held.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        rt::log("cannot convert picture %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // The old backing goes only once the new surface is ready, so a failed load leaves the texture
    // showing what it had.
    releaseBacking();
    backing_ = new Backing();
    backing_->pixels = converted;
    width_ = converted->w;
    height_ = converted->h;
    hasTransparency_ = anyTransparentPixel(converted);
    path_ = fullPath;
    return true;
}

bool Texture::initWithPixels(const void* pixels, int width, int height, int pitchBytes) {
    // The pitch is in bytes and must hold a full row of 4-byte pixels: a width of 10 needs at
    // least 40.
    if (pixels == nullptr || width <= 0 || height <= 0 || pitchBytes < width * 4) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    // Copied row by row because the two pitches may differ: with a width of 3 and a source pitch
    // of 16, 12 bytes are copied and 4 skipped. The caller's buffer is not needed afterwards.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<const std::uint8_t*>(pixels) + y * pitchBytes,
                    std::size_t(width) * 4);
    releaseBacking();
    backing_ = new Backing();
    backing_->pixels = surface;
    width_ = width;
    height_ = height;
    hasTransparency_ = anyTransparentPixel(surface);
    // Drops the path that an earlier `initWithFile` may have left, since these pixels come from no
    // file.
    path_.clear();
    return true;
}

std::uint32_t Texture::getPixel(int x, int y) const {
    // Outside the picture, or with nothing loaded, the answer is 0, which a fully transparent
    // black pixel also gives. Row 0 is the first row in memory.
    if (backing_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const SDL_Surface* surface = backing_->pixels;
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

}  // namespace rt
