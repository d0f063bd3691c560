// Drawing at a scale other than one pixel a unit: resampled pictures, fills, screenshots.
#include "runtime/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "runtime/scene/clipping_rect_node.h"
#include "runtime/scene/color_layer.h"
#include "tests/runtime/headless_fixture.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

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
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The picture reads back as a texture of the view's pixel size.
    Texture* shot = Texture::createWithFile(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getPixelsWide(), 20);
    EXPECT_EQ(shot->getPixel(3, 3) & 0xffffff, 0x008000u);
    std::remove(path.c_str());
    EXPECT_FALSE(director()->getView()->saveScreenshot("/nonexistent-folder/shot.png"));
}

// A frame that draws what the frame shown last drew is not shown again; any change is.
TEST_F(RendererTest, OnlyAChangedFrameIsShown) {
    Sprite* sprite = solidSprite(0xffff0000, 10, 10, 0, 0);
    scene_->addChild(sprite);
    frames(1);
    const unsigned int first = director()->getShownFrames();
    EXPECT_EQ(first, 1u);
    frames(10);
    EXPECT_EQ(director()->getShownFrames(), first);
    EXPECT_EQ(rgbAt(2, 2), 0xff0000u);  // the surface keeps the frame shown

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved", [sprite] { sprite->setPosition(20, 0); }},
        {"tinted", [sprite] { sprite->setColor(Rgb(0, 255, 0)); }},
        {"faded", [sprite] { sprite->setOpacity(128); }},
        {"new picture", [sprite] { sprite->setTexture(solidTexture(0xff0000ff, 10, 10)); }},
        {"hidden", [sprite] { sprite->setVisible(false); }},
        {"invalidated", [] { director()->getView()->invalidate(); }},
    };
    unsigned int shown = first;
    for (const Change& change : changes) {
        change.apply();
        frames(3);
        EXPECT_EQ(director()->getShownFrames(), shown + 1) << change.what;
        shown = director()->getShownFrames();
    }
    EXPECT_EQ(rgbAt(22, 2), 0x000000u);
}

// A surface wider than the design shows the whole design at the height's scale, centred between
// borders of the border colour; touches map into the design.
TEST_F(RendererTest, AWideSurfaceShowsTheWholeDesignBetweenBorders) {
    DrawingView* view = DrawingView::createHeadless(60, 20);
    view->setDesignResolutionSize(40, 40, ResolutionPolicy::FixedWidth);
    view->setBorderColor(Rgba(0, 0, 255, 255));
    director()->setView(view);
    EXPECT_EQ(director()->getWinSize(), Size(40, 40));
    EXPECT_FLOAT_EQ(view->getScale(), 0.5f);
    scene_->addChild(ColorLayer::create(Rgba(255, 0, 0, 255)));
    frames(1);
    // Border, design, border: 20 pixels each.
    EXPECT_EQ(view->readPixel(19, 10) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(view->readPixel(20, 10) & 0xffffff, 0xff0000u);
    EXPECT_EQ(view->readPixel(39, 0) & 0xffffff, 0xff0000u);
    EXPECT_EQ(view->readPixel(40, 19) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(view->pixelToDesign(20, 20), Vec2(0, 0));
    EXPECT_EQ(view->pixelToDesign(40, 0), Vec2(40, 40));
    // A clip rectangle is in the design too.
    scene_->removeAllChildren();
    scene_->addChild(ColorLayer::create(Rgba(0, 255, 0, 255)));
    auto* clip = ClippingRectNode::create(Rect(0, 0, 20, 40));
    clip->addChild(ColorLayer::create(Rgba(255, 0, 0, 255)));
    scene_->addChild(clip);
    frames(1);
    EXPECT_EQ(view->readPixel(25, 10) & 0xffffff, 0xff0000u);
    EXPECT_EQ(view->readPixel(35, 10) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(view->readPixel(45, 10) & 0xffffff, 0x0000ffu);
}

}  // namespace
}  // namespace rt
