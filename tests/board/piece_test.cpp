// Piece: the pictures by colour rule and type, names, selection and the drawing order.
#include "board/piece.h"

#include <gtest/gtest.h>

#include "runtime/render/sprite_frame_cache.h"
#include "runtime/scene/sprite.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Checks how a piece turns its code, the colour swap, its cell and its selection into sprites,
// scale and drawing order. The helpers reach into the piece's node tree: the disc is the child at
// order 0, the ring the child at order 2, and the character is the disc's first child. Tests
// create a piece, change it through its setters and read these sprites back, so a change to the
// child orders or the nesting breaks the helpers first.
class PieceTest : public ui_testing::UiTest {
  protected:
    static rt::Sprite* disc(Piece* piece) { return childAtOrder(piece, 0); }
    static rt::Sprite* ring(Piece* piece) { return childAtOrder(piece, 2); }
    static rt::Sprite* character(Piece* piece) {
        return static_cast<rt::Sprite*>(disc(piece)->getChildren().front());
    }
    // Compares the frame object itself with the one cached under that name, so two frames with
    // equal pictures would still count as different.
    static bool shows(rt::Sprite* sprite, const char* frame) {
        return sprite->getSpriteFrame() ==
               rt::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

  private:
    // Returns the first child with this order, or null if there is none. The cast is unchecked, so
    // the orders asked for must belong to sprites.
    static rt::Sprite* childAtOrder(Piece* piece, int order) {
        for (rt::Node* child : piece->getChildren()) {
            if (child->getLocalZOrder() == order) return static_cast<rt::Sprite*>(child);
        }
        return nullptr;
    }
};

// Disc, ring and character must change colour together, while the piece type stays that of the
// code.
TEST_F(PieceTest, LooksFollowTheColourRule) {
    struct Case {
        int code;
        bool flip;
        const char* disc;
        const char* ring;
        const char* character;
    };
    // Red codes run from 8 to 14 and black ones from 16 to 22 in the same order of types, so a
    // black code is the red one plus 8: 14 and 22 are both pawns. A swap changes the colour alone:
    // 12, a red rook, is drawn as a black rook.
    const Case cases[] = {
        {12, false, "bg_piece_red.png", "piece_selected_red.png", "piece_red_rook.png"},
        {12, true, "bg_piece_black.png", "piece_selected_black.png", "piece_black_rook.png"},
        {21, false, "bg_piece_black.png", "piece_selected_black.png", "piece_black_cannon.png"},
        {21, true, "bg_piece_red.png", "piece_selected_red.png", "piece_red_cannon.png"},
        {8, false, "bg_piece_red.png", "piece_selected_red.png", "piece_red_king.png"},
        {22, false, "bg_piece_black.png", "piece_selected_black.png", "piece_black_pawn.png"},
        {9, false, "bg_piece_red.png", "piece_selected_red.png", "piece_red_advisor.png"},
        {18, true, "bg_piece_red.png", "piece_selected_red.png", "piece_red_bishop.png"},
        {11, false, "bg_piece_red.png", "piece_selected_red.png", "piece_red_knight.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " flip " << c.flip);
        Piece* piece = Piece::createWithCode(c.code, c.flip);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(shows(disc(piece), c.disc));
        EXPECT_TRUE(shows(ring(piece), c.ring));
        EXPECT_TRUE(shows(character(piece), c.character));
    }
}

TEST_F(PieceTest, ChangingFlipOrCodeRedrawsOnlyOnChange) {
    Piece* piece = Piece::createWithCode(12, false);
    ASSERT_NE(piece, nullptr);
    piece->setFlipColor(true);
    EXPECT_TRUE(shows(character(piece), "piece_black_rook.png"));
    // Setting the same value again must leave the swap on; a setter that toggled would turn it off
    // here.
    piece->setFlipColor(true);
    EXPECT_TRUE(piece->getIsFlipColor());
    // The new code is drawn under the swap still in force: 21 is a black cannon, so it appears
    // red. Its name stays the black one, because names follow the code and not the drawn colour.
    piece->setPieceCode(21);
    EXPECT_TRUE(shows(character(piece), "piece_red_cannon.png"));
    EXPECT_EQ(piece->getPieceName(), "砲");
    piece->setFlipColor(false);
    EXPECT_TRUE(shows(disc(piece), "bg_piece_black.png"));
}

TEST_F(PieceTest, NamesByCode) {
    // 0, 15 and 23 belong to neither colour: 15 falls in the gap between the red and black ranges
    // and 23 lies just past the black one. Such codes give "X".
    const std::pair<int, const char*> names[] = {{8, "帅"},  {14, "兵"}, {16, "将"}, {19, "馬"},
                                                 {21, "砲"}, {0, "X"},   {15, "X"},  {23, "X"}};
    for (const auto& [code, name] : names) EXPECT_EQ(Piece::nameOfCode(code), std::string(name));
    Piece* piece = Piece::createWithCode(19, false);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getPieceName(), "馬");
    EXPECT_EQ(piece->getPieceCode(), 19);
    // A piece that hasn't been placed reports -1, which can't be mistaken for cell 0.
    EXPECT_EQ(piece->getBoardGridIndex(), -1);
}

// At rest the order is 100 plus the row: cell 85 is in row 9 and gives 109, cell 4 is in row 0 and
// gives 100. A moving piece gets 200, above all resting ones.
TEST_F(PieceTest, DrawingOrderFollowsTheRowAndAMoveRaisesIt) {
    Piece* piece = Piece::createWithCode(14, false);
    ASSERT_NE(piece, nullptr);
    piece->setBoardGridIndex(85);
    EXPECT_EQ(piece->getLocalZOrder(), 109);
    piece->moveBegin();
    EXPECT_EQ(piece->getLocalZOrder(), 200);
    EXPECT_FLOAT_EQ(piece->getScale(), 1.1f);
    EXPECT_TRUE(piece->getIsMoving());
    // The new cell is set before moveEnd, so the order the piece comes down to is that of the row
    // it reached, not the one it left.
    piece->setBoardGridIndex(4);
    piece->moveEnd();
    EXPECT_EQ(piece->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
    EXPECT_FALSE(piece->getIsMoving());
}

TEST_F(PieceTest, SelectionScalesAndShowsTheRing) {
    Piece* piece = Piece::createWithCode(13, false);
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(ring(piece)->isVisible());
    piece->setIsSelected(true);
    // The repeated call must not enlarge the piece again: the scale stays 1.1 and doesn't become
    // 1.21.
    piece->setIsSelected(true);
    EXPECT_TRUE(piece->getIsSelected());
    EXPECT_TRUE(ring(piece)->isVisible());
    EXPECT_FLOAT_EQ(piece->getScale(), 1.1f);
    piece->setIsSelected(false);
    EXPECT_FALSE(ring(piece)->isVisible());
    EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
}

TEST_F(PieceTest, CharacterSitsAtTheDiscCentre) {
    Piece* piece = Piece::createWithCode(20, false);
    ASSERT_NE(piece, nullptr);
    const rt::Size size = disc(piece)->getContentSize();
    // The character is the disc's child, so its position is in the disc's own space: on a disc 100
    // wide and 100 high the centre is (50, 50).
    EXPECT_EQ(character(piece)->getPosition(), rt::Vec2(size.width * 0.5f, size.height * 0.5f));
    EXPECT_EQ(disc(piece)->getPosition(), rt::Vec2(0, 0));
}

}  // namespace
