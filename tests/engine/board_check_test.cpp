// Tests of the check for positions no game can reach.
#include "engine/board_check.h"

#include <gtest/gtest.h>

#include "apps/engine/notation.h"
#include "tests/unreachable_positions.h"

namespace dedovid {
namespace {

bool reachable(const std::string& fen, std::string& reason) {
    FenPosition position;
    std::string error;
    EXPECT_TRUE(parseFen(fen, position, error)) << fen << ": " << error;
    return isReachableBoard(position.cells, position.player, reason);
}

TEST(BoardCheck, PositionsAGameReaches) {
    for (const char* fen : {
             "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
             "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
             "3k5/9/9/9/9/9/9/9/9/4K4 w",            // bare kings on different files
             "4k4/9/9/9/4r4/9/9/9/4R4/4K4 w",        // rooks between the kings
             "3k5/9/9/9/9/9/9/9/9/3R1K3 b",          // black in check and to move
             "3akab2/9/4b4/9/9/9/9/4B4/9/2BAKA3 w",  // elephants and advisors on their points
             "3a5/4k4/5a3/9/9/9/9/3A5/4A4/4K4 w",
             "3k5/9/9/PPPPP4/9/9/9/9/9/4K4 w",     // crossed pawns stand anywhere
             "3k5/9/9/9/9/P1P1P1P1P/9/9/9/4K4 w",  // a step ahead on their files
             "3k5/9/9/9/9/pp7/9/9/9/4K4 w",        // black pawns across the river
             "rr1k5/9/9/9/9/9/9/9/9/RR2K4 w",      // each side is counted on its own
         }) {
        std::string reason;
        EXPECT_TRUE(reachable(fen, reason)) << fen << ": " << reason;
    }
}

TEST(BoardCheck, PositionsNoGameReachesSayWhy) {
    for (const unreachable_positions::Case& c : unreachable_positions::kUnreachable) {
        std::string reason;
        EXPECT_FALSE(reachable(unreachable_positions::fen(c), reason)) << c.ranks;
        EXPECT_NE(reason.find(c.fault), std::string::npos) << c.ranks << ": " << reason;
    }
    for (const char* fen : {
             "3kk4/9/9/9/9/9/9/9/9/4K4 w",       // two black kings
             "4k4/9/9/9/9/9/9/9/9/RRR1K4 w",     // a third red rook
             "3k5/9/9/pppppp3/9/9/9/9/9/4K4 w",  // a sixth black pawn
             "3aka3/4a4/9/9/9/9/9/9/9/4K4 w",    // a third black advisor
             "3k5/9/9/9/9/9/9/9/9/NNN1K4 w", "ccck5/9/9/9/9/9/9/9/9/4K4 w",
             "9/9/9/9/9/9/9/9/9/9 w",  // empty
         }) {
        std::string reason;
        EXPECT_FALSE(reachable(fen, reason)) << fen;
    }
}

TEST(BoardCheck, CellsThatHoldNoPieceCodeAreUnreachable) {
    FenPosition position;
    std::string error;
    ASSERT_TRUE(parseFen("3k5/9/9/9/9/9/9/9/9/4K4 w", position, error));
    for (unsigned char code : {1, 7, 15, 23, 255}) {
        unsigned char cells[BOARD_CELLS];
        std::copy(position.cells, position.cells + BOARD_CELLS, cells);
        cells[45] = code;
        std::string reason;
        EXPECT_FALSE(isReachableBoard(cells, 0, reason)) << static_cast<int>(code);
    }
}

}  // namespace
}  // namespace dedovid
