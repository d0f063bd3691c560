// A running scene and finger helpers for the widget tests: solid pictures, taps and drags.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/app/director.h"
#include "runtime/input/event_dispatcher.h"
#include "runtime/render/drawing_view.h"
#include "runtime/render/sprite_frame.h"
#include "runtime/render/texture.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sprite.h"
#include "tests/singletons.h"

namespace rt::testing_support {

// A sprite of a single opaque colour.
inline Sprite* solidSprite(float width, float height, std::uint32_t argb) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
    Texture* texture = Texture::createWithPixels(pixels.data(), w, h, w * 4);
    return Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, width, height)));
}

// Each test runs its own scene; frames advance by 0.02 s as in the game.
class WidgetTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        director_ = Director::getInstance();
        scene_ = Scene::create();
        director_->runWithScene(scene_);
    }
    void TearDown() override { singletons::resetRuntime(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director_->drawFrame(kFrame);
    }
    // A headless 450 x 800 window showing the design width 750, as the desktop game has it.
    DrawingView* attachView() {
        DrawingView* view = DrawingView::createHeadless(450, 800);
        view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FixedWidth);
        director_->setView(view);
        return view;
    }
    // The 0xAARRGGBB pixel of the last frame under a design point.
    std::uint32_t pixelAt(const Vec2& design) const {
        DrawingView* view = director_->getView();
        const float scale = view->getScale();
        const float height = view->getFrameSize().height;
        return view->readPixel(static_cast<int>(design.x * scale),
                               static_cast<int>(height - design.y * scale));
    }
    EventDispatcher* events() const { return director_->getEventDispatcher(); }
    void press(const Vec2& at) { events()->dispatchTouchBegan(1, at); }
    void move(const Vec2& to) { events()->dispatchTouchMoved(1, to); }
    void release(const Vec2& at) { events()->dispatchTouchEnded(1, at); }
    void tap(const Vec2& at) {
        press(at);
        release(at);
    }
    // Moves the finger from `from` to `to` in `steps` moves, one frame apart, without lifting it.
    void slide(const Vec2& from, const Vec2& to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
    }

    Director* director_ = nullptr;
    Scene* scene_ = nullptr;
};

}  // namespace rt::testing_support
