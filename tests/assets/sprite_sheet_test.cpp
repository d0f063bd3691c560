// The sprite sheet: every frame the game names is there, inside its texture, and drawn.
#include <algorithm>
#include <map>
#include <regex>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

// x, y, width and height are the trimmed rectangle in the texture; the original sizes are those of
// the picture before its clear border was cut. The offsets say how far the trimmed rectangle's
// centre lies from the centre of that picture. A value of -1 can also mean that the key was
// absent.
struct Frame {
    int x, y, width, height, originalWidth, originalHeight, offsetX, offsetY;
};

// The sheet is read once for the whole suite and the tests only read it, so they can run in any
// order. sheet_ holds the parsed file, frames_ its frame entries turned into plain integers.
class SpriteSheetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sheet_ = new rt::ValueMap(readPlist("res/dedovid.plist"));
        // frameMap() and sheetInt() read through sheet_, so it has to be set before either is
        // called.
        const rt::ValueMap& list = frameMap();
        frames_ = new std::map<std::string, Frame>();
        for (const auto& [name, value] : list) {
            const rt::ValueMap& f = value.asValueMap();
            auto get = [&](const char* key) {
                auto it = f.find(key);
                // With -1 for an absent key, a frame without x, y, width or height fails the
                // bounds test instead of passing as zero.
                return it == f.end() ? -1 : it->second.asInt();
            };
            (*frames_)[name] = Frame{get("x"),
                                     get("y"),
                                     get("width"),
                                     get("height"),
                                     get("originalWidth"),
                                     get("originalHeight"),
                                     get("offsetX"),
                                     get("offsetY")};
        }
    }
    static void TearDownTestSuite() {
        delete sheet_;
        delete frames_;
    }
    static const rt::ValueMap& frameMap() {
        // Static because a reference to it is returned; a local map would be gone by the time the
        // caller loops over it. Without a frames entry, frames_ simply stays empty.
        static const rt::ValueMap empty;
        auto it = sheet_->find("frames");
        return it == sheet_->end() ? empty : it->second.asValueMap();
    }
    static int sheetInt(const char* key) {
        auto it = sheet_->find(key);
        return it == sheet_->end() ? -1 : it->second.asInt();
    }

    static rt::ValueMap* sheet_;
    static std::map<std::string, Frame>* frames_;
};

rt::ValueMap* SpriteSheetTest::sheet_ = nullptr;
std::map<std::string, Frame>* SpriteSheetTest::frames_ = nullptr;

TEST_F(SpriteSheetTest, DescribesItsTexture) {
    // Stops here on an empty map, before at() looks up a key that is not there.
    ASSERT_FALSE(sheet_->empty()) << "res/dedovid.plist is missing or unreadable";
    EXPECT_EQ(sheet_->at("texture").asString(), "dedovid.png");
    const PixelSize size = pngSize(readFile(assetPath("res/dedovid.png")));
    EXPECT_EQ(size.width, sheetInt("textureWidth"));
    EXPECT_EQ(size.height, sheetInt("textureHeight"));
}

TEST_F(SpriteSheetTest, HoldsEveryFrameTheGameNames) {
    std::set<std::string> wanted;
    for (const std::string& name : allFrames()) wanted.insert(name);
    // Frame names the game's sources spell out (no folder in the name).
    for (const std::string& name :
         matchesInSources(std::regex("\"([A-Za-z0-9][A-Za-z0-9_]*\\.png)\""))) {
        // The pattern wants a letter or digit first, so a bare ending such as ".png" or "_nor.png"
        // is not taken for a frame. The set drops names that allFrames() already gave.
        wanted.insert(name);
    }
    for (const std::string& name : wanted) {
        EXPECT_EQ(frames_->count(name), 1u) << "frame missing from the sheet: " << name;
    }
}

TEST_F(SpriteSheetTest, FramesLieInsideTheTextureWithoutOverlap) {
    const int width = sheetInt("textureWidth");
    const int height = sheetInt("textureHeight");
    for (const auto& [name, f] : *frames_) {
        SCOPED_TRACE(name);
        EXPECT_GT(f.width, 0);
        EXPECT_GT(f.height, 0);
        EXPECT_GE(f.x, 0);
        EXPECT_GE(f.y, 0);
        // The right edge is exclusive: x 100 with width 50 covers columns 100 to 149, so a sum
        // equal to the texture width still fits.
        EXPECT_LE(f.x + f.width, width);
        EXPECT_LE(f.y + f.height, height);
        // The trimmed rectangle lies within the untrimmed picture.
        EXPECT_LE(f.width, f.originalWidth);
        EXPECT_LE(f.height, f.originalHeight);
        // The trimmed part can move from the centre by at most half the spare width. With 100
        // original and 80 trimmed, 20 are spare: an offset of 10 passes, 11 gives 22 and fails.
        EXPECT_LE(2 * std::abs(f.offsetX), f.originalWidth - f.width);
        EXPECT_LE(2 * std::abs(f.offsetY), f.originalHeight - f.height);
    }
    for (auto a = frames_->begin(); a != frames_->end(); ++a) {
        // Starting after a checks each pair once and never a frame against itself, which would
        // always overlap.
        for (auto b = std::next(a); b != frames_->end(); ++b) {
            const Frame& p = a->second;
            const Frame& q = b->second;
            // One separating axis is enough, and touching edges count as apart: x 0 with width 50
            // clears a neighbour at x 50.
            const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x ||
                               p.y + p.height <= q.y || q.y + q.height <= p.y;
            EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
        }
    }
}

TEST_F(SpriteSheetTest, EveryFrameShowsSomething) {
    const Picture texture = loadPicture(assetPath("res/dedovid.png"));
    ASSERT_GT(texture.width, 0) << IMG_GetError();
    for (const auto& [name, f] : *frames_) {
        int opaque = 0;  // pressed overlays are see-through, so any clear mark counts
        for (int y = f.y; y < f.y + f.height; ++y) {
            // Index 3 is alpha; the comparison adds 1 for each pixel above 32, so fainter traces
            // do not count.
            for (int x = f.x; x < f.x + f.width; ++x) opaque += texture.at(x, y)[3] > 32;
        }
        EXPECT_GT(opaque, 0) << name << " is blank";
    }
}

// Frames drawn on top of one another must share a size: a pressed overlay over its button, a
// disabled picture in the button's place, the frames of one animation, the two radio pictures.
TEST_F(SpriteSheetTest, LayeredFramesShareTheirSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"btn_big_nor.png", "btn_big_dow.png"},
        {"btn_small_nor.png", "btn_small_dow.png", "btn_small_dis.png"},
        {"btn_mid_nor.png", "btn_mid_dow.png", "btn_mid_dis.png"},
        {"btn_prompt_nor.png", "btn_prompt_dow.png"},
        {"btn_close_nor.png", "btn_close_dow.png"},
        {"btn_puzzle_nor.png", "btn_puzzle_dow.png"},
        {"btn_game_nor.png", "btn_game_dow.png", "btn_game_dis.png"},
        {"bg_icon_nor.png", "bg_icon_dow.png"},
        {"bg_piece_red.png", "bg_piece_black.png"},
        {"piece_selected_red.png", "piece_selected_black.png"},
        {"radiobtn_selected.png", "radiobtn_unselected.png"},
        {"sandglass_0.png", "sandglass_1.png", "sandglass_2.png", "sandglass_3.png",
         "sandglass_4.png"},
    };
    for (const auto& group : groups) {
        // Checked before at(), which throws on a missing name; the ASSERT reports which frame is
        // absent instead.
        ASSERT_EQ(frames_->count(group[0]), 1u) << group[0];
        const Frame& first = frames_->at(group[0]);
        for (const std::string& name : group) {
            ASSERT_EQ(frames_->count(name), 1u) << name;
            // Original sizes are compared because the trimmed ones may differ between pictures
            // that still cover the same area on screen.
            EXPECT_EQ(frames_->at(name).originalWidth, first.originalWidth) << name;
            EXPECT_EQ(frames_->at(name).originalHeight, first.originalHeight) << name;
        }
    }
}

// A piece must fit its cell (83 x 74 units) and its character must fit on its disc; the
// selection ring surrounds the disc.
TEST_F(SpriteSheetTest, PiecesFitTheBoardCells) {
    for (const char* look : {"red", "black"}) {
        // No count check comes first here: a missing frame makes at() throw, which ends the test.
        const Frame& disc = frames_->at(std::string("bg_piece_") + look + ".png");
        EXPECT_LE(disc.originalWidth, 83);
        EXPECT_LE(disc.originalHeight, 83);
        const Frame& ring = frames_->at(std::string("piece_selected_") + look + ".png");
        // Equal widths pass; only a ring narrower than its disc fails.
        EXPECT_GE(ring.originalWidth, disc.originalWidth);
        for (const std::string& word : kPieceWords) {
            const Frame& ch = frames_->at(std::string("piece_") + look + "_" + word + ".png");
            EXPECT_LE(ch.originalWidth, disc.originalWidth) << word;
            EXPECT_LE(ch.originalHeight, disc.originalHeight) << word;
        }
    }
}

}  // namespace
}  // namespace assets_test
