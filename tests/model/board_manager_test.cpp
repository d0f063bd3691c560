// BoardManager: position strings in and out, moves and undo as grid indexes, hostile input.
#include "model/board_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/engine.h"
#include "model/game_data.h"
#include "tests/unreachable_positions.h"

namespace {

// Loads position strings into a BoardManager and checks what it then reports: the board, the side
// to move, the state, the legal moves and the engine's choice. A square is one number, row * 9 +
// column, counted from the first rank of the written string, so 70 is row 7, column 7. Loading
// starts a new game, which lets one manager serve many positions in turn. The last test lets the
// engine play whole games through the same calls and reloads positions saved on the way.
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

class BoardManagerTest : public ::testing::Test {
  protected:
    // The manager is counted by references and starts with one, which is given back here. Google
    // Test builds a new fixture for each test, so no test sees another's moves.
    void TearDown() override { manager->release(); }
    BoardManager* manager = new BoardManager();
};

TEST_F(BoardManagerTest, ReadsAndWritesPositionStrings) {
    // The last red king that lands on the board decides the orientation. In the lower half the
    // ranks stay as given; in the upper half, or with no such king, their order is reversed and
    // the columns stay. A king in an eleventh rank or a tenth column does not count. Ranks that
    // are too long are cut: in "23k5" the digits skip 2 + 3 = 5 columns, the king lands on column
    // 5, and only three of the last five empty cells fit, so it is written "5k3".
    const struct {
        const char* name;
        const char* position;
        const char* written;
        // 0 is red to move and 1 is black. Only a closing "=" gives black.
        int player;
    } cases[] = {
        {"start", kStart, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR-", 0},
        {"red ranks first are reversed",
         "RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR-", 0},
        {"puzzle with the red king below", "5k3/2P1P4/9/9/9/9/9/3p5/4pC3/3K5",
         "5k3/2P1P4/9/9/9/9/9/3p5/4pC3/3K5-", 0},
        {"black to move", "4k4/9/9/9/9/9/9/9/4R4/3K5=", "4k4/9/9/9/9/9/9/9/4R4/3K5=", 1},
        {"other markers mean red", "4k4/9/9/9/9/9/9/9/4R4/3K5-", "4k4/9/9/9/9/9/9/9/4R4/3K5-", 0},
        {"digits adding up past the board", "23k5/2r1P1R1C/3ab4/9/9/9/9/5N3/2p1p4/3K5",
         "5k3/2r1P1R1C/3ab4/9/9/9/9/5N3/2p1p4/3K5-", 1 - 1},
        {"unknown characters are empty cells", "3k0x3/9/9/9/9/9/9/9/9/4K 3",
         "3k5/9/9/9/9/9/9/9/9/4K4-", 0},
        {"cells past the board are dropped", "3k5pppp/9/9/9/9/9/9/9/9/4K4/RRRR/9",
         "3k5/9/9/9/9/9/9/9/9/4K4-", 0},
        {"no red king reverses", "3k5/9/9/9/9/9/9/9/9/R8", "R8/9/9/9/9/9/9/9/9/3k5-", 0},
        {"the last red king decides", "3K5/9/9/9/9/9/9/9/9/4k3K", "3K5/9/9/9/9/9/9/9/9/4k3K-", 0},
        {"a red king past the board is no king", "3k5/9/9/9/9/9/9/9/9/9/4K4",
         "9/9/9/9/9/9/9/9/9/3k5-", 0},
        {"a dropped red king does not decide", "4K4/9/9/9/9/9/9/9/9/3k5K",
         "3k5/9/9/9/9/9/9/9/9/4K4-", 0},
        {"empty", "", "9/9/9/9/9/9/9/9/9/9-", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->startGame(0, c.position);
        EXPECT_EQ(manager->getBoardDataStr(), c.written);
        EXPECT_EQ(manager->getCurrentPlayer(), c.player);
        // Loading must also clear the history, as the same manager goes through all the cases.
        EXPECT_EQ(manager->getMoveCount(), 0);
    }
}

TEST_F(BoardManagerTest, StartPositionLoadsWithTheEngineBoardAndState) {
    manager->startGame(0, kStart);
    const unsigned char* board = manager->getBoardData();
    // Red's pieces have the codes 8 to 14 and black's the same kinds plus 8, 16 to 22: the red
    // king is 8 and the black one 16. Code 0 is an empty cell.
    const unsigned char blackBack[9] = {20, 19, 18, 17, 16, 17, 18, 19, 20};
    const unsigned char redBack[9] = {12, 11, 10, 9, 8, 9, 10, 11, 12};
    EXPECT_EQ(std::memcmp(board, blackBack, 9), 0);
    // The tenth rank starts at 9 * 9 = 81.
    EXPECT_EQ(std::memcmp(board + 81, redBack, 9), 0);
    EXPECT_EQ(manager->getState(), 0);
    EXPECT_FALSE(manager->isGameOver());
    EXPECT_FALSE(manager->isChecked());
}

TEST_F(BoardManagerTest, BlackToMoveStateDescribesBlack) {
    // The rook on row 8 looks up the open centre file at the black king. The same board with red
    // to move gives state 0 below, so the state speaks of the side to move and not of both.
    manager->startGame(0, "4k4/9/9/9/9/9/9/9/4R4/3K5=");
    EXPECT_EQ(manager->getState(), 2);
    EXPECT_TRUE(manager->isChecked());
    manager->startGame(0, "4k4/9/9/9/9/9/9/9/4R4/3K5");  // red to move: nobody in check
    EXPECT_EQ(manager->getState(), 0);
}

TEST_F(BoardManagerTest, MovesCapturesAndUndoAsGridIndexes) {
    manager->startGame(0, kStart);
    // An impossible square, so that the checks below can see that neither call writes its outputs
    // while there is no move to report.
    int from = -7;
    int to = -7;
    EXPECT_FALSE(manager->getLastMove(from, to));
    EXPECT_EQ(manager->undoMove(from, to), 0);
    EXPECT_EQ(from, -7);
    EXPECT_EQ(to, -7);

    // Red's right cannon to the centre file, black's left knight out, the cannon takes the
    // centre pawn.
    ASSERT_EQ(manager->movePiece(70, 67), 0);
    EXPECT_EQ(manager->getBoardDataStr(),
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR=");
    ASSERT_TRUE(manager->getLastMove(from, to));
    EXPECT_EQ(from, 70);
    EXPECT_EQ(to, 67);
    ASSERT_EQ(manager->movePiece(1, 20), 0);
    ASSERT_EQ(manager->movePiece(67, 31), 0);
    EXPECT_EQ(manager->getState(), 1);
    EXPECT_EQ(manager->getBoardData()[31], 13);
    EXPECT_EQ(manager->getMoveCount(), 3);

    // Undo returns the code of the piece that was captured, here 22, and gives the squares in the
    // direction of the move that was made, not of the way back.
    EXPECT_EQ(manager->undoMove(from, to), 22);  // the black pawn comes back
    EXPECT_EQ(from, 67);
    EXPECT_EQ(to, 31);
    EXPECT_EQ(manager->getBoardData()[31], 22);
    EXPECT_EQ(manager->getBoardData()[67], 13);
    EXPECT_EQ(manager->getState(), 0);
    EXPECT_EQ(manager->getMoveCount(), 2);
    EXPECT_EQ(manager->getCurrentPlayer(), 0);
    // A move without a capture also returns 0, the same as an empty history did above. Only the
    // squares tell the two apart.
    EXPECT_EQ(manager->undoMove(from, to), 0);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 20);
}

TEST_F(BoardManagerTest, RejectedMovesChangeNothing) {
    // Red's rook is pinned on the king's file by black's rook.
    manager->startGame(0, "3k5/9/9/9/9/9/9/4r4/4R4/4K4");
    // A copy is needed: getBoardData returns a pointer, and comparing the board with itself would
    // match whatever a refused move had done to it.
    unsigned char before[dedovid::BOARD_CELLS];
    std::memcpy(before, manager->getBoardData(), dedovid::BOARD_CELLS);
    const int stateBefore = manager->getState();
    // The results are 0 for a move that was made, 1 for one the piece or the turn does not allow,
    // and 2 for one that would leave the mover's own king attacked. The red rook on 76 stands
    // between the black rook on 67 and its king on 85, so the step aside to 75 gives 2, while the
    // slanting 76 to 66 is no rook move at all and gives 1.
    const struct {
        const char* name;
        int from;
        int to;
        int result;
    } cases[] = {
        {"into check", 76, 75, 2},
        {"a black piece on red's turn", 67, 66, 1},
        {"not a rook move", 76, 66, 1},
        {"from an empty cell", 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->movePiece(c.from, c.to), c.result);
        EXPECT_EQ(std::memcmp(before, manager->getBoardData(), dedovid::BOARD_CELLS), 0);
        EXPECT_EQ(manager->getState(), stateBefore);
        EXPECT_EQ(manager->getMoveCount(), 0);
    }
    // The capture keeps the rook on the king's file, so the king stays covered.
    EXPECT_EQ(manager->movePiece(76, 67), 0);  // taking the pinning rook is fine
}

TEST_F(BoardManagerTest, FlippedOrientationReadsAndReportsRowsFromRedsSide) {
    // The first argument is the orientation. With 1, red's ranks come first in the written string,
    // in the indexes and in the raw board alike. The cannon that is on 70 in the other orientation
    // is now in row 9 - 7 = 2, so on 2 * 9 + 7 = 25.
    manager->startGame(1, kStart);
    EXPECT_EQ(manager->getBoardDataStr(),
              "RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr-");
    ASSERT_EQ(manager->movePiece(25, 22), 0);  // red's cannon, now in row 2
    int from = 0;
    int to = 0;
    ASSERT_TRUE(manager->getLastMove(from, to));
    EXPECT_EQ(from, 25);
    EXPECT_EQ(to, 22);
    EXPECT_EQ(manager->getBoardData()[22], 13);
}

TEST_F(BoardManagerTest, LegalMoveListsComeAsGridIndexes) {
    manager->startGame(0, kStart);
    // Seventeen is the most one piece can have: a rook on an empty board reaches 9 cells along its
    // file and 8 along its rank. The call is not told the size of the array, so the caller must
    // make room for that many.
    int out[17];
    // The red cannon on row 7, column 7: four up to the screen and the knight behind it, five
    // left, one right, one down.
    const int count = manager->getAllLegalMoves(7, 7, out);
    const std::vector<int> got(out, out + count);
    // The order is part of the check: up, left, right, then down. Going up, the cannon stops at
    // 34, jumps the black cannon on 25 and takes the knight on 7. To the left it stops at 65,
    // since the red cannon on 64 has no piece behind it to take.
    const std::vector<int> expected{61, 52, 43, 34, 7, 69, 68, 67, 66, 65, 71, 79};
    EXPECT_EQ(got, expected);
}

TEST_F(BoardManagerTest, PlayerPieceTestsOnlyTheCode) {
    // The test looks only at the range of the code, so an empty cell, code 0, belongs to neither
    // player.
    const struct {
        int player;
        int code;
        bool own;
    } cases[] = {
        {0, 8, true},  {1, 8, false}, {1, 22, true}, {0, 22, false},
        {0, 0, false}, {1, 0, false}, {0, 14, true}, {1, 16, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager->isPlayerPiece(c.player, c.code), c.own) << c.player << " " << c.code;
    }
}

TEST_F(BoardManagerTest, FindSolutionReportsAMoveWithoutMakingIt) {
    manager->startGame(0, "4k4/9/9/9/9/9/9/9/9/R2K5");
    const std::string before = manager->getBoardDataStr();
    int from = -1;
    int to = -1;
    ASSERT_TRUE(manager->findSolution(0.05f, from, to));
    EXPECT_EQ(manager->getBoardDataStr(), before);
    EXPECT_EQ(manager->getMoveCount(), 0);
    // The reported pair goes straight into movePiece, which shows that both use the same indexes
    // and that the move is legal.
    EXPECT_EQ(manager->movePiece(from, to), 0);

    // Black is mated: nothing to find, nothing written.
    manager->startGame(0, "3k4R/8R/9/9/9/9/9/9/9/4K4=");
    EXPECT_TRUE(manager->isGameOver());
    // One rook checks along the top rank and the other guards the rank below it, so the king has
    // no square to go to. State 3 already stands after loading, before any move is made.
    EXPECT_EQ(manager->getState(), 3);
    from = to = -5;
    EXPECT_FALSE(manager->findSolution(0.05f, from, to));
    EXPECT_EQ(from, -5);
    EXPECT_EQ(to, -5);
}

// Any string must load without reading or writing out of bounds; what loads writes back as a
// string that loads the same board.
TEST_F(BoardManagerTest, ArbitraryPositionStringsAreSafe) {
    // A fixed seed repeats the same strings in each run with the same standard library. The
    // standard fixes the numbers of mt19937 but not how the distributions use them, so another
    // library may try other strings.
    std::mt19937 random(20261223);
    // The slash is there five times among 33 characters so that random text often breaks into
    // ranks.
    const std::string alphabet = "KABNRCPkabnrcp123456789/////0x=- ";
    // Nearly twice the 17 entries a list may hold. The spare slots show a list that runs too far,
    // instead of letting it spoil other memory.
    int out[32];
    for (int round = 0; round < 300; ++round) {
        std::string position;
        if (round % 2 == 0) {
            // Character soup.
            const int length = std::uniform_int_distribution<int>(0, 140)(random);
            for (int i = 0; i < length; ++i) {
                position +=
                    alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
            }
        } else {
            // Crowded boards: any piece anywhere, several kings or none.
            const std::string pieces = "KABNRCPkabnrcp";
            const int percent = std::uniform_int_distribution<int>(5, 90)(random);
            for (int row = 0; row < 10; ++row) {
                if (row > 0) position += '/';
                for (int column = 0; column < 9; ++column) {
                    const bool filled = std::uniform_int_distribution<int>(0, 99)(random) < percent;
                    position +=
                        filled ? pieces[std::uniform_int_distribution<size_t>(0, 13)(random)] : '1';
                }
            }
            // Of the odd rounds, which build crowded boards, every second one has black to move.
            if (round % 4 == 1) position += '=';
        }
        SCOPED_TRACE(position);
        manager->startGame(0, position);
        const std::string written = manager->getBoardDataStr();
        unsigned char board[dedovid::BOARD_CELLS];
        std::memcpy(board, manager->getBoardData(), dedovid::BOARD_CELLS);
        for (int cell = 0; cell < dedovid::BOARD_CELLS; ++cell) {
            // These are all the codes a cell may hold. 15 lies between red's last code and black's
            // first and belongs to no piece.
            ASSERT_TRUE(board[cell] == 0 ||
                        (board[cell] >= 8 && board[cell] <= 22 && board[cell] != 15));
            // A value no square can have, so a slot written beyond the returned count is noticed
            // below.
            for (int& slot : out) slot = -1000;
            const int count = manager->getAllLegalMoves(dedovid::columnOfCell(cell),
                                                        dedovid::rowOfCell(cell), out);
            ASSERT_GE(count, 0);
            ASSERT_LE(count, 17);
            for (int i = 0; i < count; ++i)
                ASSERT_TRUE(out[i] >= 0 && out[i] < dedovid::BOARD_CELLS);
            for (int i = count; i < 32; ++i) ASSERT_EQ(out[i], -1000);
            for (int i = 0; i < count; ++i) {
                // The list is asked for every cell, whichever side's turn it is, and movePiece may
                // still refuse a move from it. A refused move is passed over. One that is made is
                // taken back at once, so that the next starts from the loaded board.
                if (manager->movePiece(cell, out[i]) != 0) continue;
                EXPECT_GE(manager->getState(), 0);
                int from = 0;
                int to = 0;
                manager->undoMove(from, to);
                ASSERT_EQ(from, cell);
                ASSERT_EQ(to, out[i]);
            }
        }
        // After all the moves made and undone, the board and the side to move must be as they were
        // loaded.
        ASSERT_EQ(manager->getBoardDataStr(), written);
        // A search on a crowded board can take very long (the quiescence search sees dozens of
        // captures), so only boards with at most the pieces of a real game are searched.
        const int pieceCount = static_cast<int>(dedovid::BOARD_CELLS -
                                                std::count(board, board + dedovid::BOARD_CELLS, 0));
        if (round % 10 == 0 && pieceCount <= 32) {
            int from = 0;
            int to = 0;
            if (manager->findSolution(0.001f, from, to)) {
                ASSERT_TRUE(from >= 0 && from < dedovid::BOARD_CELLS && to >= 0 &&
                            to < dedovid::BOARD_CELLS);
            }
        }
        // Written strings always place the red king where they were read; rows are reversed
        // on reading only when it is in the upper half, so the round trip must match then.
        const size_t king = written.rfind('K');
        // The number of slashes before the last red king is its row: nine of them put it on row 9.
        // Without a red king it is -1, which the comparison below leaves out together with the
        // upper half.
        const int kingRow =
            king == std::string::npos
                ? -1
                : static_cast<int>(std::count(written.begin(), written.begin() + king, '/'));
        manager->startGame(0, written);
        if (kingRow >= 5) {
            EXPECT_EQ(manager->getBoardDataStr(), written);
            EXPECT_EQ(std::memcmp(manager->getBoardData(), board, dedovid::BOARD_CELLS), 0);
        }
    }
}

TEST_F(BoardManagerTest, TellsWhetherTheLoadedPositionIsOneAGameCanReach) {
    const struct {
        const char* position;
        bool reachable;
    } cases[] = {
        {kStart, true},
        {"4k4/R8/9/9/9/8R/9/9/9/3K5", true},
        // Red's ranks first: turned, as red plays upwards.
        {"RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr", true},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBA1ABNR", false},  // no red king
        {"4k4/9/9/9/9/9/9/9/9/3KK4", false},                                     // two red kings
        {"", false},
    };
    for (const auto& c : cases) {
        manager->startGame(0, c.position);
        std::string reason;
        // This judges the board after the lenient reading, so ranks that were turned on loading
        // count as turned. The static isReachablePosition judges the text itself and needs no
        // manager.
        EXPECT_EQ(manager->isLoadedPositionReachable(reason), c.reachable) << c.position;
    }
}

// Saved games are read strictly: what the lenient reader would trim into a board is refused.
TEST_F(BoardManagerTest, SavedPositionStringsAreCheckedStrictly) {
    for (const unreachable_positions::Case& c : unreachable_positions::kUnreachable) {
        std::string reason;
        EXPECT_FALSE(
            BoardManager::isReachablePosition(unreachable_positions::positionString(c), reason))
            << c.ranks;
        // The reason has to name the fault expected for this case, so a position refused on other
        // grounds does not pass.
        EXPECT_NE(reason.find(c.fault), std::string::npos) << c.ranks << ": " << reason;
    }
    for (const char* text : unreachable_positions::kMalformed) {
        std::string reason;
        EXPECT_FALSE(BoardManager::isReachablePosition(text, reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
    // The side marker may be left out, and either side may come first.
    for (const char* text : {kStart, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR-",
                             "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR=",
                             "RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr"}) {
        std::string reason;
        EXPECT_TRUE(BoardManager::isReachablePosition(text, reason)) << text << ": " << reason;
    }
}

TEST(BoardManagerLifetime, IsAReferenceCountedObject) {
    BoardManager* manager = new BoardManager();
    manager->retain();
    // A new object has one reference and retain adds the second, so it takes both releases to let
    // go of it.
    EXPECT_EQ(manager->getReferenceCount(), 2u);
    manager->release();
    manager->release();
}

}  // namespace

// The computer plays both sides through the manager alone until each game ends; every state on
// the way is an engine state, and a position saved mid-game reloads as the same position with
// the same side to move. The search stops at a fixed depth, not a time budget, so the games are
// the same on every machine.
TEST(BoardManagerSelfPlay, GamesRunToTheirEnd) {
    const char* starts[] = {kStart, "5k3/2P1P4/9/9/9/9/9/3p5/4pC3/3K5",
                            "4k4/4a4/4b4/5R1R1/9/5C1C1/r7N/5p3/4p4/5K3",
                            "3k2b2/4P4/4P4/1P7/9/2p5R/8R/5n1CC/3r1r3/4K4"};
    constexpr int kPlyLimit = 1500;  // far above what the 100-half-move rule allows here
    // So large that the depth limit is what ends a search.
    constexpr float kNoTimeLimit = 1.0e9f;
    dedovid::SearchLimits limits;
    limits.maxDepth = 3;
    std::srand(7);
    BoardManager* game = new BoardManager();
    BoardManager* reloaded = new BoardManager();
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        game->startGame(0, start);
        int ply = 0;
        // The ply limit only keeps an endless game from hanging the test. A game that reaches it
        // fails the isGameOver check after the loop.
        while (!game->isGameOver() && ply < kPlyLimit) {
            int from = -1;
            int to = -1;
            ASSERT_TRUE(game->findSolution(kNoTimeLimit, limits, from, to))
                << "no move in a running game";
            ASSERT_EQ(game->movePiece(from, to), 0) << from << "->" << to;
            ply += 1;
            const int state = game->getState();
            // State 5 is left out on purpose: a game that reports it fails here.
            ASSERT_TRUE((state >= 0 && state <= 4) || (state >= 6 && state <= 9)) << state;
            int lastFrom = 0;
            int lastTo = 0;
            ASSERT_TRUE(game->getLastMove(lastFrom, lastTo));
            EXPECT_EQ(lastFrom, from);
            EXPECT_EQ(lastTo, to);
            // Nine is odd, so the saved positions alternate between the two sides to move: after
            // ply 9 the second player is to move, after ply 18 the first. The string holds no
            // earlier moves, so only the board and the side to move are compared, not the state.
            if (ply % 9 == 0) {
                const std::string saved = game->getBoardDataStr();
                reloaded->startGame(0, saved);
                ASSERT_EQ(std::memcmp(reloaded->getBoardData(), game->getBoardData(),
                                      dedovid::BOARD_CELLS),
                          0)
                    << saved;
                ASSERT_EQ(reloaded->getCurrentPlayer(), game->getCurrentPlayer()) << saved;
                ASSERT_EQ(reloaded->getBoardDataStr(), saved);
            }
        }
        EXPECT_TRUE(game->isGameOver()) << "still running after " << ply << " plies";
        EXPECT_EQ(game->getMoveCount(), ply);
        std::printf("self-play: %d plies, final state %d\n", ply, game->getState());
    }
    reloaded->release();
    game->release();
}
