// The compiled opening book as a whole: order, size, the rows every build keeps, and a replay
// from the start position that meets every row as a legal move of a position the book reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/board_check.h"
#include "engine/engine.h"
#include "tools/book/book_builder.h"

namespace dedovid {
namespace {

// Checks the book array that is linked into the program, first for order and size, then for two
// fixed groups of rows, then by a breadth-first replay of its moves. The row count comes from
// book_length, which is in bytes. Rows are found by binary search on the lock, so the later tests
// depend on the sort order that the first one checks. The replay keeps a queue of positions still
// to expand, a set of those already met and one flag per row, and at the end no flag may be unset.
size_t rowCount() {
    return book_length / sizeof(BookRow);
}

// Rows [first, last) of a lock.
std::pair<size_t, size_t> rowsOf(uint32_t lock) {
    const BookRow* end = book + rowCount();
    // Only the lock is compared, so the zero move and weight of the probe row play no part. For a
    // lock without rows both ends are equal, which callers read as an empty range.
    auto range =
        std::equal_range(book, end, BookRow{lock, 0, 0},
                         [](const BookRow& a, const BookRow& b) { return a.lock < b.lock; });
    return {static_cast<size_t>(range.first - book), static_cast<size_t>(range.second - book)};
}

std::string describe(const BookRow& row) {
    return "row {" + std::to_string(row.lock) + ", " + std::to_string(row.move) + ", " +
           std::to_string(row.weight) + "}";
}

TEST(BookTable, RowsAreSortedAndSizedForTheLookup) {
    ASSERT_EQ(book_length % sizeof(BookRow), 0u);
    const size_t rows = rowCount();
    EXPECT_LE(rows, static_cast<size_t>(Engine::BOOK_MAX_ENTRIES));  // the lookup reads no further
    EXPECT_GE(rows, 12000u);
    std::set<uint32_t> locks;
    for (size_t i = 0; i < rows; ++i) {
        locks.insert(book[i].lock);
        EXPECT_GE(book[i].weight, 1) << describe(book[i]);
        if (i > 0) {
            // The comparison is strict, so it also rules out the same move listed twice for one
            // lock. The weight is left out: {86398677, 34197} must come before {86398677, 35225}
            // whatever their weights.
            EXPECT_LT(std::make_tuple(book[i - 1].lock, book[i - 1].move),
                      std::make_tuple(book[i].lock, book[i].move))
                << describe(book[i - 1]) << " before " << describe(book[i]);
        }
    }
    EXPECT_GE(locks.size(), 10000u);
}

TEST(BookTable, KeepsTheGivenRowsOfTheStartAndOfTheLeftCentralCannon) {
    // The 16 rows of the start position form 8 pairs of equal weight, such as 34197 and 35225 with
    // 546 each, because that position is its own mirror image and each move has a mirrored twin.
    const std::vector<BookRow> given = {
        {86398677, 34197, 546}, {86398677, 35225, 546},   {86398677, 41924, 18},
        {86398677, 42410, 2},   {86398677, 42436, 89},    {86398677, 42660, 37},
        {86398677, 42666, 42},  {86398677, 42916, 1473},  {86398677, 42922, 1473},
        {86398677, 42949, 311}, {86398677, 42953, 311},   {86398677, 43172, 42},
        {86398677, 43178, 37},  {86398677, 43428, 2},     {86398677, 43466, 89},
        {86398677, 43978, 18},  {1402365007, 21812, 761}, {1402365007, 22356, 97},
        {1402365007, 22362, 1}, {1402365007, 22842, 172},
    };
    std::vector<std::tuple<uint32_t, int, int>> expected;
    for (const BookRow& row : given) expected.emplace_back(row.lock, row.move, row.weight);
    std::vector<std::tuple<uint32_t, int, int>> found;
    // The locks are visited in ascending order, as in the list above, because the comparison below
    // is by sequence and not by set.
    for (uint32_t lock : {86398677u, 1402365007u}) {
        const auto range = rowsOf(lock);
        for (size_t i = range.first; i < range.second; ++i) {
            found.emplace_back(book[i].lock, book[i].move, book[i].weight);
        }
    }
    EXPECT_EQ(found, expected);
}

// Follows every book move of both sides from the start position, finding rows as the engine
// does (the position's own lock, else its mirror image's); every position met passes the check
// of what a game can reach.
TEST(BookTable, EveryRowIsALegalMoveOfAPositionTheBookReaches) {
    std::vector<bool> reached(rowCount(), false);
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> seen;
    std::deque<Position> queue{startPosition()};
    int faults = 0;
    // Every fault is counted but only the first ten are printed, so one broken row near the start
    // cannot flood the output. The check of the count after the loop reports the full number.
    auto fault = [&faults](const std::string& what) {
        if (++faults <= 10) ADD_FAILURE() << what;
    };
    while (!queue.empty()) {
        Position position = queue.front();
        queue.pop_front();
        Position image;
        position.mirror(image);
        // One entry per pair of mirror images.
        const auto signature = std::min(
            std::make_tuple(position.posKey.lockB, position.posKey.lockA, position.posKey.key),
            std::make_tuple(image.posKey.lockB, image.posKey.lockA, image.posKey.key));
        // Lines that transpose or repeat lead back to a known signature, and this is what makes
        // the replay end.
        if (!seen.insert(signature).second) continue;

        unsigned char cells[BOARD_CELLS];
        position.writeCells(cells);
        std::string reason;
        if (!isReachableBoard(cells, position.player, reason)) {
            fault("position " + std::to_string(position.posKey.lockB) +
                  " fails the reachability check: " + reason);
        }

        const auto direct = rowsOf(position.posKey.lockB);
        const auto mirrored = rowsOf(image.posKey.lockB);
        const bool symmetric = position.posKey.lockB == image.posKey.lockB;
        // A symmetric position finds the same rows through both locks, which is no double entry,
        // so it is exempt.
        if (!symmetric && direct.first != direct.second && mirrored.first != mirrored.second) {
            fault("position " + std::to_string(position.posKey.lockB) +
                  " is stored in both mirror forms");
        }
        // When neither form has rows, this picks the mirrored range, which is empty too, and the
        // position is simply a leaf of the book.
        const bool useMirror = direct.first == direct.second;
        const auto range = useMirror ? mirrored : direct;
        for (size_t i = range.first; i < range.second; ++i) {
            // Set before the move is tested, so an illegal row is reported as a fault below and
            // not a second time as unreached.
            reached[i] = true;
            int move = book[i].move;
            if (useMirror) {
                // The row was stored for the mirror image, so both squares are mirrored back
                // before the move is played on this position.
                move = toMove(mirrorSquare(moveSource(move)), mirrorSquare(moveDestination(move)));
            }
            if (!position.testMove(move)) {
                fault(describe(book[i]) + " is not pseudo-legal in its position");
            } else if (!position.makeMove(move)) {
                fault(describe(book[i]) + " leaves the mover in check");
            } else {
                // Copied before unmakeMove, so the child holds the position after the move. Its
                // ply and stack start anew, which keeps the length of a book line from adding up
                // from child to child.
                Position child = position;
                child.ply = 0;
                child.restartStack();
                queue.push_back(child);
                position.unmakeMove();
            }
        }
    }
    EXPECT_EQ(faults, 0);
    const size_t unreached = std::count(reached.begin(), reached.end(), false);
    EXPECT_EQ(unreached, 0u) << "rows of positions that no line of book moves reaches";
    for (size_t i = 0, shown = 0; i < reached.size() && shown < 5; ++i) {
        if (!reached[i]) {
            ADD_FAILURE() << describe(book[i]) << " is not reached";
            ++shown;
        }
    }
}

}  // namespace
}  // namespace dedovid
