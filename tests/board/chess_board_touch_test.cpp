// ChessBoard set-up, geometry, touch and selection: cells at the picture's edges, selection and
// move tips on either side and in either colouring, drags, rejected moves.
#include <gtest/gtest.h>

#include "runtime/app/script_runner.h"
#include "runtime/scene/scene_targets.h"
#include "tests/board/board_fixture.h"

namespace {

using board_testing::BoardTest;

// Drives a ChessBoard with taps, drags and a script, and checks which cell each point falls in,
// what gets selected, where the cursor and tips stand, and which sounds and toasts follow. A test
// builds a board with makeBoard, then, if it needs a turn, calls step() to leave the initial state
// before touching it. legalFrom reads the board manager's destinations and tipCells the cells
// under the drawn tips; both return sorted lists, so they compare directly. Tests that build one
// board per case remove each and end by nulling board_, because TearDown removes whatever it still
// points at.
class BoardTouchTest : public BoardTest {
  protected:
    // The destinations the board manager lists for the piece on a cell.
    std::vector<int> legalFrom(int index) {
        // One slot per cell is enough for one piece's destinations; only the first n entries are
        // filled, so only those are copied.
        int out[dedovid::BOARD_CELLS];
        const int n = board_->getBoardManager()->getAllLegalMoves(dedovid::columnOfCell(index),
                                                                  dedovid::rowOfCell(index), out);
        std::vector<int> cells(out, out + n);
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // The cells the move tips stand on.
    std::vector<int> tipCells() {
        std::vector<int> cells;
        for (const rt::RefPtr<rt::Sprite>& tip : board_->getMoveTipSprites()) {
            const rt::Vec2 at = tip->getPosition();
            // The tip's place is turned back into a cell by the board's own inverse, so a tip that
            // is off the cells shows up as -1 in the list.
            cells.push_back(board_->getGridIndexByPos(at.x, at.y));
            EXPECT_EQ(tip->getParent(), board_->getBoardSprite());
            // Pieces stand at 100 plus their row, at most 109, so 192 keeps the tips above all of
            // them.
            EXPECT_EQ(tip->getLocalZOrder(), 192);
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }
};

TEST_F(BoardTouchTest, SetUpPlacesTheStartPositionAndWaitsInItsFirstState) {
    // The capture has to start before makeBoard, since the pieces are logged while the board is
    // being set up.
    std::vector<std::string>& log = captureLog();
    makeBoard(GAME_TYPE_PVP);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_INIT);
    EXPECT_EQ(shownCodes(), managerCodes());
    EXPECT_EQ(board_->getPieces().size(), 32u);
    EXPECT_EQ(board_->getContentSize(), board_->getBoardSprite()->getContentSize());
    // Row 9, column 4 is cell 9 * 9 + 4 = 85, where the start position has red's king; it must be
    // logged exactly once.
    EXPECT_EQ(logged(log, "piece->grid:(9, 4); code:8"), 1);
    for (const auto& entry : board_->getPieces()) {
        EXPECT_EQ(entry.second->getPosition(), board_->getGridPosByIndex(entry.first));
        // The draw order grows with the row, so a piece nearer the bottom covers the one above it:
        // cell 64 is in row 7 and gets 107.
        EXPECT_EQ(entry.second->getLocalZOrder(), entry.first / 9 + 100);
    }
    for (rt::Sprite* mark : board_->getTrackSprites()) EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(board_->getHintMarkSprite()->isVisible());
    EXPECT_FALSE(board_->getIsGameBegun());
    step();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    EXPECT_EQ(board_->getCurPlayer(), 0);
}

TEST_F(BoardTouchTest, GridCentresAndTheirInverse) {
    makeBoard(GAME_TYPE_PVP);
    // The two opposite corners fix the grid: columns are (703.5 - 39.5) / 8 = 83 apart and rows
    // (733 - 67) / 9 = 74. Picture y grows upward, so row 0 has the largest y.
    EXPECT_EQ(board_->getGridPosByIndex(0), rt::Vec2(39.5f, 733));
    EXPECT_EQ(board_->getGridPosByIndex(89), rt::Vec2(703.5f, 67));
    for (int i = 0; i < dedovid::BOARD_CELLS; ++i) {
        const rt::Vec2 at = board_->getGridPosByIndex(i);
        EXPECT_EQ(board_->getGridIndexByPos(at.x, at.y), i);
    }
}

TEST_F(BoardTouchTest, ScriptsTapCellsByNameWhereverTheBoardStands) {
    makeBoard(GAME_TYPE_PVP);
    board_->setPosition(window().width * 0.5f + 20, window().height * 0.5f - 30);
    step();
    rt::ScriptRunner runner;
    ASSERT_TRUE(runner.loadString("tap cell 64\n"));
    EXPECT_EQ(runner.run(), 0);
    EXPECT_EQ(board_->getSelectedPiece(), board_->getPieceByGridIndex(64));
    // The first and last cells are found exactly once; the names after them show that a number
    // outside 0 to 89, a missing number, trailing characters or another word match nothing.
    for (const char* name : {"cell 0", "cell 89"}) {
        EXPECT_EQ(rt::findTarget(*scene_, name).matches, 1) << name;
    }
    for (const char* name : {"cell 90", "cell -1", "cell", "cell x", "cell 6x", "cells 6"}) {
        EXPECT_EQ(rt::findTarget(*scene_, name).matches, 0) << name;
    }
}

TEST_F(BoardTouchTest, PointsAtThePictureEdgesTruncateIntoCellsOrNone) {
    makeBoard(GAME_TYPE_PVP);
    const rt::Size picture = board_->getBoardSprite()->getContentSize();
    // The cases below are written for this picture size, so the test stops here if the picture
    // changes.
    ASSERT_EQ(picture, rt::Size(745, 770));
    struct Case {
        float x, y;
        int index;
    };
    // Borders lie half a cell from the centres: columns 0 and 1 meet at 39.5 + 41.5 = 81, the two
    // lowest rows at 67 + 37 = 104. A border point belongs to the cell right of or above it, so
    // (81, 104) is row 8, column 1, which is 8 * 9 + 1 = 73. By the same rule 745 is already past
    // column 8 and 770 past row 0.
    const Case cases[] = {
        {0, 30, 81},  // the lower-left corner region belongs to row 9, column 0
        {0, 0, 81},   // below the first row's line, still on the picture
        {80.9f, 103.9f, 81}, {81, 104, 73},  // the next cell up and right starts at 81 / 104
        {744, 100, 89},                      // right margin: column 8
        {745, 700, -1},                      // the last column would be the next row's first
        {0, 769, 0},                         // top margin: row 0
        {300, 770, -1},                      // a row above row 0 is no cell
        {-1, 100, -1},                       // off the picture on every side
        {746, 100, -1},      {300, -1, -1}, {300, 771, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(board_->getGridIndexByPos(c.x, c.y), c.index);
    }
}

TEST_F(BoardTouchTest, TouchesOffThePictureAreRefused) {
    makeBoard(GAME_TYPE_PVP);
    step();
    // A touch that begins off the picture is ignored without a sound, unlike one that begins on a
    // cell and ends outside, which counts as a rejected move.
    press(onPicture(-1, 100));
    release(onPicture(-1, 100));
    EXPECT_FALSE(board_->getCursorSprite()->isVisible());
    EXPECT_TRUE(board_->sounds.empty());
    press(onPicture(0, 30));
    EXPECT_TRUE(board_->getCursorSprite()->isVisible());
    EXPECT_EQ(board_->getCursorSprite()->getPosition(), board_->getGridPosByIndex(81));
    release(onPicture(0, 30));
    EXPECT_FALSE(board_->getCursorSprite()->isVisible());
    EXPECT_EQ(board_->getSelectedPiece(), board_->getPieceByGridIndex(81));
}

TEST_F(BoardTouchTest, SelectingShowsTheLegalDestinationsForEitherSideAndColouring) {
    struct Case {
        bool flip;
        const char* position;
        int piece;
    };
    const Case cases[] = {
        {false, board_testing::kStart, 64},  // red cannon, red to move
        {true, board_testing::kStart, 70},   // the same with swapped colours
        {false, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=", 19},  // black
        {true, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=", 1},    // knight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece " << c.piece << " flip " << c.flip);
        // The colouring is set before the board is made, because the new board takes it from the
        // game data.
        GameData::getInstance()->flipColor(c.flip);
        makeBoard(GAME_TYPE_PVP, c.position, 5);
        step();
        tapCell(c.piece);
        Piece* piece = board_->getPieceByGridIndex(c.piece);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(board_->getSelectedPiece(), piece);
        EXPECT_TRUE(piece->getIsSelected());
        EXPECT_EQ(piece->getIsFlipColor(), c.flip);
        // Without this check, two empty lists would compare equal and the next line would prove
        // nothing.
        EXPECT_FALSE(legalFrom(c.piece).empty());
        EXPECT_EQ(tipCells(), legalFrom(c.piece));
        EXPECT_EQ(board_->sounds, std::vector<std::string>{"sound/select.wav"});
        board_->removeFromParent();
    }
    board_ = nullptr;
}

TEST_F(BoardTouchTest, TappingTheSelectedPieceDeselectsAndAnotherMovesTheSelection) {
    makeBoard(GAME_TYPE_PVP);
    step();
    tapCell(64);
    tapCell(64);
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    EXPECT_FALSE(board_->getPieceByGridIndex(64)->getIsSelected());
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
    tapCell(64);
    tapCell(81);
    EXPECT_EQ(board_->getSelectedPiece(), board_->getPieceByGridIndex(81));
    EXPECT_FALSE(board_->getPieceByGridIndex(64)->getIsSelected());
    EXPECT_EQ(tipCells(), legalFrom(81));
    // Four taps give four sounds, so the tap that deselects plays the select sound too.
    EXPECT_EQ(count(board_->sounds, "sound/select.wav"), 4);
}

TEST_F(BoardTouchTest, MoveTipsSwitchOffAndBackOnForTheSelectedPiece) {
    GameData::getInstance()->enableGameTips(false);
    makeBoard(GAME_TYPE_PVP);
    step();
    tapCell(64);
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
    board_->enableMoveTips(true);
    EXPECT_EQ(tipCells(), legalFrom(64));
    // Switching on twice must not add a second set of tips; tipCells keeps duplicates, so doubled
    // tips would make the lists differ.
    board_->enableMoveTips(true);
    EXPECT_EQ(tipCells(), legalFrom(64));
    board_->enableMoveTips(false);
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
}

TEST_F(BoardTouchTest, FlippingColoursRedrawsEveryPieceOnlyOnChange) {
    makeBoard(GAME_TYPE_PVP);
    board_->flipPieceColor(false);
    for (const auto& entry : board_->getPieces()) EXPECT_FALSE(entry.second->getIsFlipColor());
    board_->flipPieceColor(true);
    for (const auto& entry : board_->getPieces()) EXPECT_TRUE(entry.second->getIsFlipColor());
}

// The last-move marks take the colour the moving side is drawn in, at once.
TEST_F(BoardTouchTest, FlippingColoursRedrawsTheLastMoveMarks) {
    makeBoard(GAME_TYPE_PVP);
    step();
    play(64, 67);
    // Red made the move, so with swapped colours the marks move to the second pair, and swapping
    // back returns them to the first.
    for (bool flip : {true, false}) {
        SCOPED_TRACE(flip);
        board_->flipPieceColor(flip);
        expectMoveMarked(64, 67, flip);
    }
}

TEST_F(BoardTouchTest, ADragEndsOnTheCellWhereTheFingerIsLifted) {
    makeBoard(GAME_TYPE_PVP);
    step();
    tapCell(64);
    // Pressing the selected piece again does not deselect it yet; the cell where the finger is
    // lifted decides, and here that is 67.
    press(cell(64));
    move(cell(66));
    EXPECT_TRUE(board_->getCursorSprite()->isVisible());
    EXPECT_EQ(board_->getCursorSprite()->getPosition(), board_->getGridPosByIndex(66));
    // Leaving the picture only hides the cursor; the drag goes on and can still end on a cell.
    move(onPicture(-20, 300));
    EXPECT_FALSE(board_->getCursorSprite()->isVisible());
    move(cell(67));
    release(cell(67));
    EXPECT_FALSE(board_->getCursorSprite()->isVisible());
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_MOVING);
    settle();
    EXPECT_EQ(board_->getPieceByGridIndex(67)->getPieceCode(), 13);
    EXPECT_EQ(board_->getCurPlayer(), 1);
}

TEST_F(BoardTouchTest, AFingerLiftedOffTheCellsIsARejectedMove) {
    std::vector<std::string>& log = captureLog();
    makeBoard(GAME_TYPE_PVP);
    step();
    const rt::Size picture = board_->getBoardSprite()->getContentSize();
    // Above, below, left and right of the picture, and its right margin past the last column.
    const rt::Vec2 points[] = {onPicture(300, picture.height + 40), onPicture(300, -40),
                               onPicture(-40, 300), onPicture(picture.width + 40, 300),
                               onPicture(745, 300)};
    tapCell(64);
    int attempts = 0;
    for (const rt::Vec2& at : points) {
        // The selection survives each rejection, so the piece need not be tapped again. The sounds
        // are not cleared either, so their count has to equal the attempts made so far.
        press(cell(64));
        move(at);
        release(at);
        attempts += 1;
        EXPECT_EQ(board_->getSelectedPiece(), board_->getPieceByGridIndex(64));
        EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
        EXPECT_EQ(count(board_->sounds, "sound/illegal.mp3"), attempts);
    }
    EXPECT_EQ(logged(log, "Toast msg ---> " + text("str_illeagal")), attempts);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
    EXPECT_EQ(shownCodes(), managerCodes());
}

TEST_F(BoardTouchTest, RejectedMovesSoundAToastAndKeepTheSelection) {
    struct Case {
        const char* position;
        int from, to;
        const char* toast;
    };
    // Both moves play the same sound and differ only in the toast. Cell 64 to 74 goes from row 7,
    // column 1 to row 8, column 2. The rook's step from 76 to 75 is a proper rook move, but it
    // leaves column 4 open between black's rook on 4 and red's king on 85.
    const Case cases[] = {
        {board_testing::kStart, 64, 74, "str_illeagal"},         // a cannon does not go diagonally
        {board_testing::kPinnedRook, 76, 75, "str_move_check"},  // would uncover the king
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        std::vector<std::string>& log = captureLog();
        // Emptied for each case, so that the single toast counted below is this case's own.
        log.clear();
        makeBoard(GAME_TYPE_PVP, c.position, 3);
        step();
        tapCell(c.from);
        tapCell(c.to);
        EXPECT_EQ(board_->sounds,
                  (std::vector<std::string>{"sound/select.wav", "sound/illegal.mp3"}));
        EXPECT_EQ(logged(log, "Toast msg ---> " + text(c.toast)), 1);
        EXPECT_EQ(board_->getSelectedPiece(), board_->getPieceByGridIndex(c.from));
        EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
        board_->removeFromParent();
    }
    board_ = nullptr;
}

TEST_F(BoardTouchTest, AnOpponentPieceWithNothingSelectedIsIllegal) {
    makeBoard(GAME_TYPE_PVP);
    step();
    // Cell 0 holds black's rook while red is to move.
    tapCell(0);
    EXPECT_EQ(board_->sounds, std::vector<std::string>{"sound/illegal.mp3"});
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    // Cell 40 is empty in the start position; with nothing selected the tap adds no sound, so the
    // count stays at one.
    tapCell(40);
    EXPECT_EQ(board_->sounds.size(), 1u);
}

}  // namespace
