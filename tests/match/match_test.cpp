// Matches through real pipes with the level engine: the ply cap, an engine that cannot start,
// and the game record.
#include "tools/match/match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dedovid {
namespace {

// Plays short matches between two copies of the level engine, run as separate processes, and
// checks the result and the written record. The settings built here give one opening, which
// playMatch plays twice with the colours swapped, and stop a game after four plies. Each test
// takes these settings and, where needed, changes the one part it is about. The record test runs
// no engine: it fills in a result by hand.
MatchSettings levelMatch() {
    std::vector<std::string> command = {LEVEL_ENGINE, "0.01"};
    if (*DEDOVID_TEST_EMULATOR != '\0') command.insert(command.begin(), DEDOVID_TEST_EMULATOR);
    MatchSettings settings;
    for (int e = 0; e < 2; ++e) {
        settings.engines[e].name = "level" + std::to_string(e);
        settings.engines[e].command = command;
        settings.engines[e].go = "movetime 10";  // the level engine searches its own time
    }
    settings.openings = {"startpos moves h3e3 h10g8"};
    settings.plyCap = 4;
    settings.parallelGames = 2;
    return settings;
}

TEST(Match, GamesReachingThePlyCapAreDrawnAndBothColoursArePlayed) {
    const MatchSettings settings = levelMatch();
    int reported = 0;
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
        // Four plies shared by two sides leave two moves each, whether searched or played at once.
        EXPECT_EQ(game.stats[0].searched + game.stats[0].instant, 2);
    }
}

TEST(Match, AnEngineThatCannotStartLosesEveryGame) {
    MatchSettings settings = levelMatch();
    settings.engines[1].command = {"./no-such-engine"};
    const MatchResult match = playMatch(settings, nullptr);
    // Wins are counted for engine 0, so the broken engine 1 gives it both games.
    EXPECT_EQ(match.wins, 2);
    EXPECT_NE(match.games[0].ruling.reason.find("cannot run ./no-such-engine"), std::string::npos)
        << match.games[0].ruling.reason;
}

TEST(Match, RecordNumbersTheMovesFromTheOpeningsEnd) {
    MatchSettings settings = levelMatch();
    // The opening holds one red move, so black goes first: the record starts with "1..." and red's
    // reply is move 2.
    settings.openings = {"startpos moves h3e3"};
    GameResult game;
    game.redEngine = 1;
    game.ruling = Ruling{Outcome::BlackWins, "mate"};
    game.moves = {"h10g8", "h1g3", "i10h10"};
    EXPECT_EQ(gameRecord(settings, game),
              "[Event \"dedovid-match\"]\n[Red \"level1\"]\n[Black \"level0\"]\n"
              "[Opening \"startpos moves h3e3\"]\n[Result \"0-1\"]\n[Termination \"mate\"]\n"
              "[Plies \"3\"]\n\n1... h10g8 2. h1g3 i10h10 0-1\n");
}

}  // namespace
}  // namespace dedovid
