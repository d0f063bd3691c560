// Textures made from pixels: rows copied from any pitch, including pictures past 2 GiB.
#include "runtime/render/texture.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

}  // namespace
}  // namespace rt
