// Reading a go command: GUIs send negative clocks once time has overrun, fractions, exponents and
// numbers past any integer type; a search answers all of them.
#include "apps/engine/go_command.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/types.h"

namespace dedovid {

namespace {

// Longer than any game, in milliseconds: a larger time counts as this.
constexpr double LONGEST_MS = 1.0e10;
// More than any game has moves.
constexpr double MOST_MOVES_TO_GO = 1.0e6;
// Node counts from here on do not fit the counter: no limit.
constexpr double NO_NODE_LIMIT_FROM = 18446744073709551615.0;

bool readNumber(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && !std::isnan(value);
}

std::string numberText(double value) {
    std::ostringstream text;
    if (std::abs(value) < 1.0e15 && value == std::floor(value)) {
        text << static_cast<long long>(value);
    } else {
        text.precision(15);
        text << value;
    }
    return text.str();
}

// The number given for one go parameter, and where its notes go.
struct Given {
    const std::string& name;
    const std::string& text;
    double value;
    std::vector<std::string>& notes;

    // The value within [low, high], said in a note when it had to move.
    double within(double low, double high) const {
        const double kept = std::fmin(std::fmax(value, low), high);
        if (kept != value) notes.push_back(clampNote(kept));
        return kept;
    }
    // The same for a count: fractions are cut off.
    double wholeWithin(double low, double high) const {
        const double kept = std::fmin(std::fmax(std::floor(value), low), high);
        if (kept != value) notes.push_back(clampNote(kept));
        return kept;
    }
    std::string clampNote(double kept) const {
        return "go " + name + " " + text + " is clamped to " + numberText(kept);
    }
};

bool isTimeWord(const std::string& word, Dialect dialect) {
    if (dialect == Dialect::Ucci) {
        return word == "time" || word == "increment" || word == "opptime" || word == "oppincrement";
    }
    return word == "wtime" || word == "btime" || word == "winc" || word == "binc" ||
           word == "movetime";
}

bool isNumberedWord(const std::string& word, Dialect dialect) {
    return isTimeWord(word, dialect) || word == "perft" || word == "depth" || word == "nodes" ||
           word == "movestogo" || (dialect == Dialect::Uci && word == "mate") ||
           (dialect == Dialect::Ucci && word == "oppmovestogo");
}

}  // namespace

GoCommand parseGo(const std::vector<std::string>& words, int player, Dialect dialect, Ranks ranks) {
    GoCommand go;
    const bool red = player == 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "searchmoves" && dialect == Dialect::Uci) {
            // Its moves run up to the next word that is no move, which is read as a parameter.
            while (i + 1 < words.size() && parseMove(words[i + 1], ranks) != 0) {
                go.searchMoves.push_back(parseMove(words[++i], ranks));
            }
            continue;
        }
        if (word == "infinite") {
            go.infinite = true;
            continue;
        }
        if (word == "ponder") {
            go.ponder = true;
            continue;
        }
        // A UCCI draw offer: the engine plays on.
        if (word == "draw" && dialect == Dialect::Ucci) continue;
        // GUIs send parameters of their own; the search must still answer.
        if (!isNumberedWord(word, dialect)) {
            go.notes.push_back("ignoring unknown go parameter '" + word + "'");
            continue;
        }
        double value = 0;
        if (i + 1 >= words.size() || !readNumber(words[i + 1], value)) {
            if (word == "perft") {
                go.perftDepth = -1;
                continue;
            }
            go.notes.push_back("go " + word + " needs a number; ignored");
            continue;
        }
        const Given given{word, words[++i], value, go.notes};
        if (word == "perft") {
            go.perftDepth = value == std::floor(value) && value >= 1 && value < 1.0e9
                                ? static_cast<long long>(value)
                                : -1;
        } else if (isTimeWord(word, dialect)) {
            // UCCI counts seconds.
            const double ms = given.within(0, LONGEST_MS) * (dialect == Dialect::Ucci ? 1000 : 1);
            if (word == "movetime") {
                go.moveTimeMs = ms;
            } else if (word == (red ? "wtime" : "btime") || word == "time") {
                go.clock.time = ms;
            } else if (word == (red ? "winc" : "binc") || word == "increment") {
                go.clock.increment = ms;
            }
        } else if (word == "depth") {
            go.limitDepth(static_cast<int>(given.wholeWithin(1, MAX_SEARCH_PLY)));
        } else if (word == "mate") {
            // A mate in N moves lies within 2N - 1 plies.
            const double moves = given.wholeWithin(1, (MAX_SEARCH_PLY + 1) / 2);
            go.limitDepth(static_cast<int>(2 * moves - 1));
        } else if (word == "nodes") {
            const double nodes = given.wholeWithin(0, NO_NODE_LIMIT_FROM);
            go.maxNodes = nodes >= NO_NODE_LIMIT_FROM ? UINT64_MAX : static_cast<uint64_t>(nodes);
        } else if (word == "movestogo") {
            go.clock.movesToGo = given.wholeWithin(0, MOST_MOVES_TO_GO);
        }
    }
    return go;
}

}  // namespace dedovid
