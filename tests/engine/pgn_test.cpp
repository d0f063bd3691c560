// PGN: games written and read back, the dialect's variants read, faults named.
#include "engine/pgn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/move_notation.h"

namespace dedovid {
namespace {

// Writes games to PGN text and reads them back, then feeds the reader hand-written variants and
// faulty text. Moves are held as engine integers, which this helper builds from ICCS names, so the
// tests compare move lists and not spellings. The reader plays the moves from the start or from
// the FEN tag and refuses illegal ones, so the games used for round trips must be playable. A name
// that cannot be parsed would enter the list as 0 without a message.
std::vector<int> movesOf(const std::vector<const char*>& names) {
    std::vector<int> moves;
    for (const char* name : names) moves.push_back(parseIccsMove(name));
    return moves;
}

TEST(Pgn, WritesTheDialectAndReadsItBack) {
    PgnGame game;
    game.tags = {{"Event", "Practice"}, {"Red", "Player \"one\""}, {"Black", "Computer"}};
    game.moves = movesOf({"h2e2", "h9g7", "h0g2", "i9h9"});
    game.result = "1-0";
    const std::string text = writePgn(game);
    // The writer adds Game before the caller's tags, and Result and Format after them. Quotes
    // inside a value are escaped, and one number covers a red and a black move, so four moves make
    // two rounds.
    EXPECT_EQ(text,
              "[Game \"Chinese Chess\"]\n[Event \"Practice\"]\n[Red \"Player \\\"one\\\"\"]\n"
              "[Black \"Computer\"]\n[Result \"1-0\"]\n[Format \"ICCS\"]\n\n"
              "1. H2-E2 H9-G7 2. H0-G2 I9-H9 1-0\n");
    PgnGame read;
    std::string error;
    ASSERT_TRUE(readPgn(text, read, error)) << error;
    EXPECT_EQ(read.moves, game.moves);
    EXPECT_EQ(read.result, "1-0");
    EXPECT_EQ(read.tag("Red"), "Player \"one\"");
    EXPECT_EQ(read.tag("Event"), "Practice");
    // The text has no FEN tag when the game starts from the usual position, and the reader reports
    // that as an empty fen.
    EXPECT_TRUE(read.fen.empty());
}

TEST(Pgn, AnotherStartGoesInTheFenTagAndBlackMayMoveFirst) {
    PgnGame game;
    game.fen = "4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1";
    game.moves = movesOf({"e9f9", "e1e5", "f9f8"});
    game.result = "*";
    const std::string text = writePgn(game);
    EXPECT_NE(text.find("[FEN \"4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1\"]\n"), std::string::npos);
    // With black to move first, the dots fill red's place in round 1, so the second move of the
    // list opens round 2.
    EXPECT_NE(text.find("1. ... E9-F9 2. E1-E5 F9-F8 *\n"), std::string::npos) << text;
    PgnGame read;
    std::string error;
    ASSERT_TRUE(readPgn(text, read, error)) << error;
    EXPECT_EQ(read.moves, game.moves);
    EXPECT_EQ(read.fen, game.fen);
}

TEST(Pgn, LongGamesWrapTheirLines) {
    PgnGame game;
    for (int i = 0; i < 20; ++i) {
        // Both knights go out and back, so the position returns after four moves and the round can
        // be replayed legally 20 times. The 80 moves need over 600 characters, far more than one
        // line.
        const std::vector<int> round = movesOf({"h0g2", "h9g7", "g2h0", "g7h9"});
        game.moves.insert(game.moves.end(), round.begin(), round.end());
    }
    const std::string text = writePgn(game);
    std::size_t start = 0;
    // Measures each line without its newline, tag lines included; the limit is 79 characters.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LT(end - start, 80u);
    }
    PgnGame read;
    std::string error;
    ASSERT_TRUE(readPgn(text, read, error)) << error;
    EXPECT_EQ(read.moves, game.moves);
}

TEST(Pgn, ReadsCommentsVariationsAndLowerCaseMoves) {
    // Mixes a number joined to its move, both comment styles, a variation, a move with a mark
    // after it and a number with no move. A second game follows the first result.
    const std::string text =
        "[Game \"Chinese Chess\"]\n[Result \"0-1\"]\n"
        "1.h2e2 {the central cannon} h9g7 ; the screen horse\n"
        "2. h0g2 (2. b0c2 b9c7) i9h9! 3... 0-1\n[Game \"Chinese Chess\"]\n1. b0c2 *\n";
    PgnGame read;
    std::string error;
    ASSERT_TRUE(readPgn(text, read, error)) << error;
    // Neither the variation's b0c2 b9c7 nor the second game's b0c2 may appear: reading stops at
    // the first game's result.
    EXPECT_EQ(read.moves, movesOf({"h2e2", "h9g7", "h0g2", "i9h9"}));
    EXPECT_EQ(read.result, "0-1");
}

TEST(Pgn, NamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The number in a message counts single moves, not rounds: the repeated H2-E2 stands in round
    // 1 but is move 2.
    const Case cases[] = {
        {"1. H2-E2 H2-E2", "move 2 H2-E2 is not legal here"},
        {"1. H7-E7", "move 1 H7-E7 is not legal here"},
        {"1. castle", "move 1 \"castle\" is not a move"},
        {"[Format \"WXF\"]\n1. C2.5", "moves are not in ICCS coordinates (Format \"WXF\")"},
        {"[FEN \"4k4/9 w\"]\n", "FEN does not hold ten ranks of nine cells"},
        {"[Red \"open\n", "a tag is not [Name \"Value\"]"},
        {"1. H2-E2 {open", "a comment is not closed"},
        {"1. H2-E2 (H9-G7", "a variation is not closed"},
        {"1. H2-E2 )", "a variation closes that was not opened"},
    };
    for (const Case& c : cases) {
        PgnGame read;
        // A marker to show that a failed read leaves the caller's result alone, even when a good
        // move came before the fault.
        read.result = "unchanged";
        std::string error;
        EXPECT_FALSE(readPgn(c.text, read, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(read.result, "unchanged");
    }
}

}  // namespace
}  // namespace dedovid
