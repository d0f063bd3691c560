// Tests of the engine's game interface: set-up, orientation, game moves, undo, game states,
// the opening book and the computer's move.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "engine_test_support.h"

namespace dedovid {
namespace {

// The generator's list may hold moves that leave the mover's own king attacked, so each move is
// tried with makeMove. A refused move needs no unmakeMove; undoing one anyway would take back an
// earlier move. The generator's order is kept and the position ends as it began.
std::vector<int> legalMoves(Engine& engine) {
    int moves[MOVE_LIST_CAPACITY];
    const int count = engine.generateMoves(moves, false);
    std::vector<int> legal;
    for (int i = 0; i < count; ++i) {
        if (engine.makeMove(moves[i])) {
            engine.unmakeMove();
            legal.push_back(moves[i]);
        }
    }
    return legal;
}

// The columns and rows found follow the engine's orientation. Turning them back through squareOf
// gives the same coordinate name for a flipped and an unflipped board. "none" stands for
// findSolution returning false.
std::string solutionOf(Engine& engine, float seconds) {
    int fromColumn = -1, fromRow = -1, toColumn = -1, toRow = -1;
    if (!engine.findSolution(seconds, fromColumn, fromRow, toColumn, toRow)) return "none";
    return moveName(toMove(engine.squareOf(fromColumn, fromRow), engine.squareOf(toColumn, toRow)));
}

TEST(GameInterface, CellsAndSquares) {
    // Row 0 is black's back rank (rank 3), column 0 file 3.
    const struct {
        // Squares lie on a 16-wide grid, so square = (row + 3) * 16 + column + 3. Cell 45 is row
        // 5, column 0, which gives 8 * 16 + 3 = 131; cell 89 is row 9, column 8, which gives 12 *
        // 16 + 11 = 203.
        int cell;
        int square;
    } corners[] = {{0, 51}, {4, 55}, {8, 59}, {45, 131}, {81, 195}, {89, 203}};
    for (const auto& corner : corners) {
        EXPECT_EQ(squareOfCell(corner.cell), corner.square) << corner.cell;
        EXPECT_EQ(cellOfSquare(corner.square), corner.cell) << corner.square;
    }
    // Exactly 90 squares are on the board, and the next loop shows that every cell maps to one of
    // them and back to itself. Together this makes the mapping one to one, with no board square
    // left over.
    int onBoard = 0;
    for (int square = 0; square < 256; ++square) onBoard += Position::ccInBoard[square];
    EXPECT_EQ(onBoard, BOARD_CELLS);
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        ASSERT_TRUE(Position::ccInBoard[squareOfCell(cell)]) << cell;
        ASSERT_EQ(cellOfSquare(squareOfCell(cell)), cell);
        ASSERT_EQ(cellAt(columnOfCell(cell), rowOfCell(cell)), cell);
    }
}

TEST(GameInterface, CellsGoInAndOutOfAPosition) {
    auto engine = makeEngine();
    unsigned char start[BOARD_CELLS];
    engine->writeCells(start);
    Position position;
    position.placeCells(start);
    EXPECT_EQ(position.posKey.lockB, engine->posKey.lockB);
    EXPECT_EQ(position.redValue, engine->redValue);
    EXPECT_EQ(position.blackValue, engine->blackValue);

    // Codes that are no piece (15, 23, 200) leave their cells empty rather than index the
    // value and key tables out of range.
    unsigned char cells[BOARD_CELLS];
    // Cells 40 to 42 lie in row 4, which is empty in the start position. Once the bad codes are
    // dropped the board must therefore equal the start again, key included. Placing onto a
    // position that is already filled also shows that placeCells replaces the old contents instead
    // of adding to them.
    std::memcpy(cells, start, sizeof(cells));
    cells[40] = 15;
    cells[41] = 23;
    cells[42] = 200;
    position.placeCells(cells);
    EXPECT_EQ(position.posKey.lockB, engine->posKey.lockB);
    unsigned char out[BOARD_CELLS];
    position.writeCells(out);
    EXPECT_EQ(std::memcmp(out, start, sizeof(out)), 0);
}

TEST(GameInterface, StartupAndBoardDataInBothOrientations) {
    // Red's codes run from 8 for the king and black's from 16, with the same order of pieces:
    // advisor +1, elephant +2, knight +3, rook +4. A knight is thus 11 for red and 19 for black.
    const unsigned char blackBack[] = {20, 19, 18, 17, 16, 17, 18, 19, 20};
    const unsigned char redBack[] = {12, 11, 10, 9, 8, 9, 10, 11, 12};
    auto engine = makeEngine();
    unsigned char cells[BOARD_CELLS];
    engine->getBoardData(cells);
    EXPECT_EQ(std::memcmp(cells, blackBack, 9), 0);
    EXPECT_EQ(std::memcmp(cells + 81, redBack, 9), 0);
    EXPECT_EQ(engine->getState(), Engine::STATE_NORMAL);
    EXPECT_EQ(engine->getPlayer(), 0);
    engine->getBoardData(nullptr);  // ignored

    // startup reads its cells black's back rank first whatever the orientation.
    unsigned char input[BOARD_CELLS];
    std::memcpy(input, cells, BOARD_CELLS);
    engine->startup(1, input);
    // Book rows are found by comparing their lock with lockB, so the start position's value is
    // pinned here. A change in how keys are made would otherwise show only as book lookups that
    // fail.
    EXPECT_EQ(engine->posKey.lockB, 86398677u);
    engine->getBoardData(cells);
    EXPECT_EQ(std::memcmp(cells, redBack, 9), 0);
    EXPECT_EQ(std::memcmp(cells + 81, blackBack, 9), 0);

    // Rows follow the orientation in moves and destinations; columns never change.
    int out[17];
    ASSERT_EQ(engine->getAllLegalMoves(1, 0, out), 2);  // red's knight, now on row 0
    EXPECT_EQ(out[0], 2 * 9 + 0);
    EXPECT_EQ(out[1], 2 * 9 + 2);
    EXPECT_EQ(engine->move(1, 0, 2, 2), Engine::MOVE_OK);
    // The board array does not turn with the orientation. Row 2 of the flipped view is row 7
    // counted from black's side, so the knight (11) stands on rank 7 + 3 = 10 and file 2 + 3 = 5.
    EXPECT_EQ(engine->board[squareAt(10, 5)], 11);
}

TEST(GameInterface, DestinationsIncludeMovesIntoCheck) {
    auto engine = makeEngine("4k4/9/9/9/9/9/9/4r4/4R4/4K4 w");
    int out[17];
    // The sideways moves would open the file between black's rook and red's king, yet they are
    // listed. Legality is decided only when the move is played, as the MOVE_ILLEGAL below shows.
    // The order of the list is part of what is compared.
    const int count = engine->getAllLegalMoves(4, 8, out);  // the pinned rook
    std::vector<int> cells(out, out + count);
    EXPECT_EQ(cells, (std::vector<int>{7 * 9 + 4, 8 * 9 + 3, 8 * 9 + 2, 8 * 9 + 1, 8 * 9 + 0,
                                       8 * 9 + 5, 8 * 9 + 6, 8 * 9 + 7, 8 * 9 + 8}));
    EXPECT_EQ(engine->getAllLegalMoves(0, 0, out), 0);  // an empty cell
    EXPECT_EQ(engine->move(4, 8, 3, 8), Engine::MOVE_ILLEGAL);
    EXPECT_EQ(engine->move(4, 7, 4, 6), Engine::MOVE_INVALID);  // black's rook, red to move
    // This still succeeds after two refused moves, so a refusal must leave the position and the
    // side to move as they were.
    EXPECT_EQ(engine->move(4, 8, 4, 7), Engine::MOVE_OK);       // takes the pinning rook
    EXPECT_TRUE(engine->moveRecord.empty() == false);
}

// For pieces of the side to move the move tips are exactly the generated moves, in order.
TEST(GameInterface, DestinationsMatchTheGeneratorInBothOrientations) {
    const char* fens[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
        "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b",
        "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 w",
        "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 b",
        "CRN1k1b2/3ca4/4ba3/9/2nr5/9/9/9/4A4/4KA3 w",
    };
    for (const char* fen : fens) {
        for (int flipped = 0; flipped <= 1; ++flipped) {
            auto engine = makeEngine(fen, flipped);
            int moves[MOVE_LIST_CAPACITY];
            const int count = engine->generateMoves(moves, false);
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 9; ++column) {
                    const int square = engine->squareOf(column, row);
                    // An empty cell holds 0 and the other side's codes lack this side's bit, so
                    // both are skipped and only the mover's pieces are compared.
                    if ((engine->board[square] & sideTag(engine->player)) == 0) continue;
                    std::vector<int> expected;
                    for (int i = 0; i < count; ++i) {
                        if (moveSource(moves[i]) != square) continue;
                        const int to = moveDestination(moves[i]);
                        // The expected cell number is built from rowOf and columnOf, which follow
                        // the orientation, because getAllLegalMoves reports its cells that way
                        // too. Comparing whole vectors makes a different order fail as well as a
                        // different set.
                        expected.push_back(engine->rowOf(to) * 9 + engine->columnOf(to));
                    }
                    int out[17];
                    const int found = engine->getAllLegalMoves(column, row, out);
                    EXPECT_EQ(std::vector<int>(out, out + found), expected)
                        << fen << " flipped " << flipped << " " << squareName(square);
                }
            }
        }
    }
}

TEST(GameInterface, CaptureRestartsTheStackAndUndoRestoresThePiece) {
    auto engine = makeEngine();
    const Position start = *engine;
    play(*engine, {"h3h10"});  // cannon takes the knight over the other cannon
    EXPECT_EQ(engine->getState(), Engine::STATE_CAPTURE);
    // A capture leaves a single entry on the stack, so undo cannot rely on the stack alone to go
    // back past it. moveRecord keeps the whole game.
    EXPECT_EQ(engine->stackSize, 1);
    EXPECT_EQ(engine->moveRecord.size(), 1u);
    play(*engine, {"i10h10"});  // and is taken back
    EXPECT_EQ(engine->getState(), Engine::STATE_CAPTURE);
    // undo returns the code of the piece it puts back, latest capture first: 13 is red's cannon,
    // taken on h10, and 19 is black's knight, taken there before it.
    EXPECT_EQ(engine->undo(), 13);
    EXPECT_EQ(engine->undo(), 19);
    EXPECT_EQ(engine->undo(), 0);  // nothing left
    EXPECT_EQ(std::memcmp(engine->board, start.board, sizeof(start.board)), 0);
    EXPECT_EQ(engine->posKey.lockB, start.posKey.lockB);
    EXPECT_EQ(engine->player, 0);
    EXPECT_EQ(engine->getState(), Engine::STATE_NORMAL);
    EXPECT_TRUE(engine->moveRecord.empty());
}

TEST(GameInterface, UndoOfQuietMovesPopsTheStack) {
    auto engine = makeEngine();
    play(*engine, {"b1c3", "b10c8"});
    // One entry for the starting position and one for each of the two quiet moves.
    EXPECT_EQ(engine->stackSize, 3);
    // A quiet move also makes undo return 0, the same value as an empty record, so callers must
    // look at moveRecord to tell the two apart.
    EXPECT_EQ(engine->undo(), 0);
    EXPECT_EQ(engine->stackSize, 2);
    EXPECT_EQ(engine->player, 1);
    EXPECT_EQ(engine->moveRecord.size(), 1u);
}

// One game: the moves are played from the FEN position and getState is then compared with the
// state.
struct StateCase {
    const char* fen;
    std::vector<std::string> moves;
    int state;
};

TEST(GameInterface, States) {
    // The rook checks on the e and d files by turns while the king steps between them. The
    // position after the first check returns after moves 5 and 9, and the thirteenth move, added
    // below, brings it about for the fourth time. After these twelve moves no position has
    // occurred more than three times.
    const std::vector<std::string> redChecks = {"h8e8", "e10d10", "e8d8", "d10e10",
                                                "d8e8", "e10d10", "e8d8", "d10e10",
                                                "d8e8", "e10d10", "e8d8", "d10e10"};
    const std::vector<std::string> blackChecks = {"h3e3", "e1d1", "e3d3", "d1e1", "d3e3", "e1d1",
                                                  "e3d3", "d1e1", "d3e3", "e1d1", "e3d3", "d1e1"};
    std::vector<std::string> redPerpetual = redChecks;
    redPerpetual.push_back("d8e8");
    std::vector<std::string> blackPerpetual = blackChecks;
    blackPerpetual.push_back("d3e3");
    // Each round of four moves restores the start position. It stands on the board before the
    // first move and after moves 4, 8 and 12, so the last move makes its fourth occurrence;
    // neither side has given check, hence a draw.
    std::vector<std::string> knights;
    for (int i = 0; i < 3; ++i) {
        for (const char* move : {"b1c3", "b10c8", "c3b1", "c8b10"}) knights.push_back(move);
    }
    const char* redRook = "4k4/9/7R1/9/9/9/9/9/9/5K3 w";
    const char* blackRook = "5k3/9/9/9/9/9/9/7r1/9/4K4 b";
    const char* start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    // A side without a legal move loses even when it is not in check. In the first such case
    // black's king on d10 could go only to d9 or e10, and red's pawn on e9 attacks both.
    const StateCase cases[] = {
        {redRook, {"h8e8"}, Engine::STATE_CHECK},
        {redRook, redChecks, Engine::STATE_NORMAL},  // third occurrence only
        // The fourth occurrence after checks by one side throughout: the checker loses.
        {redRook, redPerpetual, Engine::STATE_BLACK_WINS_BY_REPETITION},
        {blackRook, blackPerpetual, Engine::STATE_RED_WINS_BY_REPETITION},
        {start, knights, Engine::STATE_DRAW_BY_REPETITION},
        {"3k5/4P4/9/9/9/9/9/9/9/4K4 b", {}, Engine::STATE_RED_WINS},  // no move, not in check
        {"4k4/9/9/9/9/9/9/9/4p4/3K5 w", {}, Engine::STATE_BLACK_WINS},
        {"3k5/R8/9/9/9/9/9/9/9/4K3R w", {"i1i10"}, Engine::STATE_RED_WINS},
    };
    for (const StateCase& c : cases) {
        // Long games without a search raise ply past 100; the rulings must not depend on it.
        for (int ply : {0, 150}) {
            auto engine = makeEngine(c.fen);
            engine->ply = ply;
            play(*engine, c.moves);
            EXPECT_EQ(engine->getState(), c.state)
                << c.fen << " after " << c.moves.size() << " at ply " << ply;
        }
    }
}

TEST(GameInterface, NoMoveIsAcceptedWhenTheSideToMoveHasNone) {
    auto engine = makeEngine("4k4/9/9/9/9/9/9/9/4p4/3K5 w");
    // The king's step from d1 to d2 is well formed but lands next to the pawn on e2, which attacks
    // sideways.
    EXPECT_EQ(engine->move(3, 9, 3, 8), Engine::MOVE_ILLEGAL);
    EXPECT_EQ(solutionOf(*engine, 1.0f), "none");
}

// Two rooks walking along their ranks: no capture, no check, no position three times.
std::vector<std::string> rookWalk(int plies) {
    // Red's list leaves out file f, where black's king stands in ROOK_WALK_START, and black's
    // leaves out file d, where red's king stands, so no rook gives check. With 8 and 7 entries the
    // two rooks come back to the same pair of files only after 56 rounds, or 112 half-moves. A
    // fourth occurrence would need 336, more than the 300 played below.
    const int redFiles[] = {0, 1, 2, 3, 4, 6, 7, 8};
    const int blackFiles[] = {0, 1, 2, 4, 6, 7, 8};
    std::vector<std::string> moves;
    for (int i = 0; static_cast<int>(moves.size()) < plies; ++i) {
        const char from = static_cast<char>('a' + redFiles[i % 8]);
        const char to = static_cast<char>('a' + redFiles[(i + 1) % 8]);
        moves.push_back(std::string(1, from) + "4" + to + "4");
        // An odd count ends on red's move, so a shorter walk is the beginning of every longer one:
        // rookWalk(99) followed by the last move of rookWalk(100) is rookWalk(100).
        if (static_cast<int>(moves.size()) == plies) break;
        const char blackFrom = static_cast<char>('a' + blackFiles[i % 7]);
        const char blackTo = static_cast<char>('a' + blackFiles[(i + 1) % 7]);
        moves.push_back(std::string(1, blackFrom) + "7" + blackTo + "7");
    }
    return moves;
}

const char* const ROOK_WALK_START = "5k3/9/9/r8/9/9/R8/9/9/3K5 w";

TEST(GameInterface, HundredQuietHalfMovesDraw) {
    auto engine = makeEngine(ROOK_WALK_START);
    play(*engine, rookWalk(99));
    EXPECT_EQ(engine->getState(), Engine::STATE_NORMAL);
    play(*engine, {rookWalk(100).back()});
    EXPECT_EQ(engine->getState(), Engine::STATE_DRAW_BY_MOVE_LIMIT);
}

TEST(GameInterface, LongQuietGamesKeepRoomForTheSearch) {
    auto engine = makeEngine(ROOK_WALK_START);
    const Position start = *engine;
    play(*engine, rookWalk(300));
    // The search needs up to MAX_SEARCH_PLY entries on top of the game's own, so a long game
    // without captures must not fill the stack.
    EXPECT_LE(engine->stackSize, MOVE_STACK_CAPACITY - MAX_SEARCH_PLY);
    EXPECT_EQ(engine->getState(), Engine::STATE_DRAW_BY_MOVE_LIMIT);
    const ZobristStruct key = engine->posKey;
    // A drawn game still gets an answer from the search, and the key check after it shows that the
    // search took back its moves.
    EXPECT_NE(solutionOf(*engine, 0.05f), "none");
    EXPECT_EQ(engine->posKey.lockA, key.lockA);
    // All 300 moves can be undone whatever the stack still holds.
    for (int i = 0; i < 300; ++i) engine->undo();
    EXPECT_EQ(std::memcmp(engine->board, start.board, sizeof(start.board)), 0);
    EXPECT_EQ(engine->player, 0);
    EXPECT_TRUE(engine->moveRecord.empty());
}

TEST(GameInterface, ChangePlayerAtTheStartRefreshesTheCheckFlag) {
    // The rook on e1 attacks the king on e10, but the state describes the side to move, so the
    // check appears only once it is black's turn. makeEngine relies on this for every FEN with
    // black to move.
    auto engine = makeEngine("4k4/9/9/9/9/9/9/9/9/4RK3 w");
    EXPECT_EQ(engine->getState(), Engine::STATE_NORMAL);
    engine->changePlayer();
    EXPECT_EQ(engine->getPlayer(), 1);
    EXPECT_EQ(engine->getState(), Engine::STATE_CHECK);
}

TEST(FindSolution, SingleLegalMoveComesAtOnceInEitherOrientation) {
    // On d1 the king would face black's king along an open file, and on f1 it would stand in the
    // line of the rook on f9. Only e1e2 is left, so it is returned with no budget and no nodes
    // searched.
    const char* fen = "3k5/5r3/9/9/9/9/9/9/9/4K4 w";
    auto engine = makeEngine(fen);
    ASSERT_EQ(legalMoves(*engine).size(), 1u);
    EXPECT_EQ(solutionOf(*engine, 0.0f), "e1e2");
    EXPECT_EQ(engine->getNodes(), 0u);

    FenPosition position;
    std::string error;
    ASSERT_TRUE(parseFen(fen, position, error));
    engine->startup(1, position.cells);
    int fromColumn, fromRow, toColumn, toRow;
    ASSERT_TRUE(engine->findSolution(0.0f, fromColumn, fromRow, toColumn, toRow));
    EXPECT_EQ(fromColumn, 4);
    EXPECT_EQ(fromRow, 0);  // red's back rank is row 0 when flipped
    EXPECT_EQ(toColumn, 4);
    EXPECT_EQ(toRow, 1);
}

TEST(FindSolution, PlaysTheMateAndLeavesThePositionAlone) {
    auto engine = makeEngine("3k5/R8/9/9/9/9/9/9/9/4K3R w");
    const Position before = *engine;
    EXPECT_EQ(solutionOf(*engine, 1.0f), "i1i10");
    // The search runs on the engine's own position, so one unmatched makeMove would show up in the
    // board, the key, the stack, ply or the side to move.
    EXPECT_EQ(std::memcmp(engine->board, before.board, sizeof(before.board)), 0);
    EXPECT_EQ(engine->posKey.key, before.posKey.key);
    EXPECT_EQ(engine->stackSize, before.stackSize);
    EXPECT_EQ(engine->ply, 0);
    EXPECT_EQ(engine->player, 0);
}

TEST(FindSolution, ZeroBudgetStillSearchesAndReturnsALegalMove) {
    auto engine = makeEngine("r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b");
    // A positive node count with no time at all shows that the search does some work before it
    // obeys the clock; callers can rely on getting a playable move.
    const int move = engine->searchMain(0.0f);
    const std::vector<int> legal = legalMoves(*engine);
    EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end());
    EXPECT_GT(engine->getNodes(), 0u);
}

TEST(Book, StartPositionAnswersInProportionToWeights) {
    auto engine = makeEngine();
    BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
    ASSERT_EQ(engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT), 16);
    EXPECT_EQ(moveName(candidates[0].move), "c4c5");  // the table's first row
    EXPECT_EQ(candidates[0].weight, 546);
    std::srand(3);
    std::map<std::string, int> counts;
    const int draws = 20000;
    // A book move is picked at random by weight. The weights add up to 5036, with 1473 for each
    // cannon move to the centre, so those two should take about 0.585 of the draws. At 20000 draws
    // the random error is near 0.0035, well inside the tolerance of 0.02.
    for (int i = 0; i < draws; ++i) ++counts[moveName(engine->searchBook())];
    EXPECT_EQ(counts.size(), 16u);
    const double central = (counts["b3e3"] + counts["h3e3"]) / static_cast<double>(draws);
    EXPECT_NEAR(central, 2.0 * 1473 / 5036, 0.02);
    EXPECT_NEAR(counts["c4c5"] / static_cast<double>(draws), 546.0 / 5036, 0.015);

    std::srand(3);
    const int move = engine->searchMain(1.0f);
    EXPECT_NE(counts.find(moveName(move)), counts.end());
    EXPECT_EQ(engine->getNodes(), 0u);  // straight from the book
}

TEST(Book, DirectAndMirroredLookups) {
    // In the mirrored case files swap around e, so b becomes h and c becomes g: b10c8 with weight
    // 761 after b3e3 answers to h10g8 with 761 after h3e3. The rows keep the table's order in
    // both.
    struct Case {
        const char* reply;  // red's first move
        std::vector<std::pair<std::string, int>> expected;
    } cases[] = {
        // Stored as it stands.
        {"b3e3", {{"b10c8", 761}, {"b8e8", 97}, {"h8e8", 1}, {"h10g8", 172}}},
        // Stored only as its mirror image; moves come back mirrored.
        {"h3e3", {{"h10g8", 761}, {"h8e8", 97}, {"b8e8", 1}, {"b10c8", 172}}},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine();
        play(*engine, {c.reply});
        BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
        const int count = engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
        std::vector<std::pair<std::string, int>> found;
        for (int i = 0; i < count; ++i) {
            found.emplace_back(moveName(candidates[i].move), candidates[i].weight);
        }
        EXPECT_EQ(found, c.expected) << c.reply;
    }
    auto engine = makeEngine();
    play(*engine, {"a1a2"});  // a first move the book never plays
    EXPECT_EQ(engine->searchBook(), 0);
}

TEST(Book, MoveIntoCheckIsNotPlayed) {
    // A position that shares the start position's lock: every book row that passes the move
    // test moves the pinned cannon away from its king.
    auto engine = makeEngine("1r2k4/9/9/9/9/9/9/1C7/9/1K7 w");
    auto start = makeEngine();
    // With the borrowed key the lookup returns the start position's 16 rows. Those whose source
    // square holds no red piece here drop out, leaving the four moves of the cannon on b3.
    engine->posKey = start->posKey;
    engine->restartStack();
    BookCandidate candidates[Engine::BOOK_MOVE_LIMIT];
    const int count = engine->getBookCandidates(candidates, Engine::BOOK_MOVE_LIMIT);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i) {
        // Each of the four leaves file b and opens it from the rook on b10 to the king on b1, so
        // makeMove refuses them all.
        EXPECT_FALSE(engine->makeMove(candidates[i].move)) << moveName(candidates[i].move);
    }
    const std::vector<int> legal = legalMoves(*engine);
    // Several seeds vary the row drawn from the book. Whichever it is, searchMain has to pass it
    // over and return a move that is legal on this board.
    for (int seed = 0; seed < 5; ++seed) {
        std::srand(seed);
        const int move = engine->searchMain(0.01f);
        EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << moveName(move);
    }
}

}  // namespace
}  // namespace dedovid
