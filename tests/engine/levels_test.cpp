// Tests of the computer's levels: the table, the limits a level puts on the search, the choice
// within a margin, and that a level's play repeats by seed and node budget.
#include "engine/levels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "engine_test_support.h"
#include "search_probe.h"

namespace dedovid {
namespace {

const char* const kMiddleGame =
    "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b";

// Depth and nodes set a level's strength first; the margins are tuned with them (a margin costs
// more at a shallow depth, where scores spread wider) and need not shrink in step.
TEST(LevelTable, StrengthGrowsWithTheDifficultyAndTheTopLevelsAreTheFullSearch) {
    for (int i = 1; i < LEVEL_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(LEVELS[i].maxDepth, LEVELS[i - 1].maxDepth);
        EXPECT_GE(LEVELS[i].maxNodes, LEVELS[i - 1].maxNodes);
        EXPECT_GE(LEVELS[i].bookPlies, LEVELS[i - 1].bookPlies);
        EXPECT_GE(LEVELS[i].elo, LEVELS[i - 1].elo);
    }
    for (int i = 0; i < 3; ++i) EXPECT_LT(LEVELS[i].elo, LEVELS[i + 1].elo) << i;
    for (int i = 3; i < LEVEL_COUNT; ++i) {
        EXPECT_EQ(LEVELS[i].maxDepth, MAX_SEARCH_PLY) << i;
        EXPECT_EQ(LEVELS[i].maxNodes, SearchLimits::NO_NODE_LIMIT) << i;
        EXPECT_EQ(LEVELS[i].rootMargin, 0) << i;
        EXPECT_EQ(LEVELS[i].bookPlies, SearchLimits::BOOK_ALWAYS) << i;
    }
    EXPECT_EQ(&levelOf(-1), &LEVELS[0]);
    EXPECT_EQ(&levelOf(2), &LEVELS[2]);
    EXPECT_EQ(&levelOf(LEVEL_COUNT), &LEVELS[LEVEL_COUNT - 1]);
}

TEST(LevelTable, RepeatableLimitsReadNoClockAndBudgetNodesInstead) {
    struct Case {
        const Level* level;
        float seconds;
        bool repeatable;
        uint64_t maxNodes;
    } cases[] = {
        {&LEVELS[0], 0.1f, false, LEVELS[0].maxNodes},
        {&LEVELS[0], 0.1f, true, LEVELS[0].maxNodes},  // its own budget is the smaller
        {&LEVELS[2], 0.1f, true, NOMINAL_NODES_PER_SECOND / 10},
        {&FULL_STRENGTH, 2.0f, false, SearchLimits::NO_NODE_LIMIT},
        {&FULL_STRENGTH, 2.0f, true, 2 * NOMINAL_NODES_PER_SECOND},
        {&FULL_STRENGTH, 0.0f, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " " + std::to_string(c.repeatable));
        const SearchLimits limits = levelSearchLimits(*c.level, c.seconds, c.repeatable);
        EXPECT_EQ(limits.maxDepth, c.level->maxDepth);
        EXPECT_EQ(limits.maxNodes, c.maxNodes);
        EXPECT_EQ(limits.rootMargin, c.level->rootMargin);
        EXPECT_EQ(limits.bookPlies, c.level->bookPlies);
        EXPECT_EQ(limits.clockFree, c.repeatable);
        EXPECT_TRUE(limits.useBook);
    }
}

int64_t failingClock(const Engine&) {
    ADD_FAILURE() << "a repeatable search read the clock";
    return 0;
}

// Each weaker level's search keeps to its depth and node budget, reads no clock when it must
// repeat, and gives the same move for the same seed.
TEST(LevelSearch, KeepsToTheLevelsLimitsAndRepeatsBySeed) {
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        const Level& level = LEVELS[difficulty];
        std::vector<int> first;
        for (int run = 0; run < 2; ++run) {
            std::vector<int> moves;
            for (unsigned seed = 0; seed < 6; ++seed) {
                auto engine = makeEngine<SearchProbe>(kMiddleGame);
                engine->searchClock = &failingClock;
                SearchLimits limits = levelSearchLimits(level, 8.0f, true);
                Reports iterations;
                limits.onIteration = &Reports::add;
                limits.context = &iterations;
                std::srand(seed);
                const int move = engine->searchMain(8.0f, limits);
                ASSERT_FALSE(iterations.list.empty());
                EXPECT_LE(iterations.list.back().depth, level.maxDepth);
                // The deepening keeps to the budget (looked at every 1024 nodes); the margin's
                // scoring to one of its own, four times the deepening's at most.
                const uint64_t deepening = level.maxNodes + 1024;
                EXPECT_LE(iterations.list.back().nodes, deepening);
                EXPECT_LT(engine->nodes, deepening + 4 * deepening + 1024);
                ASSERT_TRUE(engine->testMove(move));
                moves.push_back(move);
            }
            if (run == 0) {
                first = moves;
            } else {
                EXPECT_EQ(moves, first);
            }
        }
        if (level.rootMargin > 0) {
            EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u);
        }
    }
}

// The score of a root move at a depth, searched with the full window as the margin's choice
// scores it.
int rootMoveScore(SearchProbe& engine, int move, int depth) {
    EXPECT_TRUE(engine.makeMove(move));
    const int newDepth = engine.inCheck() ? depth : depth - 1;
    const int score = -engine.searchFull(-MATE_SCORE, MATE_SCORE, newDepth, true);
    engine.unmakeMove();
    return score;
}

// The choice never takes a move more than the margin below the best, nor one into a mate the
// search sees while another move escapes it.
TEST(LevelSearch, ChoosesOnlyWithinTheMarginAndNeverALostMove) {
    struct Case {
        const char* fen;
        int margin;
        int depth;
    } cases[] = {
        {kMiddleGame, 40, 2},
        {kMiddleGame, 8, 3},
        // Black's king must not step where the rook and cannon mate it at once.
        {"4k4/9/9/9/9/9/9/4C4/9/R2K5 b", 9000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        std::set<int> chosen;
        for (unsigned seed = 0; seed < 20; ++seed) {
            auto engine = makeEngine<SearchProbe>(c.fen);
            engine->searching = true;
            std::srand(seed);
            const int move = engine->chooseWithinMargin(c.depth, c.margin);
            ASSERT_TRUE(engine->testMove(move));
            chosen.insert(move);
        }
        auto engine = makeEngine<SearchProbe>(c.fen);
        engine->searching = true;
        int moves[MOVE_LIST_CAPACITY];
        const int count = engine->generateMoves(moves, false);
        int best = -MATE_SCORE;
        for (int i = 0; i < count; ++i) {
            if (!engine->makeMove(moves[i])) continue;
            engine->unmakeMove();
            const int score = rootMoveScore(*engine, moves[i], c.depth);
            if (score > best) best = score;
        }
        for (int move : chosen) {
            const int score = rootMoveScore(*engine, move, c.depth);
            EXPECT_GE(score, best - c.margin) << moveName(move);
            EXPECT_GT(score, -WIN_SCORE) << moveName(move);
        }
        EXPECT_GT(chosen.size(), 1u);
    }
}

// A weaker level leaves the book after its plies; before them it plays from it at once.
TEST(LevelSearch, LeavesTheBookAfterItsPlies) {
    auto engine = makeEngine<SearchProbe>();
    SearchLimits limits;
    limits.bookPlies = 2;
    limits.clockFree = true;
    limits.maxDepth = 2;
    std::srand(1);
    engine->searchMain(1.0f, limits);
    EXPECT_EQ(engine->nodes, 0u);  // a book move
    play(*engine, {"h3e3", "h10g8"});
    engine->searchMain(1.0f, limits);
    EXPECT_GT(engine->nodes, 0u);
}

}  // namespace
}  // namespace dedovid
