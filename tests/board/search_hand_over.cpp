// The hand-over between a board and its search worker, run under ThreadSanitizer: boards
// destroyed while their search runs, at varied moments and right as it ends, must leave the
// board manager destroyed exactly once and the worker touching nothing of the board.
#include <gtest/gtest.h>

#include <random>

#include "tests/board/board_fixture.h"

namespace {

using board_testing::BoardTest;

// After red's central cannon, black to move: the computer answers from the book at once, so a
// thousand searches stay quick.
constexpr const char* kBlackToMove = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=";
constexpr int kRounds = 1000;

class SearchHandOverTest : public BoardTest {};

TEST_F(SearchHandOverTest, TheLastOfBoardAndWorkerDestroysTheManagerExactlyOnce) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> yields(0, 400);
    ASSERT_EQ(BoardManager::getLiveCount(), 0);
    int searchesOutlivingTheirBoard = 0;
    for (int round = 0; round < kRounds; ++round) {
        makeBoard(GAME_TYPE_PVC, kBlackToMove, 5);
        step(2);
        ASSERT_EQ(BoardManager::getLiveCount(), 1);
        ASSERT_NE(board_->getAIState(), AI_STATE_IDLE) << "round " << round;
        switch (round % 3) {
            case 0:  // at once
                break;
            case 1:  // somewhere during the search
                for (int i = yields(random); i > 0; --i) std::this_thread::yield();
                break;
            default:  // right as the outcome is published
                while (board_->getAIState() != AI_STATE_READY) std::this_thread::yield();
                break;
        }
        searchesOutlivingTheirBoard += board_->isSearchRunning() ? 1 : 0;
        board_->removeFromParent();
        board_ = nullptr;
        waitForSearch();
        ASSERT_EQ(BoardManager::getLiveCount(), 0) << "round " << round;
        GameData::getInstance()->cleanUnfinishedGame(GAME_TYPE_PVC);
    }
    // Not a requirement of the hand-over, only a sign that the test reached its subject.
    RecordProperty("searchesOutlivingTheirBoard", searchesOutlivingTheirBoard);
}

}  // namespace
