// The puzzle catalogue: the table's exact contents and that every entry is a playable puzzle.
#include "model/puzzle_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "model/board_manager.h"

namespace {

// FNV-1a over every name and position, each followed by a zero byte, in index order.
constexpr std::uint64_t kCatalogueHash = 0xd269cb0fabd1975dULL;

// The inner loop tests for the end only after mixing in the character, so the zero byte counts
// too. Without it, "ab" followed by "c" would hash the same as "a" followed by "bc".
std::uint64_t hashCatalogue() {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    auto add = [&hash](const char* text) {
        for (const char* c = text;; ++c) {
            // Plain char may be signed, and the UTF-8 names have bytes above 0x7F. Without the
            // cast these would be sign-extended and change the upper bits of the hash as well.
            hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001b3ULL;
            if (*c == '\0') break;
        }
    };
    for (int i = 0; i < PuzzleCatalogue::COUNT; ++i) {
        add(PuzzleCatalogue::getName(i));
        add(PuzzleCatalogue::getPosition(i));
    }
    return hash;
}

int codePoints(const std::string& text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the 12 bytes of "识将还军"
    // count as 4.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

TEST(PuzzleCatalogueTest, HoldsExactlyTheListedEntries) {
    EXPECT_EQ(PuzzleCatalogue::COUNT, 103);
    // The hash depends on the order too, so swapping two different entries fails here. After an
    // intended change to the table, kCatalogueHash has to be computed anew.
    EXPECT_EQ(hashCatalogue(), kCatalogueHash);
    EXPECT_STREQ(PuzzleCatalogue::getName(0), "识将还军");
    EXPECT_STREQ(PuzzleCatalogue::getPosition(0), "4k2P1/5P3/c8/9/8R/3c4R/4r4/B3p3C/4p4/3K5");
    EXPECT_STREQ(PuzzleCatalogue::getName(102), "马跳潭溪");
    EXPECT_STREQ(PuzzleCatalogue::getPosition(102), "3k1n3/4P4/9/9/9/2p5R/2p5R/9/3cr4/3p1KBCC");
    // Two entries share a title and are still different puzzles.
    EXPECT_STREQ(PuzzleCatalogue::getName(16), PuzzleCatalogue::getName(49));
    EXPECT_STRNE(PuzzleCatalogue::getPosition(16), PuzzleCatalogue::getPosition(49));
}

TEST(PuzzleCatalogueTest, EveryEntryIsAPuzzleWithRedToMoveUpwards) {
    BoardManager* manager = new BoardManager();
    for (int i = 0; i < PuzzleCatalogue::COUNT; ++i) {
        SCOPED_TRACE(i);
        const int length = codePoints(PuzzleCatalogue::getName(i));
        EXPECT_GE(length, 3);
        EXPECT_LE(length, 5);
        // One manager serves all the entries, so each load must fully replace the puzzle before
        // it.
        manager->startGame(0, PuzzleCatalogue::getPosition(i));
        EXPECT_EQ(manager->getCurrentPlayer(), 0);
        EXPECT_FALSE(manager->isGameOver());
        const unsigned char* board = manager->getBoardData();
        int redKings = 0;
        int blackKings = 0;
        for (int cell = 0; cell < dedovid::BOARD_CELLS; ++cell) {
            if (board[cell] == 8) {
                redKings += 1;
                // Rows count from the top, so row 7 begins at cell 63. Only the row is checked
                // here, not the column.
                EXPECT_GE(cell / 9, 7) << "red king outside the lower palace";
            }
            if (board[cell] == 16) {
                blackKings += 1;
                EXPECT_LE(cell / 9, 2) << "black king outside the upper palace";
            }
        }
        EXPECT_EQ(redKings, 1);
        EXPECT_EQ(blackKings, 1);
        std::string reason;
        EXPECT_TRUE(manager->isLoadedPositionReachable(reason)) << reason;
        // The written form, as a saved game keeps it, passes the strict check and loads the
        // same board.
        EXPECT_TRUE(BoardManager::isReachablePosition(manager->getBoardDataStr(), reason))
            << reason;
        unsigned char before[dedovid::BOARD_CELLS];
        // board points at the manager's own data, which the next startGame loads again. Without a
        // copy the comparison could be of the new board with itself.
        std::memcpy(before, board, dedovid::BOARD_CELLS);
        manager->startGame(0, manager->getBoardDataStr());
        EXPECT_EQ(std::memcmp(before, manager->getBoardData(), dedovid::BOARD_CELLS), 0);
    }
    manager->release();
}

TEST(PuzzleCatalogueTest, DigitsPastTheBoardAreDropped) {
    BoardManager* manager = new BoardManager();
    // This entry's first row adds up to more than nine columns: 2 + 3 empty cells, the king, then
    // 5 more make 11.
    manager->startGame(0, PuzzleCatalogue::getPosition(63));
    EXPECT_EQ(manager->getBoardData()[5], 16);  // "23k5": the black king in column 5
    // After the king in column 5 only columns 6 to 8 are left, so the last 5 shrinks to 3 and the
    // row is written as "5k3".
    EXPECT_EQ(manager->getBoardDataStr().substr(0, 4), "5k3/");
    manager->release();
}

}  // namespace
