// dedovid-match: plays two UCI engines against each other over a file of openings.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/match/elo.h"
#include "tools/match/match.h"
#include "tools/match/uci_engine.h"

namespace {

using dedovid::MatchSettings;

// Other engineers' jobs share the machine; a match takes no more than this.
constexpr int MAX_PARALLEL_GAMES = 6;

// Turns the command line into match settings, has the openings read and the match played, and
// prints the results. parse fills the settings in place; readOpenings then adds the openings,
// which also fix the number of games. The record folder is created before play starts, because
// games are written into it as they finish. Progress lines come from a callback run during
// playMatch; the score, the Elo estimate and both engines' statistics follow. The exit code is 2
// for a bad command line, 1 for unusable openings and 0 once the match is through.
const char* const USAGE =
    "usage: dedovid-match --engine NAME=COMMAND [--option NAME=VALUE]... [--go ARGS]\n"
    "                     --engine NAME=COMMAND [--option NAME=VALUE]... [--go ARGS]\n"
    "                     --openings FILE [--tc SECONDS+INCREMENT] [--ply-cap N]\n"
    "                     [--parallel N] [--records DIR]\n"
    "Options and go arguments belong to the engine named before them; an engine without go\n"
    "arguments plays on the clock of --tc (default 10+0.1). Every opening is played twice,\n"
    "colours reversed, at most 6 games at once (default: one a core).\n";

// Accepts text that is one non-negative number from start to end. An empty string leaves end at
// the start, "10x" leaves it on the x, and a NaN fails the comparison with 0, so these are
// refused.
bool readNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && out >= 0;
}

// Walks the arguments in name and value pairs. On false the settings may be partly filled, so the
// caller must not go on with them.
bool parse(int argc, char** argv, MatchSettings& settings, std::string& openingsPath) {
    int engines = 0;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns that into
    // one game at a time.
    settings.parallelGames = std::max(1, std::min(cores, MAX_PARALLEL_GAMES));
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Each option takes a value, so a name in last place is an error; this also sends a lone
        // "--help" to the usage text.
        if (i + 1 == argc) return false;
        const std::string value = argv[++i];
        double number = 0;
        if (name == "--engine") {
            // The split is at the first '=', so the command may hold more of them: "a=./eng x=1"
            // gives the name "a" and the words "./eng" and "x=1".
            const size_t equals = value.find('=');
            if (engines == 2 || equals == std::string::npos) return false;
            dedovid::EngineSetup& setup = settings.engines[engines++];
            setup.name = value.substr(0, equals);
            setup.command = dedovid::splitWords(value.substr(equals + 1));
            if (setup.command.empty()) return false;
        } else if (name == "--option" && engines > 0) {
            // engines counts the engines named so far, so engines - 1 is the latest one. Before
            // the first --engine the condition fails and the argument ends in the final else.
            settings.engines[engines - 1].options.push_back(value);
        } else if (name == "--go" && engines > 0) {
            settings.engines[engines - 1].go = value;
        } else if (name == "--openings") {
            openingsPath = value;
        } else if (name == "--tc") {
            const size_t plus = value.find('+');
            double increment = 0;
            // Without a plus, substr(0, npos) is the whole value and the increment stays 0.
            if (!readNumber(value.substr(0, plus), number) ||
                (plus != std::string::npos && !readNumber(value.substr(plus + 1), increment))) {
                return false;
            }
            // Seconds become whole milliseconds, "10+0.1" giving 10000 and 100. Rounding matters
            // because a product such as 1.005 * 1000 can land just under the whole number, and a
            // plain cast would lose a millisecond.
            settings.baseMs = static_cast<int>(std::lround(number * 1000));
            settings.incrementMs = static_cast<int>(std::lround(increment * 1000));
        } else if (name == "--ply-cap" && readNumber(value, number) && number >= 1) {
            settings.plyCap = static_cast<int>(number);
        } else if (name == "--parallel" && readNumber(value, number) && number >= 1) {
            settings.parallelGames = std::min(static_cast<int>(number), MAX_PARALLEL_GAMES);
        } else if (name == "--records") {
            settings.recordFolder = value;
        } else {
            return false;
        }
    }
    return engines == 2 && !openingsPath.empty();
}

void printStats(const dedovid::EngineSetup& setup, const dedovid::MoveStats& stats) {
    // With no searched move the sums are 0 too, so dividing by 1 prints averages of 0 instead of
    // dividing by zero.
    const double searched = stats.searched > 0 ? stats.searched : 1;
    std::printf(
        "%s: %d moves searched, average depth %.2f, average %.0f ms, longest %lld ms (by its own "
        "count: average %.0f ms, longest %lld ms); %d moves without a search (book or forced)\n",
        setup.name.c_str(), stats.searched, stats.depthSum / searched, stats.msSum / searched,
        stats.maxMs, stats.reportedMsSum / searched, stats.maxReportedMs, stats.instant);
}

}  // namespace

int main(int argc, char** argv) {
    MatchSettings settings;
    std::string openingsPath;
    if (!parse(argc, argv, settings, openingsPath)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string error;
    if (!dedovid::readOpenings(openingsPath, settings.openings, error)) {
        std::fprintf(stderr, "dedovid-match: %s\n", error.c_str());
        return 1;
    }
    if (!settings.recordFolder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(settings.recordFolder, ignored);
    }
    const std::string& first = settings.engines[0].name;
    int played = 0;
    const int total = static_cast<int>(settings.openings.size()) * 2;
    const dedovid::MatchResult match =
        dedovid::playMatch(settings, [&](const dedovid::GameResult& game) {
            // playMatch holds its mutex during this call, so played needs no lock of its own. It
            // counts games in the order they end, which with parallel games can differ from the
            // order of the openings.
            std::printf("game %d of %d: opening %d, %s red: %s (%s) after %zu plies\n", ++played,
                        total, game.opening + 1, settings.engines[game.redEngine].name.c_str(),
                        dedovid::outcomeName(game.ruling.outcome), game.ruling.reason.c_str(),
                        game.moves.size());
            // Output to a pipe or file is buffered in blocks; the flush makes a game's line
            // visible as soon as it ends.
            std::fflush(stdout);
        });
    const dedovid::EloEstimate elo = dedovid::estimateElo(match.wins, match.draws, match.losses);
    std::printf(
        "%s against %s: +%d =%d -%d, score %.1f%%, Elo difference %+.0f (95%%: %+.0f to "
        "%+.0f)\n",
        first.c_str(), settings.engines[1].name.c_str(), match.wins, match.draws, match.losses,
        elo.score * 100, elo.difference, elo.lower, elo.upper);
    for (int e = 0; e < 2; ++e) printStats(settings.engines[e], match.stats[e]);
    return 0;
}
