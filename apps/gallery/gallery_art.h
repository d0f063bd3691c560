// Pictures for the gallery: frames of the game's sprite sheet when it is staged, drawn ones before.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/geometry.h"

namespace rt {
class SpriteFrame;
class Sprite;
}  // namespace rt

namespace gallery {

// Looks a frame up in the loaded sprite sheet and, when it is missing (or no sheet is staged),
// draws a stand-in: a rounded box with a darker border (or a disc) of the given size and colour,
// kept by name. Names not ending in ".png" are the gallery's own and always drawn.
class GalleryArt {
  public:
    enum class Shape { Box, Disc };

    // Loads "res/dedovid.plist" when the assets hold it; true when its frames are available.
    static bool loadSpriteSheet();
    static rt::SpriteFrame* frame(const std::string& name, const rt::Size& fallbackSize,
                                  std::uint32_t fallbackArgb, Shape shape = Shape::Box);
    static rt::Sprite* sprite(const std::string& name, const rt::Size& fallbackSize,
                              std::uint32_t fallbackArgb, Shape shape = Shape::Box);
    // A font that can show Chinese: the game's when staged, else one found among the system's
    // fonts, else the game's name (labels then log and stay empty).
    static std::string findFont();
};

}  // namespace gallery
