// Board text: one reader and writer of ranks for FEN and the game's position strings.
#include "engine/board_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/types.h"

namespace dedovid {
namespace {

TEST(BoardText, EveryPieceLetterNamesItsCode) {
    for (int piece = 0; piece < 32; ++piece) {
        if (!isValidPiece(piece)) continue;
        EXPECT_EQ(pieceOfLetter(pieceLetter(piece)), piece) << piece;
    }
    EXPECT_EQ(pieceLetter(sideTag(0) + PIECE_KNIGHT), 'N');
    EXPECT_EQ(pieceLetter(sideTag(1) + PIECE_CANNON), 'c');
    for (char letter : {'\0', 'x', 'X', 'h', 'E', '1', '/', '=', '\xc3'}) {
        EXPECT_EQ(pieceOfLetter(letter), 0) << int(letter);
    }
}

struct Reading {
    const char* ranks;
    BoardTextDialect dialect;
    bool read;
    // The ranks written back from what was read, or the reason the reading failed.
    const char* result;
};

TEST(BoardText, ReadsBothDialectsAndWritesBack) {
    const auto fen = BoardTextDialect::Fen;
    const auto game = BoardTextDialect::PositionString;
    const char* start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";
    const char* empty = "9/9/9/9/9/9/9/9/9/9";
    const Reading readings[] = {
        // Well-formed ranks read the same in both dialects and write back unchanged.
        {start, fen, true, start},
        {start, game, true, start},
        {empty, fen, true, empty},
        {"3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3", game, true,
         "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3"},
        // Empty runs written as one digit however they were read.
        {"4k22/9/9/9/9/9/9/9/9/111K5", fen, true, "4k4/9/9/9/9/9/9/9/9/3K5"},
        // The game's strings never fail: a missing rank or cell is empty, an unknown character
        // an empty cell, and cells beyond the board are dropped.
        {"", game, true, empty},
        {"4k", game, true, "4k4/9/9/9/9/9/9/9/9/9"},
        {"x3k", game, true, "4k4/9/9/9/9/9/9/9/9/9"},
        {"RRRRRRRRRRRR/99R", game, true, "RRRRRRRRR/9/9/9/9/9/9/9/9/9"},
        {"9/9/9/9/9/9/9/9/9/4K4/k8/k8", game, true, "9/9/9/9/9/9/9/9/9/4K4"},
        // FEN takes exactly ten ranks of nine cells of pieces, and says what is wrong.
        {"", fen, false, "FEN does not hold ten ranks of nine cells"},
        {"9/9/9/9/9/9/9/9/9", fen, false, "FEN does not hold ten ranks of nine cells"},
        {"9/9/9/9/9/9/9/9/9/9/9", fen, false, "FEN holds more than ten ranks"},
        {"9/8/9/9/9/9/9/9/9/9", fen, false, "FEN rank 2 does not hold nine cells"},
        {"9/9/9/55/9/9/9/9/9/9", fen, false, "FEN rank 4 holds more than nine cells"},
        {"9/9/9/9/9/9/9/9/9/RNBAKABNRR", fen, false, "FEN rank 10 holds more than nine cells"},
        {"4x4/9/9/9/9/9/9/9/9/9", fen, false, "FEN holds an unknown piece letter 'x'"},
    };
    for (const Reading& r : readings) {
        unsigned char cells[BOARD_CELLS];
        std::string error;
        const bool read = readBoardText(r.ranks, r.dialect, cells, error);
        EXPECT_EQ(read, r.read) << r.ranks;
        EXPECT_EQ(read ? writeBoardText(cells) : error, r.result) << r.ranks;
    }
}

TEST(BoardText, ReadingEmptiesEveryCellFirst) {
    unsigned char cells[BOARD_CELLS];
    for (unsigned char& cell : cells) cell = sideTag(0) + PIECE_ROOK;
    std::string error;
    ASSERT_TRUE(readBoardText("4k", BoardTextDialect::PositionString, cells, error));
    EXPECT_EQ(cells[4], sideTag(1) + PIECE_KING);
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        if (cell != 4) {
            EXPECT_EQ(cells[cell], 0) << cell;
        }
    }
}

}  // namespace
}  // namespace dedovid
