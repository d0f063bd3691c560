// Tests of the position: tables, keys, move rules, check detection, make/unmake, repetition,
// mirroring.
#include "engine/position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine_test_support.h"

namespace dedovid {
namespace {

std::set<std::string> movesFrom(const Position& position, const std::string& square,
                                bool capturesOnly = false) {
    int moves[MOVE_LIST_CAPACITY];
    const int count = position.generateMoves(moves, capturesOnly);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (squareName(moveSource(moves[i])) == square) names.insert(moveName(moves[i]));
    }
    return names;
}

// Sums and key recounted from the board alone.
void expectConsistent(const Position& position) {
    int red = 0;
    int black = 0;
    ZobristStruct key{0, 0, 0};
    for (int sq = 0; sq < 256; ++sq) {
        const int piece = position.board[sq];
        if (piece == 0) continue;
        ASSERT_TRUE(Position::ccInBoard[sq]);
        if (piece < 16) {
            red += Position::cucvlPiecePos[piece - 8][sq];
        } else {
            black += Position::cucvlPiecePos[piece - 16][254 - sq];
        }
        key.xorWith(Position::zobrist.pieceKeys[zobristIndex(piece)][sq]);
    }
    if (position.player == 1) key.xorWith(Position::zobrist.playerKey);
    EXPECT_EQ(position.redValue, red);
    EXPECT_EQ(position.blackValue, black);
    EXPECT_EQ(position.posKey.key, key.key);
    EXPECT_EQ(position.posKey.lockA, key.lockA);
    EXPECT_EQ(position.posKey.lockB, key.lockB);
}

TEST(RuleTables, AreasAndValuesFollowTheBoard) {
    int onBoard = 0;
    int inFort = 0;
    for (int sq = 0; sq < 256; ++sq) {
        onBoard += Position::ccInBoard[sq];
        inFort += Position::ccInFort[sq];
        EXPECT_TRUE(!Position::ccInFort[sq] || Position::ccInBoard[sq]) << sq;
        for (int type = 0; type < 7; ++type) {
            // Every value table is left-right symmetric and zero on the border.
            EXPECT_EQ(Position::cucvlPiecePos[type][sq],
                      Position::cucvlPiecePos[type][mirrorSquare(sq) & 255])
                << "type " << type << " square " << sq;
            if (!Position::ccInBoard[sq]) {
                EXPECT_EQ(Position::cucvlPiecePos[type][sq], 0);
            }
        }
    }
    EXPECT_EQ(onBoard, 90);
    EXPECT_EQ(inFort, 18);
    // A black rook on rank 3, file 3 reads the red rook value at the half-turn mirror.
    EXPECT_EQ(Position::cucvlPiecePos[PIECE_ROOK][254 - 51], 194);
}

TEST(RuleTables, KnightTablesAgreeWithEachOther) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            const int jump = Position::ccKnightDelta[i][j];
            EXPECT_EQ(Position::ccKnightPin[jump + 256], Position::ccKingDelta[i]);
            // Seen from the target, the attacker's leg is a diagonal neighbour of the target.
            const int attacker = Position::ccKnightCheckDelta[i][j];
            const int leg = attacker + Position::ccKnightPin[-attacker + 256];
            EXPECT_EQ(leg, Position::ccAdvisorDelta[i]);
        }
    }
}

TEST(ZobristKeys, StartPositionHasItsKnownSignature) {
    auto engine = makeEngine();
    EXPECT_EQ(engine->posKey.key, 3873130046u);
    EXPECT_EQ(engine->posKey.lockA, 2408160292u);
    EXPECT_EQ(engine->posKey.lockB, 86398677u);
    EXPECT_EQ(engine->redValue, engine->blackValue);
    EXPECT_EQ(engine->evaluate(), TEMPO_BONUS);
    engine->changeSide();
    engine->changeSide();
    EXPECT_EQ(engine->posKey.key, 3873130046u);
}

TEST(ZobristKeys, RandomGamesKeepSumsAndKeysAndUnmakeRestoresAll) {
    auto engine = makeEngine();
    std::srand(7);
    const Position start = *engine;
    int made = 0;
    for (; made < 150; ++made) {
        int moves[MOVE_LIST_CAPACITY];
        const int count = engine->generateMoves(moves, false);
        int legal[MOVE_LIST_CAPACITY];
        int legalCount = 0;
        for (int i = 0; i < count; ++i) {
            if (engine->makeMove(moves[i])) {
                engine->unmakeMove();
                legal[legalCount++] = moves[i];
            }
        }
        if (legalCount == 0) break;
        ASSERT_TRUE(engine->makeMove(legal[std::rand() % legalCount]));
        expectConsistent(*engine);
        if (::testing::Test::HasFailure()) return;
    }
    for (int i = 0; i < made; ++i) engine->unmakeMove();
    EXPECT_EQ(std::memcmp(engine->board, start.board, sizeof(start.board)), 0);
    EXPECT_EQ(engine->redValue, start.redValue);
    EXPECT_EQ(engine->blackValue, start.blackValue);
    EXPECT_EQ(engine->posKey.key, start.posKey.key);
    EXPECT_EQ(engine->posKey.lockB, start.posKey.lockB);
    EXPECT_EQ(engine->player, start.player);
    EXPECT_EQ(engine->stackSize, start.stackSize);
    EXPECT_EQ(engine->ply, start.ply);
}

TEST(ZobristKeys, PutAndUndoPutRestoreACapture) {
    auto engine = makeEngine();
    const Position before = *engine;
    const int capture = mv("b3b10");  // cannon takes the knight over the cannon
    EXPECT_EQ(engine->putPiece(capture), 19);
    expectConsistent(*engine);
    engine->undoPut(capture, 19);
    EXPECT_EQ(std::memcmp(engine->board, before.board, sizeof(before.board)), 0);
    EXPECT_EQ(engine->posKey.lockA, before.posKey.lockA);
    EXPECT_EQ(engine->redValue, before.redValue);
    EXPECT_EQ(engine->blackValue, before.blackValue);
}

TEST(MoveGeneration, StartPositionOrderAndCounts) {
    auto engine = makeEngine();
    int moves[MOVE_LIST_CAPACITY];
    ASSERT_EQ(engine->generateMoves(moves, false), 44);
    EXPECT_EQ(moves[0], toMove(squareAt(9, 3), squareAt(8, 3)));
    ASSERT_EQ(engine->generateMoves(moves, true), 2);
    EXPECT_EQ(moves[0], toMove(squareAt(10, 4), squareAt(3, 4)));
    EXPECT_EQ(moves[1], toMove(squareAt(10, 10), squareAt(3, 10)));
    engine->changeSide();
    ASSERT_EQ(engine->generateMoves(moves, false), 44);
    EXPECT_EQ(moves[0], toMove(squareAt(3, 3), squareAt(4, 3)));
}

struct PieceCase {
    const char* fen;
    const char* square;
    bool capturesOnly;
    std::set<std::string> expected;
};

TEST(MoveGeneration, PieceRules) {
    const PieceCase cases[] = {
        // Pawns: forward only before the river, sideways too after it, never backwards.
        {"4k4/9/9/9/9/9/2P6/9/9/3K5 w", "c4", false, {"c4c5"}},
        {"4k4/9/9/2P6/9/9/9/9/9/3K5 w", "c7", false, {"c7c8", "c7b7", "c7d7"}},
        {"4k4/P8/9/9/9/9/9/9/9/3K5 w", "a9", false, {"a9a10", "a9b9"}},
        {"4k4/9/9/9/9/9/2p6/9/9/3K5 b", "c4", false, {"c4c3", "c4b4", "c4d4"}},
        // Bishops stay on their side of the river and need an empty eye.
        {"4k4/9/9/9/9/2B6/9/9/9/3K5 w", "c5", false, {"c5a3", "c5e3"}},
        {"4k4/9/9/9/9/2B6/3P5/9/9/3K5 w", "c5", false, {"c5a3"}},
        // Knights are blocked on the leg square.
        {"4k4/9/9/9/9/4N4/9/9/9/3K5 w",
         "e5",
         false,
         {"e5d7", "e5f7", "e5c6", "e5c4", "e5g6", "e5g4", "e5d3", "e5f3"}},
        {"4k4/9/9/9/4P4/3PNP3/4P4/9/9/3K5 w", "e5", false, {}},
        {"4k4/9/9/9/9/4NP3/9/9/9/3K5 w",
         "e5",
         false,
         {"e5d7", "e5f7", "e5c6", "e5c4", "e5d3", "e5f3"}},
        // Cannons capture the first piece past exactly one screen, of either side.
        {"3k5/9/9/4r4/9/9/9/9/9/4CK3 w", "e1", true, {}},
        {"3k5/9/9/4r4/9/9/4P4/9/9/4CK3 w", "e1", true, {"e1e7"}},
        {"3k5/9/9/4r4/4p4/9/4P4/9/9/4CK3 w", "e1", true, {"e1e6"}},
        {"4k4/9/9/9/9/9/9/9/9/C2K1p3 w",
         "a1",
         false,
         {"a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8", "a1a9", "a1a10", "a1b1", "a1c1",
          "a1f1"}},
        // Rooks write no quiet moves in captures-only mode.
        {"4k4/9/9/9/9/9/9/9/9/R2K1p3 w", "a1", true, {}},
        {"4k4/9/9/9/9/9/9/p8/9/R2K5 w", "a1", true, {"a1a3"}},
        // Kings and advisors stay in the palace.
        {"4k4/9/9/9/9/9/9/9/9/3K5 w", "d1", false, {"d1d2", "d1e1"}},
        {"4k4/9/9/9/9/9/9/9/4A4/3K5 w", "e2", false, {"e2f1", "e2d3", "e2f3"}},
    };
    for (const PieceCase& c : cases) {
        auto engine = makeEngine(c.fen);
        EXPECT_EQ(movesFrom(*engine, c.square, c.capturesOnly), c.expected) << c.fen;
    }
}

// Every move testMove accepts is generated and the other way round.
TEST(MoveGeneration, TestMoveAgreesWithTheGenerator) {
    const char* fens[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
        "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b",
        "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 w",
        "3akab2/9/4b4/p2Pp1P1p/2P6/6p2/P3p3P/4B4/9/2BAKA3 b",
        "CRN1k1b2/3ca4/4ba3/9/2nr5/9/9/9/4A4/4KA3 w",
        "2baka3/4c4/4b1n2/p1p1C1p1p/9/2P6/P3P1P1P/4B1N2/4A4/2B1KA3 b",
    };
    for (const char* fen : fens) {
        auto engine = makeEngine(fen);
        int moves[MOVE_LIST_CAPACITY];
        const int count = engine->generateMoves(moves, false);
        std::set<int> generated(moves, moves + count);
        EXPECT_EQ(generated.size(), static_cast<size_t>(count)) << fen;
        for (int from = 0; from < 256; ++from) {
            for (int to = 0; to < 256; ++to) {
                if (!Position::ccInBoard[from] || !Position::ccInBoard[to]) continue;
                const int move = toMove(from, to);
                EXPECT_EQ(engine->testMove(move), generated.count(move) == 1)
                    << fen << " " << moveName(move);
            }
        }
        int captures[MOVE_LIST_CAPACITY];
        const int captureCount = engine->generateMoves(captures, true);
        int expectedCaptures = 0;
        for (int i = 0; i < count; ++i) expectedCaptures += engine->board[moves[i] >> 8] != 0;
        EXPECT_EQ(captureCount, expectedCaptures) << fen;
    }
}

TEST(MoveGeneration, CrowdedBoardsNeverOverrunTheList) {
    // Nine rooks on open lines have 153 moves, more than a list holds.
    auto engine = makeEngine("R8/1R7/2R6/3R5/4R4/5R3/6R2/7R1/8R/9 w");
    struct {
        int moves[MOVE_LIST_CAPACITY];
        int guard[8];
    } list;
    std::fill(std::begin(list.guard), std::end(list.guard), -1);
    EXPECT_EQ(engine->generateMoves(list.moves, false), MOVE_LIST_CAPACITY);
    for (int value : list.guard) EXPECT_EQ(value, -1);
    EXPECT_FALSE(engine->isMate());
    int fromColumn, fromRow, toColumn, toRow;
    EXPECT_TRUE(engine->findSolution(0.0f, fromColumn, fromRow, toColumn, toRow));
}

struct CheckCase {
    const char* fen;
    bool checked;
};

TEST(CheckDetection, AttacksAndFacingKings) {
    const CheckCase cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/3K5 w", false},
        {"3k5/9/9/9/9/9/9/9/9/3K5 w", true},     // kings face on an open file
        {"3k5/9/9/9/3p5/9/9/9/9/3K5 w", false},  // a piece between them
        {"4k4/9/9/9/9/9/9/9/3p5/3K5 w", true},   // pawn in front
        {"4k4/9/9/9/9/9/9/9/9/3Kp4 w", true},    // pawn beside
        {"4k4/9/9/9/9/9/9/9/9/3K5 b", false},
        {"4k4/4P4/9/9/9/9/9/9/9/3K5 b", true},     // red pawn in front of the black king
        {"4k4/9/9/9/9/9/9/9/9/2pK5 b", false},     // black pawn beside the red king, black to move
        {"4k4/9/9/9/9/9/9/4n4/9/3K5 w", true},     // knight, leg e2 free
        {"4k4/9/9/9/9/9/9/4n4/4P4/3K5 w", false},  // leg e2 blocked
        {"4k4/9/9/9/9/9/9/2n6/9/3K5 w", true},     // knight, leg c2 free
        {"4k4/9/9/9/9/9/9/2n6/2P6/3K5 w", false},  // leg c2 blocked
        {"4k4/9/9/9/9/9/9/2n6/3P5/3K5 w", true},   // d2 is no leg of that jump
        {"4k4/9/9/9/9/9/9/9/9/3K3r1 w", true},     // rook on the rank
        {"4k4/9/9/9/9/9/9/9/9/3K1N1r1 w", false},  // rook screened
        {"4k4/9/9/9/9/9/9/9/9/3K1N1c1 w", true},   // cannon over a screen
        {"4k4/9/9/9/9/9/9/9/9/3K3c1 w", false},    // cannon without a screen
        {"4k4/9/9/9/9/9/9/9/9/3KNN1c1 w", false},  // cannon over two screens
        {"3k5/9/9/3c5/9/9/3P5/9/9/3K5 w", true},   // cannon on the file, own pawn as screen
        {"4k4/9/9/9/9/9/9/9/9/9 w", false},        // no red king
    };
    for (const CheckCase& c : cases) {
        auto engine = makeEngine(c.fen);
        EXPECT_EQ(engine->checked(), c.checked) << c.fen;
    }
}

TEST(CheckDetection, StalemateIsMate) {
    auto engine = makeEngine("3k5/4P4/9/9/9/9/9/9/9/4K4 b");
    EXPECT_FALSE(engine->checked());
    EXPECT_TRUE(engine->isMate());
    auto start = makeEngine();
    EXPECT_FALSE(start->isMate());
}

TEST(MakeMove, RefusedMovesChangeNothing) {
    struct Case {
        const char* fen;
        const char* move;
    } cases[] = {
        {"4k4/9/9/9/9/9/9/9/4r4/3K5 w", "d1e1"},    // into the rook's file
        {"4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e2d2"},    // opens the file between the kings
        {"4k4/9/9/9/9/9/9/4r4/4R4/4K4 w", "e2d2"},  // the rook is pinned
    };
    for (const Case& c : cases) {
        auto engine = makeEngine(c.fen);
        const Position before = *engine;
        ASSERT_TRUE(engine->testMove(mv(c.move))) << c.fen;
        EXPECT_FALSE(engine->makeMove(mv(c.move))) << c.fen;
        EXPECT_EQ(std::memcmp(engine->board, before.board, sizeof(before.board)), 0);
        EXPECT_EQ(engine->posKey.key, before.posKey.key);
        EXPECT_EQ(engine->stackSize, before.stackSize);
        EXPECT_EQ(engine->ply, before.ply);
    }
}

// Inside a search, below the root, makeMove tests only the lines a move touches; over random
// games it must agree with a full test of the mover's king and of the opponent's, null moves
// included.
TEST(MakeMove, ShortcutsAgreeWithTheFullCheckTest) {
    const char* fens[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
        "r3kabr1/4a4/2n1b1n2/p3p3p/2p6/6R2/P1P1P3P/2N1C1N2/4A4/1RBAK1B2 w",
        "CRN1k1b2/3ca4/4ba3/9/2nr5/9/9/9/4A4/4KA3 w",
        "3k5/4a4/4ba3/4N4/9/9/9/9/4C4/5K3 w",
        "3ak4/9/2P1P4/9/9/9/9/4p1p2/9/3AK4 w",  // pawns and knights close to the kings
        "4ka3/9/3N1N3/9/9/9/9/3n1n3/9/3AK4 b",
        "4k4/9/9/9/9/9/9/9/4R4/3K5 w",  // black in check with red to move
    };
    std::srand(5);
    for (const char* fen : fens) {
        for (int game = 0; game < 20; ++game) {
            auto engine = makeEngine(fen);
            engine->searching = true;
            for (int plies = 0; plies < 60; ++plies) {
                int moves[MOVE_LIST_CAPACITY];
                const int count = engine->generateMoves(moves, false);
                int legal[MOVE_LIST_CAPACITY];
                int legalCount = 0;
                for (int i = 0; i < count; ++i) {
                    const int captured = engine->putPiece(moves[i]);
                    const bool safe = !engine->checked();
                    engine->undoPut(moves[i], captured);
                    ASSERT_EQ(engine->makeMove(moves[i]), safe) << fen << " " << moveName(moves[i]);
                    if (!safe) continue;
                    ASSERT_EQ(engine->inCheck(), engine->checked())
                        << fen << " " << moveName(moves[i]);
                    engine->unmakeMove();
                    legal[legalCount++] = moves[i];
                }
                if (legalCount == 0 || engine->stackSize > 200) break;
                if (!engine->inCheck() && std::rand() % 8 == 0) {
                    engine->nullMove();
                } else {
                    engine->makeMove(legal[std::rand() % legalCount]);
                }
            }
        }
    }
}

// Game moves raise ply as well; after a side change in mid-game the last move's check flag
// no longer describes the position, so outside a search every move is tested in full.
TEST(MakeMove, OutsideASearchTheCheckFlagIsExactAfterASideChange) {
    auto engine = makeEngine("3k5/4a4/9/9/9/9/9/9/9/R3K4 w");
    play(*engine, {"a1d1"});
    ASSERT_EQ(engine->getState(), Engine::STATE_CHECK);
    engine->changePlayer();
    ASSERT_EQ(engine->player, 0);
    ASSERT_TRUE(engine->makeMove(mv("e1f1")));
    EXPECT_TRUE(engine->inCheck());  // the rook on d1 still checks
    EXPECT_EQ(engine->inCheck(), engine->checked());
}

TEST(MakeMove, NullMoveRestoresAndStopsRepetitionWalks) {
    auto engine = makeEngine();
    const ZobristStruct key = engine->posKey;
    engine->nullMove();
    EXPECT_EQ(engine->player, 1);
    EXPECT_EQ(engine->getRepeatPos(1), 0);
    engine->undoNullMove();
    EXPECT_EQ(engine->player, 0);
    EXPECT_EQ(engine->posKey.lockA, key.lockA);
    EXPECT_EQ(engine->stackSize, 1);
    EXPECT_EQ(engine->ply, 0);

    // A null move in the middle of a cycle hides the positions below it.
    for (const char* text : {"b1c3", "b10c8"}) ASSERT_TRUE(engine->makeMove(mv(text)));
    engine->nullMove();
    engine->nullMove();
    for (const char* text : {"c3b1", "c8b10"}) ASSERT_TRUE(engine->makeMove(mv(text)));
    EXPECT_EQ(engine->getRepeatPos(1), 0);
}

const char* const KNIGHT_CYCLE[] = {"b1c3", "b10c8", "c3b1", "c8b10"};

TEST(Repetition, KnightCycleRepeatsAsADraw) {
    auto engine = makeEngine();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        for (const char* text : KNIGHT_CYCLE) ASSERT_TRUE(engine->makeMove(mv(text)));
        EXPECT_EQ(engine->getRepeatPos(1), REP_FOUND);
        EXPECT_EQ(engine->getRepeatPos(3), cycle == 3 ? REP_FOUND : 0) << cycle;
    }
    EXPECT_EQ(engine->ply, 12);
    EXPECT_EQ(engine->repeatScore(REP_FOUND), -DRAW_SCORE);
    engine->ply = 13;
    EXPECT_EQ(engine->repeatScore(REP_FOUND), DRAW_SCORE);
}

TEST(Repetition, PerpetualCheckRulings) {
    // The cycle's check flags are set by hand to model each side checking throughout.
    struct Case {
        bool ownChecks;
        bool oppChecks;
        int status;
        int score;  // at ply 4
    } cases[] = {
        {false, false, REP_FOUND, -DRAW_SCORE},
        {true, false, REP_FOUND | REP_OWN_PERPETUAL, 4 - BANNED_SCORE},
        {false, true, REP_FOUND | REP_OPP_PERPETUAL, BANNED_SCORE - 4},
        {true, true, REP_FOUND | REP_OWN_PERPETUAL | REP_OPP_PERPETUAL, -DRAW_SCORE},
    };
    for (const Case& c : cases) {
        auto engine = makeEngine();
        for (const char* text : KNIGHT_CYCLE) ASSERT_TRUE(engine->makeMove(mv(text)));
        // Entries 1 and 3 are the moves of the side now to move (red).
        engine->moveStack[1].givesCheck = engine->moveStack[3].givesCheck = c.ownChecks;
        engine->moveStack[2].givesCheck = engine->moveStack[4].givesCheck = c.oppChecks;
        EXPECT_EQ(engine->getRepeatPos(1), c.status);
        EXPECT_EQ(engine->repeatScore(c.status), c.score);
    }
}

TEST(Repetition, CaptureHidesEarlierPositions) {
    auto engine = makeEngine();
    for (const char* text : KNIGHT_CYCLE) ASSERT_TRUE(engine->makeMove(mv(text)));
    engine->moveStack[2].captured = 19;  // as if a capture had happened inside the cycle
    EXPECT_EQ(engine->getRepeatPos(1), 0);
}

TEST(Mirror, StartIsSymmetricAndMirrorTwiceIsIdentity) {
    auto engine = makeEngine();
    Position image;
    engine->mirror(image);
    EXPECT_EQ(image.posKey.key, engine->posKey.key);
    EXPECT_EQ(image.posKey.lockB, engine->posKey.lockB);
    EXPECT_EQ(image.stackSize, 1);

    auto asymmetric =
        makeEngine("r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b");
    Position once;
    Position twice;
    asymmetric->mirror(once);
    once.mirror(twice);
    EXPECT_NE(once.posKey.lockB, asymmetric->posKey.lockB);
    EXPECT_EQ(once.player, 1);
    EXPECT_EQ(once.board[mirrorSquare(squareAt(12, 4))], asymmetric->board[squareAt(12, 4)]);
    EXPECT_EQ(twice.posKey.lockB, asymmetric->posKey.lockB);
    EXPECT_EQ(std::memcmp(twice.board, asymmetric->board, sizeof(twice.board)), 0);
    EXPECT_EQ(once.redValue, asymmetric->redValue);
}

}  // namespace
}  // namespace dedovid
