// The book's analyses: the deterministic search's best move and candidates, pinned, since the
// committed book was made from them.
#include "tools/book/position_analyser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/engine/notation.h"

namespace dedovid {
namespace {

// Pins what PositionAnalyser returns for fixed positions at depth 5. A FEN text becomes a
// Position, the analyser scores its moves, and the candidates are turned into pairs of move name
// and score to compare with literals. A single analyser serves all cases of a test, so its results
// must not depend on what it searched before.
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* kMiddleGame =
    "r2akab1r/9/1cn1b1n2/p1p1p3p/6p2/2P6/P3P1P1P/1CN1B1N2/4C4/R2AKAB1R b";
constexpr const char* kRooksMate = "3k5/9/9/9/9/9/9/9/R8/R4K3 w";

Position positionOf(const std::string& fen) {
    FenPosition parsed;
    std::string error;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(parseFen(fen, parsed, error)) << fen << ": " << error;
    Position position;
    position.placeCells(parsed.cells);
    position.restartStack();
    if (parsed.player == 1) position.changeSide();
    return position;
}

using Lines = std::vector<std::pair<std::string, int>>;

// The order of the candidates is kept, so comparing the lines pins their ranking as well as their
// scores.
Lines linesOf(const PositionAnalysis& analysis) {
    Lines lines;
    for (const MoveScore& candidate : analysis.candidates) {
        lines.emplace_back(moveName(candidate.move), candidate.score);
    }
    return lines;
}

// The first three legal moves in generation order.
std::vector<int> firstMoves(const Position& start) {
    Position position = start;
    int moves[MOVE_LIST_CAPACITY];
    const int count = position.generateMoves(moves, false);
    std::vector<int> legal;
    for (int i = 0; i < count && legal.size() < 3; ++i) {
        // Generated moves can still leave the mover in check. makeMove refuses those, and only a
        // move that was made is taken back.
        if (position.makeMove(moves[i])) {
            position.unmakeMove();
            legal.push_back(moves[i]);
        }
    }
    return legal;
}

TEST(PositionAnalyser, AnalysesStayAsTheBookWasMadeFrom) {
    const struct {
        const char* fen;
        int legalMoves;
        // The window includes its edge: with a best score of 6, moves scoring 2 are still listed.
        Lines withinFour;  // analyse at depth 5, window 4
        // The best move leads even when it is not among the three, then the three follow in the
        // order given. The window drops none of them: e4e5 at -5 is 11 below the best.
        Lines firstThree;  // scoreMoves at depth 5, window 10, of the first three moves
    } cases[] = {
        {kStart,
         44,
         {{"b1c3", 6},
          {"h1g3", 6},
          {"b1a3", 5},
          {"h1i3", 5},
          {"c4c5", 3},
          {"g4g5", 3},
          {"b3e3", 2},
          {"h3e3", 2}},
         {{"b1c3", 6}, {"a4a5", -2}, {"c4c5", 3}, {"e4e5", -5}}},
        {kMiddleGame,
         32,
         {{"i10h10", -89}},
         {{"i10h10", -89}, {"a10b10", -100}, {"a10c10", -95}, {"a10a9", -97}}},
        // Decided: no move is close to a mate, but listed moves are still scored.
        {kRooksMate,
         22,
         {{"a2d2", 9997}},
         {{"a2d2", 9997}, {"a2a3", 9995}, {"a2a4", 9995}, {"a2a5", 9995}}},
    };
    PositionAnalyser analyser;
    for (const auto& c : cases) {
        const Position position = positionOf(c.fen);
        const PositionAnalysis within = analyser.analyse(position, 5, 4);
        EXPECT_EQ(within.legalMoves, c.legalMoves) << c.fen;
        EXPECT_EQ(linesOf(within), c.withinFour) << c.fen;
        EXPECT_EQ(moveName(within.bestMove), c.withinFour[0].first) << c.fen;
        EXPECT_EQ(within.bestScore, c.withinFour[0].second) << c.fen;

        // A window of -1 leaves the best move alone. Even h1g3, which ties with b1c3 at 6 in the
        // start position, is not listed.
        const PositionAnalysis alone = analyser.analyse(position, 5, -1);
        EXPECT_EQ(linesOf(alone), Lines{c.withinFour[0]}) << c.fen;

        const PositionAnalysis listed = analyser.scoreMoves(position, 5, 10, firstMoves(position));
        EXPECT_EQ(linesOf(listed), c.firstThree) << c.fen;
    }
}

TEST(PositionAnalyser, APositionWithoutMovesHasNoAnalysis) {
    PositionAnalyser analyser;
    // Neither king is in check, but the enemy pawn covers both squares it could step to. The two
    // positions try this once for each side.
    for (const char* fen : {"4k4/9/9/9/9/9/9/9/4p4/3K5 w", "3k5/4P4/9/9/9/9/9/9/9/4K4 b"}) {
        const PositionAnalysis analysis = analyser.analyse(positionOf(fen), 5, 4);
        EXPECT_EQ(analysis.legalMoves, 0) << fen;
        EXPECT_EQ(analysis.bestMove, 0) << fen;
        EXPECT_TRUE(analysis.candidates.empty()) << fen;
    }
}

}  // namespace
}  // namespace dedovid
