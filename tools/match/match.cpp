// A match between two UCI engines: every opening played with each engine as red, several games
// at once, each kept by the referee and written down.
#include "tools/match/match.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/match/match_pgn.h"
#include "tools/match/uci_engine.h"

namespace dedovid {

namespace {

// playMatch hands game numbers to worker threads; a worker plays its game in playGame, then adds
// the result to shared totals under one mutex. playGame starts two fresh engine processes, readies
// them with handshake and loops: the Referee names the side to move and the position, the engine
// answers, its time is counted and the Referee rules on the move. Engines are numbered as in the
// settings, sides 0 for red and 1 for black, and much of the code converts between the two.
// readOpenings fills the openings beforehand, and gameRecord must get the same settings the game
// was played with.
constexpr int HANDSHAKE_MS = 20000;
// What an engine on the clock may overrun before it is told it lost on time: the pipes and the
// process switch between go and bestmove.
constexpr int CLOCK_GRACE_MS = 50;

Outcome winOf(int side) {
    return side == 0 ? Outcome::RedWins : Outcome::BlackWins;
}

// The value after `name` in an "info ..." line, or -1.
long long infoValue(const std::string& line, const std::string& name) {
    // Words are compared whole, so "depth" does not match "seldepth": from "info depth 12 seldepth
    // 20 time 340" the name "depth" gives 12 and "time" gives 340.
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word != "info") return -1;
    while (words >> word) {
        // What follows "string" is free text, where a word such as "depth" is not a field.
        if (word == "string") return -1;
        if (word == name) {
            long long value = -1;
            words >> value;
            return words.fail() ? -1 : value;
        }
    }
    return -1;
}

// Starts the engine and takes it through the UCI opening exchange in the order the protocol asks
// for: uci, options, isready, ucinewgame. On false, error holds a message that becomes the reason
// for the lost game.
bool handshake(UciEngine& engine, const EngineSetup& setup, std::string& error) {
    std::string line;
    if (!engine.start(setup.command, error)) return false;
    std::vector<std::string> offered;
    // The lines before uciok are collected because they list the options the engine offers.
    if (!engine.send("uci") || !engine.waitFor("uciok", HANDSHAKE_MS, line, &offered)) {
        error = setup.name + " does not answer uci";
        return false;
    }
    // The referee counts ranks 1..10, as the peer does; our engine counts from 0 unless told.
    for (const std::string& option : offered) {
        if (option.rfind("option name Ranks ", 0) == 0) {
            engine.send("setoption name Ranks value 1-10");
        }
    }
    // These go out after the Ranks setting above, so a Ranks option given by the user is the later
    // of the two. An option without '=' is sent without a value, as UCI buttons need.
    for (const std::string& option : setup.options) {
        const size_t equals = option.find('=');
        engine.send("setoption name " + option.substr(0, equals) +
                    (equals == std::string::npos ? "" : " value " + option.substr(equals + 1)));
    }
    // readyok comes once the engine has dealt with the options, so slow set-up work is done before
    // a clock runs.
    if (!engine.send("isready") || !engine.waitFor("readyok", HANDSHAKE_MS, line)) {
        error = setup.name + " does not answer isready";
        return false;
    }
    engine.send("ucinewgame");
    return true;
}

}  // namespace

// Both engine processes belong to this call: whichever way it returns, the UciEngine destructors
// end them, and no engine state passes from one game to the next.
GameResult playGame(const MatchSettings& settings, int opening, int redEngine) {
    GameResult game;
    game.opening = opening;
    game.redEngine = redEngine;
    Referee referee;
    std::string error;
    if (!referee.setUp(settings.openings[opening], error)) {
        // A game whose opening cannot be set up keeps the outcome Playing, which playMatch adds to
        // neither wins, draws nor losses.
        game.ruling = Ruling{Outcome::Playing, error};
        return game;
    }
    UciEngine engines[2];
    for (int e = 0; e < 2; ++e) {
        if (!handshake(engines[e], settings.engines[e], error)) {
            // An engine that does not come up loses the game. With redEngine 1, a failure of
            // engine 1 is side 0, so winOf(1) gives the win to black.
            const int side = e == redEngine ? 0 : 1;
            game.ruling = Ruling{winOf(1 - side), error};
            return game;
        }
    }
    long long clocks[2] = {settings.baseMs, settings.baseMs};  // by engine
    for (;;) {
        // The cap counts plies after the opening. A move that ends the game has already left the
        // loop below, so its ruling comes before the cap.
        if (referee.plies() >= settings.plyCap) {
            game.ruling = Ruling{Outcome::Draw, "ply cap"};
            break;
        }
        const int side = referee.sideToMove();
        const int e = side == 0 ? redEngine : 1 - redEngine;
        const EngineSetup& setup = settings.engines[e];
        const bool onClock = setup.go.empty();
        std::string go = "go " + setup.go;
        if (onClock) {
            // UCI knows white and black; red moves first and takes white's place, so wtime carries
            // the clock of the engine playing red.
            const long long red = clocks[redEngine];
            const long long black = clocks[1 - redEngine];
            go = "go wtime " + std::to_string(red) + " btime " + std::to_string(black) + " winc " +
                 std::to_string(settings.incrementMs) + " binc " +
                 std::to_string(settings.incrementMs);
        }
        // Timing starts before the position is sent, so the engine's reading of it counts as its
        // own time.
        const auto asked = std::chrono::steady_clock::now();
        engines[e].send(referee.positionCommand());
        engines[e].send(go);
        const long long limit =
            onClock ? clocks[e] + CLOCK_GRACE_MS : static_cast<long long>(settings.answerMs);
        std::vector<std::string> seen;
        std::string line;
        const bool answered = engines[e].waitFor("bestmove", static_cast<int>(limit), line, &seen);
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - asked)
                                 .count();
        if (!answered) {
            game.ruling = Ruling{winOf(1 - side), onClock ? "time" : "no answer"};
            break;
        }
        // Takes the time used, then adds the increment: 10000 left, 2300 used and 100 added leave
        // 7800. An overrun within the grace is forgiven: 40 left and 70 used give -30, which is
        // raised to 0 before the increment makes it 100.
        if (onClock) {
            clocks[e] -= ms;
            if (clocks[e] < -CLOCK_GRACE_MS) {
                game.ruling = Ruling{winOf(1 - side), "time"};
                break;
            }
            clocks[e] = std::max(0LL, clocks[e]) + settings.incrementMs;
        }
        long long depth = -1;
        long long reportedMs = 0;
        // Later lines overwrite earlier ones, so the last one with a depth counts. A line without
        // a time gives -1, which is stored as 0.
        for (const std::string& info : seen) {
            const long long found = infoValue(info, "depth");
            if (found < 0) continue;
            depth = found;
            reportedMs = std::max(0LL, infoValue(info, "time"));
        }
        MoveStats& stats = game.stats[e];
        // Moves without a depth stay out of the sums, since near-instant book moves would pull the
        // averages down; their time was still taken from the clock.
        if (depth < 0) {
            ++stats.instant;
        } else {
            ++stats.searched;
            stats.depthSum += depth;
            stats.msSum += ms;
            stats.maxMs = std::max(stats.maxMs, ms);
            stats.reportedMsSum += reportedMs;
            stats.maxReportedMs = std::max(stats.maxReportedMs, reportedMs);
        }
        // The line reads "bestmove MOVE", perhaps with a ponder move after it; the second
        // extraction replaces the keyword with the move.
        std::istringstream words(line);
        std::string move;
        words >> move >> move;
        game.ruling = referee.play(move);
        if (game.ruling.outcome != Outcome::Playing) break;
    }
    // The referee's list starts with the opening's moves, and plies() counts those after them:
    // with 4 opening moves and 60 in the list, the last 56 are copied.
    const std::vector<std::string>& all = referee.getMoves();
    game.moves.assign(all.end() - referee.plies(), all.end());
    return game;
}

MatchResult playMatch(const MatchSettings& settings,
                      const std::function<void(const GameResult&)>& onGame) {
    const int count = static_cast<int>(settings.openings.size()) * 2;
    MatchResult match;
    // The slots exist before the threads start, so games[i] belongs to game number i whatever
    // order the games finish in.
    match.games.resize(count);
    std::mutex mutex;
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, settings.parallelGames); ++t) {
        workers.emplace_back([&] {
            // next++ is atomic, so no two workers get the same number, and a worker that draws one
            // past the end leaves. Game 5 is opening 2 with engine 1 as red; game 4 is the same
            // opening with engine 0 as red.
            for (int i = next++; i < count; i = next++) {
                GameResult game = playGame(settings, i / 2, i % 2);
                // The game is played without the lock; from here to the end of the turn it covers
                // the totals, the record file and onGame, so a slow callback holds up other
                // workers that have finished.
                std::lock_guard<std::mutex> lock(mutex);
                // Wins and losses are counted for engine 0. When engine 1 had red, engine 0 is
                // side 1, so BlackWins counts as a win.
                const int firstSide = game.redEngine == 0 ? 0 : 1;
                const Outcome firstWins = winOf(firstSide);
                if (game.ruling.outcome == Outcome::Draw) {
                    ++match.draws;
                } else if (game.ruling.outcome == firstWins) {
                    ++match.wins;
                } else if (game.ruling.outcome != Outcome::Playing) {
                    ++match.losses;
                }
                for (int e = 0; e < 2; ++e) {
                    MoveStats& total = match.stats[e];
                    const MoveStats& own = game.stats[e];
                    total.searched += own.searched;
                    total.depthSum += own.depthSum;
                    total.msSum += own.msSum;
                    total.maxMs = std::max(total.maxMs, own.maxMs);
                    total.reportedMsSum += own.reportedMsSum;
                    total.maxReportedMs = std::max(total.maxReportedMs, own.maxReportedMs);
                    total.instant += own.instant;
                }
                if (!settings.recordFolder.empty()) {
                    std::ofstream out(settings.recordFolder + "/game_" + std::to_string(i + 1) +
                                      ".pgn");
                    out << gameRecord(settings, game);
                }
                if (onGame) onGame(game);
                // The move comes last because the record and the callback still read game.
                match.games[i] = std::move(game);
            }
        });
    }
    // The workers use this function's locals by reference, so they must have ended before it
    // returns.
    for (std::thread& worker : workers) worker.join();
    return match;
}

bool readOpenings(const std::string& path, std::vector<std::string>& openings, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // A file of PGN games gives each game's moves as an opening.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".pgn") == 0) {
        // readPgn works on text in memory with a running offset, so the file is read whole.
        std::stringstream text;
        text << in.rdbuf();
        if (!openingsFromPgn(text.str(), openings, error)) {
            error = path + ": " + error;
            return false;
        }
        if (!openings.empty()) return true;
        error = path + " holds no opening";
        return false;
    }
    Referee referee;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Trimming '\r' as well lets files with Windows line ends through. A '#' counts as a
        // comment mark after leading blanks too.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t last = line.find_last_not_of(" \t\r");
        const std::string opening = line.substr(first, last - first + 1);
        // One referee sets up line after line purely as a check, so a bad line stops the program
        // with its line number before a game is played.
        if (!referee.setUp(opening, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        openings.push_back(opening);
    }
    if (openings.empty()) {
        error = path + " holds no opening";
        return false;
    }
    return true;
}

// Ties the game's engine indices back to names and its opening index back to the text. A game left
// as Playing gets "*" as its result.
std::string gameRecord(const MatchSettings& settings, const GameResult& game) {
    return matchGamePgn(settings.openings[game.opening], game.moves,
                        {{"Event", "dedovid-match"},
                         {"Red", settings.engines[game.redEngine].name},
                         {"Black", settings.engines[1 - game.redEngine].name},
                         {"Opening", settings.openings[game.opening]},
                         {"Termination", game.ruling.reason},
                         {"Plies", std::to_string(game.moves.size())}},
                        outcomeName(game.ruling.outcome));
}

}  // namespace dedovid
