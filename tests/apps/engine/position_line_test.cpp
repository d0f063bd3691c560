// The reader of "position" lines that the command line and the match referee share, and setting
// an engine to what a line names.
#include "apps/engine/position_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/engine_test_support.h"

namespace dedovid {
namespace {

// Checks the two steps that turn the words of a position line into a game on an engine.
// readPositionLine only reads: it fills a PositionSetup with the start and the encoded moves, or
// gives an error. applyPositionSetup then puts that setup on an engine, and it is there that
// illegal moves and impossible boards are refused. The last test calls playGameMove directly and
// tells its answers apart.
constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

TEST(PositionLine, ReadsStartsAndMovesOrSaysWhatIsWrong) {
    const struct {
        const char* words;
        Ranks ranks;
        const char* error;  // empty when the line reads
        // The start comes back with its spacing normalised: the case with runs of spaces around
        // the board and the side must read as one space between words.
        const char* start;
        int moves;
    } cases[] = {
        {"startpos", Ranks::OneToTen, "", "startpos", 0},
        {"startpos moves h2e2 h9g7", Ranks::ZeroToNine, "", "startpos", 2},
        {"startpos moves", Ranks::OneToTen, "", "startpos", 0},
        {"fen  4k4/9/9/9/9/9/9/9/9/4K4   b  moves e10d10", Ranks::OneToTen, "",
         "fen 4k4/9/9/9/9/9/9/9/9/4K4 b", 1},
        {"", Ranks::OneToTen, "position needs startpos, fen or pgn", "", 0},
        {"chessboard", Ranks::OneToTen, "position needs startpos, fen or pgn", "", 0},
        {"startpos h3e3", Ranks::OneToTen, "expected moves after the position, found 'h3e3'", "",
         0},
        {"startpos moves h3e3 a0a10", Ranks::ZeroToNine, "malformed move 'a0a10'", "", 0},
        {"startpos moves h3e3 x9", Ranks::OneToTen, "malformed move 'x9'", "", 0},
        {"fen 4k4/9/9/9/9 w", Ranks::OneToTen, "*", "", 0},  // too few ranks
        {"fen", Ranks::OneToTen, "empty FEN", "", 0},
    };
    for (const auto& c : cases) {
        PositionSetup setup;
        std::string error;
        const bool read = readPositionLine(c.words, c.ranks, setup, error);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(read) << c.words << ": " << error;
            EXPECT_EQ(setup.start, c.start) << c.words;
            EXPECT_EQ(static_cast<int>(setup.moves.size()), c.moves) << c.words;
        } else {
            EXPECT_FALSE(read) << c.words;
            EXPECT_FALSE(error.empty()) << c.words;
            // A star accepts whatever non-empty message comes, for a fault whose wording is not
            // pinned here.
            if (std::string(c.error) != "*") {
                EXPECT_EQ(error, c.error) << c.words;
            }
        }
    }
}

// Counted from 0 the cannon stands on h2, counted from 1 on h3. Both spellings must encode to the
// same move, so that later code need not know how the line counted.
TEST(PositionLine, MovesCountRanksAsTheLineDoes) {
    PositionSetup zero;
    PositionSetup one;
    std::string error;
    ASSERT_TRUE(readPositionLine("startpos moves h2e2", Ranks::ZeroToNine, zero, error));
    ASSERT_TRUE(readPositionLine("startpos moves h3e3", Ranks::OneToTen, one, error));
    EXPECT_EQ(zero.moves, one.moves);
}

TEST(PositionLine, ApplyPlaysTheGameOrRefusesWhatNoGameReaches) {
    const struct {
        const char* words;
        const char* error;  // the start of the message; empty when accepted
        const char* fenAfter;
    } cases[] = {
        {"startpos moves h3e3 h10g8", "",
         "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1"},
        {"fen 4k4/9/9/9/9/9/9/9/9/3K5 b", "", "4k4/9/9/9/9/9/9/9/9/3K5 b - - 0 1"},
        // The cannon has gone by the second move.
        {"startpos moves h3e3 h3e3", "illegal move h3e3", ""},
        // Red to move with a cannon past its screen.
        {"startpos moves h3e3 h10g8 b3b9", "illegal move b3b9", ""},
        {"fen 3k5/3R5/9/9/9/9/9/9/9/4K4 w", "impossible position: the side not to move is in check",
         ""},
        {"fen RRRRRRRRR/9/9/9/9/9/9/9/9/RRRRRRRRR w", "impossible position: ", ""},
    };
    for (const auto& c : cases) {
        PositionSetup setup;
        std::string error;
        // Reading has to succeed even for the cases that end in an error, since those lines are
        // well formed and only applying them can find the fault.
        ASSERT_TRUE(readPositionLine(c.words, Ranks::OneToTen, setup, error)) << c.words;
        auto engine = makeEngine();
        const bool applied = applyPositionSetup(*engine, setup, Ranks::OneToTen, error);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(applied) << c.words << ": " << error;
            EXPECT_EQ(writeFen(*engine), c.fenAfter) << c.words;
            EXPECT_EQ(engine->moveRecord.size(), setup.moves.size()) << c.words;
        } else {
            EXPECT_FALSE(applied) << c.words;
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix and leaves the rest of the message free.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.words << ": " << error;
        }
    }
}

TEST(PositionLine, PlayGameMoveAnswersAsTheGameInterface) {
    auto engine = makeEngine(kStartFen);
    EXPECT_EQ(playGameMove(*engine, mv("h10g8")), Engine::MOVE_INVALID);  // black's, red to move
    EXPECT_EQ(playGameMove(*engine, mv("h3e3")), Engine::MOVE_OK);
    EXPECT_EQ(engine->getPlayer(), 1);
    // The red rook on e2 stands between the black rook on e3 and its own king on e1. Stepping to
    // d2 is a proper rook move, hence ILLEGAL and not INVALID.
    auto pinned = makeEngine("4k4/9/9/9/9/9/9/4r4/4R4/4K4 w");
    EXPECT_EQ(playGameMove(*pinned, mv("e2d2")), Engine::MOVE_ILLEGAL);  // leaves the king open
}

}  // namespace
}  // namespace dedovid
