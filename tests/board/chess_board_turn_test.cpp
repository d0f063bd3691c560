// ChessBoard turn flow: two-player games to capture, check, mate and a repetition ruling; a game
// against the computer, give-first, undo, and the game clock.
#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"
#include "tests/unreachable_positions.h"

namespace {

using board_testing::BoardTest;

// Plays games by taps and loop steps and compares what the board shows and sounds with what its
// board manager holds. Cells run row by row from black's back row, nine to a row, so 64 is row 7,
// column 1. Player 0 is red and opens; player 1 is black, the computer's side in a PVC game. A new
// board needs a step to reach its turn; a move then goes from TURN through MOVING back to TURN, or
// on to ENDING and OVER, while an undo passes through UNDOING. One step adds 0.1 s to a running
// game clock.
const rt::Rgba kBannerRed(226, 82, 0, 255);
const rt::Rgba kBannerBlack(0, 0, 0, 255);

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class BoardTurnTest : public BoardTest {};

// Red's cannon on 64 takes the knight on 1, jumping the black cannon on 19. The first checks cover
// what changes as the slide starts, the later ones what stands once it has settled.
TEST_F(BoardTurnTest, ACaptureIsAnnouncedAndMarkedInTheMoversColour) {
    makeBoard(GAME_TYPE_PVP);
    step();
    // Sounds from setting up are dropped here, so the exact list compared below holds this move's
    // sounds and no others.
    board_->sounds.clear();
    tapCell(64);
    tapCell(1);
    // No step has run since the second tap: the move tips go and cell 64 empties as the slide
    // begins, not as it ends.
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_MOVING);
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
    EXPECT_EQ(board_->getPieceByGridIndex(64), nullptr);
    settle();
    EXPECT_EQ(board_->sounds,
              (std::vector<std::string>{"sound/select.wav", "sound/go.wav", "sound/chi.mp3"}));
    ASSERT_NE(bannerLabel(), nullptr);
    EXPECT_EQ(bannerLabel()->getString(), text("str_eat"));
    EXPECT_EQ(bannerLabel()->getTextColor(), kBannerRed);
    // The 32 starting pieces less the taken knight. Cell 1 now answers with 13, the red cannon,
    // where the knight's 19 stood.
    EXPECT_EQ(board_->getPieces().size(), 31u);
    EXPECT_EQ(board_->getPieceByGridIndex(1)->getPieceCode(), 13);
    EXPECT_EQ(board_->getCurPlayer(), 1);
    expectMoveMarked(64, 1);
    // The banner shows for 1.3 s in all while the next turn goes on.
    frames(64);
    // The two checks bracket the end of the banner: still up 64 frames after settling, gone two
    // frames later. Changing the slide's length moves this window as much as changing the banner's
    // duration does.
    EXPECT_NE(banner(), nullptr);
    frames(2);
    EXPECT_EQ(banner(), nullptr);
}

// Red and black each give a check with the colours as they are and swapped. Banner colour and mark
// pair must follow the drawn colour, not the side: red moving under a swap gets the black banner
// and the black marks.
TEST_F(BoardTurnTest, ACheckBannerIsWrittenInTheColourTheMoverIsDrawnIn) {
    struct Case {
        const char* position;
        int from, to;
        bool flip;
        rt::Rgba colour;
        int marks;  // the first of the two last-move marks used
    };
    // In the second position black's rook goes from 72 (row 8, column 0) to 81 (row 9, column 0)
    // and checks the red king on 84 along the bottom row. The trailing "=" in the string gives
    // black the move.
    const Case cases[] = {
        {board_testing::kPerpetualCheck, 9, 0, false, kBannerRed, 0},
        {board_testing::kPerpetualCheck, 9, 0, true, kBannerBlack, 2},
        {"4k4/9/9/9/9/9/9/9/r8/3K5=", 72, 81, false, kBannerBlack, 2},
        {"4k4/9/9/9/9/9/9/9/r8/3K5=", 72, 81, true, kBannerRed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " flip " << c.flip);
        // The swap is set before the board is made, so the pieces, marks and banner are created
        // under the rule being tested.
        GameData::getInstance()->flipColor(c.flip);
        makeBoard(GAME_TYPE_PVP, c.position, 1);
        step();
        play(c.from, c.to);
        // State 2 is the manager's value for a check that isn't mate; the mate and the repetition
        // ruling further down give 3 and 6.
        EXPECT_EQ(board_->getBoardManager()->getState(), 2);
        ASSERT_NE(bannerLabel(), nullptr);
        EXPECT_EQ(bannerLabel()->getString(), text("str_check"));
        EXPECT_EQ(bannerLabel()->getTextColor(), c.colour);
        EXPECT_EQ(count(board_->sounds, "sound/jiangjun.mp3"), 1);
        // The four marks form two pairs: 0 and 1 for the side drawn in red, 2 and 3 for the side
        // drawn in black. The first of a pair lies on the cell left, the second on the cell
        // reached.
        EXPECT_TRUE(board_->getTrackSprites()[c.marks]->isVisible());
        EXPECT_EQ(board_->getTrackSprites()[c.marks]->getPosition(),
                  board_->getGridPosByIndex(c.from));
        EXPECT_EQ(board_->getTrackSprites()[c.marks + 1]->getPosition(),
                  board_->getGridPosByIndex(c.to));
        board_->removeFromParent();
    }
    // The loop removed its last board from the scene, which destroys it, so the fixture's pointer
    // must not keep its address.
    board_ = nullptr;
}

// Red mates by going up the right-hand column, from 53 (row 5, column 8) to 8 (row 0, column 8).
// The test then follows the board through ENDING to OVER.
TEST_F(BoardTurnTest, AMateEndsTheGameTwoSecondsLaterWithItsResultPublishedFirst) {
    makeBoard(GAME_TYPE_PVP, board_testing::kMateInOne, 10);
    board_testing::LevelListener* listener = listenLevel();
    step();
    tapCell(53);
    tapCell(8);
    // Four steps are enough for the slide to finish and the mate to be recognised, but far too few
    // for the two-second ending.
    step(4);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_ENDING);
    ASSERT_NE(bannerLabel(), nullptr);
    EXPECT_EQ(bannerLabel()->getString(), text("str_kill"));
    EXPECT_EQ(count(board_->sounds, "sound/juesha.mp3"), 1);
    // Nothing answers a finger while the game ends.
    board_->sounds.clear();
    // One tap for each side's half of the board, cells 4 and 85. Silence and a hidden cursor show
    // that neither was taken as a selection.
    tapCell(4);
    tapCell(85);
    EXPECT_TRUE(board_->sounds.empty());
    EXPECT_FALSE(board_->getCursorSprite()->isVisible());
    // Brackets the two seconds: after 18 steps, 1.8 s, the game is still ending; after 22, 2.2 s,
    // it is over.
    step(18);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_ENDING);
    step(4);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_OVER);
    ASSERT_FALSE(listener->states.empty());
    EXPECT_EQ(listener->states.back(), BOARD_STATE_OVER);
    // Result 3 is red's win. The listener's last event and LevelData must agree on it, while
    // isPlayerWin stays false because two people share this board.
    EXPECT_EQ(listener->results.back(), 3);
    EXPECT_EQ(LevelData::getInstance()->getGameResult(), 3);
    EXPECT_FALSE(board_->isPlayerWin());
    tapCell(4);
    EXPECT_TRUE(board_->sounds.empty());
}

// Through the ending and under the result, the final move is marked as every other move is,
// in the colour its side is drawn in, and no piece keeps a selection ring.
TEST_F(BoardTurnTest, TheEndingMarksTheFinalMoveWithNothingSelected) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "colours swapped" : "colours as they are");
        data()->flipColor(flip);
        makeBoard(GAME_TYPE_PVP, board_testing::kMateInOne, 3);
        step();
        play(53, 8);
        for (int state : {BOARD_STATE_ENDING, BOARD_STATE_OVER}) {
            // The first pass looks at the board during the ending. The second runs 2.5 s more,
            // past the two-second ending, and repeats the same checks under the result.
            if (state == BOARD_STATE_OVER) step(25);
            ASSERT_EQ(board_->getBoardState(), state);
            expectMoveMarked(53, 8, flip);
            EXPECT_EQ(board_->getSelectedPiece(), nullptr);
            for (const auto& entry : board_->getPieces()) {
                EXPECT_FALSE(entry.second->getIsSelected()) << "piece on " << entry.first;
            }
        }
        EXPECT_EQ(board_->gameResult(), 3);
        board_->removeFromParent();
    }
    board_ = nullptr;
}

// Red's rook checks from 0 and from 9 in turn while black's king steps between 4 and 13, so the
// position comes back after four moves until the manager rules on it.
TEST_F(BoardTurnTest, KeepingOnCheckingLosesByTheRepetitionRuling) {
    makeBoard(GAME_TYPE_PVP, board_testing::kPerpetualCheck, 1);
    step();
    const int moves[4][2] = {{9, 0}, {4, 13}, {0, 9}, {13, 4}};
    int redChecks = 0;
    // The loop stops as soon as the board leaves its turn, so the test doesn't fix the move on
    // which the ruling falls. Sixteen moves, four full cycles, is the limit if no ruling comes.
    for (int i = 0; i < 16 && board_->getBoardState() == BOARD_STATE_TURN; ++i) {
        play(moves[i % 4][0], moves[i % 4][1]);
        // Even values of i are red's moves, and they all give check. The count includes a ruling
        // move by red, which has no check sound, hence the "at most" comparison below.
        redChecks += i % 2 == 0 ? 1 : 0;
    }
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_ENDING);
    // Red kept checking: black wins by the ruling. The ruling's move is announced by nothing
    // but the move's own sound.
    EXPECT_EQ(board_->getBoardManager()->getState(), 6);
    EXPECT_EQ(board_->sounds.back(), "sound/go.wav");
    EXPECT_LE(count(board_->sounds, "sound/jiangjun.mp3"), redChecks);
    step(25);
    EXPECT_EQ(LevelData::getInstance()->getGameResult(), 6);
}

// One full exchange with the computer, followed through the start of its search, the hand-over of
// the result and the slide of its piece.
TEST_F(BoardTurnTest, TheComputerRepliesWhileFramesRun) {
    data()->setDifficulty(0);
    makeBoard(GAME_TYPE_PVC);
    step(3);
    // Three steps have run, but the clock stands still until the first move begins the game.
    EXPECT_EQ(board_->getGameTime(), 0);
    tapCell(64);
    tapCell(67);
    EXPECT_TRUE(board_->getIsGameBegun());
    step(4);
    ASSERT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    EXPECT_EQ(board_->getCurPlayer(), 1);
    // The turn passes to the computer when the slide ends, yet the search starts on the following
    // loop step, hence the extra step before its state is checked.
    EXPECT_TRUE(board_->isAITurn());
    step();
    EXPECT_NE(board_->getAIState(), AI_STATE_IDLE);
    // The computer's turn takes no touches.
    board_->sounds.clear();
    tapCell(70);
    EXPECT_TRUE(board_->sounds.empty());
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    // Frames and loop steps go on while it thinks (however far it has got), then its move
    // starts at the first loop step after its end.
    step(3);
    waitForSearch();
    // Scripted runs wait on the background job: it lasts until the board has taken the move.
    if (board_->getBoardState() == BOARD_STATE_TURN) {
        EXPECT_EQ(rt::Director::getInstance()->getBackgroundJobCount(), 1);
        step();
    }
    EXPECT_EQ(rt::Director::getInstance()->getBackgroundJobCount(), 0);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_MOVING);
    EXPECT_EQ(board_->getAIState(), AI_STATE_USED);
    settle();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 2);
    // Compares the pieces on show with the manager's cells, so a reply applied to one and not the
    // other fails here.
    EXPECT_EQ(shownCodes(), managerCodes());
    const std::vector<rt::Sprite*>& marks = board_->getTrackSprites();
    // The computer plays black, so its reply uses marks 2 and 3, and red's pair from the move
    // before must be hidden.
    EXPECT_FALSE(marks[0]->isVisible() || marks[1]->isVisible());
    EXPECT_TRUE(marks[2]->isVisible() && marks[3]->isVisible());
    int from = -1;
    int to = -1;
    ASSERT_TRUE(board_->getBoardManager()->getLastMove(from, to));
    EXPECT_EQ(marks[3]->getPosition(), board_->getGridPosByIndex(to));
    // The clock ran from the first move on: 4 + 1 + 1 + the reply's steps.
    EXPECT_GT(board_->getGameTime(), 0.55f);
}

TEST_F(BoardTurnTest, GiveFirstLetsTheComputerOpenAndItsMoveAloneIsNotTakenBack) {
    makeBoard(GAME_TYPE_PVC);
    step();
    board_testing::LevelListener* listener = listenLevel();
    const std::size_t eventsBefore = listener->states.size();
    ASSERT_TRUE(board_->isCanGiveFirst());
    tapCell(64);
    ASSERT_FALSE(board_->getMoveTipSprites().empty());
    board_->giveFirst();
    EXPECT_EQ(board_->getCurPlayer(), 1);
    // The player's selection and its tips go with the turn.
    EXPECT_EQ(board_->getSelectedPiece(), nullptr);
    EXPECT_TRUE(board_->getMoveTipSprites().empty());
    EXPECT_TRUE(board_->getIsGameBegun());
    EXPECT_FALSE(board_->isCanGiveFirst());
    // Told although the published state stays a turn.
    ASSERT_EQ(listener->states.size(), eventsBefore + 1);
    EXPECT_EQ(listener->states.back(), BOARD_STATE_TURN);
    settle();
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 1);
    // With a move on the board, a second call changes nothing and the turn stays with the player.
    board_->giveFirst();
    EXPECT_EQ(board_->getCurPlayer(), 0);

    // Taking back the computer's move alone would only let it play again: no undo is offered.
    board_->sounds.clear();
    EXPECT_FALSE(board_->isCanUndo());
    EXPECT_FALSE(board_->undoMove());
    // Leaves time for a delayed undo or a fresh search to show itself before the count is checked
    // again.
    step(4);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 1);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    EXPECT_TRUE(board_->sounds.empty());

    // After the player's move and the reply, an undo takes both back and the opening stands.
    int from = -1;
    int to = -1;
    // The computer's opening isn't fixed, so a legal move is looked up instead of written down.
    // The scan stops at the first red piece that can move and takes its first destination; the
    // buffer has room for the whole board.
    for (int index = 0; index < dedovid::BOARD_CELLS && to < 0; ++index) {
        const Piece* piece = board_->getPieceByGridIndex(index);
        int legal[dedovid::BOARD_CELLS];
        if (piece != nullptr &&
            board_->getBoardManager()->isPlayerPiece(0, piece->getPieceCode()) &&
            board_->getBoardManager()->getAllLegalMoves(dedovid::columnOfCell(index),
                                                        dedovid::rowOfCell(index), legal) > 0) {
            from = index;
            to = legal[0];
        }
    }
    ASSERT_GE(to, 0);
    play(from, to);
    settle();
    // Opening, player's move and reply make three. The undo takes off two, which leaves the
    // opening and the player to move, just as before.
    ASSERT_EQ(board_->getBoardManager()->getMoveCount(), 3);
    EXPECT_TRUE(board_->isCanUndo());
    ASSERT_TRUE(board_->undoMove());
    settle();
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 1);
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_FALSE(board_->isCanUndo());
}

// giveFirst is also called where it isn't offered, to show that the method itself refuses and
// doesn't rely on the caller asking isCanGiveFirst.
TEST_F(BoardTurnTest, GiveFirstOnlyBeforeTheFirstMoveOfAGameAgainstTheComputer) {
    const GAME_TYPE types[] = {GAME_TYPE_PVP, GAME_TYPE_PUZZLE};
    for (GAME_TYPE type : types) {
        makeBoard(type);
        step();
        EXPECT_FALSE(board_->isCanGiveFirst());
        board_->giveFirst();
        EXPECT_EQ(board_->getCurPlayer(), 0);
        board_->removeFromParent();
    }
    makeBoard(GAME_TYPE_PVC);
    step();
    play(64, 67);
    EXPECT_FALSE(board_->isCanGiveFirst());
}

TEST_F(BoardTurnTest, UndoAgainstTheComputerTakesBackTheReplyAndTheMove) {
    makeBoard(GAME_TYPE_PVC);
    step();
    const std::vector<int> start = shownCodes();
    play(64, 67);
    // Two moves already: play returns after the computer has answered too, so the undo has a pair
    // to take back.
    ASSERT_EQ(board_->getBoardManager()->getMoveCount(), 2);
    board_->sounds.clear();
    ASSERT_TRUE(board_->isCanUndo());
    ASSERT_TRUE(board_->undoMove());
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_UNDOING);
    // The two moves slide back one after the other: after 0.4 s the board is still undoing, after
    // 0.8 s it is done. The sounds match: one for the undo and one for each slide.
    step(4);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_UNDOING);
    step(4);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_EQ(shownCodes(), start);
    EXPECT_EQ(board_->sounds,
              (std::vector<std::string>{"sound/undo.mp3", "sound/go.wav", "sound/go.wav"}));
    EXPECT_FALSE(board_->isCanUndo());
    // With no move left in the game there is no last move to mark.
    for (rt::Sprite* mark : board_->getTrackSprites()) EXPECT_FALSE(mark->isVisible());
    // Five more steps show that the computer doesn't start moving by itself after the undo.
    step(5);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
}

// Between two players a single move is taken back, so the turn returns to red, who made it. The
// knight, code 19, must reappear on cell 1.
TEST_F(BoardTurnTest, UndoBetweenPlayersTakesBackOneMoveAndBringsBackACapture) {
    makeBoard(GAME_TYPE_PVP);
    step();
    const std::vector<int> start = shownCodes();
    play(64, 1);
    ASSERT_EQ(board_->getCurPlayer(), 1);
    ASSERT_TRUE(board_->undoMove());
    settle();
    EXPECT_EQ(board_->getCurPlayer(), 0);
    EXPECT_EQ(shownCodes(), start);
    EXPECT_EQ(board_->getPieceByGridIndex(1)->getPieceCode(), 19);
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 0);
    // With nothing left to take back, undo reports false and the board stays in its turn.
    EXPECT_FALSE(board_->undoMove());
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
}

TEST_F(BoardTurnTest, UndoWaitsForTheTurn) {
    makeBoard(GAME_TYPE_PVP);
    // No step has run yet, so the board hasn't reached its first turn and refuses the undo.
    EXPECT_FALSE(board_->undoMove());
    step();
    tapCell(64);
    tapCell(67);
    // Mid-slide: no undo, no selection; the slide ends as it began.
    step(2);
    EXPECT_FALSE(board_->undoMove());
    board_->sounds.clear();
    // Cell 70 holds red's other cannon, a piece red could select in its turn. Here the tap must
    // leave no selection, no sound and no change to the slide.
    tapCell(70);
    EXPECT_FALSE(board_->getPieceByGridIndex(70)->getIsSelected());
    EXPECT_TRUE(board_->sounds.empty());
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_MOVING);
    settle();
    EXPECT_EQ(board_->getPieceByGridIndex(67)->getPieceCode(), 13);
}

// The string is the position after red's cannon went from 70 to 67, with black to move. A resumed
// game counts as begun at once, so its clock runs from the first step: 42 becomes 42.1.
TEST_F(BoardTurnTest, AResumedGameKeepsItsClockAndSideToMove) {
    makeBoard(GAME_TYPE_PVP, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=", 42);
    EXPECT_TRUE(board_->getIsGameBegun());
    EXPECT_EQ(board_->getGameTime(), 42);
    step();
    EXPECT_EQ(board_->getCurPlayer(), 1);
    EXPECT_NEAR(board_->getGameTime(), 42.1f, 1e-4);
}

TEST_F(BoardTurnTest, AResumedGameAgainstTheComputerWithBlackToMoveStartsASearch) {
    makeBoard(GAME_TYPE_PVC, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=", 9);
    // The first step brings the board to its turn and the second starts the search, the same
    // one-step gap as after a player's move.
    step();
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_TURN);
    EXPECT_EQ(board_->getAIState(), AI_STATE_IDLE);
    step();
    EXPECT_NE(board_->getAIState(), AI_STATE_IDLE);
    settle();
    EXPECT_EQ(board_->getCurPlayer(), 0);
    // The move count starts from the resumed position: red's earlier cannon move isn't in it, the
    // computer's reply is.
    EXPECT_EQ(board_->getBoardManager()->getMoveCount(), 1);
}

// The rook on 8 checks the king on 4 along row 0 and the rook on 9 holds row 1, so black has no
// escape. The board must find this out itself, since no move is made that could announce it.
TEST_F(BoardTurnTest, AGameAlreadyDecidedWhenSetUpEndsInsteadOfWaitingForTheComputer) {
    // Black, the computer, is to move and mated: its search finds nothing to play.
    makeBoard(GAME_TYPE_PVC, "4k3R/R8/9/9/9/9/9/9/9/3K5=", 30);
    board_testing::LevelListener* listener = listenLevel();
    step(2);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_ENDING);
    step(22);
    EXPECT_EQ(board_->getBoardState(), BOARD_STATE_OVER);
    EXPECT_EQ(listener->results.back(), 3);
    EXPECT_TRUE(board_->isPlayerWin());
}

// Feeds in saved positions that can't arise in play and strings that aren't positions. The board
// must start afresh, clear the saved game and tell the player once.
TEST_F(BoardTurnTest, AnImpossibleSavedGameIsDroppedForANewOne) {
    struct Case {
        GAME_TYPE type;
        std::string saved;
    };
    std::vector<Case> cases;
    const GAME_TYPE types[] = {GAME_TYPE_PVC, GAME_TYPE_PVP, GAME_TYPE_PUZZLE};
    for (const auto& c : unreachable_positions::kUnreachable)
        cases.push_back({types[cases.size() % 3], unreachable_positions::positionString(c)});
    for (const char* text : unreachable_positions::kMalformed)
        cases.push_back({types[cases.size() % 3], text});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        std::vector<std::string>& log = captureLog();
        // Emptied for each case, so the counts of 1 below belong to this board alone.
        log.clear();
        makeBoard(c.type, c.saved, 50);
        EXPECT_EQ(logged(log, "impossible saved game dropped"), 1);
        EXPECT_FALSE(data()->isExistUnfinishedGame(c.type));
        // The player is told once, on the screen the board enters.
        EXPECT_EQ(logged(log, "Toast msg ---> " + text("str_saved_game_lost")), 1);
        // The notice has already been used up by the message on entering, so asking again gives
        // false.
        EXPECT_FALSE(data()->takeDroppedGameNotice());
        EXPECT_EQ(board_->getGameTime(), 0);
        EXPECT_FALSE(board_->getIsGameBegun());
        // A separate manager started from the default data gives the expected cells. The 50
        // seconds passed in must go with the dropped game, as the zero clock above shows.
        BoardManager expected;
        expected.startGame(0, data()->getChessData());
        EXPECT_EQ(managerCodes(), std::vector<int>(expected.getBoardData(),
                                                   expected.getBoardData() + dedovid::BOARD_CELLS));
        EXPECT_EQ(shownCodes(), managerCodes());
        board_->removeFromParent();
    }
    board_ = nullptr;
}

}  // namespace
