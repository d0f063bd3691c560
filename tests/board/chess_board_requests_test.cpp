// ChessBoard requests: hints and what they cost, restart (also mid-slide), the saving rules, and
// requests made while a hint search holds the engine.
#include <gtest/gtest.h>

#include <mutex>

#include "tests/board/board_fixture.h"

namespace {

using board_testing::BoardTest;

class BoardRequestsTest : public BoardTest {
  protected:
    // Asks for a hint and steps until the search has started; the caller holds `lock` on the
    // search lock, so the search cannot end before the lock is dropped.
    void startHeldHint(std::unique_lock<std::mutex>& lock) {
        lock = std::unique_lock<std::mutex>(board_->getSearchShare()->searchLock);
        ASSERT_TRUE(board_->showHints());
        step();
        ASSERT_TRUE(board_->isSearchRunning());
    }
    void endHeldHint(std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        waitForSearch();
    }
};

TEST_F(BoardRequestsTest, AHintSelectsThePieceAndMarksItsDestinationOncePerTurn) {
    makeBoard(GAME_TYPE_PVP);
    step();
    EXPECT_TRUE(board_->isCanHint());
    tapCell(81);
    ASSERT_FALSE(board_->getMoveTipSprites().empty());
    board_->sounds.clear();
    ASSERT_TRUE(board_->showHints());
    EXPECT_FALSE(board_->isCanHint());
    EXPECT_FALSE(board_->showHints());
    settle();
    Piece* selected = board_->getSelectedPiece();
    ASSERT_NE(selected, nullptr);
    if (selected->getBoardGridIndex() == 81) {
        // The hint chose the rook already selected: its tips still describe its moves.
        board_->deselect();
        board_->sounds.clear();
        ASSERT_FALSE(board_->showHints());
        selected = board_->getSelectedPiece();
    }
    // The hint's piece shows no tips, the rook's are gone with its selection.
    EXPECT_TRUE(board_->getBoardManager()->isPlayerPiece(0, selected->getPieceCode()));
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
    rt::Sprite* mark = board_->getHintMarkSprite();
    EXPECT_TRUE(mark->isVisible());
    const rt::Vec2 at = mark->getPosition();
    const int to = board_->getGridIndexByPos(at.x, at.y);
    int legal[dedovid::BOARD_CELLS];
    const int index = selected->getBoardGridIndex();
    const int n = board_->getBoardManager()->getAllLegalMoves(dedovid::columnOfCell(index),
                                                              dedovid::rowOfCell(index), legal);
    EXPECT_NE(std::find(legal, legal + n, to), legal + n);
    EXPECT_EQ(board_->sounds, (std::vector<std::string>{"sound/select.wav", "sound/tishi.mp3"}));
    EXPECT_TRUE(board_->isCanHint());

    // A tap hides the mark; asking again this turn shows it again for free.
    tapCell(index);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    EXPECT_FALSE(board_->showHints());
    EXPECT_TRUE(mark->isVisible());
    step(3);
    EXPECT_EQ(mark->getPosition().x, board_->getGridPosByIndex(to).x);

    // The next turn pays for a new one.
    EXPECT_EQ(board_->getSelectedPiece(), selected);
    tapCell(to);
    settle();
    EXPECT_EQ(board_->getCurPlayer(), 1);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(board_->showHints());
}

// What the game screen charges for: a hint once shown, an undo once carried out; nothing for
// one that a restart overtook, nor for a hint shown again in the same turn.
TEST_F(BoardRequestsTest, PointsAreOwedOnlyForAHintShownOrAnUndoCarriedOut) {
    makeBoard(GAME_TYPE_PVP);
    int hints = 0;
    int undos = 0;
    board_->setHintShownCallback([&hints] { ++hints; });
    board_->setUndoStartedCallback([&undos] { ++undos; });
    step();

    std::unique_lock<std::mutex> lock;
    startHeldHint(lock);
    board_->restartGame();
    endHeldHint(lock);
    settle();
    EXPECT_EQ(hints, 0);
    EXPECT_FALSE(board_->getHintMarkSprite()->isVisible());

    ASSERT_TRUE(board_->showHints());
    settle();
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(board_->showHints());  // shown again, free
    EXPECT_EQ(hints, 1);

    board_->deselect();  // the hint's piece may be the cannon
    play(64, 67);
    startHeldHint(lock);
    ASSERT_TRUE(board_->undoMove());  // waits for the search
    board_->restartGame();
    endHeldHint(lock);
    settle();
    EXPECT_EQ(undos, 0);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);

    play(64, 67);
    ASSERT_TRUE(board_->undoMove());
    EXPECT_EQ(undos, 1);
    settle();
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
}

// A hint asked for is dropped, uncharged, when the person moves before its search has started;
// the next turn asks for its own.
TEST_F(BoardRequestsTest, AMoveMadeBeforeTheHintSearchStartsDropsTheHint) {
    makeBoard(GAME_TYPE_PVP);
    int hints = 0;
    board_->setHintShownCallback([&hints] { ++hints; });
    step();
    ASSERT_TRUE(board_->showHints());
    tapCell(64);
    tapCell(67);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_MOVING);
    settle();
    EXPECT_EQ(board_->getCurPlayer(), 1);
    EXPECT_EQ(board_->getAIState(), AI_STATE_IDLE);
    EXPECT_FALSE(board_->getHintMarkSprite()->isVisible());
    EXPECT_EQ(hints, 0);
    EXPECT_TRUE(board_->isCanHint());
    ASSERT_TRUE(board_->showHints());
    settle();
    EXPECT_EQ(hints, 1);
    ASSERT_NE(board_->getSelectedPiece(), nullptr);
    EXPECT_TRUE(
        board_->getBoardManager()->isPlayerPiece(1, board_->getSelectedPiece()->getPieceCode()));
}

// An undo takes the selection and its tips with it; one that returns a new game to where it
// began leaves no game: the clock stops, the computer may open again, and nothing is stored.
TEST_F(BoardRequestsTest, AnUndoBackToTheStartLeavesAnUntouchedGame) {
    makeBoard(GAME_TYPE_PVC);
    step();
    ASSERT_TRUE(board_->isCanGiveFirst());
    play(64, 67);
    settle();
    ASSERT_EQ(board_->getBoardManager()->getMoveCount(), 2);
    // A copy stored on the way (the app went to the background, say).
    board_->saveCurGame();
    ASSERT_TRUE(data()->isExistUnfinishedGame(GAME_TYPE_PVC));
    tapCell(81);
    ASSERT_NE(board_->getSelectedPiece(), nullptr);
    ASSERT_FALSE(board_->getMoveTipSprites().empty());

    ASSERT_TRUE(board_->undoMove());
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
    for (const auto& entry : board_->getPieces()) EXPECT_FALSE(entry.second->getIsSelected());
    settle();
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
    EXPECT_FALSE(board_->getIsGameBegun());
    EXPECT_EQ(board_->getGameTime(), 0);
    EXPECT_TRUE(board_->isCanGiveFirst());
    EXPECT_FALSE(data()->isExistUnfinishedGame(GAME_TYPE_PVC));
    step(10);
    EXPECT_EQ(board_->getGameTime(), 0);
    board_->saveCurGame();
    EXPECT_FALSE(data()->isExistUnfinishedGame(GAME_TYPE_PVC));
}

TEST_F(BoardRequestsTest, NoHintOutsideAPersonsTurn) {
    makeBoard(GAME_TYPE_PVC);
    EXPECT_FALSE(board_->showHints());  // the first turn is not entered yet
    step();
    tapCell(64);
    tapCell(67);
    EXPECT_FALSE(board_->showHints());  // sliding
    step(4);
    ASSERT_TRUE(board_->isAITurn());
    EXPECT_FALSE(board_->isCanHint());
    EXPECT_FALSE(board_->showHints());
    settle();
    EXPECT_TRUE(board_->showHints());
}

TEST_F(BoardRequestsTest, AnUndoClearsAHintThatNoLongerApplies) {
    makeBoard(GAME_TYPE_PVP);
    step();
    play(64, 67);
    ASSERT_TRUE(board_->showHints());
    settle();
    ASSERT_TRUE(board_->getHintMarkSprite()->isVisible());
    ASSERT_TRUE(board_->undoMove());
    EXPECT_FALSE(board_->getHintMarkSprite()->isVisible());
    settle();
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_EQ(board_->getAIState(), AI_STATE_IDLE);
    EXPECT_TRUE(board_->showHints());
}

TEST_F(BoardRequestsTest, RequestsDuringAHintSearchWaitForItsEnd) {
    makeBoard(GAME_TYPE_PVP);
    step();
    play(64, 67);
    std::unique_lock<std::mutex> lock;
    startHeldHint(lock);
    // Touches are refused with the waiting toast; undo is taken and carried out later.
    std::vector<std::string>& log = captureLog();
    board_->sounds.clear();
    tapCell(19);
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    EXPECT_TRUE(board_->sounds.empty());
    EXPECT_EQ(logged(log, "Toast msg ---> " + text("str_waiting")), 1);
    EXPECT_TRUE(board_->isCanUndo());
    EXPECT_TRUE(board_->undoMove());
    EXPECT_FALSE(board_->undoMove());
    EXPECT_FALSE(board_->showHints());
    step(3);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    endHeldHint(lock);
    step();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_UNDOING);
    settle();
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
    EXPECT_FALSE(board_->getHintMarkSprite()->isVisible());
    EXPECT_EQ(count(board_->sounds, "sound/tishi.mp3"), 0);
    EXPECT_EQ(board_->getCurPlayer(), 0);
}

TEST_F(BoardRequestsTest, RestartAndGiveFirstDuringAHintSearchWaitForItsEnd) {
    makeBoard(GAME_TYPE_PVC);
    step();
    std::unique_lock<std::mutex> lock;
    startHeldHint(lock);
    board_->giveFirst();
    step();
    EXPECT_EQ(board_->getCurPlayer(), 0);
    endHeldHint(lock);
    step();
    EXPECT_EQ(board_->getCurPlayer(), 1);
    EXPECT_FALSE(board_->getHintMarkSprite()->isVisible());
    settle();
    ASSERT_EQ(board_->getBoardManager()->getMoveCount(), 1);

    startHeldHint(lock);
    board_->restartGame();
    // Leaving now saves nothing of the game the player asked to start again.
    board_->saveCurGame();
    EXPECT_FALSE(data()->isExistUnfinishedGame(GAME_TYPE_PVC));
    step();
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 1);
    endHeldHint(lock);
    step();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_INIT);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
    EXPECT_FALSE(board_->getIsGameBegun());
}

TEST_F(BoardRequestsTest, SavingDuringAHintSearchStoresThePositionOnTheBoard) {
    makeBoard(GAME_TYPE_PVP);
    step();
    play(64, 67);
    const std::string position = board_->getBoardManager()->getBoardDataStr();
    std::unique_lock<std::mutex> lock;
    startHeldHint(lock);
    board_->saveCurGame();
    endHeldHint(lock);
    EXPECT_EQ(data()->getChessDataPVP(), position);
    EXPECT_EQ(position.back(), '=');
}

TEST_F(BoardRequestsTest, RestartStartsTheSameKindOfGameAgain) {
    makeBoard(GAME_TYPE_PVP);
    board_testing::LevelListener* listener = listenLevel();
    step();
    play(64, 67);
    data()->saveChessData(board_->getBoardManager()->getBoardDataStr(), 7);
    const std::vector<int> before = shownCodes();
    board_->restartGame();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_INIT);
    EXPECT_EQ(board_->getGameTime(), 0);
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_FALSE(board_->getIsGameBegun());
    EXPECT_FALSE(data()->isExistUnfinishedGame(GAME_TYPE_PVP));
    EXPECT_EQ(listener->states.back(), BOARD_STATE_INIT);
    EXPECT_NE(shownCodes(), before);
    EXPECT_EQ(shownCodes(), managerCodes());
    for (rt::Sprite* mark : board_->getTrackSprites()) EXPECT_FALSE(mark->isVisible());
    step();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
}

TEST_F(BoardRequestsTest, RestartOrUndoMidSlideLeavesNoSlidingPieceBehind) {
    struct Case {
        const char* name;
        bool undo;
    };
    const Case cases[] = {{"restart", false}, {"undo", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeBoard(GAME_TYPE_PVP);
        step();
        play(64, 67);
        tapCell(19);
        tapCell(22);
        step(2);
        ASSERT_EQ(board_->getBoardState(), BOARD_STATE_MOVING);
        if (c.undo) {
            // Refused until the slide has ended, which then ends as it began.
            EXPECT_FALSE(board_->undoMove());
            settle();
            EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 2);
            ASSERT_TRUE(board_->undoMove());
            step(2);
        }
        board_->restartGame();
        step(10);
        int piecesOnPicture = 0;
        for (rt::Node* child : board_->getBoardSprite()->getChildren()) {
            piecesOnPicture += dynamic_cast<Piece*>(child) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(piecesOnPicture, 32);
        EXPECT_EQ(shownCodes(), managerCodes());
        EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
        EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
        for (const auto& entry : board_->getPieces()) {
            EXPECT_EQ(entry.second->getPosition(), board_->getGridPosByIndex(entry.first));
        }
        board_->removeFromParent();
    }
    board_ = nullptr;
}

// A game read back from the store goes on with its moves: the last one is marked, and an undo
// takes back what it takes back in a live game.
TEST_F(BoardRequestsTest, AResumedGameMarksItsLastMoveAndTakesMovesBack) {
    struct Case {
        GAME_TYPE type;
        std::vector<std::pair<int, int>> moves;  // the persons'; the computer answers each
        int standingAfterUndo;
    };
    const Case cases[] = {
        {GAME_TYPE_PVP, {{64, 67}, {7, 24}}, 1},
        {GAME_TYPE_PVC, {{64, 67}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        makeBoard(c.type);
        step();
        for (const auto& move : c.moves) play(move.first, move.second);
        settle();
        const GameRecord played = board_->getBoardManager()->getGameRecord();
        ASSERT_EQ(played.moves.size(), 2u);
        board_->removeFromParent();
        // As the next start of the app finds it.
        GameData::releaseInstance();
        rt::KeyValueStore::releaseInstance();

        makeBoard(c.type);
        step();
        BoardManager* resumed = board_->getBoardManager();
        EXPECT_EQ(resumed->getGameRecord().start, played.start);
        EXPECT_EQ(resumed->getGameRecord().moves, played.moves);
        // Black made the last move: its marks are the second pair.
        const std::vector<rt::Sprite*>& marks = board_->getTrackSprites();
        int from = -1;
        int to = -1;
        ASSERT_TRUE(played.lastMove(from, to));
        EXPECT_TRUE(marks[2]->isVisible() && marks[3]->isVisible());
        EXPECT_EQ(marks[2]->getPosition(), board_->getGridPosByIndex(from));
        EXPECT_EQ(marks[3]->getPosition(), board_->getGridPosByIndex(to));

        ASSERT_TRUE(board_->isCanUndo());
        ASSERT_TRUE(board_->undoMove());
        settle();
        EXPECT_EQ(resumed->getMoveCount(), c.standingAfterUndo);
        unsigned char cells[dedovid::BOARD_CELLS];
        int player = -1;
        ASSERT_EQ(played.replay(c.standingAfterUndo, cells, player, from, to), c.standingAfterUndo);
        EXPECT_EQ(managerCodes(), std::vector<int>(cells, cells + dedovid::BOARD_CELLS));
        EXPECT_EQ(shownCodes(), managerCodes());
        EXPECT_EQ(resumed->getCurrentPlayer(), player);
        EXPECT_EQ(marks[0]->isVisible(), c.standingAfterUndo > 0);
        if (c.standingAfterUndo > 0) {
            EXPECT_EQ(marks[0]->getPosition(), board_->getGridPosByIndex(from));
            EXPECT_EQ(marks[1]->getPosition(), board_->getGridPosByIndex(to));
        }
        board_->removeFromParent();
    }
    board_ = nullptr;
}

// A kept record is used only when replaying it ends on the saved position; otherwise the game
// goes on from the position alone, as one with no record.
TEST_F(BoardRequestsTest, ARecordNotLeadingToTheSavedPositionIsIgnored) {
    // Red's cannon b2e2 played, black to move.
    const std::string saved = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR=";
    const std::string start = std::string(board_testing::kStart) + "-|";
    struct Case {
        std::string record;
        int standing;
    };
    const Case cases[] = {
        {start + "b2e2", 1},
        {start + "b2e2 h9g7", 0},          // goes further
        {start, 0},                        // ends at the start
        {start + "b2e2 b2e2", 0},          // a move that does not stand
        {start + "b2e2 ", 0},              // unreadable
        {"b2e2", 0},                       // no start
        {"4k4/9/9/9/9/9/9/9/9/3K5-|", 0},  // another start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        data()->setGameType(GAME_TYPE_PVP);
        data()->saveChessData(saved, 5, c.record);
        makeBoard(GAME_TYPE_PVP);
        step();
        BoardManager* manager = board_->getBoardManager();
        EXPECT_EQ(manager->getBoardDataStr(), saved);
        EXPECT_EQ(manager->getMoveCount(), c.standing);
        EXPECT_EQ(board_->isCanUndo(), c.standing > 0);
        EXPECT_EQ(board_->getTrackSprites()[0]->isVisible(), c.standing > 0);
        EXPECT_EQ(manager->getGameRecord().start,
                  c.standing > 0 ? std::string(board_testing::kStart) + "-" : saved);
        EXPECT_EQ(shownCodes(), managerCodes());
        board_->removeFromParent();
    }
    board_ = nullptr;
}

TEST_F(BoardRequestsTest, SavingFollowsTheGamesState) {
    // A game never begun leaves the store as it was.
    makeBoard(GAME_TYPE_PVC);
    step(5);
    board_->saveCurGame();
    EXPECT_FALSE(data()->isExistUnfinishedGame(GAME_TYPE_PVC));
    board_->removeFromParent();

    // A running game stores its position with the side to move and whole seconds.
    makeBoard(GAME_TYPE_PVP);
    step();
    tapCell(64);
    tapCell(67);
    step(26);
    ASSERT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    ASSERT_GT(board_->getGameTime(), 2.5f);
    ASSERT_LT(board_->getGameTime(), 3.0f);
    board_->saveCurGame();
    EXPECT_EQ(data()->getChessDataPVP(),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR=");
    EXPECT_EQ(data()->getCostTimePVP(), 2);
    board_->removeFromParent();

    // A finished game is no longer unfinished: an empty position and 0 seconds.
    makeBoard(GAME_TYPE_PVP, board_testing::kMateInOne, 20);
    step();
    play(53, 8);
    step(25);
    ASSERT_EQ(board_->getBoardState(), BOARD_STATE_OVER);
    board_->saveCurGame();
    EXPECT_FALSE(data()->isExistUnfinishedGame(GAME_TYPE_PVP));
    EXPECT_EQ(data()->getCostTimePVP(), 0);
}

}  // namespace
