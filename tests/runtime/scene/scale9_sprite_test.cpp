// Scale-9 sprites: corners keep their size, edges and centre stretch, small sizes shrink corners.
#include "runtime/scene/scale9_sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/runtime/headless_fixture.h"

namespace rt {
namespace {

// Stretches a small picture into boxes of other sizes and probes which slice ends up where. In the
// picture from thirds() each colour stands for one kind of slice, so a single pixel tells whether
// a corner, an edge or the centre was drawn there. Each test sets its view, starts a scene, gives
// the box its preferred size and a corner anchor, and draws before it probes. The last test uses
// plain white instead, where any other colour is a gap between slices.
class Scale9SpriteTest : public HeadlessTest {
  protected:
    // 30 x 30: red corners, green edges, blue centre, in thirds.
    static SpriteFrame* thirds() {
        std::vector<std::uint32_t> pixels(30 * 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                // Counts the axes on which the pixel lies outside the middle third: 2 is a corner,
                // 1 an edge, 0 the centre. At (5, 15) only x is outside, so the pixel is green.
                int outside = (x < 10 || x >= 20) + (y < 10 || y >= 20);
                pixels[std::size_t(y * 30 + x)] = outside == 2   ? 0xffff0000
                                                  : outside == 1 ? 0xff00ff00
                                                                 : 0xff0000ff;
            }
        }
        Texture* texture = Texture::createWithPixels(pixels.data(), 30, 30, 30 * 4);
        return SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30));
    }
};

TEST_F(Scale9SpriteTest, StretchesEdgesAndCentreOnly) {
    useView(80, 60);
    Scene* scene = runScene();
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrame(thirds());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    // The corners keep their 10 x 10, so the centre grows from 10 x 10 to 40 x 20 and spans (10,
    // 10) to (50, 30). The probes below sit just inside these borders.
    box->setPreferredSize(Size(60, 40));
    box->setAnchorPoint(Vec2());
    scene->addChild(box);
    frames(1);
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    } probes[] = {
        {5, 5, 0xff0000},   {55, 35, 0xff0000}, {9, 31, 0xff0000},   // corners stay 10 x 10
        {12, 5, 0x00ff00},  {48, 35, 0x00ff00}, {5, 20, 0x00ff00},   // stretched edges
        {55, 12, 0x00ff00}, {12, 12, 0x0000ff}, {48, 28, 0x0000ff},  // stretched centre
        {65, 20, 0x000000},
    };
    for (const Probe& p : probes) EXPECT_EQ(rgbAt(p.x, p.y), p.rgb) << p.x << "," << p.y;

    // The tint must reach every slice. Cyan leaves the blue centre as it is and takes all the red
    // out of a corner.
    box->setColor(Rgb(0, 255, 255));
    frames(1);
    EXPECT_EQ(rgbAt(30, 20), 0x0000ffu);
    EXPECT_EQ(rgbAt(5, 5), 0x000000u);
}

TEST_F(Scale9SpriteTest, SmallerThanItsCornersShrinksThemTogether) {
    useView(20, 20);
    Scene* scene = runScene();
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrame(thirds());
    // Two 10-unit corners side by side need 20 units but have 10, so each shrinks to 5 and no room
    // is left for edges or centre. All four probes therefore hit red.
    box->setPreferredSize(Size(10, 10));
    box->setAnchorPoint(Vec2());
    scene->addChild(box);
    frames(1);
    for (auto [x, y] : {std::pair{1, 1}, {8, 8}, {1, 8}, {8, 1}})
        EXPECT_EQ(rgbAt(x, y), 0xff0000u) << x << "," << y;
    EXPECT_EQ(rgbAt(12, 5), 0x000000u);
}

TEST_F(Scale9SpriteTest, CapInsetsChooseTheCentreSlice) {
    useView(40, 40);
    Scene* scene = runScene();
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrame(thirds());
    // The rectangle is the centre slice within the picture, which leaves 5 units on each side for
    // the corners. The centre slice now takes in some red and green around the blue, so only its
    // middle is sure to be blue.
    box->setCapInsets(Rect(5, 5, 20, 20));
    box->setPreferredSize(Size(40, 40));
    box->setAnchorPoint(Vec2());
    scene->addChild(box);
    frames(1);
    EXPECT_EQ(rgbAt(2, 2), 0xff0000u);  // 5 x 5 corner of red
    EXPECT_EQ(rgbAt(37, 37), 0xff0000u);
    EXPECT_EQ(rgbAt(20, 20), 0x0000ffu);  // the centre slice holds blue in its middle
}

TEST_F(Scale9SpriteTest, SlicesMeetWithoutGapsAtAnyScale) {
    // 750 design units on 450 pixels, as in the default window.
    DrawingView* view = DrawingView::createHeadless(45, 80);
    view->setDesignResolutionSize(75, 133, ResolutionPolicy::FixedWidth);
    director()->setView(view);
    Scene* scene = runScene();
    std::vector<std::uint32_t> white(30 * 30, 0xffffffff);
    // Held by a RefPtr because each round throws away the box and frame of the round before, while
    // the texture must last for the whole loop.
    RefPtr<Texture> texture = Texture::createWithPixels(white.data(), 30, 30, 30 * 4);
    for (Size size : {Size(47, 33), Size(61, 29), Size(31, 71)}) {
        scene->removeAllChildren();
        Scale9Sprite* box = Scale9Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(texture.get(), Rect(0, 0, 30, 30)));
        box->setPreferredSize(size);
        box->setAnchorPoint(Vec2());
        // A fractional position at 0.6 pixel a unit puts slice borders between pixels, where
        // slices rounded separately could leave a line of background.
        box->setPosition(3.3f, 7.7f);
        scene->addChild(box);
        frames(1);
        // The box's edges are rounded to the nearest pixel. For 47 x 33 the columns run from
        // round(1.98) = 2 up to but not including round(30.18) = 30, and the rows from round(4.62)
        // = 5 up to round(24.42) = 24.
        const int left = int(std::lround(3.3 * 0.6)), bottom = int(std::lround(7.7 * 0.6));
        const int right = int(std::lround((3.3 + size.width) * 0.6));
        const int top = int(std::lround((7.7 + size.height) * 0.6));
        // Any pixel that is not pure white counts, so a seam that is only partly see-through is
        // found too.
        int holes = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) holes += rgbAt(x, y) != 0xffffffu;
        EXPECT_EQ(holes, 0) << size.width << " x " << size.height;
    }
}

}  // namespace
}  // namespace rt
