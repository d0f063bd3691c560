// Tests of the search's parts: hash table rules, rewards, and the move iterator's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine_test_support.h"

namespace dedovid {
namespace {

TEST(HashTable, DecidedScoresAreStoredRelativeToTheNode) {
    struct Case {
        int value;
        int move;
        bool stored;
        int storedValue;  // at ply 5
    } cases[] = {
        {123, 0, true, 123},
        {9850, 0, false, 0},  // near a perpetual-check ruling, nothing to
                              // try first
        {9850, 4660, true, 9855},
        {9990, 0, true, 9995},  // a mate score is kept even without a
                                // move
        {-9850, 0, false, 0},
        {-9850, 4660, true, -9855},
        {-9990, 0, true, -9995},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine();
        engine->ply = 5;
        engine->recordHash(HASH_EXACT, c.value, 3, c.move);
        const HashEntry& slot = engine->hashTable[engine->posKey.key & HASH_MASK];
        EXPECT_EQ(slot.lockB == engine->posKey.lockB, c.stored) << c.value;
        if (c.stored) {
            EXPECT_EQ(slot.value, c.storedValue) << c.value;
            EXPECT_EQ(slot.move, c.move);
        }
    }
}

TEST(HashTable, ProbeRules) {
    struct Case {
        int flag;
        int value;  // as stored
        int slotDepth;
        int alpha, beta, depth;
        int expected;  // at ply 2; -MATE_SCORE is no hit
    } cases[] = {
        {HASH_EXACT, 50, 3, -100, 100, 3, 50},
        {HASH_EXACT, 50, 2, -100, 100, 3, -MATE_SCORE},    // too shallow
        {HASH_EXACT, 9990, 1, -100, 100, 6, 9988},         // decided: any depth
        {HASH_EXACT, 9850, 9, -100, 100, 3, -MATE_SCORE},  // never trusted
        {HASH_EXACT, -9850, 9, -100, 100, 3, -MATE_SCORE},
        {HASH_UPPER_BOUND, 50, 3, 60, 100, 3, 50},
        {HASH_UPPER_BOUND, 50, 3, 40, 100, 3, -MATE_SCORE},
        {HASH_LOWER_BOUND, 50, 3, -100, 40, 3, 50},
        {HASH_LOWER_BOUND, 50, 3, -100, 60, 3, -MATE_SCORE},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine();
        engine->ply = 2;
        HashEntry& slot = engine->hashTable[engine->posKey.key & HASH_MASK];
        slot = HashEntry{static_cast<uint8_t>(c.slotDepth),
                         static_cast<uint8_t>(c.flag),
                         static_cast<int16_t>(c.value),
                         4660,
                         engine->posKey.lockA,
                         engine->posKey.lockB};
        int move = 0;
        EXPECT_EQ(engine->probeHash(c.alpha, c.beta, c.depth, move), c.expected)
            << c.flag << " " << c.value;
        EXPECT_EQ(move, 4660);  // the move is offered even without a cut-off
    }
    auto engine = makeEngine();
    int move = -1;
    EXPECT_EQ(engine->probeHash(-100, 100, 1, move), -MATE_SCORE);
    EXPECT_EQ(move, 0);  // the locks differ
}

TEST(HashTable, DeeperResultsStay) {
    auto engine = makeEngine();
    engine->recordHash(HASH_EXACT, 10, 5, 0);
    engine->recordHash(HASH_EXACT, 20, 4, 0);
    const HashEntry& slot = engine->hashTable[engine->posKey.key & HASH_MASK];
    EXPECT_EQ(slot.value, 10);
    engine->recordHash(HASH_LOWER_BOUND, 30, 5, 0);
    EXPECT_EQ(slot.value, 30);
    EXPECT_EQ(slot.flag, HASH_LOWER_BOUND);
}

TEST(SetBestMove, KillersStayDistinctAndHistoryGrowsByDepthSquared) {
    auto engine = makeEngine();
    engine->ply = 3;
    engine->setBestMove(100, 4);
    engine->setBestMove(100, 2);
    EXPECT_EQ(engine->historyTable[100], 20);
    EXPECT_EQ(engine->killerTable[3][0], 100);
    EXPECT_EQ(engine->killerTable[3][1], 0);
    engine->setBestMove(200, 1);
    EXPECT_EQ(engine->killerTable[3][0], 200);
    EXPECT_EQ(engine->killerTable[3][1], 100);
}

TEST(SortStruct, HashMoveThenKillersThenTheRestByHistoryEachOnce) {
    auto engine = makeEngine();
    const int hashMove = mv("h3e3");
    const int killers[2] = {mv("b1c3"), mv("a1a5")};  // the second is no move here
    const int favourite = mv("c4c5");
    engine->historyTable[favourite] = 50;
    engine->historyTable[mv("g4g5")] = 40;
    SortStruct sort(engine.get(), hashMove, killers);
    std::vector<int> order;
    for (int move = sort.next(); move != 0; move = sort.next()) order.push_back(move);
    ASSERT_EQ(order.size(), 44u);
    EXPECT_EQ(order[0], hashMove);
    EXPECT_EQ(order[1], killers[0]);
    EXPECT_EQ(order[2], favourite);
    EXPECT_EQ(order[3], mv("g4g5"));
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
}

TEST(Quiescence, CapturesAreOrderedByVictimThenAttacker) {
    auto engine = makeEngine("3k5/9/9/9/2r1p4/2P6/4R4/9/9/4K4 w");
    int moves[MOVE_LIST_CAPACITY];
    const int count = engine->generateMoves(moves, true);
    sortByMvvLva(moves, count, engine->board);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(moveName(moves[0]), "c5c6");  // pawn takes rook before rook takes pawn
    EXPECT_EQ(moveName(moves[1]), "e4e6");
}

TEST(Search, PerpetualCheckerAvoidsTheRepetition) {
    // Red has checked on every move; d8e8 would bring back a position of the cycle, which the
    // search scores as lost for the checker at its first recurrence.
    auto engine = makeEngine("4k4/9/7R1/9/9/9/9/9/9/5K3 w");
    play(*engine, {"h8e8", "e10d10", "e8d8", "d10e10", "d8e8", "e10d10", "e8d8", "d10e10"});
    ASSERT_TRUE(engine->makeMove(mv("d8e8")));
    EXPECT_EQ(engine->getRepeatPos(1), REP_FOUND | REP_OPP_PERPETUAL);
    engine->unmakeMove();
    EXPECT_NE(moveName(engine->searchMain(0.05f)), "d8e8");
}

}  // namespace
}  // namespace dedovid
