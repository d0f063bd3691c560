// Rasterises a label's text with TrueType fonts into 32-bit pixels: wrapping, alignment, outline.
#include "runtime/text/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "runtime/base/file_utils.h"
#include "runtime/base/log.h"
#include "runtime/render/texture.h"
#include "runtime/text/text_layout.h"

namespace rt {
namespace {

struct OpenFont {
    TTF_Font* font;
    int size;
};

// One face per font file, set to the size (and outline) each text asks for: a face of a CJK
// font holds megabytes, so a face per size or outline would cost that for every one on screen.
// Kept for the life of the process (never destroyed, so fonts stay valid until exit).
std::map<std::string, OpenFont>& openFonts() {
    static auto* fonts = new std::map<std::string, OpenFont>();
    return *fonts;
}

std::string& fallbackFontFile() {
    static std::string file;
    return file;
}

std::string resolveFont(const std::string& fontFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (path.empty() && !fallbackFontFile().empty()) {
        path = FileUtils::getInstance().fullPathForFilename(fallbackFontFile());
    }
    if (path.empty()) {
        static std::set<std::string> reported;
        if (reported.insert(fontFile).second) log("label: no font file %s", fontFile.c_str());
    }
    return path;
}

// The face of the file at that size, drawing without outline.
TTF_Font* openFont(const std::string& path, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("label: cannot start the font engine (%s)", TTF_GetError());
        return nullptr;
    }
    auto& fonts = openFonts();
    auto found = fonts.find(path);
    if (found == fonts.end()) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (font == nullptr) {
            log("label: cannot open font %s (%s)", path.c_str(), TTF_GetError());
            return nullptr;
        }
        fonts.emplace(path, OpenFont{font, size});
        return font;
    }
    OpenFont& open = found->second;
    if (open.size != size) {
        if (TTF_SetFontSize(open.font, size) != 0) {
            log("label: cannot size font %s to %d (%s)", path.c_str(), size, TTF_GetError());
            return nullptr;
        }
        open.size = size;
    }
    if (TTF_GetFontOutline(open.font) != 0) TTF_SetFontOutline(open.font, 0);
    return open.font;
}

int pixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

float wrapWidth(const TextStyle& style) {
    return style.dimensions.width > 0 ? style.dimensions.width : style.maxLineWidth;
}

int measureLine(TTF_Font* font, const std::string& line) {
    int width = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &width, nullptr);
    return width;
}

// The lines of the text in the style, broken so that the bitmap fits in a texture: a line wider
// than the largest texture is wrapped there, and lines below its height are left out. Sets `cut`
// when either happened.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, const TextStyle& style,
                                    int outline, int lineSkip, bool& cut) {
    std::string scratch;
    const auto measure = [&](std::string_view piece) {
        scratch.assign(piece);
        return static_cast<float>(measureLine(font, scratch));
    };
    const float widest = float(Texture::MAX_SIZE - 2 * outline);
    const std::size_t mostLines =
        std::size_t(std::max(0, (Texture::MAX_SIZE - 2 * outline) / std::max(1, lineSkip)));
    const float wrap = wrapWidth(style) > 0 ? std::min(wrapWidth(style), widest) : 0;
    // One line more than fits tells that the text goes on.
    std::vector<std::string> lines = TextLayout::breakLines(text, wrap, measure, mostLines + 1);
    // Wrapped narrower than asked: a paragraph broke at the texture's width.
    const std::size_t paragraphs = std::count(text.begin(), text.end(), '\n') + 1;
    cut = wrap < wrapWidth(style) && lines.size() > paragraphs;
    if (wrap == 0) {
        for (const std::string& line : lines) {
            if (measureLine(font, line) <= widest) continue;
            lines = TextLayout::breakLines(text, widest, measure, mostLines + 1);
            cut = true;
            break;
        }
    }
    if (lines.size() > mostLines) {
        lines.resize(mostLines);
        cut = true;
    }
    return lines;
}

// Draws the coverage of `glyphs` (white on transparent) in `color` over the bitmap at (left, top).
void compositeOver(const SDL_Surface& glyphs, const Rgba& color, int left, int top,
                   TextBitmap& bitmap) {
    const SDL_PixelFormat& format = *glyphs.format;
    for (int y = 0; y < glyphs.h; ++y) {
        const int row = top + y;
        if (row < 0 || row >= bitmap.height) continue;
        const auto* source = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(glyphs.pixels) + y * glyphs.pitch);
        for (int x = 0; x < glyphs.w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= bitmap.width) continue;
            const Uint32 coverage = (source[x] & format.Amask) >> format.Ashift;
            if (coverage == 0) continue;
            const float sa = coverage / 255.0f * (color.a / 255.0f);
            std::uint32_t& target =
                bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width + column];
            const float da = (target >> 24) / 255.0f;
            const float outA = sa + da * (1 - sa);
            const auto blend = [&](int shift, std::uint8_t sourceChannel) {
                const float dc = ((target >> shift) & 0xFF);
                const float value = (sourceChannel * sa + dc * da * (1 - sa)) / outA;
                return static_cast<std::uint32_t>(std::lround(std::min(255.0f, value))) << shift;
            };
            target = (static_cast<std::uint32_t>(std::lround(outA * 255)) << 24) |
                     blend(16, color.r) | blend(8, color.g) | blend(0, color.b);
        }
    }
}

// Everything both layout and rendering need: the font, the lines and their widths. The outline
// is drawn with the same face, its outline set for that pass only.
struct Layout {
    TTF_Font* font = nullptr;
    int outline = 0;
    int lineSkip = 0;
    int blockHeight = 0;
    std::vector<int> widths;
};

bool layoutText(const std::string& text, const TextStyle& style, TextBitmap& bitmap,
                Layout& layout) {
    bitmap = TextBitmap();
    const std::string path = resolveFont(style.fontFile);
    if (path.empty()) return false;
    const int size = pixelSize(style.fontSize);
    layout.outline = std::max(0, style.outlineWidth);
    layout.font = openFont(path, size);
    if (layout.font == nullptr) return false;

    layout.lineSkip = TTF_FontLineSkip(layout.font);
    bitmap.lines =
        breakLines(layout.font, text, style, layout.outline, layout.lineSkip, bitmap.cut);
    int widest = 0;
    for (const std::string& line : bitmap.lines) {
        const int width = measureLine(layout.font, line);
        layout.widths.push_back(width);
        widest = std::max(widest, width);
    }
    layout.blockHeight =
        static_cast<int>(bitmap.lines.size()) * layout.lineSkip + 2 * layout.outline;
    const bool fixedWidth = style.dimensions.width > 0;
    const bool fixedHeight = style.dimensions.height > 0;
    if (widest == 0 && !fixedWidth && !fixedHeight) return true;  // nothing to draw
    // A fixed box or a single glyph may still be larger than a texture; the rest is not drawn.
    const auto fitted = [](float size) {
        return static_cast<int>(std::min(std::ceil(size), float(Texture::MAX_SIZE)));
    };
    bitmap.width = fitted(fixedWidth ? style.dimensions.width : float(widest + 2 * layout.outline));
    bitmap.height = fitted(fixedHeight ? style.dimensions.height : float(layout.blockHeight));
    return true;
}

}  // namespace

bool TextRenderer::layout(const std::string& text, const TextStyle& style, TextBitmap& bitmap) {
    Layout layout;
    return layoutText(text, style, bitmap, layout);
}

bool TextRenderer::render(const std::string& text, const TextStyle& style, TextBitmap& bitmap) {
    Layout layout;
    if (!layoutText(text, style, bitmap, layout)) return false;
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    if (bitmap.pixels.empty()) return true;

    const int outline = layout.outline;
    int top = 0;
    if (style.vAlignment == TextVAlignment::Center) top = (bitmap.height - layout.blockHeight) / 2;
    if (style.vAlignment == TextVAlignment::Bottom) top = bitmap.height - layout.blockHeight;
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<std::string>& lines = bitmap.lines;
    for (std::size_t i = 0; i < lines.size(); ++i, top += layout.lineSkip) {
        if (lines[i].empty()) continue;
        const int lineWidth = layout.widths[i] + 2 * outline;
        int left = 0;
        if (style.hAlignment == TextHAlignment::Center) left = (bitmap.width - lineWidth) / 2;
        if (style.hAlignment == TextHAlignment::Right) left = bitmap.width - lineWidth;
        if (outline > 0) {
            TTF_SetFontOutline(layout.font, outline);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(layout.font, lines[i].c_str(), white);
            TTF_SetFontOutline(layout.font, 0);
            if (surface != nullptr) {
                compositeOver(*surface, style.outlineColor, left, top, bitmap);
                SDL_FreeSurface(surface);
            }
        }
        SDL_Surface* surface = TTF_RenderUTF8_Blended(layout.font, lines[i].c_str(), white);
        if (surface != nullptr) {
            compositeOver(*surface, style.textColor, left + outline, top + outline, bitmap);
            SDL_FreeSurface(surface);
        }
    }
    return true;
}

void TextRenderer::setFallbackFontFile(const std::string& fontFile) {
    fallbackFontFile() = fontFile;
}

}  // namespace rt
