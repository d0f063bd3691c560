// The command line's PGN files: "position pgn PATH" sets up the end of the file's first game, or
// names the fault; "savepgn PATH" writes the game that "position" set up.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/apps/engine/session_fixture.h"
#include "tests/scratch_path.h"

namespace dedovid {
namespace {

class PgnPositionTest : public SessionTest {
  protected:
    // Runs after a failed check too, so no file is left for the next test. A file that was never
    // written is no problem, as the result of remove is ignored.
    void TearDown() override { std::remove(path.c_str()); }
    std::string fenAfter(const std::string& pgn) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the session reads it.
        std::ofstream(path) << pgn;
        run("position pgn " + path + "\n");
        return fenLine();
    }

    const std::string path = scratchPath("pgn_position_test.pgn");
};

TEST_F(PgnPositionTest, SetsUpTheEndOfTheFirstGame) {
    // Three moves leave Black to move. The knight still on b0 shows that the second game's B0-C2
    // was not played.
    EXPECT_EQ(
        fenAfter("[Game \"Chinese Chess\"]\n1. H2-E2 H9-G7 2. H0-G2 *\n[Game \"x\"]\n1. B0-C2\n"),
        "Fen: rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1");
    // The game starts from its FEN tag with Black to move, so "..." stands in for White's first
    // move. The king goes from e9 to f9, then the rook from e1 to e5.
    EXPECT_EQ(fenAfter("[FEN \"4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1\"]\n1. ... E9-F9 2. E1-E5 *\n"),
              "Fen: 5k3/9/9/9/4R4/9/9/9/9/3K5 b - - 0 1");
}

TEST_F(PgnPositionTest, NamesTheFaultAndKeepsNoPosition) {
    std::ofstream(path) << "1. H2-E2 H2-E2 *\n";
    // The fault is counted in single moves: the second H2-E2 is move 2, its square already empty.
    // The "go" then finds no position, so the legal first move was not kept either.
    const std::string said = run("position pgn " + path + "\ngo depth 1\n");
    EXPECT_NE(said.find(path + ": move 2 H2-E2 is not legal here"), std::string::npos) << said;
    EXPECT_NE(said.find("no position"), std::string::npos) << said;
    const std::string missing = run("position pgn " + path + ".missing\n");
    EXPECT_NE(missing.find("cannot read " + path + ".missing"), std::string::npos) << missing;
}

TEST_F(PgnPositionTest, SavedGameReadsBackToTheSamePosition) {
    // Covers a game from the start position, one from a FEN with Black to move, and one without
    // moves.
    const struct {
        const char* position;
        const char* fen;
    } cases[] = {
        {"startpos moves h2e2 h9g7 h0g2",
         "Fen: rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1"},
        {"fen 4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1 moves e9f9 e1e5",
         "Fen: 5k3/9/9/9/4R4/9/9/9/9/3K5 b - - 0 1"},
        {"startpos", "Fen: rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"},
    };
    for (const auto& c : cases) {
        const std::string said =
            run(std::string("position ") + c.position + "\nsavepgn " + path + "\n");
        EXPECT_NE(said.find("wrote " + path), std::string::npos) << said;
        // Another position is set up first, so a file that failed to load could not pass on the
        // position left from saving.
        run("position startpos moves b0c2\nposition pgn " + path + "\n");
        EXPECT_EQ(fenLine(), c.fen) << c.position;
    }
    // A refused position leaves the last accepted game to be saved.
    run("position startpos moves h2e2\nposition startpos moves h2e2 h2e2\nsavepgn " + path + "\n");
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The "*" right after the first move shows that nothing of the refused line was added.
    EXPECT_NE(text.find("1. H2-E2 *"), std::string::npos) << text;
    EXPECT_NE(run("savepgn " + scratchPath("no_such_folder") + "/x.pgn\n").find("cannot write"),
              std::string::npos);
}

}  // namespace
}  // namespace dedovid
