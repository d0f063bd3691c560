// A match between two UCI engines: every opening played with each engine as red, several games
// at once, each kept by the referee and written down.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/match/referee.h"

namespace dedovid {

struct EngineSetup {
    std::string name;
    std::vector<std::string> command;  // program and arguments
    std::vector<std::string> options;  // "Name=Value", sent as setoption before the games
    std::string go;                    // what follows "go"; empty: the match's clock
};

struct MatchSettings {
    EngineSetup engines[2];
    std::vector<std::string> openings;  // in the form Referee::setUp reads
    int baseMs = 10000;                 // the clock when an engine has no go of its own
    int incrementMs = 100;
    int plyCap = 300;       // a game still going after this many plies is adjudicated a draw
    int answerMs = 600000;  // an engine silent this long after go loses
    int parallelGames = 1;
    std::string recordFolder;  // a game record per game when set
};

struct MoveStats {
    int searched = 0;  // moves answered with at least one info depth
    long long depthSum = 0;
    long long msSum = 0;  // wall time between go and bestmove, searched moves only
    long long maxMs = 0;
    // The time of the last info depth line: the engine's own count (ours: processor time).
    long long reportedMsSum = 0;
    long long maxReportedMs = 0;
    int instant = 0;  // answered without info depth (book moves)
};

struct GameResult {
    int opening = 0;
    int redEngine = 0;  // 0 or 1: index into MatchSettings::engines
    Ruling ruling;
    std::vector<std::string> moves;  // after the opening
    MoveStats stats[2];              // by engine index
};

// Plays one game; engine `redEngine` has red.
GameResult playGame(const MatchSettings& settings, int opening, int redEngine);

struct MatchResult {
    int wins = 0;  // of engine 0
    int draws = 0;
    int losses = 0;
    MoveStats stats[2];
    std::vector<GameResult> games;
};

// Plays every opening twice, colours reversed, `parallelGames` at a time; calls `onGame`
// (from one thread at a time) as each game ends.
MatchResult playMatch(const MatchSettings& settings,
                      const std::function<void(const GameResult&)>& onGame);

// Reads an openings file: one opening a line; blank lines and lines starting with # are skipped.
bool readOpenings(const std::string& path, std::vector<std::string>& openings, std::string& error);
// The record of a game, in tag pairs and numbered coordinate moves.
std::string gameRecord(const MatchSettings& settings, const GameResult& game);

}  // namespace dedovid
