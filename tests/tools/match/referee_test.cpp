// The match referee: every way a game ends by the game's own rules, and what is not a game.
#include "tools/match/referee.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "apps/engine/notation.h"

namespace dedovid {
namespace {

struct EndCase {
    const char* opening;
    std::vector<std::string> moves;  // the last one ends the game
    Outcome outcome;
    const char* reason;
};

// `first`, then `cycle` three times: the position after `first` comes a fourth time.
std::vector<std::string> cycled(const std::vector<std::string>& first,
                                const std::vector<std::string>& cycle) {
    std::vector<std::string> moves = first;
    for (int i = 0; i < 3; ++i) moves.insert(moves.end(), cycle.begin(), cycle.end());
    return moves;
}

TEST(Referee, EndsGamesByTheGameRules) {
    const char* redRook = "fen 4k4/9/7R1/9/9/9/9/9/9/5K3 w";
    const char* blackRook = "fen 5k3/9/9/9/9/9/9/7r1/9/4K4 b";
    const EndCase cases[] = {
        {"startpos", {"a1a5"}, Outcome::BlackWins, "illegal move a1a5"},
        {"startpos moves h3e3", {"e7e6", "x9"}, Outcome::BlackWins, "illegal move x9"},
        {"startpos moves h3e3", {"h1g3"}, Outcome::RedWins, "illegal move h1g3"},
        {"fen 3k5/R8/9/9/9/9/9/9/9/4K3R w", {"i1i10"}, Outcome::RedWins, "mate"},
        {"fen 3k5/9/4P4/9/9/9/9/9/9/4K4 w", {"e8e9"}, Outcome::RedWins, "stalemate"},
        // Red checks on every move until the position comes a fourth time: red loses.
        {redRook, cycled({"h8e8"}, {"e10d10", "e8d8", "d10e10", "d8e8"}), Outcome::BlackWins,
         "repetition ruled against red"},
        {blackRook, cycled({"h3e3"}, {"e1d1", "e3d3", "d1e1", "d3e3"}), Outcome::RedWins,
         "repetition ruled against black"},
        {"startpos", cycled({}, {"b1c3", "b10c8", "c3b1", "c8b10"}), Outcome::Draw, "repetition"},
    };
    for (const EndCase& c : cases) {
        Referee referee;
        std::string error;
        ASSERT_TRUE(referee.setUp(c.opening, error)) << c.opening << ": " << error;
        Ruling ruling;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            ruling = referee.play(c.moves[i]);
            if (i + 1 < c.moves.size()) {
                ASSERT_EQ(ruling.outcome, Outcome::Playing)
                    << c.opening << ": over early at move " << i + 1 << " (" << ruling.reason
                    << ")";
            }
        }
        EXPECT_EQ(ruling.outcome, c.outcome) << c.opening;
        EXPECT_EQ(ruling.reason, c.reason) << c.opening;
    }
}

// Moves the two kings and rooks around without capture or check, never to a position seen
// before: the hundredth such ply draws, the ninety-ninth does not.
TEST(Referee, DrawsAfterAHundredPliesWithoutACapture) {
    Referee referee;
    std::string error;
    ASSERT_TRUE(referee.setUp("fen 3k5/9/9/r8/9/9/8R/9/9/4K4 w", error)) << error;
    Engine& engine = referee.getEngine();
    std::set<uint32_t> seen{engine.posKey.lockB};
    for (int ply = 1; ply <= 100; ++ply) {
        int moves[MOVE_LIST_CAPACITY];
        const int count = engine.generateMoves(moves, false);
        std::string chosen;
        for (int i = 0; i < count && chosen.empty(); ++i) {
            if (engine.board[moveDestination(moves[i])] != 0 || !engine.makeMove(moves[i])) {
                continue;
            }
            if (!engine.inCheck() && seen.insert(engine.posKey.lockB).second) {
                chosen = moveName(moves[i]);
            }
            engine.unmakeMove();
        }
        ASSERT_FALSE(chosen.empty()) << "no fresh quiet move at ply " << ply;
        const Ruling ruling = referee.play(chosen);
        if (ply < 100) {
            ASSERT_EQ(ruling.outcome, Outcome::Playing) << ply << ": " << ruling.reason;
        } else {
            EXPECT_EQ(ruling.outcome, Outcome::Draw);
            EXPECT_EQ(ruling.reason, "100 plies without a capture");
        }
    }
}

TEST(Referee, RefusesOpeningsThatAreNoGame) {
    const char* const bad[] = {
        "",
        "startpos h3e3",                              // moves without the word
        "startpos moves h3e3 h3e3",                   // the cannon has gone
        "fen 4k4/9/9/9/9 w",                          // too few ranks
        "fen 3k5/4P4/9/9/9/9/9/9/9/4K4 b",            // black has no move
        "fen 3k5/3R5/9/9/9/9/9/9/9/4K4 w",            // black, not to move, is in check
        "fen RRRRRRRRR/9/9/9/9/9/9/9/9/RRRRRRRRR w",  // no game has so many rooks
        "startpos moves h3e3 x9",                     // no move at all
        "chessboard",
    };
    for (const char* opening : bad) {
        Referee referee;
        std::string error;
        EXPECT_FALSE(referee.setUp(opening, error)) << opening;
        EXPECT_FALSE(error.empty()) << opening;
    }
}

TEST(Referee, PositionCommandCarriesTheOpeningAndTheGameMoves) {
    Referee referee;
    std::string error;
    ASSERT_TRUE(referee.setUp("fen 3k5/R8/9/9/9/9/9/9/9/4K3R w moves a9a8", error)) << error;
    EXPECT_EQ(referee.positionCommand(), "position fen 3k5/R8/9/9/9/9/9/9/9/4K3R w moves a9a8");
    EXPECT_EQ(referee.play("d10d9").outcome, Outcome::Playing);
    EXPECT_EQ(referee.positionCommand(),
              "position fen 3k5/R8/9/9/9/9/9/9/9/4K3R w moves a9a8 d10d9");
    EXPECT_EQ(referee.plies(), 1);
    EXPECT_EQ(referee.sideToMove(), 0);
}

}  // namespace
}  // namespace dedovid
