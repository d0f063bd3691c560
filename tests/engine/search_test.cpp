// Tests of the search's parts: hash table rules, rewards, and the move iterator's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine_test_support.h"
#include "search_probe.h"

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
        auto engine = makeEngine<SearchProbe>();
        engine->ply = 5;
        engine->recordHash(HASH_EXACT, c.value, 3, c.move);
        const HashEntry& slot = engine->hashBucket()[0];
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
        auto engine = makeEngine<SearchProbe>();
        engine->ply = 2;
        HashEntry& slot = engine->hashBucket()[0];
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
    auto engine = makeEngine<SearchProbe>();
    int move = -1;
    EXPECT_EQ(engine->probeHash(-100, 100, 1, move), -MATE_SCORE);
    EXPECT_EQ(move, 0);  // the locks differ
}

TEST(HashTable, DeeperResultsStayAndTheSecondSlotTakesWhatTheyRefuse) {
    auto engine = makeEngine<SearchProbe>();
    HashEntry* bucket = engine->hashBucket();
    EXPECT_EQ(bucket, &engine->hashTable[engine->posKey.key & HASH_MASK & ~1u]);
    engine->recordHash(HASH_UPPER_BOUND, 10, 5, 0);
    engine->recordHash(HASH_EXACT, 20, 4, 0);
    EXPECT_EQ(bucket[0].value, 10);
    EXPECT_EQ(bucket[0].depth, 5);
    EXPECT_EQ(bucket[1].value, 20);
    EXPECT_EQ(bucket[1].depth, 4);
    // The deep upper bound cannot cut a window below it; the shallower exact result can.
    int move = 0;
    EXPECT_EQ(engine->probeHash(0, 100, 4, move), 20);
    EXPECT_EQ(engine->probeHash(0, 100, 5, move), -MATE_SCORE);
    EXPECT_EQ(engine->probeHash(15, 100, 5, move), 10);
    // An equal depth replaces the first slot; the second keeps the latest refused result.
    engine->recordHash(HASH_LOWER_BOUND, 30, 5, 0);
    EXPECT_EQ(bucket[0].value, 30);
    EXPECT_EQ(bucket[0].flag, HASH_LOWER_BOUND);
    engine->recordHash(HASH_EXACT, 40, 2, 0);
    EXPECT_EQ(bucket[1].value, 40);
    EXPECT_EQ(bucket[1].depth, 2);
}

TEST(SetBestMove, KillersStayDistinctAndHistoryGrowsByDepthSquared) {
    auto engine = makeEngine<SearchProbe>();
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
    auto engine = makeEngine<SearchProbe>();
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
    auto engine = makeEngine<SearchProbe>("3k5/9/9/9/2r1p4/2P6/4R4/9/9/4K4 w");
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
    auto engine = makeEngine<SearchProbe>("4k4/9/7R1/9/9/9/9/9/9/5K3 w");
    play(*engine, {"h8e8", "e10d10", "e8d8", "d10e10", "d8e8", "e10d10", "e8d8", "d10e10"});
    ASSERT_TRUE(engine->makeMove(mv("d8e8")));
    EXPECT_EQ(engine->getRepeatPos(1), REP_FOUND | REP_OPP_PERPETUAL);
    engine->unmakeMove();
    EXPECT_NE(moveName(engine->searchMain(0.05f)), "d8e8");
}

// Small endgames where nothing can be forced: with deep bounds keeping shallower results out of
// the table, each of these once searched for minutes (hundreds of millions of nodes).
TEST(Search, SmallEndgamesTranspose) {
    struct Case {
        const char* fen;
        unsigned seed;
        int depth;
    } cases[] = {
        {"5k3/9/9/9/7a1/9/4c4/9/3K5/9 b", 6, 22},
        {"9/9/4k4/9/9/5c3/9/9/3K5/9 b", 0, 30},
        {"5k3/9/9/9/9/9/9/3K5/1B1n5/9 w", 0, 30},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine<SearchProbe>(c.fen);
        SearchLimits limits;
        limits.maxDepth = c.depth;
        limits.useBook = false;
        std::srand(c.seed);
        EXPECT_NE(engine->searchMain(1.0e9f, limits), 0) << c.fen;
        EXPECT_LT(engine->nodes, 3000000u) << c.fen;
    }
}

// A node limit and a stop request both end a search inside an iteration; the cut iteration is
// not reported and the position is left as it was.
TEST(Search, StoppingRulesCutAnIterationShort) {
    const char* fen = "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b";
    for (uint64_t limit : {0ull, 1ull, 30000ull, 200000ull}) {
        auto engine = makeEngine<SearchProbe>(fen);
        const Position before = *engine;
        Reports reports;
        SearchLimits limits = reports.limits();
        limits.maxNodes = limit;
        std::srand(3);
        const int move = engine->searchMain(1.0e9f, limits);
        ASSERT_FALSE(reports.list.empty()) << limit;  // the first iteration always finishes
        EXPECT_LT(engine->nodes, std::max<uint64_t>(limit, reports.list[0].nodes) + 4096) << limit;
        if (limit > reports.list[0].nodes) {
            EXPECT_TRUE(engine->stopRules.stopped) << limit;
            EXPECT_LT(reports.list.back().nodes, limit);
        }
        EXPECT_TRUE(engine->testMove(move));
        EXPECT_TRUE(engine->makeMove(move));
        engine->unmakeMove();
        EXPECT_EQ(engine->posKey.lockB, before.posKey.lockB);
        EXPECT_EQ(engine->stackSize, before.stackSize);
        EXPECT_EQ(engine->ply, 0);
        EXPECT_EQ(std::memcmp(engine->board, before.board, sizeof(before.board)), 0);
    }

    // A stop request already standing lets only the first iteration run.
    auto engine = makeEngine<SearchProbe>(fen);
    SearchControl control;
    control.stop = true;
    Reports reports;
    SearchLimits limits = reports.limits();
    limits.control = &control;
    const int move = engine->searchMain(1.0e9f, limits);
    ASSERT_EQ(reports.list.size(), 1u);
    EXPECT_EQ(move, reports.list[0].bestMove);
    EXPECT_EQ(reports.list[0].depth, 1);

    // So does a hard deadline already past; a soft one ends the deepening between iterations.
    for (int hard = 0; hard < 2; ++hard) {
        SearchControl past;
        (hard ? past.hardDeadline : past.softDeadline) = SearchControl::now() - 1;
        Reports seen;
        limits.control = &past;
        limits.context = &seen;
        engine->searchMain(1.0e9f, limits);
        EXPECT_EQ(seen.list.size(), 1u) << hard;
    }
}

// Whether the table holds a result for the current board with the other side to move. From a
// node searched to depth 4 (or 5 at the root) only a null move made at that node (or at the
// root's first child) leaves enough depth for a stored search of that board: deeper null moves
// end in the capture search, which stores nothing. The reply to a null move under the full
// window is stored only when it makes no null move itself (that one would cut at once).
bool storedForTheOtherSide(SearchProbe& engine) {
    engine.changeSide();
    bool stored = false;
    for (int i = 0; i < 2; ++i) {
        const HashEntry& slot = engine.hashBucket()[i];
        stored = stored || (slot.lockA == engine.posKey.lockA && slot.lockB == engine.posKey.lockB);
    }
    engine.changeSide();
    return stored;
}

void beginSearch(SearchProbe& engine) {
    std::memset(engine.hashTable, 0, sizeof(engine.hashTable));
    engine.ply = 0;
    engine.searching = true;
}

TEST(NullMove, IsTriedOnlyOutOfCheckWithMaterialAndWhenAllowed) {
    struct Case {
        const char* fen;
        bool noNull;
        bool tried;
    } cases[] = {
        {"r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b", false, true},
        {"r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b", true, false},
        {"5k3/9/9/9/9/9/9/9/4r4/R3K3R w", false, false},  // red in check
        {"5k3/9/9/9/9/9/9/9/3r5/R3K3R w", false, true},   // out of check
        // A rook, a king and pawns are 400 or less; with the cannons red has more.
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/9/9/R3K4 w", false, false},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/R3K4 w", false, true},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine<SearchProbe>(c.fen);
        beginSearch(*engine);
        engine->searchFull(-MATE_SCORE, MATE_SCORE, 4, c.noNull);
        EXPECT_EQ(storedForTheOtherSide(*engine), c.tried) << c.fen << " " << c.noNull;
    }
    EXPECT_LE(makeEngine<SearchProbe>(cases[4].fen)->ownValue(), NULL_MOVE_MARGIN);
    EXPECT_GT(makeEngine<SearchProbe>(cases[5].fen)->ownValue(), NULL_MOVE_MARGIN);
}

TEST(NullMove, IsNotTriedUnderTheRootsFullWindow) {
    // The root's first move is searched with the full window, and there without a null move.
    auto engine = makeEngine<SearchProbe>();
    beginSearch(*engine);
    const int first = mv("h3e3");
    engine->bestMove = first;
    engine->searchRoot(5);
    ASSERT_TRUE(engine->makeMove(first));
    EXPECT_FALSE(storedForTheOtherSide(*engine));
    engine->unmakeMove();
    // A later root move, searched with a null window first, does try one.
    ASSERT_TRUE(engine->makeMove(mv("b1c3")));
    EXPECT_TRUE(storedForTheOtherSide(*engine));
}

TEST(SearchRoot, MateScoresAreExactAndOnlyUndecidedScoresArePerturbed) {
    std::set<int> undecided;
    for (unsigned seed = 0; seed < 8; ++seed) {
        // Two rooks mate in two moves: 9997 at depth 2 (the checks are extended), and the
        // deepening stops there.
        auto engine = makeEngine<SearchProbe>("3k5/9/9/9/9/9/9/9/R8/R4K3 w");
        Reports reports;
        SearchLimits limits = reports.limits();
        std::srand(seed);
        const int move = engine->searchMain(1.0e9f, limits);
        ASSERT_EQ(reports.list.size(), 2u) << seed;
        EXPECT_EQ(reports.list[1].score, MATE_SCORE - 3) << seed;
        EXPECT_EQ(move, reports.list[1].bestMove);
        // An open position scores a few points apart from seed to seed.
        auto start = makeEngine<SearchProbe>();
        Reports opening;
        limits.maxDepth = 3;
        limits.context = &opening;
        std::srand(seed);
        start->searchMain(1.0e9f, limits);
        undecided.insert(opening.list.back().score);
    }
    EXPECT_GT(undecided.size(), 1u);
}

// A search clock that ticks one microsecond a node: 0.2 s is 200,000 nodes on any machine.
int64_t nodeClock(const Engine& engine) {
    return static_cast<int64_t>(engine.getNodes());
}

// The deepening stops after the first iteration that ends past the think time; one that would
// run on past the deadline (the think time and a twentieth) is cut there instead.
TEST(SearchBudget, DeepeningStopsAfterTheFirstIterationPastTheBudget) {
    struct Case {
        const char* fen;
        float seconds;
        int minDepth;
        int maxDepth;
    } cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 0.2f, 5, 9},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 0.0f, 1, 1},
        {"r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b", 0.1f, 4, 8},
        {"3k5/4a4/4ba3/4N4/9/9/9/9/4C4/5K3 w", 0.4f, 6, 14},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine<SearchProbe>(c.fen);
        engine->searchClock = &nodeClock;
        Reports reports;
        SearchLimits limits = reports.limits();
        std::srand(4);
        engine->searchMain(c.seconds, limits);
        ASSERT_FALSE(reports.list.empty());
        const double budget = c.seconds * 1.0e6;
        const double deadline = 1.05 * budget;
        const IterationReport& last = reports.list.back();
        if (engine->stopRules.stopped) {
            EXPECT_GE(static_cast<double>(engine->nodes), deadline) << c.fen << " " << c.seconds;
            EXPECT_LT(static_cast<double>(engine->nodes), deadline + 1024) << c.fen;
            EXPECT_LE(static_cast<double>(last.nodes), budget) << c.fen;
        } else {
            EXPECT_GT(static_cast<double>(last.nodes), budget) << c.fen << " " << c.seconds;
        }
        if (reports.list.size() > 1) {
            EXPECT_LE(static_cast<double>(reports.list[reports.list.size() - 2].nodes), budget);
        }
        EXPECT_GE(last.depth, c.minDepth) << c.fen << " " << c.seconds;
        EXPECT_LE(last.depth, c.maxDepth) << c.fen << " " << c.seconds;
    }
}

// An iteration that starts within the think time and would run on for millions of nodes is cut
// at the deadline, the think time and a twentieth; the move is the last finished iteration's (or
// one the cut iteration proved better, which this position does not have).
TEST(SearchBudget, TheDeadlineCutsAnIterationThatWouldRunPastIt) {
    auto engine = makeEngine<SearchProbe>("5k3/3PP4/9/4Nr3/9/6C1p/9/4p1C2/3p1p3/4K1R2 w");
    engine->searchClock = &nodeClock;
    Reports reports;
    SearchLimits limits = reports.limits();
    std::srand(0);
    const int move = engine->searchMain(0.3f, limits);
    ASSERT_FALSE(reports.list.empty());
    EXPECT_TRUE(engine->stopRules.stopped);
    EXPECT_LE(static_cast<double>(reports.list.back().nodes), 0.3e6);
    EXPECT_GE(engine->nodes, 315000u);
    EXPECT_LT(engine->nodes, 315000u + 1024);
    EXPECT_EQ(move, reports.list.back().bestMove);
}

// The book's analyses need the same answer from the same position whatever the random generator,
// the tables left by earlier searches and the machine: no book, no perturbation, the root in a
// kept order.
TEST(DeterministicSearch, AnswersTheSameWhateverCameBefore) {
    SearchLimits limits;
    limits.deterministic = true;
    limits.clockFree = true;
    limits.maxDepth = 5;
    auto engine = makeEngine();
    const int first = engine->searchMain(0.0f, limits);
    const int score = engine->getBestScore();
    const uint64_t nodes = engine->getNodes();
    EXPECT_GT(nodes, 0u);  // the book was not asked
    SearchLimits game;
    game.clockFree = true;
    game.maxDepth = 4;
    game.useBook = false;
    for (unsigned seed : {1u, 2u, 3u}) {
        std::srand(seed);
        engine->searchMain(0.0f, game);  // history, killers and hash of another search
        EXPECT_EQ(engine->searchMain(0.0f, limits), first) << seed;
        EXPECT_EQ(engine->getBestScore(), score) << seed;
        EXPECT_EQ(engine->getNodes(), nodes) << seed;
    }
}

TEST(DeterministicSearch, ScoresASingleLegalMoveToo) {
    // Red's king has one move: d1 and e2 lie on the black rook's lines.
    auto engine = makeEngine("3k5/9/9/9/9/9/9/9/3r5/4K4 w");
    SearchLimits limits;
    limits.clockFree = true;
    limits.maxDepth = 3;
    engine->searchMain(0.0f, limits);
    ASSERT_EQ(engine->getNodes(), 0u) << "not a single legal move";
    limits.deterministic = true;
    const int move = engine->searchMain(0.0f, limits);
    EXPECT_EQ(moveName(move), "e1f1");
    EXPECT_GT(engine->getNodes(), 0u);
}

TEST(DeterministicSearch, CandidatesWithinTheWindowOrAsListed) {
    auto engine = makeEngine();
    SearchLimits limits;
    limits.deterministic = true;
    limits.clockFree = true;
    limits.maxDepth = 4;
    limits.candidates = SearchLimits::Candidates::WithinWindow;
    limits.candidateWindow = 3;
    const int best = engine->searchMain(0.0f, limits);
    RootLine lines[MOVE_LIST_CAPACITY];
    const int count = engine->getRootLines(lines, MOVE_LIST_CAPACITY);
    ASSERT_GT(count, 1);
    EXPECT_EQ(lines[0].move, engine->getBestMove());
    EXPECT_EQ(best, engine->getBestMove());
    std::set<int> seen;
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(lines[i].score, engine->getBestScore() - 3) << moveName(lines[i].move);
        EXPECT_LE(lines[i].score, engine->getBestScore()) << moveName(lines[i].move);
        EXPECT_TRUE(seen.insert(lines[i].move).second) << moveName(lines[i].move);
    }

    // A listed move far below the best scores just under the window.
    const int listed[] = {mv("a4a5"), mv("i4i5"), mv("b1c3")};
    limits.candidates = SearchLimits::Candidates::Listed;
    limits.candidateWindow = 0;
    limits.candidateMoves = listed;
    limits.candidateMoveCount = 3;
    engine->searchMain(0.0f, limits);
    const int listedCount = engine->getRootLines(lines, MOVE_LIST_CAPACITY);
    EXPECT_EQ(listedCount, lines[0].move == listed[2] ? 3 : 4);
    for (int i = 1; i < listedCount; ++i) EXPECT_LE(lines[i].score, engine->getBestScore());
}

// The line a search expects from its move: the move first, each next move legal where it stands,
// and the engine's position untouched; nothing for a move that is not legal here.
TEST(PrincipalVariation, StartsWithTheRootMoveAndLeavesThePositionAlone) {
    auto engine = makeEngine("3k5/9/9/9/9/9/9/9/R8/R4K3 w");  // mate in two
    SearchLimits limits;
    limits.clockFree = true;
    limits.maxDepth = 5;
    const int best = engine->searchMain(0.0f, limits);
    const uint32_t lock = engine->posKey.lockB;
    const int stackSize = engine->stackSize;
    int line[MAX_SEARCH_PLY];
    const int count = engine->getPrincipalVariation(best, line, MAX_SEARCH_PLY);
    ASSERT_GE(count, 3);
    EXPECT_EQ(line[0], best);
    EXPECT_EQ(engine->posKey.lockB, lock);
    EXPECT_EQ(engine->stackSize, stackSize);
    auto replay = makeEngine("3k5/9/9/9/9/9/9/9/R8/R4K3 w");
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(playGameMove(*replay, line[i]), Engine::MOVE_OK) << moveName(line[i]);
    }
    EXPECT_EQ(replay->getState(), Engine::STATE_RED_WINS);
    EXPECT_EQ(engine->getPrincipalVariation(best, line, 1), 1);
    EXPECT_EQ(engine->getPrincipalVariation(mv("d10d9"), line, MAX_SEARCH_PLY), 0);  // black's
    EXPECT_EQ(engine->posKey.lockB, lock);
}

}  // namespace
}  // namespace dedovid
