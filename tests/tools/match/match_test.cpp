// Matches through real pipes with the level engine: the ply cap, an engine that cannot start,
// and the game record.
#include "tools/match/match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/match/match_pgn.h"
#include "tools/match/uci_engine.h"

namespace dedovid {
namespace {

// The command line that runs `program` (its path, then its arguments), under the build's emulator
// if it has one.
std::vector<std::string> commandLine(std::vector<std::string> program) {
    // The macro is a string literal, empty when there is no emulator, so its first character
    // decides. The emulator has to come first, with the program's path as its argument.
    if (*DEDOVID_TEST_EMULATOR != '\0') program.insert(program.begin(), DEDOVID_TEST_EMULATOR);
    return program;
}

MatchSettings levelMatch() {
    // The argument is the think time in seconds, so 0.01 matches the 10 ms of the go command
    // below.
    const std::vector<std::string> command = commandLine({LEVEL_ENGINE, "0.01"});
    MatchSettings settings;
    for (int e = 0; e < 2; ++e) {
        settings.engines[e].name = "level" + std::to_string(e);
        settings.engines[e].command = command;
        settings.engines[e].go = "movetime 10";  // the level engine searches its own time
    }
    settings.openings = {"startpos moves h3e3 h10g8"};
    // The cap counts only plies played after the opening: with the two opening moves above, a game
    // still records four moves of its own.
    settings.plyCap = 4;
    settings.parallelGames = 2;
    return settings;
}

TEST(Match, GamesReachingThePlyCapAreDrawnAndBothColoursArePlayed) {
    const MatchSettings settings = levelMatch();
    int reported = 0;
    // One opening gives two games, one with each engine as red, and the callback runs once for
    // each game.
    const MatchResult match = playMatch(settings, [&](const GameResult&) { ++reported; });
    EXPECT_EQ(reported, 2);
    ASSERT_EQ(match.games.size(), 2u);
    EXPECT_EQ(match.draws, 2);
    for (int i = 0; i < 2; ++i) {
        const GameResult& game = match.games[i];
        EXPECT_EQ(game.redEngine, i);
        EXPECT_EQ(game.ruling.outcome, Outcome::Draw);
        EXPECT_EQ(game.ruling.reason, "ply cap");
        EXPECT_EQ(game.moves.size(), 4u);
        // Four plies are two for each side. The sum is checked because a move may be counted as
        // searched or as instant.
        EXPECT_EQ(game.stats[0].searched + game.stats[0].instant, 2);
    }
}

TEST(Match, TheCommandLineIsToldToCountRanksAsTheRefereeDoes) {
    MatchSettings settings = levelMatch();
    settings.engines[1].name = "engine";
    // This engine sits in seat 1 and so plays black in the first game and red in the second, which
    // tries its reading of the ranks from both sides.
    settings.engines[1].command = commandLine({ENGINE_PROGRAM});
    settings.engines[1].go = "depth 2";
    // Moves read in the wrong ranks would lose at once as illegal.
    const MatchResult match = playMatch(settings, nullptr);
    ASSERT_EQ(match.games.size(), 2u);
    for (const GameResult& game : match.games) {
        EXPECT_EQ(game.ruling.reason, "ply cap");
        EXPECT_EQ(game.moves.size(), 4u);
    }
}

TEST(LevelEngine, GoLimitsAndStopCutItsThinkTimeShort) {
    // A think time of 1000 s: only the go's own limits, or stop, end these searches.
    UciEngine engine;
    const std::vector<std::string> command = commandLine({LEVEL_ENGINE, "1000"});
    std::string error;
    ASSERT_TRUE(engine.start(command, error)) << error;
    // One minute is far less than the 1000 s think time, so a search that ignores its limit fails
    // the test instead of holding it up.
    constexpr int HUNG_MS = 60000;
    std::string line;
    std::vector<std::string> seen;
    engine.send("position startpos moves a1a2");
    engine.send("go depth 3");
    ASSERT_TRUE(engine.waitFor("bestmove", HUNG_MS, line, &seen));
    ASSERT_FALSE(seen.empty());
    // rfind from position 0 is a starts-with test, and the space after the 3 keeps a depth such as
    // 30 from matching. The last line before bestmove must show that the asked depth was reached.
    EXPECT_EQ(seen.back().rfind("info depth 3 ", 0), 0u) << seen.back();
    // 100000000 ms is 100000 s, longer than the think time itself, so neither command ends the
    // search within the test.
    for (const char* go : {"go infinite", "go movetime 100000000"}) {
        engine.send(go);
        // Waiting for depth 2 makes sure the search is under way before isready is sent.
        ASSERT_TRUE(engine.waitFor("info depth 2", HUNG_MS, line)) << go;
        engine.send("isready");
        seen.clear();
        ASSERT_TRUE(engine.waitFor("readyok", HUNG_MS, line, &seen)) << go;
        // A bestmove ahead of readyok would mean that the search had ended by itself, and the stop
        // below would then prove nothing.
        for (const std::string& before : seen) EXPECT_NE(before.rfind("bestmove", 0), 0u) << go;
        engine.send("stop");
        ASSERT_TRUE(engine.waitFor("bestmove", HUNG_MS, line)) << go;
        EXPECT_NE(line, "bestmove (none)") << go;
    }
}

TEST(Match, AnEngineThatCannotStartLosesEveryGame) {
    MatchSettings settings = levelMatch();
    settings.engines[1].command = {"./no-such-engine"};
    const MatchResult match = playMatch(settings, nullptr);
    // Wins are counted for engine 0, so the failure of engine 1 gives it both games, whichever
    // colour it has.
    EXPECT_EQ(match.wins, 2);
    EXPECT_NE(match.games[0].ruling.reason.find("cannot run ./no-such-engine"), std::string::npos)
        << match.games[0].ruling.reason;
}

TEST(Match, RecordIsAPgnGameFromTheOpeningsStart) {
    MatchSettings settings = levelMatch();
    settings.openings = {"startpos moves h3e3"};
    GameResult game;
    game.redEngine = 1;
    game.ruling = Ruling{Outcome::BlackWins, "mate"};
    game.moves = {"h10g8", "h1g3", "i10h10"};
    const std::string record = gameRecord(settings, game);
    // The moves start with the opening's h3e3, yet Plies counts only the three of the game. ICCS
    // ranks start at 0, so h10g8 is written H9-G7.
    EXPECT_EQ(record,
              "[Game \"Chinese Chess\"]\n[Event \"dedovid-match\"]\n[Red \"level1\"]\n"
              "[Black \"level0\"]\n[Opening \"startpos moves h3e3\"]\n"
              "[Termination \"mate\"]\n[Plies \"3\"]\n[Result \"0-1\"]\n[Format \"ICCS\"]\n\n"
              "1. H2-E2 H9-G7 2. H0-G2 I9-H9 0-1\n");
    // Read back as an opening, the record is the opening and the game's moves.
    std::vector<std::string> openings;
    std::string error;
    // Two copies joined by a blank line must be read as two separate games.
    ASSERT_TRUE(openingsFromPgn(record + "\n" + record, openings, error)) << error;
    EXPECT_EQ(openings, std::vector<std::string>(2, "startpos moves h3e3 h10g8 h1g3 i10h10"));
}

TEST(Match, PgnOpeningsKeepTheirStartAndRefuseIllegalMoves) {
    std::vector<std::string> openings;
    std::string error;
    // The dots after the move number stand for red's missing move, since black is to move in this
    // FEN. E9-F9 comes back as e10f10, with ranks counted from 1.
    ASSERT_TRUE(openingsFromPgn("[FEN \"4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1\"]\n1. ... E9-F9 *\n",
                                openings, error))
        << error;
    EXPECT_EQ(openings,
              std::vector<std::string>{"fen 4k4/9/9/9/9/9/9/9/4R4/3K5 b - - 0 1 moves e10f10"});
    EXPECT_FALSE(openingsFromPgn("1. H2-E2 H2-E2 *\n", openings, error));
    // The number in the message counts single moves: the second H2-E2 is black's reply within move
    // pair 1, and its source square is already empty.
    EXPECT_EQ(error, "move 2 H2-E2 is not legal here");
}

}  // namespace
}  // namespace dedovid
