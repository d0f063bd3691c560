// Tests of the check for boards no game can reach.
#include "engine/board_check.h"

#include <gtest/gtest.h>

#include "apps/engine/notation.h"

namespace dedovid {
namespace {

TEST(BoardCheck, KingsAndTheStartingSet) {
    struct Case {
        const char* board;
        bool possible;
    } cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", true},
        {"4k4/9/9/9/9/9/9/9/9/3K5", true},      // bare kings
        {"9/9/9/9/9/9/9/9/9/3K5", false},       // no black king
        {"4k4/9/9/9/9/9/9/9/9/9", false},       // no red king
        {"9/9/9/9/9/9/9/9/9/9", false},         // empty
        {"3kk4/9/9/9/9/9/9/9/9/3K5", false},    // two black kings
        {"4k4/9/9/9/9/9/9/9/4K4/3K5", false},   // two red kings
        {"4k4/9/9/9/9/9/9/9/9/RRR1K4", false},  // a third red rook
        {"4k4/9/9/9/9/9/9/9/9/RR2K4", true},    // two are allowed
        {"4k4/9/9/ppppp4/9/9/9/9/9/4K4", true},
        {"4k4/9/9/pppppp3/9/9/9/9/9/4K4", false},  // a sixth black pawn
        {"3aka3/4a4/9/9/9/9/9/9/9/4K4", false},    // a third black advisor
        {"4k4/9/9/9/9/9/9/9/9/BBB1K4", false},
        {"4k4/9/9/9/9/9/9/9/9/NNN1K4", false},
        {"4k4/9/9/9/9/9/9/9/9/CCC1K4", false},
        {"ccc1k4/9/9/9/9/9/9/9/9/4K4", false},
        {"4k4/9/9/9/9/9/9/9/9/CC2K4", true},
        // Each side is counted on its own.
        {"rr2k4/9/9/9/9/9/9/9/9/RR2K4", true},
    };
    for (const Case& c : cases) {
        FenPosition position;
        std::string error;
        ASSERT_TRUE(parseFen(std::string(c.board) + " w", position, error)) << c.board;
        EXPECT_EQ(isPossibleBoard(position.cells), c.possible) << c.board;
    }
}

TEST(BoardCheck, CellsThatHoldNoPieceCodeAreImpossible) {
    FenPosition position;
    std::string error;
    ASSERT_TRUE(parseFen("4k4/9/9/9/9/9/9/9/9/4K4 w", position, error));
    for (unsigned char code : {1, 7, 15, 23, 255}) {
        unsigned char cells[90];
        std::copy(position.cells, position.cells + 90, cells);
        cells[45] = code;
        EXPECT_FALSE(isPossibleBoard(cells)) << static_cast<int>(code);
    }
}

}  // namespace
}  // namespace dedovid
