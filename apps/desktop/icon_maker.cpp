// dedovid-icons: draws the desktop icons from the game's own art, the red king's piece, at each
// size of the icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/base/file_utils.h"
#include "runtime/render/resample.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/sprite_frame_cache.h"

namespace {

// The icon's name in the theme, as the menu entry names it.
constexpr const char* kIconName = "dedovid";
// The sizes of the hicolor theme's application icons, in pixels.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The piece: its disc, and the character on it.
constexpr const char* kLayers[] = {"bg_piece_red.png", "piece_red_king.png"};

// A square picture of 0xAARRGGBB pixels, straight alpha.
struct Canvas {
    int side = 0;
    // Rows run from the top, `side` pixels each, so (x, y) lies at y * side + x. The vector is
    // sized only once `side` is final.
    std::vector<std::uint32_t> pixels;
};

// `top` drawn over `bottom`, straight alpha.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    // Alpha is the share of the colour that counts: half-covering red 0x80FF0000 over solid blue
    // 0xFF0000FF has ta = 128/255 and ba = 1, so a = 1, red 128, blue 127, and the result is
    // 0xFF80007F.
    const double ta = double(top >> 24) / 255, ba = double(bottom >> 24) / 255;
    const double a = ta + ba * (1 - ta);
    // Two fully clear pixels have no colour to mix, and the division by `a` below would be by
    // zero.
    if (a <= 0) return 0;
    std::uint32_t out = std::uint32_t(std::lround(a * 255)) << 24;
    for (int shift : {16, 8, 0}) {
        const double t = double((top >> shift) & 0xff), b = double((bottom >> shift) & 0xff);
        // Dividing by `a` turns the alpha-weighted sum back into a straight colour; without it,
        // half-clear edges would come out too dark.
        out |= std::uint32_t(std::lround((t * ta + b * ba * (1 - ta)) / a)) << shift;
    }
    return out;
}

// Draws the frame's trimmed pixels where they lie in its untrimmed picture, centred on the canvas.
void drawFrame(const rt::SpriteFrame& frame, Canvas& canvas) {
    const rt::Texture* texture = frame.getTexture();
    const rt::Rect source = frame.getRect();
    const rt::Rect placed = frame.getTrimmedRectInPicture();
    const rt::Size original = frame.getOriginalSize();
    // The picture is centred first, then the trimmed part is shifted within it. With a canvas of
    // 100, a picture 80 wide and a trimmed part starting at 10, left is 10 + 10 = 20.
    const int left = int(std::lround((canvas.side - original.width) * 0.5f + placed.getMinX()));
    // The trimmed rectangle counts y upwards from the picture's bottom while canvas rows count
    // downwards, so the distance from the top is the height less the rectangle's upper edge: 80 -
    // 70 = 10 rows.
    const int top = int(
        std::lround((canvas.side - original.height) * 0.5f + (original.height - placed.getMaxY())));
    for (int y = 0; y < int(source.size.height); ++y) {
        for (int x = 0; x < int(source.size.width); ++x) {
            const int cx = left + x, cy = top + y;
            // Pixels outside the canvas are dropped, as their index would hit a wrong row or leave
            // the vector.
            if (cx < 0 || cy < 0 || cx >= canvas.side || cy >= canvas.side) continue;
            std::uint32_t& pixel = canvas.pixels[std::size_t(cy) * canvas.side + cx];
            pixel =
                over(texture->getPixel(int(source.origin.x) + x, int(source.origin.y) + y), pixel);
        }
    }
}

// False means that either the surface or the file could not be made; the caller then prints the
// library's error text.
bool writePng(const std::vector<std::uint32_t>& pixels, int side, const std::string& path) {
    // The surface borrows the caller's pixels rather than copying them, so they must outlive it,
    // and freeing it leaves them alone. ARGB8888 is a packed 32-bit format, which matches
    // 0xAARRGGBB values on any byte order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), side, side,
                                           32, side * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dedovid-icons ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    // The assets folder has to be set before the plist, named by a relative path, is looked up.
    rt::FileUtils::getInstance().setAssetsFolder(argv[1]);
    rt::SpriteFrameCache* frames = rt::SpriteFrameCache::getInstance();
    if (!frames->addSpriteFramesWithFile("res/dedovid.plist")) return 1;

    Canvas canvas;
    // The first pass finds the largest side of the untrimmed pictures and makes sure that both
    // frames exist, which lets the drawing pass use them without a null check.
    for (const char* name : kLayers) {
        const rt::SpriteFrame* frame = frames->getSpriteFrameByName(name);
        if (frame == nullptr) return 1;
        canvas.side =
            std::max(canvas.side, int(std::ceil(std::max(frame->getOriginalSize().width,
                                                         frame->getOriginalSize().height))));
    }
    // The canvas starts fully clear, so whatever the layers leave uncovered stays transparent. The
    // disc is drawn before the character, as listed in kLayers.
    canvas.pixels.assign(std::size_t(canvas.side) * canvas.side, 0);
    for (const char* name : kLayers) drawFrame(*frames->getSpriteFrameByName(name), canvas);

    for (int side : kIconSizes) {
        std::vector<std::uint32_t> icon(std::size_t(side) * side);
        // Each size is scaled straight from the full canvas, not from the icon before it, so
        // losses do not add up.
        rt::resampleArgb(canvas.pixels.data(), canvas.side, canvas.side, canvas.side, icon.data(),
                         side, side);
        const std::filesystem::path folder = std::filesystem::path(argv[2]) /
                                             (std::to_string(side) + "x" + std::to_string(side)) /
                                             "apps";
        // A folder that cannot be made does not throw here; writing the file into it then fails
        // and is reported below.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = (folder / (std::string(kIconName) + ".png")).string();
        if (!writePng(icon, side, path)) {
            std::fprintf(stderr, "dedovid-icons: cannot write %s: %s\n", path.c_str(),
                         IMG_GetError());
            return 1;
        }
    }
    frames->removeSpriteFrames();
    return 0;
}
