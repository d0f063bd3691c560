// Text rasterisation with the default font: sizes, wrapping limits, alignment, outline pixels.
#include "runtime/text/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/base/log.h"

namespace rt {
namespace {

// Turns text into bitmaps without a window and inspects their sizes, lines and pixels. style() and
// rendered() prepare the input and run the renderer, and the small readers below them look into
// the result. layout() fills in size and lines but no pixels, while render() adds the pixels. The
// last test changes the log handler and the fallback font, which other tests share, and sets both
// back when it is done.
constexpr const char* kFont = "fonts/font_opposans.ttf";

TextStyle style(float size) {
    TextStyle s;
    s.fontFile = kFont;
    s.fontSize = size;
    return s;
}

TextBitmap rendered(const std::string& text, const TextStyle& s) {
    TextBitmap bitmap;
    // A failure is recorded without stopping the test, and the bitmap is returned as render() left
    // it.
    EXPECT_TRUE(TextRenderer::render(text, s, bitmap)) << "font " << s.fontFile;
    return bitmap;
}

std::uint32_t pixelAt(const TextBitmap& b, int x, int y) {
    // Rows follow one another without padding, b.width pixels each. There is no range check, so x
    // and y must lie inside the bitmap. The cast makes the product a std::size_t instead of an
    // int.
    return b.pixels[static_cast<std::size_t>(y) * b.width + x];
}

int alphaAt(const TextBitmap& b, int x, int y) {
    // Alpha is the top byte of the 32-bit pixel, so the shift alone gives 0 to 255.
    return pixelAt(b, x, y) >> 24;
}

// The leftmost column with any visible pixel.
int firstInkColumn(const TextBitmap& b) {
    // Columns form the outer loop so that the first hit is the leftmost one, whatever its row. A
    // bitmap without ink, or without any pixels, gives -1.
    for (int x = 0; x < b.width; ++x) {
        for (int y = 0; y < b.height; ++y) {
            if (alphaAt(b, x, y) > 0) return x;
        }
    }
    return -1;
}

TEST(TextRendererTest, LayoutAndRenderAgreeOnSize) {
    const TextStyle s = style(32);
    TextBitmap measured;
    ASSERT_TRUE(TextRenderer::layout("Hello 象棋", s, measured));
    const TextBitmap drawn = rendered("Hello 象棋", s);
    EXPECT_EQ(measured.width, drawn.width);
    EXPECT_EQ(measured.height, drawn.height);
    EXPECT_TRUE(measured.pixels.empty());
    EXPECT_EQ(drawn.pixels.size(), static_cast<std::size_t>(drawn.width) * drawn.height);
    EXPECT_GT(drawn.width, 0);
}

TEST(TextRendererTest, EmptyTextHasNoSize) {
    // Empty text is a success with no size, not a failure: rendered() also expects render() to
    // return true.
    const TextBitmap b = rendered("", style(32));
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
}

TEST(TextRendererTest, SizeGrowsWithFontSizeAndLines) {
    const TextBitmap small = rendered("xiangqi", style(20));
    const TextBitmap large = rendered("xiangqi", style(40));
    const TextBitmap twoLines = rendered("xiangqi\nxiangqi", style(20));
    EXPECT_GT(large.width, small.width);
    EXPECT_GT(large.height, small.height);
    EXPECT_EQ(twoLines.width, small.width);
    // The height is exactly a multiple of the line height, with no extra gap between lines or
    // after the last.
    EXPECT_EQ(twoLines.height, 2 * small.height);
}

TEST(TextRendererTest, OutlineWidensEverySideByItsWidth) {
    TextStyle outlined = style(30);
    outlined.outlineWidth = 3;
    const TextBitmap plain = rendered("Board", style(30));
    const TextBitmap framed = rendered("Board", outlined);
    EXPECT_EQ(framed.width, plain.width + 6);
    EXPECT_EQ(framed.height, plain.height + 6);
}

TEST(TextRendererTest, WrappedLinesStayWithinTheLimitAndLoseNothing) {
    struct Case {
        const char* text;
        float limit;
        const char* joiner;  // what the lines are joined with to give the text back
    };
    // The mixed text has no joiner because its lines may break at a space, which is dropped, or
    // between characters, where nothing is lost. No single joiner could put it together again.
    for (const Case& c : {Case{"The quick brown fox jumps over the lazy dog", 150, " "},
                          Case{"抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。", 130, ""},
                          Case{"Play 象棋 with friends on one phone", 120, nullptr}}) {
        TextStyle s = style(24);
        s.maxLineWidth = c.limit;
        const TextBitmap b = rendered(c.text, s);
        EXPECT_GT(b.lines.size(), 1u) << c.text;
        EXPECT_LE(b.width, c.limit) << c.text;
        std::string joined;
        for (const std::string& line : b.lines) {
            TextBitmap single;
            // Measures the line once more with a fresh style that sets no limit, so the check is
            // on the line's natural width and not on a bitmap that might have been cut to fit.
            TextRenderer::layout(line, style(24), single);
            EXPECT_LE(single.width, c.limit) << line;
            // Emptiness is tested first because front() and back() need at least one character.
            EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << line;
            if (c.joiner != nullptr && !joined.empty()) joined += c.joiner;
            joined += line;
        }
        // English breaks only at spaces (whole words); Chinese breaks between characters.
        if (c.joiner != nullptr) {
            EXPECT_EQ(joined, c.text);
        }
    }
}

TEST(TextRendererTest, FixedDimensionsAlignTheText) {
    TextStyle s = style(24);
    // With fixed dimensions the bitmap is 300 x 100 however short the text is, and the alignment
    // decides where the free space goes.
    s.dimensions = Size(300, 100);
    const TextBitmap left = rendered("ab", s);
    s.hAlignment = TextHAlignment::Right;
    const TextBitmap right = rendered("ab", s);
    s.hAlignment = TextHAlignment::Center;
    const TextBitmap centre = rendered("ab", s);
    ASSERT_EQ(left.width, 300);
    ASSERT_EQ(left.height, 100);
    EXPECT_LT(firstInkColumn(left), 10);
    EXPECT_GT(firstInkColumn(right), 250);
    // Centring splits the free space in half, so the ink starts midway between its left and right
    // positions; 3 pixels allow for rounding.
    EXPECT_NEAR(firstInkColumn(centre), (firstInkColumn(left) + firstInkColumn(right)) / 2, 3);
}

TEST(TextRendererTest, OutlineColourRingsTheTextColour) {
    TextStyle s = style(60);
    s.textColor = Rgba(255, 0, 0, 255);
    s.outlineColor = Rgba(0, 0, 255, 255);
    s.outlineWidth = 4;
    const TextBitmap b = rendered("I", s);
    // Along the middle row the opaque run starts and ends in outline blue and holds text red.
    const int y = b.height / 2;
    std::vector<std::uint32_t> opaque;
    for (int x = 0; x < b.width; ++x) {
        // Smoothed edge pixels are only partly opaque and mix colours, so they are left out and
        // the run begins with solid outline.
        if (alphaAt(b, x, y) == 255) opaque.push_back(pixelAt(b, x, y));
    }
    // The outline alone gives 4 + 4 columns. ASSERT stops the test here because front() and back()
    // below must not be called on an empty vector.
    ASSERT_GE(opaque.size(), 8u);
    EXPECT_EQ(opaque.front(), 0xFF0000FFu) << std::hex << opaque.front();
    EXPECT_EQ(opaque.back(), 0xFF0000FFu) << std::hex << opaque.back();
    EXPECT_NE(std::find(opaque.begin(), opaque.end(), 0xFFFF0000u), opaque.end());
}

TEST(TextRendererTest, MissingFontFailsWithOneLogLineAndFallbackTakesOver) {
    std::vector<std::string> logged;
    setLogHandler([&](const std::string& line) { logged.push_back(line); });
    TextStyle s = style(20);
    // The failure is logged once and not for each attempt, so the name has to be one that nothing
    // else in the process has tried; otherwise its log line would already be spent.
    s.fontFile = "fonts/missing_in_text_renderer_test.ttf";
    TextBitmap b;
    EXPECT_FALSE(TextRenderer::render("x", s, b));
    EXPECT_FALSE(TextRenderer::render("x", s, b));
    EXPECT_EQ(logged.size(), 1u);
    TextRenderer::setFallbackFontFile(kFont);
    // The same style that failed twice now succeeds, so the remembered failure of its own font
    // does not keep the fallback from being used.
    EXPECT_TRUE(TextRenderer::render("x", s, b));
    EXPECT_GT(b.width, 0);
    // Both settings outlast the test, so they are set back for the tests after it. The handler
    // also refers to the local vector logged, which ends with this function.
    TextRenderer::setFallbackFontFile("");
    setLogHandler(nullptr);
}

}  // namespace
}  // namespace rt
