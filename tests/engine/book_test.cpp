// Tests of the opening book's lookup at the edges of the table and of the book move that would
// repeat a position a third time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/engine.h"
#include "engine_test_support.h"

namespace dedovid {
namespace {

uint32_t rowCount() {
    return book_length / sizeof(BookRow);
}

uint32_t mirroredLock(const Engine& engine) {
    Position image;
    engine.mirror(image);
    return image.posKey.lockB;
}

// The lock the position's rows are stored under: its own or its mirror image's.
uint32_t storedLock(const Engine& engine) {
    const BookRow* end = book + rowCount();
    const BookRow* row = std::lower_bound(
        book, end, engine.posKey.lockB,
        [](const BookRow& candidate, uint32_t lock) { return candidate.lock < lock; });
    const bool direct = row != end && row->lock == engine.posKey.lockB;
    return direct ? engine.posKey.lockB : mirroredLock(engine);
}

// Every book position reached from the start by book moves, by the lock its rows are stored
// under, as the moves that lead there.
void walkBook(Engine& engine, std::vector<int>& line, std::map<uint32_t, std::vector<int>>& found) {
    BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
    const int count = engine.getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
    if (count == 0) return;
    const uint32_t lock = storedLock(engine);
    if (found.count(lock) != 0) return;
    found[lock] = line;
    for (int i = 0; i < count; ++i) {
        if (!engine.makeMove(candidates[i].move)) continue;
        line.push_back(candidates[i].move);
        walkBook(engine, line, found);
        line.pop_back();
        engine.unmakeMove();
    }
}

// The first and the last row of the table, and the first lock above 2^31 (compared as signed
// numbers it would sort first), are found with all the rows of their position, mirrored back
// when the mirror image is what is stored.
TEST(BookLookup, RowsAtTheEdgesOfTheTableAndLocksAbove2To31) {
    const uint32_t rows = rowCount();
    ASSERT_GT(rows, 0u);
    const BookRow* high =
        std::find_if(book, book + rows, [](const BookRow& row) { return row.lock >= 0x80000000u; });
    ASSERT_NE(high, book + rows);
    auto engine = makeEngine();
    std::vector<int> line;
    std::map<uint32_t, std::vector<int>> found;
    walkBook(*engine, line, found);
    for (uint32_t lock : {book[0].lock, book[rows - 1].lock, high->lock}) {
        SCOPED_TRACE(lock);
        ASSERT_EQ(found.count(lock), 1u) << "no book line reaches the rows of this lock";
        auto position = makeEngine();
        for (int move : found[lock]) ASSERT_TRUE(position->makeMove(move));
        const bool mirrored = position->posKey.lockB != lock;
        EXPECT_EQ(mirrored ? mirroredLock(*position) : position->posKey.lockB, lock);
        std::vector<std::pair<int, int>> expected;
        for (uint32_t i = 0; i < rows; ++i) {
            if (book[i].lock != lock) continue;
            int move = book[i].move;
            if (mirrored) {
                move = toMove(mirrorSquare(moveSource(move)), mirrorSquare(moveDestination(move)));
            }
            expected.emplace_back(move, book[i].weight);
        }
        BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
        const int count = position->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
        std::vector<std::pair<int, int>> actual;
        for (int i = 0; i < count; ++i)
            actual.emplace_back(candidates[i].move, candidates[i].weight);
        EXPECT_EQ(actual, expected);
    }
}

// Three rounds of knights out and back, then red's knight out again: black's book reply
// b10c8 would bring a position about for the fourth time, so the search decides instead.
TEST(BookLookup, AMoveThatWouldRepeatAThirdTimeIsNotPlayedFromTheBook) {
    std::vector<std::string> moves;
    for (int round = 0; round < 3; ++round) {
        for (const char* text : {"b1c3", "b10c8", "c3b1", "c8b10"}) moves.push_back(text);
    }
    moves.push_back("b1c3");
    auto engine = makeEngine();
    play(*engine, moves);
    // Seeds with which the book would answer b10c8, and another move.
    int repeating = -1;
    int other = -1;
    for (int seed = 0; seed < 200 && (repeating < 0 || other < 0); ++seed) {
        std::srand(seed);
        const int move = engine->searchBook();
        ASSERT_NE(move, 0);
        (move == mv("b10c8") ? repeating : other) = seed;
    }
    ASSERT_GE(repeating, 0);
    ASSERT_GE(other, 0);

    SearchLimits limits;
    limits.maxDepth = 3;
    std::srand(other);
    const int expected = engine->searchBook();
    std::srand(other);
    EXPECT_EQ(engine->searchMain(1.0e9f, limits), expected);
    EXPECT_EQ(engine->getNodes(), 0u);  // straight from the book

    std::srand(repeating);
    const int searched = engine->searchMain(1.0e9f, limits);
    EXPECT_GT(engine->getNodes(), 0u);
    EXPECT_NE(searched, mv("b10c8"));  // the repetition scores as a draw against its side
}

}  // namespace
}  // namespace dedovid
