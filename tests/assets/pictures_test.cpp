// The pictures loaded from their own files: the board's grid on the cell centres of the board
// node, and backgrounds and panels that suit every portrait screen of the 750-unit design.
#include <cmath>

#include "tests/assets/asset_catalog.h"

namespace assets_test {
namespace {

// The board node's geometry: cell centres in picture coordinates (origin lower left, y up) and
// the cell a point belongs to.
double cellX(int column) {
    return column * 83 + 39.5;
}
double cellY(int row) {
    return (9 - row) * 74 + 67;
}
int touchedIndex(double x, double y) {
    const int c = int((x + 2) / 83);
    const int r = int((y - 30) / 74);
    return (9 - r) * 9 + c;
}

class BoardPictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        board_ = new Picture(loadPicture(assetPath("res/chessboard.png")));
    }
    static void TearDownTestSuite() { delete board_; }

    // The pixel around a point given in board coordinates; a centre on a pixel boundary (the
    // rows lie on whole numbers) is read from the pixel on each side and the darker is taken.
    static int luminanceAt(double x, double y) {
        const double row = board_->height - y;
        const int px = int(std::floor(x));
        int darkest = 255;
        for (int py : {int(std::floor(row - 0.5)), int(std::floor(row))}) {
            if (px < 0 || py < 0 || px >= board_->width || py >= board_->height) return -1;
            darkest = std::min(darkest, board_->luminance(px, py));
        }
        return darkest;
    }
    static int alphaAt(double x, double y) {
        const int px = int(std::floor(x));
        const int py = int(std::floor(board_->height - y));
        return board_->at(px, py)[3];
    }

    static Picture* board_;
};

Picture* BoardPictureTest::board_ = nullptr;

constexpr int kLine = 110;  // darker than this is ink
constexpr int kWood = 140;  // lighter than this is bare wood

TEST_F(BoardPictureTest, IsExactlyTheTouchArea) {
    ASSERT_GT(board_->width, 0) << IMG_GetError();
    // Every touch inside the picture lands on one of the 90 cells, and every cell's whole touch
    // area lies inside the picture.
    EXPECT_EQ(board_->width, 745);
    EXPECT_EQ(board_->height, 770);
    EXPECT_EQ(touchedIndex(0, 0), 81);
    EXPECT_EQ(touchedIndex(board_->width - 0.01, board_->height - 0.01), 8);
}

TEST_F(BoardPictureTest, GridLinesCrossOnEveryCellCentre) {
    for (int i = 0; i < 90; ++i) {
        const double x = cellX(i % 9), y = cellY(i / 9);
        EXPECT_LT(luminanceAt(x, y), kLine) << "no line crossing at grid index " << i;
        EXPECT_EQ(alphaAt(x, y), 255) << i;
        EXPECT_EQ(touchedIndex(x, y), i);
    }
}

TEST_F(BoardPictureTest, LinesAreThinAndOnTheCentres) {
    // Four units beside each line, twenty units along it, there is bare wood: a grid drawn off
    // the centres, or lines too thick to look crisp, fails here.
    struct Probe {
        double along_x, along_y, beside_x, beside_y;
    };
    const Probe probes[] = {{20, 0, 0, 4}, {20, 0, 0, -4}, {-20, 0, 0, 4}, {-20, 0, 0, -4},
                            {0, 20, 4, 0}, {0, 20, -4, 0}, {0, -20, 4, 0}, {0, -20, -4, 0}};
    for (int i = 0; i < 90; ++i) {
        const int c = i % 9, r = i / 9;
        for (const Probe& p : probes) {
            if ((c == 0 && p.along_x < 0) || (c == 8 && p.along_x > 0)) continue;
            if ((r == 0 && p.along_y > 0) || (r == 9 && p.along_y < 0)) continue;
            if ((r == 4 && p.along_y < 0) || (r == 5 && p.along_y > 0)) continue;  // river words
            const double x = cellX(c) + p.along_x + p.beside_x;
            const double y = cellY(r) + p.along_y + p.beside_y;
            EXPECT_GT(luminanceAt(x, y), kWood)
                << "ink beside the lines near index " << i << " at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(BoardPictureTest, CellsOutsideThePalacesAndTheRiverAreBareWood) {
    for (int r = 0; r < 9; ++r) {
        if (r == 4) continue;  // the river
        for (int c = 0; c < 8; ++c) {
            const bool palace = (c == 3 || c == 4) && (r <= 1 || r >= 7);
            if (palace) continue;
            const double x = cellX(c) + 41.5, y = cellY(r) - 37;
            EXPECT_GT(luminanceAt(x, y), kWood) << "cell " << r << "," << c;
        }
    }
}

TEST_F(BoardPictureTest, PalaceDiagonalsCrossTheirCentres) {
    for (int centre : {13, 76}) {
        const double x = cellX(centre % 9), y = cellY(centre / 9);
        for (int s : {-1, 1}) {
            // Half way from the centre to a corner of the palace.
            EXPECT_LT(luminanceAt(x + s * 41.5, y + 37), kLine) << centre;
            EXPECT_LT(luminanceAt(x + s * 41.5, y - 37), kLine) << centre;
        }
    }
}

// Backgrounds cover the tallest screen at scale 1 (the screens scale them up on shorter ones
// only to cover, never below their size); panels fit the shortest screen at the scale they are
// shown with.
TEST(PicturesTest, SuitEveryPortraitScreen) {
    struct Case {
        const char* name;
        double scale;
        bool background;
    };
    const Case cases[] = {{"res/bg_menu.png", 1.0, true},     {"res/bg_game.png", 1.0, true},
                          {"res/bg_pause.png", 1.0, false},   {"res/bg_puzzle.png", 1.0, false},
                          {"res/bg_setting.png", 0.8, false}, {"res/game_age.png", 1.0, false},
                          {"res/chessboard.png", 1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelSize size = pngSize(readFile(assetPath(c.name)));
        ASSERT_GT(size.width, 0) << "missing or not a PNG";
        if (c.background) {
            EXPECT_GE(size.width, 750);
            EXPECT_GE(size.height, 1624);
        } else {
            EXPECT_LE(size.width * c.scale, 750);
            EXPECT_LE(size.height * c.scale, 1334);
        }
    }
}

TEST(PicturesTest, EveryFileTheSourcesNameExists) {
    std::set<std::string> names(kPictures.begin(), kPictures.end());
    for (const std::string& name : matchesInSources(std::regex("\"(res/[A-Za-z0-9_/]+\\.png)\""))) {
        names.insert(name);
    }
    for (const std::string& name : names) {
        EXPECT_GT(pngSize(readFile(assetPath(name))).width, 0) << "missing picture: " << name;
    }
}

}  // namespace
}  // namespace assets_test
