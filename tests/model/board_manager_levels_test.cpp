// The computer's levels on the game's path: the board manager's search at a level, and a hint's,
// is the engine's search with that level's limits, repeatable once the seed is fixed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/engine.h"
#include "engine/game_codes.h"
#include "engine/levels.h"
#include "engine/search_seed.h"
#include "model/board_manager.h"

namespace {

constexpr const char* kPositions[] = {
    "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R=",
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1CN1C1N2/9/R1BAKABR1-",
};
constexpr float kSeconds = 0.03f;  // 30,000 nodes once the seed is fixed
constexpr int kHint = -1;

// The move the engine's own search gives with these limits, as grid indexes.
std::pair<int, int> referenceMove(const unsigned char* cells, int player,
                                  const dedovid::SearchLimits& limits) {
    std::unique_ptr<dedovid::Engine> engine(new (std::nothrow) dedovid::Engine());
    engine->startup(0, cells);
    if (player != engine->getPlayer()) engine->changePlayer();
    int fromColumn = 0;
    int fromRow = 0;
    int toColumn = 0;
    int toRow = 0;
    EXPECT_TRUE(engine->findSolution(kSeconds, limits, fromColumn, fromRow, toColumn, toRow));
    return {dedovid::cellAt(fromColumn, fromRow), dedovid::cellAt(toColumn, toRow)};
}

// The seed stays fixed for the rest of the process, as dedovid --seed leaves it; ctest runs each
// test in a process of its own.
TEST(BoardManagerLevels, EachLevelAndAHintPlayTheEnginesSearchWithTheirLimits) {
    const int difficulties[] = {kHint, 0, 1, 2, 3, 4, 5};
    BoardManager* manager = new BoardManager();
    for (const char* position : kPositions) {
        for (const int difficulty : difficulties) {
            const dedovid::Level& level =
                difficulty == kHint ? dedovid::FULL_STRENGTH : dedovid::levelOf(difficulty);
            const dedovid::SearchLimits limits = dedovid::levelSearchLimits(level, kSeconds, true);
            for (unsigned seed = 0; seed < 4; ++seed) {
                SCOPED_TRACE(std::string(position) + " difficulty " + std::to_string(difficulty) +
                             " seed " + std::to_string(seed));
                manager->startGame(0, position);
                dedovid::fixSearchSeed(seed);
                int from = -1;
                int to = -1;
                ASSERT_TRUE(difficulty == kHint ? manager->findSolution(kSeconds, from, to)
                                                : manager->findSolution(kSeconds, level, from, to));
                manager->releaseSearchTable();
                std::srand(seed);
                const std::pair<int, int> expected =
                    referenceMove(manager->getBoardData(), manager->getCurrentPlayer(), limits);
                EXPECT_EQ(from, expected.first);
                EXPECT_EQ(to, expected.second);
            }
        }
    }
    manager->release();
}

}  // namespace
