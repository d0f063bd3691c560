// Rasterises a label's text with TrueType fonts into 32-bit pixels: wrapping, alignment, outline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/color.h"
#include "runtime/base/geometry.h"

namespace rt {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontFile;  // an asset name or a full path
    float fontSize = 32;   // pixel height of the font (one pixel is one design unit)
    Rgba textColor;
    Rgba outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;  // 0: no outline
    // Wrap lines longer than this (0: only at '\n').
    float maxLineWidth = 0;
    // Fixed box size, 0 in a dimension for "fit the text"; a fixed width also wraps the text.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

// Rows of 0xAARRGGBB words (straight alpha), the top row first; empty for empty text.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::string> lines;  // the text as it was broken into lines
    // The text was wrapped or cut to fit in the largest texture (Texture::MAX_SIZE a side).
    bool cut = false;
};

// Fonts stay open (by file, size and outline width) until the process ends. Main thread only.
class TextRenderer {
  public:
    // The size and the lines of the text in the style, without pixels; false (and an empty
    // bitmap) when the font cannot be opened.
    static bool layout(const std::string& text, const TextStyle& style, TextBitmap& bitmap);
    // `layout` and the pixels.
    static bool render(const std::string& text, const TextStyle& style, TextBitmap& bitmap);
    // Used for every font file that cannot be found (an asset name or a full path); empty: none.
    static void setFallbackFontFile(const std::string& fontFile);
};

}  // namespace rt
