// Test fixture for runtime tests: a fresh director, optionally a small headless view.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/app/director.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/texture.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "tests/singletons.h"

namespace rt {

class HeadlessTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override { singletons::resetRuntime(); }
    void TearDown() override { singletons::resetRuntime(); }

    static Director* director() { return Director::getInstance(); }

    // A headless view of width x height pixels whose design width is its pixel width, so that
    // one design unit is one pixel.
    DrawingView* useView(int width, int height) {
        DrawingView* view = DrawingView::createHeadless(width, height);
        view->setDesignResolutionSize(float(width), float(height), ResolutionPolicy::FixedWidth);
        director()->setView(view);
        return view;
    }

    Scene* runScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) director()->drawFrame(dt);
    }

    // The pixel at design point (x, y), y up, of the last frame, as 0xAARRGGBB.
    static std::uint32_t pixelAt(int x, int y) {
        DrawingView* view = director()->getView();
        int height = int(view->getFrameSize().height);
        return view->readPixel(x, height - 1 - y);
    }

    // The colour without its alpha byte, 0xRRGGBB.
    static std::uint32_t rgbAt(int x, int y) { return pixelAt(x, y) & 0xffffff; }

    static Texture* solidTexture(std::uint32_t argb, int width, int height) {
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), argb);
        return Texture::createWithPixels(pixels.data(), width, height, width * 4);
    }

    // A sprite of one colour, anchored at its lower-left corner.
    static Sprite* solidSprite(std::uint32_t argb, int width, int height, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(argb, width, height));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(x, y);
        return sprite;
    }
};

}  // namespace rt
