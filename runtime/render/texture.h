// A picture in memory, drawn by sprites; uploaded to the drawing backend on first use.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/geometry.h"
#include "runtime/base/ref.h"

namespace rt {

// Pixels are kept in the runtime's own 32-bit format (0xAARRGGBB words, straight alpha). The
// backend copy is made once, when the texture is first drawn by a renderer, and again only if
// the renderer changes.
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
    // The path it was loaded from; empty for textures made from pixels.
    const std::string& getPath() const { return path_; }
    // False when every pixel is opaque, which lets the backend copy instead of blend.
    bool hasTransparency() const { return hasTransparency_; }
    // The 0xAARRGGBB word at (x, y), y down from the top row.
    std::uint32_t getPixel(int x, int y) const;

    // Backend side, used by the renderer only.
    struct Backing;
    Backing* getBacking() const { return backing_; }

    Texture() = default;

  private:
    void releaseBacking();

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool hasTransparency_ = false;
    Backing* backing_ = nullptr;
};

}  // namespace rt
