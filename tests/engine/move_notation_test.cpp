// Move notation: Chinese, WXF letters and ICCS coordinates against game records and the
// same-file rules.
#include "engine/move_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/board_text.h"
#include "engine/position.h"

namespace dedovid {
namespace {

struct NamedMove {
    const char* iccs;
    const char* chinese;
    const char* letters;
};

// Sets up `fen` ranks (black's back rank first) with `player` to move.
void setUp(Position& position, const char* ranks, int player) {
    unsigned char cells[BOARD_CELLS];
    std::string error;
    ASSERT_TRUE(readBoardText(ranks, BoardTextDialect::Fen, cells, error)) << error;
    position.placeCells(cells);
    position.restartStack();
    if (player != position.player) position.changeSide();
}

void expectNamed(const Position& position, const NamedMove& named) {
    const int move = parseIccsMove(named.iccs);
    ASSERT_NE(move, 0) << named.iccs;
    ASSERT_TRUE(position.testMove(move)) << named.iccs << " is no move here";
    EXPECT_EQ(writeMove(position.board, move, MoveNotation::Chinese), named.chinese) << named.iccs;
    EXPECT_EQ(writeMove(position.board, move, MoveNotation::Letters), named.letters) << named.iccs;
    EXPECT_EQ(writeMove(position.board, move, MoveNotation::Coordinates), named.iccs);
}

// The central cannon with the rook across the river against the screen horses, black
// answering with the flank cannon: the main line as the opening manuals of the 1980s print it
// (中炮过河车对屏风马平炮兑车), to black's ninth move: knights, rooks, cannons, pawns and an
// advisor of both sides. Kings and bishops are in the cases of the next test.
TEST(MoveNotation, NamesTheMovesOfAPrintedOpeningLine) {
    const NamedMove line[] = {
        {"h2e2", "炮二平五", "C2.5"}, {"h9g7", "马8进7", "H8+7"},   {"h0g2", "马二进三", "H2+3"},
        {"i9h9", "车9平8", "R9.8"},   {"i0h0", "车一平二", "R1.2"}, {"b9c7", "马2进3", "H2+3"},
        {"c3c4", "兵七进一", "P7+1"}, {"g6g5", "卒7进1", "P7+1"},   {"h0h6", "车二进六", "R2+6"},
        {"h7i7", "炮8平9", "C8.9"},   {"h6g6", "车二平三", "R2.3"}, {"i7i8", "炮9退1", "C9-1"},
        {"b0c2", "马八进七", "H8+7"}, {"d9e8", "士4进5", "A4+5"},   {"c2d4", "马七进六", "H7+6"},
        {"i8g8", "炮9平7", "C9.7"},   {"g6f6", "车三平四", "R3.4"}, {"g7h5", "马7进8", "H7+8"},
    };
    Position position;
    setUp(position, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", 0);
    for (const NamedMove& named : line) {
        expectNamed(position, named);
        ASSERT_TRUE(position.makeMove(parseIccsMove(named.iccs))) << named.iccs;
    }
}

struct SharedFileCase {
    const char* rule;
    const char* ranks;
    int player;
    NamedMove move;
};

// The rules' notation chapter on pieces of one kind sharing a file, each rule in a position of
// its own with both kings on the board.
TEST(MoveNotation, MarksPiecesThatShareAFile) {
    const SharedFileCase cases[] = {
        {"two rooks: front and rear",
         "4k4/9/9/9/1R7/9/9/1R7/9/3K5",
         0,
         {"b5b9", "前车进四", "R++4"}},
        {"two rooks: front and rear",
         "4k4/9/9/9/1R7/9/9/1R7/9/3K5",
         0,
         {"b2e2", "后车平五", "R-.5"}},
        {"black's front is the lower",
         "3k5/9/2n6/9/2n6/9/9/9/9/4K4",
         1,
         {"c5d3", "前马进4", "H++4"}},
        {"black's front is the lower",
         "3k5/9/2n6/9/2n6/9/9/9/9/4K4",
         1,
         {"c7b9", "后马退2", "H--2"}},
        {"two cannons", "4k4/9/9/9/9/4C4/9/4C4/9/3K5", 0, {"e4e3", "前炮退一", "C+-1"}},
        {"three pawns: front, middle, rear",
         "3k5/9/6P2/6P2/6P2/9/9/9/9/4K4",
         0,
         {"g7g8", "前兵进一", "P++1"}},
        {"three pawns: front, middle, rear",
         "3k5/9/6P2/6P2/6P2/9/9/9/9/4K4",
         0,
         {"g6f6", "中兵平四", "P=.4"}},
        {"three pawns: front, middle, rear",
         "3k5/9/6P2/6P2/6P2/9/9/9/9/4K4",
         0,
         {"g5h5", "后兵平二", "P-.2"}},
        {"pawn pairs on two files keep the file",
         "3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4",
         0,
         {"c6d6", "前七平六", "+7.6"}},
        {"pawn pairs on two files keep the file",
         "3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4",
         0,
         {"g5h5", "后三平二", "-3.2"}},
        {"black tandem pawns", "4k4/9/9/9/9/3p5/3p5/9/9/5K3", 1, {"d3d2", "前卒进1", "P++1"}},
        {"black tandem pawns", "4k4/9/9/9/9/3p5/3p5/9/9/5K3", 1, {"d4e4", "后卒平5", "P-.5"}},
        {"four pawns are counted",
         "3k5/6P2/6P2/6P2/6P2/9/9/9/9/4K4",
         0,
         {"g8g9", "一兵进一", "1P+1"}},
        {"four pawns are counted",
         "3k5/6P2/6P2/6P2/6P2/9/9/9/9/4K4",
         0,
         {"g7f7", "二兵平四", "2P.4"}},
        {"advisors on one file take no mark",
         "4k4/9/9/9/9/9/9/3A5/9/3A1K3",
         0,
         {"d2e1", "仕六退五", "A6-5"}},
        {"advisors on one file take no mark",
         "4k4/9/9/9/9/9/9/3A5/9/3A1K3",
         0,
         {"d0e1", "仕六进五", "A6+5"}},
        {"bishops on one file take no mark",
         "4k4/9/9/9/9/2B6/9/9/9/2B1K4",
         0,
         {"c4e2", "相七退五", "E7-5"}},
        {"bishops on one file take no mark",
         "4k4/9/9/9/9/2B6/9/9/9/2B1K4",
         0,
         {"c0a2", "相七进九", "E7+9"}},
        {"kings", "4k4/9/9/9/9/9/9/9/9/4K4", 0, {"e0d0", "帅五平六", "K5.6"}},
        {"kings", "4k4/9/9/9/9/9/9/9/9/3K5", 1, {"e9e8", "将5进1", "K5+1"}},
        {"black advisor and bishop", "2bak4/9/9/9/9/9/9/9/9/4K4", 1, {"d9e8", "士4进5", "A4+5"}},
        {"black advisor and bishop", "2bak4/9/9/9/9/9/9/9/9/4K4", 1, {"c9a7", "象3进1", "E3+1"}},
    };
    for (const SharedFileCase& c : cases) {
        SCOPED_TRACE(c.rule);
        Position position;
        setUp(position, c.ranks, c.player);
        expectNamed(position, c.move);
    }
}

TEST(MoveNotation, ReadsIccsInBothCasesAndRefusesOtherText) {
    EXPECT_EQ(parseIccsMove("h2e2"), parseIccsMove("H2-E2"));
    EXPECT_EQ(iccsMove(parseIccsMove("a0i9")), "a0i9");
    for (const char* text : {"", "h2e", "h2e2 ", "j2e2", "h2e10", "h-2e2", "h2--e2", "h2e2-"}) {
        EXPECT_EQ(parseIccsMove(text), 0) << text;
    }
}

TEST(MoveNotation, AnEmptySourceHasNoName) {
    Position position;
    setUp(position, "4k4/9/9/9/9/9/9/9/9/4K4", 0);
    EXPECT_EQ(writeMove(position.board, parseIccsMove("a0a1"), MoveNotation::Chinese), "");
    EXPECT_EQ(writeMove(position.board, parseIccsMove("a0a1"), MoveNotation::Letters), "");
}

}  // namespace
}  // namespace dedovid
