// Textures: pictures decoded into ARGB8888 memory and uploaded to the drawing device once.
#include "runtime/render/texture.h"

#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "runtime/base/create.h"
#include "runtime/base/log.h"
#include "runtime/render/resample.h"
#include "runtime/render/sdl_device.h"

namespace rt {
namespace {

// The start of row y of a picture whose rows are `pitchBytes` apart; in bytes of std::size_t,
// since a picture may be larger than an int counts.
const std::uint8_t* rowOf(const void* pixels, int y, std::size_t pitchBytes) {
    return static_cast<const std::uint8_t*>(pixels) + std::size_t(y) * pitchBytes;
}

// Alpha is the top byte of each word, so 0xff there means opaque. The scan stops at the first
// pixel that is not, and reads every pixel only for a fully opaque picture.
bool anyTransparentPixel(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            rowOf(surface->pixels, y, std::size_t(surface->pitch)));
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) return true;
    }
    return false;
}

// Counts from 1, which leaves 0 to textures not yet initialised. The counter is atomic, so
// textures made on different threads still get different numbers.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

}  // namespace

// The first number is 1, because liveGeneration() uses 0 to say that no device is live.
unsigned int Renderer::Device::nextGeneration() {
    static unsigned int generation = 0;
    return ++generation;
}

unsigned int& Renderer::Device::liveGeneration() {
    static unsigned int generation = 0;
    return generation;
}

// Takes a fresh number each time, so copies made under an earlier generation no longer match and
// backingFor() discards them on next use.
void Renderer::Device::goLive() {
    generation = nextGeneration();
    liveGeneration() = generation;
}

void Renderer::Device::destroy() {
    if (renderer == nullptr) return;
    // Clears the mark only if it is still this device's. If device 1 is destroyed after device 2
    // went live, the mark stays 2 and the copies on device 2 remain valid.
    if (liveGeneration() == generation) liveGeneration() = 0;
    // SDL destroys a renderer's textures with it, so handles still stored in backings dangle from
    // here on; the generation check keeps them from being used or destroyed again.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

// Generation 0 is ruled out explicitly: with no live device liveGeneration() is 0 too, and a plain
// comparison would take the two for a match.
void Texture::Backing::dropDeviceCopies() {
    // Copies on an older device died with it; only those of the live one are ours to destroy.
    bool live = generation != 0 && generation == Renderer::Device::liveGeneration();
    if (live && uploaded != nullptr) SDL_DestroyTexture(uploaded);
    for (auto& entry : scaled)
        if (live && entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
    // The handles are forgotten whether or not they were destroyed here, so the backing can be
    // filled again for another device. The decoded pixels belong to no device and stay.
    uploaded = nullptr;
    scaled.clear();
}

namespace {

// The texture's backing, its device copies reset when they belong to another device.
Texture::Backing* backingFor(Texture* texture, const Renderer::Device& device) {
    Texture::Backing* backing = texture->getBacking();
    if (backing == nullptr) return nullptr;
    // This has to come before any look at the stored copies: a handle from another device is not
    // null, so it would pass for a usable one.
    if (backing->generation != device.generation) {
        backing->dropDeviceCopies();
        backing->generation = device.generation;
    }
    return backing;
}

}  // namespace

// Returns the whole picture's device copy, making it on first use. The backing keeps ownership, so
// callers must not destroy the result. Null means the pixels or the device texture could not be
// had; nothing is stored then, and the next call tries again.
SDL_Texture* uploadTexture(Texture* texture, const Renderer::Device& device) {
    Texture::Backing* backing = backingFor(texture, device);
    if (backing == nullptr) return nullptr;
    if (backing->uploaded != nullptr) return backing->uploaded;
    if (!texture->loadPixels()) return nullptr;
    backing->uploaded = SDL_CreateTextureFromSurface(device.renderer, backing->pixels);
    // SDL has copied the pixels by now, so the decoded ones can go even if the upload failed. A
    // texture made from pixels keeps them, having no file to read again.
    texture->releaseReloadablePixels();
    if (backing->uploaded == nullptr) {
        rt::log("texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(backing->uploaded,
                            texture->hasTransparency() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return backing->uploaded;
}

// Returns a copy of one source rectangle resampled to width by height, kept in the backing so that
// later draws at that size skip the resampling. The backing owns it, and a colliding request may
// destroy it, so callers should not hold on to the result.
SDL_Texture* scaledTexture(Texture* texture, const SDL_Rect& source, int width, int height,
                           const Renderer::Device& device) {
    Texture::Backing* backing = backingFor(texture, device);
    if (backing == nullptr) return nullptr;
    // The fields overlap in the key, so different requests can share one: width 2 with height 300
    // and width 3 with height 44 both give 812 in the low bits. That is why a hit is compared
    // field by field below.
    const std::uint64_t key = (std::uint64_t(std::uint16_t(source.x)) << 48) ^
                              (std::uint64_t(std::uint16_t(source.y)) << 32) ^
                              (std::uint64_t(std::uint16_t(source.w)) << 24) ^
                              (std::uint64_t(std::uint16_t(source.h)) << 16) ^
                              (std::uint64_t(std::uint16_t(width)) << 8) ^ std::uint64_t(height);
    auto it = backing->scaled.find(key);
    if (it != backing->scaled.end()) {
        const auto& copy = it->second;
        if (copy.source.x == source.x && copy.source.y == source.y && copy.source.w == source.w &&
            copy.source.h == source.h && copy.width == width && copy.height == height)
            return copy.texture;
        // Another rectangle with the same key: make room for this one.
        if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
        backing->scaled.erase(it);
    }
    if (!texture->loadPixels()) return nullptr;
    SDL_Surface* resized =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (resized == nullptr) return nullptr;
    const SDL_Surface* pixels = backing->pixels;
    // SDL gives the pitch in bytes, while the resampler steps through 32-bit words: 400 bytes are
    // 100 words.
    const int pitch = pixels->pitch / 4;
    // Only pixels inside the picture are read.
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
        source.x + source.w > pixels->w || source.y + source.h > pixels->h) {
        SDL_FreeSurface(resized);
        return nullptr;
    }
    // The start is the rectangle's top-left word: with a pitch of 100 words, source (10, 2) begins
    // at word 210. The full row pitch is passed on, so each step down lands in the same column of
    // the picture.
    resampleArgb(static_cast<const std::uint32_t*>(pixels->pixels) +
                     std::size_t(source.y) * std::size_t(pitch) + std::size_t(source.x),
                 source.w, source.h, pitch, static_cast<std::uint32_t*>(resized->pixels), width,
                 height);
    texture->releaseReloadablePixels();
    SDL_Texture* result = SDL_CreateTextureFromSurface(device.renderer, resized);
    SDL_FreeSurface(resized);
    if (result == nullptr) return nullptr;
    SDL_SetTextureBlendMode(result,
                            texture->hasTransparency() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    backing->scaled[key] = Texture::Backing::ScaledCopy{source, width, height, result};
    return result;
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

// The caller owns the returned surface and must free it or hand it to a backing. Conversion makes
// a second surface, so the loaded one is freed whether or not that worked.
SDL_Surface* Texture::decode(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) {
        rt::log("cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        rt::log("cannot convert picture %s: %s", fullPath.c_str(), SDL_GetError());
    }
    return converted;
}

// Const because the picture does not change, although the shared backing gains a surface. Pixels
// already in memory are used as they are; without them a texture with no path fails, since it has
// nothing to decode.
bool Texture::loadPixels() const {
    if (backing_ == nullptr) return false;
    if (backing_->pixels != nullptr) return true;
    if (path_.empty()) return false;
    SDL_Surface* decoded = decode(path_);
    // The file must still hold the picture it held.
    if (decoded != nullptr && (decoded->w != width_ || decoded->h != height_)) {
        rt::log("picture %s changed size since it was loaded", path_.c_str());
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    backing_->pixels = decoded;
    return decoded != nullptr;
}

// The path test protects textures made from pixels, whose surface is the only source they have.
void Texture::releaseReloadablePixels() const {
    if (backing_ == nullptr || backing_->pixels == nullptr || path_.empty()) return;
    SDL_FreeSurface(backing_->pixels);
    backing_->pixels = nullptr;
}

bool Texture::holdsDecodedPixels() const {
    return backing_ != nullptr && backing_->pixels != nullptr;
}

bool Texture::initWithFile(const std::string& fullPath) {
    SDL_Surface* converted = decode(fullPath);
    if (converted == nullptr) return false;
    // The old picture is let go only after the new one has decoded, so a failed load leaves the
    // texture as it was.
    releaseBacking();
    backing_ = new Backing();
    backing_->pixels = converted;
    width_ = converted->w;
    height_ = converted->h;
    hasTransparency_ = anyTransparentPixel(converted);
    serial_ = nextSerial();
    path_ = fullPath;
    return true;
}

bool Texture::initWithPixels(const void* pixels, int width, int height, int pitchBytes) {
    // Computed as std::size_t so that a large width cannot overflow an int. A negative width gives
    // a meaningless value here, but the next test refuses it.
    const std::size_t rowBytes = std::size_t(width) * 4;
    if (pixels == nullptr || width <= 0 || height <= 0 || pitchBytes <= 0 ||
        std::size_t(pitchBytes) < rowBytes)
        return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        rt::log("cannot make a %d x %d picture: %s", width, height, SDL_GetError());
        return false;
    }
    // Rows are copied one by one because the two pitches may differ; bytes beyond rowBytes in a
    // source row are padding and are left behind.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        std::size_t(y) * std::size_t(surface->pitch),
                    rowOf(pixels, y, std::size_t(pitchBytes)), rowBytes);
    releaseBacking();
    backing_ = new Backing();
    backing_->pixels = surface;
    width_ = width;
    height_ = height;
    hasTransparency_ = anyTransparentPixel(surface);
    serial_ = nextSerial();
    // A path from an earlier picture would let the pixels be released and the old file be decoded
    // in their place.
    path_.clear();
    return true;
}

// Gives 0 outside the picture or when the pixels cannot be loaded, the same word as a fully
// transparent black pixel. The pixels stay in memory afterwards, so a run of reads does not decode
// the file each time.
std::uint32_t Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !loadPixels()) return 0;
    const SDL_Surface* surface = backing_->pixels;
    return reinterpret_cast<const std::uint32_t*>(
        rowOf(surface->pixels, y, std::size_t(surface->pitch)))[x];
}

}  // namespace rt
