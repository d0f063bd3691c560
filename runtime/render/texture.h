// A picture in memory, drawn by sprites; uploaded to the drawing backend on first use.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"

struct SDL_Surface;

namespace rt {

// Pixels are kept in the runtime's own 32-bit format (0xAARRGGBB words, straight alpha). The
// backend copy is made once, when the texture is first drawn by a renderer, and again only if
// the renderer changes. A picture loaded from a file keeps no decoded copy beside its backend
// copies (on a phone that would double what every picture costs): it decodes the file again when
// it needs its pixels.
class Texture : public Ref {
  public:
    // The largest width or height of a texture that every drawing device the game runs on takes
    // (phone GPUs and SDL's renderers all take at least this); larger pictures cannot be drawn.
    static constexpr int MAX_SIZE = 4096;

    // Loads a PNG (or another picture format the image loader knows) from a full path.
    static Texture* createWithFile(const std::string& fullPath);
    // `pixels` holds `height` rows of `width` 0xAARRGGBB words, rows `pitchBytes` apart.
    static Texture* createWithPixels(const void* pixels, int width, int height, int pitchBytes);
    ~Texture() override;

    bool init();
    bool initWithFile(const std::string& fullPath);
    bool initWithPixels(const void* pixels, int width, int height, int pitchBytes);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One texture pixel is one design unit.
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // False when every pixel is opaque, which lets the backend copy instead of blend.
    bool hasTransparency() const { return hasTransparency_; }
    // The 0xAARRGGBB word at (x, y), y down from the top row.
    std::uint32_t getPixel(int x, int y) const;
    // A number given to each picture it is initialised with, never to another texture: the
    // renderer tells an unchanged frame by it, where an address may be reused.
    std::uint64_t getSerial() const { return serial_; }

    // Backend side, used by the renderer only.
    struct Backing;
    Backing* getBacking() const { return backing_; }
    // Makes sure the backing holds the decoded pixels, reading the file again when they were let
    // go; false when they cannot be had.
    bool loadPixels() const;
    // Lets the decoded pixels go when the file can give them again.
    void releaseReloadablePixels() const;
    // Whether the decoded pixels are in memory now.
    bool holdsDecodedPixels() const;

    Texture() = default;

  private:
    void releaseBacking();
    // The file's pixels in the runtime's format, or null (with a log line).
    static SDL_Surface* decode(const std::string& fullPath);

    // The path it was loaded from; empty for textures made from pixels.
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool hasTransparency_ = false;
    std::uint64_t serial_ = 0;
    Backing* backing_ = nullptr;
};

}  // namespace rt
