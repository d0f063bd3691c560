// Drawing at a scale other than one pixel a unit: resampled pictures, fills, screenshots.
#include "runtime/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "headless_fixture.h"
#include "runtime/scene/color_layer.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

// Draws small scenes through a headless view in which two design units cover one pixel, then reads
// pixels back to check sampling, blending and the saved PNG. SetUp installs that view before it
// starts the scene, so a test only adds nodes to scene_, calls frames() to draw and probes with
// rgbAt(). Nodes are placed in design units while the probes are in pixels, so a probe at (15, 10)
// looks at design point (30, 20).
class RendererTest : public HeadlessTest {
  protected:
    // 40 x 40 design units on 20 x 20 pixels.
    void SetUp() override {
        HeadlessTest::SetUp();
        DrawingView* view = DrawingView::createHeadless(20, 20);
        view->setDesignResolutionSize(40, 40, ResolutionPolicy::FixedWidth);
        director()->setView(view);
        scene_ = runScene();
    }

    // Left half red, right half blue, with a transparent top row.
    static Texture* halves() {
        std::vector<std::uint32_t> pixels(40 * 40);
        // Pixels are packed as 0xAARRGGBB, row after row, so the plain 0 of the first row is fully
        // transparent.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                pixels[std::size_t(y * 40 + x)] = y == 0 ? 0 : x < 20 ? 0xffff0000 : 0xff0000ff;
        return Texture::createWithPixels(pixels.data(), 40, 40, 40 * 4);
    }

    Scene* scene_ = nullptr;
};

TEST_F(RendererTest, PicturesAreScaledToTheViewAtTheirNaturalSizeAndWhenScaled) {
    Sprite* sprite = Sprite::createWithTexture(halves());
    sprite->setAnchorPoint(Vec2());
    scene_->addChild(sprite);
    // At scale s the 40-unit picture covers 20 * s pixels and turns from red to blue at column 10
    // * s. The probes move with it to stay on their own side: at 0.5 they read columns 3 and 6
    // around an edge at 5, at 1.1 columns 7 and 13 around an edge at 11.
    for (float scale : {1.0f, 0.5f, 1.1f}) {
        sprite->setScale(scale);
        frames(1);
        EXPECT_EQ(rgbAt(2, 2), 0xff0000u) << scale;
        EXPECT_EQ(rgbAt(int(7 * scale), 2), 0xff0000u) << scale;
        EXPECT_EQ(rgbAt(int(12 * scale), 2), 0x0000ffu) << scale;
    }
    sprite->setScale(1);
    sprite->setColor(Rgb(0, 0, 0));
    frames(1);
    EXPECT_EQ(rgbAt(15, 10), 0x000000u);
    sprite->setColor(Rgb(255, 255, 0));
    frames(1);
    EXPECT_EQ(rgbAt(2, 2), 0xff0000u);
    EXPECT_EQ(rgbAt(15, 2), 0x000000u);  // blue tinted yellow has no channel left
}

TEST_F(RendererTest, FillsBlendByTheirAlpha) {
    scene_->addChild(ColorLayer::create(Rgba(255, 255, 255, 255)));
    // The second layer covers only the left 20 units, which are 10 pixels, so column 15 stays
    // white. Column 5 shows white through black of alpha 180, which leaves 255 - 180 = 75, give or
    // take rounding.
    scene_->addChild(ColorLayer::create(Rgba(0, 0, 0, 180), 20, 40));
    frames(1);
    EXPECT_EQ(rgbAt(15, 10), 0xffffffu);
    std::uint32_t dimmed = rgbAt(5, 10);
    EXPECT_NEAR(double(dimmed & 0xff), 255 - 180, 2);
}

TEST_F(RendererTest, ScreenshotWritesTheFrameAsPng) {
    scene_->addChild(ColorLayer::create(Rgba(0, 128, 0, 255)));
    frames(1);
    std::string path = scratchPath("renderer_test_shot.png");
    ASSERT_TRUE(director()->getView()->saveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The picture reads back as a texture of the view's pixel size.
    Texture* shot = Texture::createWithFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getPixelsWide(), 20);
    EXPECT_EQ(shot->getPixel(3, 3) & 0xffffff, 0x008000u);
    std::remove(path.c_str());
    EXPECT_FALSE(director()->getView()->saveScreenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace rt
