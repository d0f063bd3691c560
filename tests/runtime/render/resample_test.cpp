// Resampling of picture blocks: edges, alpha weighting and averaging.
#include "runtime/render/resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

std::vector<std::uint32_t> resized(const std::vector<std::uint32_t>& source, int width, int height,
                                   int targetWidth, int targetHeight) {
    std::vector<std::uint32_t> target(std::size_t(targetWidth * targetHeight));
    resampleArgb(source.data(), width, height, width, target.data(), targetWidth, targetHeight);
    return target;
}

TEST(ResampleTest, UniformBlocksStayUniformAndOpaqueToTheirEdges) {
    const std::vector<std::uint32_t> block(12 * 7, 0xff336699);
    for (auto [w, h] : {std::pair{7, 4}, {12, 7}, {5, 5}, {20, 11}, {1, 1}}) {
        for (std::uint32_t pixel : resized(block, 12, 7, w, h))
            EXPECT_EQ(pixel, 0xff336699u) << w << " x " << h;
    }
}

TEST(ResampleTest, TransparentNeighboursLendNoColour) {
    // Red pixels between transparent black ones: shrinking keeps pure red, and the alpha that
    // the two halves share out is what the source held.
    std::vector<std::uint32_t> source(4 * 2);
    for (int i = 0; i < 8; ++i) source[std::size_t(i)] = i % 2 == 0 ? 0xffff0000 : 0x00000000;
    std::vector<std::uint32_t> target = resized(source, 4, 2, 2, 1);
    for (std::uint32_t pixel : target) {
        EXPECT_EQ(pixel & 0xffffff, 0xff0000u);
        EXPECT_GT(pixel >> 24, 0u);
        EXPECT_LT(pixel >> 24, 255u);
    }
    EXPECT_NEAR(double((target[0] >> 24) + (target[1] >> 24)), 255, 2);
}

TEST(ResampleTest, ShrinkingAveragesAndTheSubBlockOfAPitchIsRead) {
    // A 4 x 1 block inside rows of 6: black, white, black, white -> grey, grey.
    std::vector<std::uint32_t> source = {0xff000000, 0xffffffff, 0xff000000,
                                         0xffffffff, 0x12345678, 0x12345678};
    std::vector<std::uint32_t> target(2);
    resampleArgb(source.data(), 4, 1, 6, target.data(), 2, 1);
    for (std::uint32_t pixel : target) {
        EXPECT_EQ(pixel >> 24, 0xffu);
        EXPECT_NEAR(double(pixel & 0xff), 127.5, 40);
    }
}

}  // namespace
}  // namespace rt
