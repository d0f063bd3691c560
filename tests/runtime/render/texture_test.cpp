// Textures made from pixels: rows copied from any pitch, including pictures past 2 GiB; and
// pictures from files, which keep no decoded copy beside the one on the drawing device.
#include "runtime/render/texture.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/runtime/headless_fixture.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

TEST(TextureTest, RowsAreCopiedFromTheirPitchAndBadSizesAreRefused) {
    // Three rows of two pixels, 12 bytes apart (a padding word after each row).
    const std::vector<std::uint32_t> rows = {0xff000001, 0xff000002, 0xdeadbeef,
                                             0xff000003, 0x80000004, 0xdeadbeef,
                                             0xff000005, 0xff000006, 0xdeadbeef};
    Texture* texture = Texture::createWithPixels(rows.data(), 2, 3, 12);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixel(1, 1), 0x80000004u);
    EXPECT_EQ(texture->getPixel(0, 2), 0xff000005u);
    EXPECT_TRUE(texture->hasTransparency());
    EXPECT_EQ(texture->getPixel(2, 0), 0u);  // outside

    const struct {
        int width;
        int height;
        int pitch;
    } refused[] = {{0, 3, 12}, {2, 0, 12}, {2, 3, 4}, {2, 3, -12}, {-2, 3, 12}};
    for (const auto& c : refused) {
        EXPECT_EQ(Texture::createWithPixels(rows.data(), c.width, c.height, c.pitch), nullptr)
            << c.width << " x " << c.height << " pitch " << c.pitch;
    }
    EXPECT_EQ(Texture::createWithPixels(nullptr, 2, 3, 12), nullptr);
}

// Row offsets past 2 GiB must not wrap: the source is 3 rows 1 GiB apart, reserved without
// memory behind it except the three pages that are read.
TEST(TextureTest, RowsMoreThanTwoGibibytesIntoThePictureAreReadFromTheirPlace) {
    constexpr std::size_t kPitch = std::size_t(1) << 30;
    constexpr std::size_t kBytes = 2 * kPitch + 4096;
    void* reserved = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(reserved);
    for (std::uint32_t row = 0; row < 3; ++row) {
        const std::uint32_t pixel = 0xff000010u + row;
        std::memcpy(bytes + row * kPitch, &pixel, sizeof pixel);
    }
    Texture* texture = Texture::createWithPixels(reserved, 1, 3, int(kPitch));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixel(0, 0), 0xff000010u);
    EXPECT_EQ(texture->getPixel(0, 1), 0xff000011u);
    EXPECT_EQ(texture->getPixel(0, 2), 0xff000012u);
    munmap(reserved, kBytes);
}

class TextureFileTest : public HeadlessTest {};

// A picture from a file is drawn from its device copy alone; its pixels are read from the file
// again when they are wanted: a pixel read, or a new device (a phone's new surface).
TEST_F(TextureFileTest, PictureFromAFileLetsItsPixelsGoOnceDrawnAndReadsThemAgainWhenWanted) {
    constexpr std::uint32_t kBottom = 0xff3060a0;
    constexpr std::uint32_t kTop = 0xffa06030;
    useView(20, 20);
    Scene* scene = runScene();
    scene->addChild(solidSprite(kBottom, 20, 10, 0, 0));
    scene->addChild(solidSprite(kTop, 20, 10, 0, 10));
    frames(1);
    const std::string path = scratchPath("texture_test_picture.png");
    ASSERT_TRUE(director()->getView()->saveScreenshot(path));
    director()->reset();

    RefPtr<Texture> picture(Texture::createWithFile(path));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->holdsDecodedPixels());
    useView(20, 20);
    Sprite* sprite = Sprite::createWithTexture(picture.get());
    sprite->setAnchorPoint(Vec2(0, 0));
    runScene()->addChild(sprite);
    frames(1);
    EXPECT_FALSE(picture->holdsDecodedPixels());
    EXPECT_EQ(pixelAt(5, 5), kBottom);
    EXPECT_EQ(pixelAt(5, 15), kTop);
    EXPECT_EQ(picture->getPixel(5, 2), kTop);  // rows from the top
    EXPECT_TRUE(picture->holdsDecodedPixels());

    // A new device takes a new copy, and the pixels go again.
    sprite->setPosition(1, 0);
    useView(20, 20);
    frames(1);
    EXPECT_FALSE(picture->holdsDecodedPixels());
    EXPECT_EQ(pixelAt(5, 5), kBottom);
    EXPECT_EQ(pixelAt(5, 15), kTop);
    std::remove(path.c_str());

    // Pixels made in memory have nowhere to be read from again: they stay.
    Sprite* made = solidSprite(kTop, 4, 4, 0, 0);
    runScene()->addChild(made);
    frames(1);
    EXPECT_TRUE(made->getTexture()->holdsDecodedPixels());
}

}  // namespace
}  // namespace rt
