// Sprite frames from a sheet property list: rectangles, trim offsets, untrimmed sizes, bad input.
#include "runtime/render/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "runtime/render/texture_cache.h"
#include "tests/runtime/headless_fixture.h"
#include "tests/scratch_path.h"

namespace rt {
namespace {

// A 24-bit BMP of width x height whose pixel colour comes from `colour(x, y)`, y down.
template <class Colour>
void writeBmp(const std::string& path, int width, int height, Colour colour) {
    // BMP rows are padded to a multiple of four bytes: a width of 40 gives 120 bytes as it is, a
    // width of 5 gives 15, rounded up to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = std::uint32_t(rowBytes * height);
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros
    // also settles the row padding and the header fields not set below, such as compression, where
    // zero means none.
    std::string file(54 + dataSize, '\0');
    // Writes the value with its lowest byte first, as BMP wants on any machine: 54 becomes 54, 0,
    // 0, 0.
    auto put32 = [&file](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    // Planes and bits per pixel are 16-bit fields; both values fit the low byte, and the high byte
    // is already zero.
    file[26] = 1;
    file[28] = 24;
    put32(34, dataSize);
    // With 20 rows of 120 bytes, y = 0 lands at 54 + 19 * 120 = 2334 and y = 19 at 54, right after
    // the headers.
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        std::size_t row = 54 + std::size_t((height - 1 - y) * rowBytes);
        for (int x = 0; x < width; ++x) {
            // The colour comes as 0xRRGGBB and is stored as blue, green, red.
            std::uint32_t rgb = colour(x, y);
            file[row + std::size_t(x * 3)] = char(rgb & 0xff);
            file[row + std::size_t(x * 3 + 1)] = char((rgb >> 8) & 0xff);
            file[row + std::size_t(x * 3 + 2)] = char((rgb >> 16) & 0xff);
        }
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary) << file;
}

// Both arguments go into the XML unescaped: fields must already be well-formed elements, and a
// name must hold no markup characters.
std::string frameEntry(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

std::string integer(const std::string& key, int value) {
    return "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>";
}

class SpriteFrameCacheTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // This is a prefix and not a directory: file names are appended to it without a slash.
        folder_ = scratchPath("sprite_frame_cache_test_");
        // 40 x 20: red on the left half, blue on the right.
        writeBmp(folder_ + "sheet.bmp", 40, 20,
                 [](int x, int) { return x < 20 ? 0xff0000u : 0x0000ffu; });
    }

    void TearDown() override {
        // The results are ignored on purpose of order: a test that wrote no property list simply
        // has nothing to remove on the second line.
        std::remove((folder_ + "sheet.bmp").c_str());
        std::remove((folder_ + "sheet.plist").c_str());
        HeadlessTest::TearDown();
    }

    // Writes to the same path on each call, so a later sheet replaces the earlier one. An empty
    // texture name selects the bitmap written by SetUp.
    std::string writeSheet(const std::string& frames, const std::string& texture = "") {
        std::string path = folder_ + "sheet.plist";
        std::string textureName = texture.empty() ? folderName() + "sheet.bmp" : texture;
        // The plus signs bind tighter than the stream operators, so the size elements are joined
        // into one string before being written. The temporary stream closes the file before the
        // path is returned.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<plist version=\"1.0\"><dict>"
                               "<key>texture</key><string>"
                            << textureName
                            << "</string>" + integer("textureWidth", 40) +
                                   integer("textureHeight", 20) + "<key>frames</key><dict>"
                            << frames << "</dict></dict></plist>\n";
        return path;
    }

    // The file-name part of the folder prefix (the sheet names its texture relative to itself).
    std::string folderName() const { return folder_.substr(folder_.find_last_of('/') + 1); }

    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    std::string folder_;
};

TEST_F(SpriteFrameCacheTest, FramesCarryRectangleOffsetAndOriginalSize) {
    std::string sheet = writeSheet(
        frameEntry("plain.png", integer("x", 0) + integer("y", 0) + integer("width", 20) +
                                    integer("height", 20) + integer("originalWidth", 20) +
                                    integer("originalHeight", 20) + integer("offsetX", 0) +
                                    integer("offsetY", 0)) +
        frameEntry("trim.png", integer("x", 20) + integer("y", 5) + integer("width", 10) +
                                   integer("height", 10) + integer("originalWidth", 30) +
                                   integer("originalHeight", 30) + integer("offsetX", 5) +
                                   integer("offsetY", -5)));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(sheet));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 2u);

    SpriteFrame* trim = cache()->getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getRect(), Rect(20, 5, 10, 10));
    EXPECT_EQ(trim->getOffset(), Vec2(5, -5));
    EXPECT_EQ(trim->getOriginalSize(), Size(30, 30));
    // A 10 x 10 rectangle centred in 30 x 30 starts at (10, 10); the offset (5, -5) moves it to
    // (15, 5). The y axis points up here, so a negative offset lowers the picture.
    EXPECT_EQ(trim->getTrimmedRectInPicture(), Rect(15, 5, 10, 10));
    EXPECT_EQ(trim->getTexture(), cache()->getSpriteFrameByName("plain.png")->getTexture());

    // The sprite takes the untrimmed size and draws the trimmed pixels at their place.
    useView(40, 40);
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    sprite->setAnchorPoint(Vec2());
    scene->addChild(sprite);
    frames(1);
    // The sprite's origin is at (0, 0), so its pixels cover x 15 to 25 and y 5 to 15. The first
    // point is inside and blue, as the frame is cut from the sheet's right half; the other two are
    // within the 30 x 30 size but in the trimmed border.
    EXPECT_EQ(rgbAt(20, 10), 0x0000ffu);
    EXPECT_EQ(rgbAt(12, 10), 0x000000u);
    EXPECT_EQ(rgbAt(20, 17), 0x000000u);

    // A frame change swaps pixels and size.
    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    frames(1);
    // The plain frame comes from the red left half and fills its whole 20 x 20 size, so x = 25
    // lies outside it.
    EXPECT_EQ(rgbAt(5, 5), 0xff0000u);
    EXPECT_EQ(rgbAt(25, 10), 0x000000u);
}

TEST_F(SpriteFrameCacheTest, IncompleteOrOutOfBoundsFramesAreSkipped) {
    std::string sheet = writeSheet(
        frameEntry("defaults.png",
                   integer("x", 0) + integer("y", 0) + integer("width", 4) + integer("height", 6)) +
        frameEntry("no_width.png", integer("x", 0) + integer("y", 0) + integer("height", 6)) +
        frameEntry("outside.png", integer("x", 30) + integer("y", 0) + integer("width", 20) +
                                      integer("height", 6)) +
        frameEntry("negative.png", integer("x", -1) + integer("y", 0) + integer("width", 2) +
                                       integer("height", 2)));
    // Loading succeeds although three of the four entries are dropped: one has no width, one
    // reaches x = 30 + 20 = 50 on a 40 wide sheet and one starts at -1.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(sheet));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    SpriteFrame* frame = cache()->getSpriteFrameByName("defaults.png");
    ASSERT_NE(frame, nullptr);
    // Without original size and offset fields, the frame takes the size of its rectangle and a
    // zero offset.
    EXPECT_EQ(frame->getOriginalSize(), Size(4, 6));
    EXPECT_EQ(frame->getOffset(), Vec2());
    EXPECT_EQ(cache()->getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_width.png"), nullptr);
}

// Sizes and offsets that no picture has are refused with the frame, before a sprite takes them
// as its size or a renderer as a surface size.
TEST_F(SpriteFrameCacheTest, FramesWithSizesOrOffsetsNoPictureHasAreSkipped) {
    // Takes the value as text, so that nan, inf and 1e30 can be written, which the integer helper
    // cannot express.
    const auto real = [](const std::string& key, const std::string& value) {
        return "<key>" + key + "</key><real>" + value + "</real>";
    };
    // Lies inside the 40 x 20 sheet, ending at x = 30 and y = 15, so in the cases built on it the
    // added fields alone decide whether the frame is kept.
    const std::string rectangle =
        integer("x", 20) + integer("y", 5) + integer("width", 10) + integer("height", 10);
    // The limit is inclusive: an original size of Texture::MAX_SIZE is kept and one more is
    // refused. The last two cases put the nan in the rectangle itself instead of in the added
    // fields.
    const struct {
        const char* name;
        std::string fields;
        bool kept;
    } cases[] = {
        {"trimmed", rectangle + integer("originalWidth", 30) + integer("originalHeight", 12), true},
        {"largest", rectangle + integer("originalWidth", Texture::MAX_SIZE), true},
        {"nan width", rectangle + real("originalWidth", "nan"), false},
        {"infinite height", rectangle + real("originalHeight", "inf"), false},
        {"negative width", rectangle + integer("originalWidth", -30), false},
        {"zero height", rectangle + integer("originalHeight", 0), false},
        {"huge width", rectangle + real("originalWidth", "1e30"), false},
        {"past the largest texture", rectangle + integer("originalHeight", Texture::MAX_SIZE + 1),
         false},
        {"nan offset", rectangle + real("offsetX", "nan"), false},
        {"infinite offset", rectangle + real("offsetY", "-inf"), false},
        {"nan rectangle",
         integer("x", 0) + real("y", "nan") + integer("width", 4) + integer("height", 4), false},
        {"nan rectangle width",
         integer("x", 0) + integer("y", 0) + real("width", "nan") + integer("height", 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the frame name and the sheet path, so the frames of the case before must
        // go first; otherwise a kept frame could answer for one that should be refused.
        cache()->removeSpriteFrames();
        ASSERT_TRUE(cache()->addSpriteFramesWithFile(writeSheet(frameEntry("f.png", c.fields))));
        EXPECT_EQ(cache()->getSpriteFrameByName("f.png") != nullptr, c.kept);
        EXPECT_EQ(Sprite::createWithSpriteFrameName("f.png") != nullptr, c.kept);
    }
}

TEST_F(SpriteFrameCacheTest, MissingSheetOrTextureFails) {
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(folder_ + "absent.plist"));
    std::string sheet =
        writeSheet(frameEntry("a.png", integer("x", 0) + integer("y", 0) + integer("width", 1) +
                                           integer("height", 1)),
                   "absent.png");
    // The sheet itself can be read and its frame is within bounds, so the failure comes from the
    // absent texture. It must leave neither frames nor a loaded mark behind.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(sheet));
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, TextureCacheSharesAndForgetsTexturesByFileName) {
    TextureCache* textures = TextureCache::getInstance();
    std::string file = folder_ + "sheet.bmp";
    Texture* texture = textures->addImage(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 40);
    // x = 30 is in the blue half. A 24-bit bitmap carries no alpha, so the pixel reads as fully
    // opaque.
    EXPECT_EQ(texture->getPixel(30, 0), 0xff0000ffu);
    EXPECT_FALSE(texture->hasTransparency());
    // Compares pointers: the second request and the sprite below must get the very same texture
    // object, not an equal copy.
    EXPECT_EQ(textures->addImage(file), texture);
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    // Forgetting the key ends the cache's part in the texture, while the sprite still refers to it
    // and can go on drawing.
    textures->removeTextureForKey(file);
    EXPECT_EQ(textures->getTextureForKey(file), nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);  // the sprite keeps what it shows
    EXPECT_EQ(textures->addImage(folder_ + "absent.png"), nullptr);
    EXPECT_EQ(Sprite::create(folder_ + "absent.png"), nullptr);
}

}  // namespace
}  // namespace rt
