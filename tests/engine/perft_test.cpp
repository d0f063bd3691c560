// Perft counts on positions whose counts were checked against an independent engine.
#include "engine/perft.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace dedovid {
namespace {

// Counts the move sequences of a fixed length from a position and compares them with known totals,
// so that an error in generating, making or unmaking moves shows as a wrong number. The table runs
// through the serial perft; the other two tests tie perftParallel to it, by a known total at depth
// five and then root move by root move. Those two keep one engine through several counts, so each
// count must leave the position as it found it.
struct PerftCase {
    const char* fen;
    int depth;
    // Sequences of exactly depth moves; a line that ends sooner adds nothing. With a red pawn
    // beside and below the black king, both of the king's steps are attacked, so black has no move
    // and the count at depth 3 is 0.
    uint64_t count;
};

// clang-format off
const PerftCase PERFT_CASES[] = {
    // Openings and middlegames with cannon screens.
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 4, 3290240},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", 4, 2379130},
    {"r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w", 4, 1777662},
    {"r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b", 4, 1327017},
    {"2bakab2/9/2n1c1n2/p1p1p1p1p/9/2P3P2/P3c3P/2N1C1N2/9/2BAKAB2 w", 4, 111446},
    {"r1bakabr1/9/1cn1c1n2/p1p1p1p1p/9/9/P1P1P1P1P/1CN1C1N2/9/R1BAKABR1 w", 3, 51617},
    {"r3kabr1/4a4/2n1b1n2/p3p3p/2p6/6R2/P1P1P3P/2N1C1N2/4A4/1RBAK1B2 w", 3, 55583},
    {"2baka3/4c4/4b1n2/p1p1C1p1p/9/2P6/P3P1P1P/4B1N2/4A4/2B1KA3 b", 4, 45074},
    {"1rbakab1r/9/2n3nc1/p1p1p1p1p/7c1/2P6/P3P1P1P/1CN3NC1/9/R1BAKAB1R w", 3, 63584},
    {"r2akab1r/9/2n1b1nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B1N2/4C4/RN1AKAB1R w", 4, 1641499},
    // Crossed pawns on both sides.
    {"3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 w", 4, 71737},
    {"3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 b", 4, 70655},
    {"4kab2/4a4/4b4/p3p3p/2p3p2/9/P1P3P1P/4B4/4A4/2BAK4 w", 5, 208270},
    // Endgames and puzzles: kings that may not face, pins, knight legs, a mate.
    {"3k5/9/9/9/9/9/9/9/9/4K4 w", 6, 61},
    {"3k5/4P4/9/9/9/9/9/9/9/4K4 b", 3, 0},
    {"4k4/9/4c4/9/9/4R4/9/9/9/3K5 w", 5, 823776},
    {"4k4/9/4c4/9/9/4R4/9/9/9/3K5 b", 5, 248064},
    {"4k4/4a4/4n4/9/9/9/9/4N4/4A4/3K5 w", 5, 157399},
    {"3akab2/9/4b4/9/9/9/9/9/3p5/C3K4 w", 5, 125201},
    {"2bak4/4a4/4b4/9/9/9/9/2n6/4A4/3AK1R2 w", 4, 53296},
    {"4k4/9/9/9/9/9/9/9/4r4/R2K5 w", 5, 601160},
    {"3k5/4a4/4ba3/4N4/9/9/9/9/4C4/5K3 w", 4, 22244},
    {"5k3/3P5/9/9/9/9/9/9/9/3K5 w", 6, 495},
    {"2ba1k3/4a4/9/9/2P6/9/9/9/4A4/4K4 w", 5, 14213},
    {"4k4/9/9/9/4c4/9/4C4/9/9/4K4 w", 5, 489658},
    {"CRN1k1b2/3ca4/4ba3/9/2nr5/9/9/9/4A4/4KA3 w", 3, 10473},
};
// clang-format on

TEST(Perft, KnownCounts) {
    for (const PerftCase& c : PERFT_CASES) {
        auto engine = makeEngine(c.fen);
        EXPECT_EQ(engine->perft(c.depth), c.count) << c.fen << " depth " << c.depth;
    }
}

TEST(Perft, StartPositionToDepthFive) {
    auto engine = makeEngine();
    // Indexed by depth - 1: 44 first moves, then 1920 sequences of two. The last number equals the
    // table's first entry, which spells out the same start position as a FEN.
    const uint64_t expected[] = {44, 1920, 79666, 3290240};
    for (int depth = 1; depth <= 4; ++depth) {
        EXPECT_EQ(engine->perft(depth), expected[depth - 1]) << depth;
    }
    std::vector<PerftCount> perMove;
    EXPECT_EQ(perftParallel(*engine, 5, 4, &perMove), 133312995u);
    ASSERT_EQ(perMove.size(), 44u);
    int moves[MOVE_LIST_CAPACITY];
    engine->generateMoves(moves, false);
    // Comparing with the raw generator list works because all 44 generated moves are legal here;
    // elsewhere the first generated move could be refused and have no entry.
    EXPECT_EQ(perMove[0].move, moves[0]);  // in generation order
}

TEST(Perft, ParallelSplitMatchesTheSerialCountPerRootMove) {
    auto engine = makeEngine("r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b");
    // Reused for every depth, so perftParallel must replace the old entries; leftovers from depth
    // 1 would spoil the sum at depth 2.
    std::vector<PerftCount> perMove;
    for (int depth = 1; depth <= 3; ++depth) {
        uint64_t total = perftParallel(*engine, depth, 3, &perMove);
        uint64_t sum = 0;
        for (const PerftCount& count : perMove) {
            ASSERT_TRUE(engine->makeMove(count.move));
            // One move is already made, so the rest is depth - 1; at depth 1 this is perft(0),
            // which has to be 1.
            EXPECT_EQ(count.count, engine->perft(depth - 1)) << moveName(count.move);
            // Taken back before the next root move, and before the serial count below, which
            // starts from the root again.
            engine->unmakeMove();
            sum += count.count;
        }
        EXPECT_EQ(total, sum);
        EXPECT_EQ(total, engine->perft(depth));
    }
}

}  // namespace
}  // namespace dedovid
