// Fuzzes sprite sheets: any property list read as a sheet of a small picture, every frame it
// gives drawn as a sprite on a headless view.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "runtime/app/director.h"
#include "runtime/base/file_utils.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/scale9_sprite.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"

namespace {

// The sheet's picture, "sheet.png" beside the sheet: 64 x 64, opaque on the left half.
void writePicture(const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    fuzz::require(surface != nullptr);
    for (int y = 0; y < 64; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < 64; ++x) row[x] = x < 32 ? 0xff2040c0u : 0x80c04020u;
    }
    fuzz::require(IMG_SavePNG(surface, path.c_str()) == 0);
    SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string sheet = [] {
        fuzz::silenceLog();
        writePicture(fuzz::scratchFolder() + "sheet.png");
        return fuzz::scratchFolder() + "sheet.plist";
    }();
    fuzz::writeFile(sheet, data, size);
    rt::Director* director = rt::Director::getInstance();
    director->reset();
    rt::DrawingView* view = rt::DrawingView::createHeadless(90, 160);
    // Drawn smaller than designed, as the game on most screens: pictures are resampled.
    view->setDesignResolutionSize(150, 267, rt::ResolutionPolicy::FixedWidth);
    director->setView(view);
    rt::Scene* scene = rt::Scene::create();
    director->runWithScene(scene);

    rt::SpriteFrameCache* cache = rt::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(sheet)) {
        rt::ValueMap plist = rt::FileUtils::getInstance().getValueMapFromFile(sheet);
        for (const auto& frame : plist["frames"].asValueMap()) {
            rt::Sprite* sprite = rt::Sprite::createWithSpriteFrameName(frame.first);
            if (sprite == nullptr) continue;
            sprite->setPosition(rt::Vec2(75, 133));
            scene->addChild(sprite);
            // Drawn once more as the screens fit pictures: scaled to a width, stretched in nine.
            rt::Sprite* fitted = rt::Sprite::createWithSpriteFrameName(frame.first);
            fitted->setScale(30 / fitted->getContentSize().width);
            scene->addChild(fitted);
            rt::Scale9Sprite* stretched = rt::Scale9Sprite::createWithSpriteFrameName(frame.first);
            fuzz::require(stretched != nullptr);
            stretched->setContentSize(rt::Size(40, 30));
            scene->addChild(stretched);
            scene->addChild(rt::Scale9Sprite::createWithSpriteFrameName(frame.first));
        }
    }
    director->drawFrame(0.02f);
    director->reset();
    return 0;
}
