// Pictures for the gallery: frames of the game's sprite sheet when it is staged, drawn ones before.
#include "apps/gallery/gallery_art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "runtime/base/file_utils.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/render/texture.h"
#include "runtime/scene/sprite.h"

namespace gallery {
namespace {

// Supplies the gallery's pictures by name, from the sprite sheet once it is loaded and otherwise
// painted pixel by pixel into a texture. loadSpriteSheet sets the flag that frame reads, so it has
// to run before the first picture is asked for: a name that has been drawn once stays drawn, even
// if the sheet is loaded later. sprite only wraps the result of frame, and findFont is a separate
// search through the file system.
constexpr const char* kSpriteSheet = "res/dedovid.plist";
constexpr const char* kGameFont = "fonts/font_opposans.ttf";
// System fonts with CJK glyphs, best first; the last has no Latin letters at all.
constexpr const char* kSystemFonts[] = {"NotoSansCJK-Regular.ttc", "wqy-zenhei.ttc", "ukai.ttc",
                                        "DroidSansFallbackFull.ttf"};

// Takes each colour channel to three fifths, rounded down, and keeps the alpha: 0xFF5A8FC0 becomes
// 0xFF365573.
std::uint32_t darker(std::uint32_t argb) {
    const std::uint32_t r = ((argb >> 16) & 0xFF) * 3 / 5;
    const std::uint32_t g = ((argb >> 8) & 0xFF) * 3 / 5;
    const std::uint32_t b = (argb & 0xFF) * 3 / 5;
    return (argb & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

rt::Texture* drawShape(int width, int height, std::uint32_t argb, GalleryArt::Shape shape) {
    // A twelfth of the shorter side, but at least 2: a 60 by 60 box gets 5, a 14 by 14 dot gets 2.
    const int border = std::max(2, std::min(width, height) / 12);
    const float radius = shape == GalleryArt::Shape::Disc ? std::min(width, height) * 0.5f
                                                          : std::min(width, height) * 0.2f;
    // Every pixel starts transparent, so those skipped below as outside the shape stay clear.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance outside the rounded rectangle's inner rectangle, pixel centres.
            const float px = x + 0.5f, py = y + 0.5f;
            // Zero between the two corner bands. In a 60 by 60 box the radius is 12, so the corner
            // pixel has dx = dy = 11.5, lies 16.3 from the arc's centre and is skipped as 4.3
            // outside.
            const float dx = std::max({radius - px, 0.0f, px - (width - radius)});
            const float dy = std::max({radius - py, 0.0f, py - (height - radius)});
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            if (outside > 0) continue;
            // Inside the shape the distance is negative, so values above -border mark the darker
            // rim, which follows the round corners too.
            const bool edge = outside > -border || px < border || py < border ||
                              px > width - border || py > height - border;
            pixels[static_cast<std::size_t>(y) * width + x] = edge ? darker(argb) : argb;
        }
    }
    return rt::Texture::createWithPixels(pixels.data(), width, height, width * 4);
}

bool sheetLoaded = false;

}  // namespace

bool GalleryArt::loadSpriteSheet() {
    if (!rt::FileUtils::getInstance().isFileExist(kSpriteSheet)) return false;
    sheetLoaded = rt::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSpriteSheet);
    return sheetLoaded;
}

rt::SpriteFrame* GalleryArt::frame(const std::string& name, const rt::Size& fallbackSize,
                                   std::uint32_t fallbackArgb, Shape shape) {
    // Stand-ins are kept apart from the sheet's frames, so a missing sheet frame is logged once.
    static std::map<std::string, rt::RefPtr<rt::SpriteFrame>> drawn;
    // The name alone is the key: a second call with another size, colour or shape gets the first
    // picture back. Pictures that should differ need different names.
    if (auto found = drawn.find(name); found != drawn.end()) return found->second.get();
    // The length test comes first, since size() - 4 would wrap around for a shorter name.
    const bool sheetName = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    if (sheetLoaded && sheetName) {
        if (rt::SpriteFrame* found =
                rt::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            return found;
        }
    }
    const int width = static_cast<int>(fallbackSize.width);
    const int height = static_cast<int>(fallbackSize.height);
    rt::Texture* texture = drawShape(width, height, fallbackArgb, shape);
    rt::SpriteFrame* made = rt::SpriteFrame::createWithTexture(
        texture, rt::Rect(0, 0, fallbackSize.width, fallbackSize.height));
    // The map's reference keeps the frame alive after the sprites that use it are gone.
    drawn[name] = made;
    return made;
}

rt::Sprite* GalleryArt::sprite(const std::string& name, const rt::Size& fallbackSize,
                               std::uint32_t fallbackArgb, Shape shape) {
    return rt::Sprite::createWithSpriteFrame(frame(name, fallbackSize, fallbackArgb, shape));
}

std::string GalleryArt::findFont() {
    if (rt::FileUtils::getInstance().isFileExist(kGameFont)) return kGameFont;
    std::error_code error;
    for (const char* wanted : kSystemFonts) {
        // The whole tree is walked once for each name, so a better font wins wherever it lies. A
        // missing folder or a read error ends the walk for this name only, as the next walk sets
        // the error code anew.
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == wanted) return it->path().string();
        }
    }
    return kGameFont;
}

}  // namespace gallery
