// Colour value types: an opaque tint and a colour with alpha, 8 bits a channel.
#pragma once

#include <cstdint>

namespace rt {

// Holds plain colour values that start as opaque white and compare channel by channel. An Rgba can
// be built from an Rgb plus an alpha, and gives the Rgb back through rgb().
struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Rgb() = default;
    constexpr Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Rgb& o) const { return !(*this == o); }

    static constexpr Rgb white() { return {255, 255, 255}; }
};

// The channels are stored as given, not multiplied by alpha, so the tint survives even at alpha 0.
struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Rgba() = default;
    constexpr Rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Rgba(const Rgb& rgb, std::uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
    // Drops alpha: Rgba(10, 20, 30, 0).rgb() is {10, 20, 30}.
    constexpr Rgb rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Rgba& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Rgba& o) const { return !(*this == o); }
};

}  // namespace rt
