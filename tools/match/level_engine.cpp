// dedovid-level-engine SECONDS [DIFFICULTY]: the engine as the game plays it, behind a minimal UCI
// loop. Every go is the game's own search call with the level's think time and strength (full
// strength without a difficulty), book and deadline included; a go that asks for less (a depth,
// nodes, a move time or a clock's share) gets less, and stop ends the search at once.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/engine/go_command.h"
#include "apps/engine/notation.h"
#include "apps/engine/score_text.h"
#include "engine/levels.h"
#include "tools/match/referee.h"

namespace {

using dedovid::Engine;

// Standard output, written by the input loop and by the search thread.
struct Output {
    std::mutex mutex;

    void say(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        std::cout << line << std::endl;
    }
};

// Reports each finished iteration.
void report(void* context, const dedovid::IterationReport& iteration) {
    static_cast<Output*>(context)->say(
        "info depth " + std::to_string(iteration.depth) + " score " +
        dedovid::scoreText(iteration.score) + " nodes " + std::to_string(iteration.nodes) +
        " time " + std::to_string(static_cast<long long>(iteration.seconds * 1000)));
}

// Reads a whole number; false for anything else.
bool readNumber(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0;
}

const char* const USAGE =
    "usage: dedovid-level-engine SECONDS [DIFFICULTY [DEPTH NODES MARGIN BOOK_PLIES]]\n"
    "  the game's think time, the level of a difficulty (0-5; full strength without one), and\n"
    "  for trying other levels, that level's limits replaced\n";

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const float seconds = argc >= 2 ? std::strtof(argv[1], &end) : -1;
    if ((argc != 2 && argc != 3 && argc != 7) || end == argv[1] || *end != '\0' || seconds <= 0) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    dedovid::Level level = dedovid::FULL_STRENGTH;
    long long numbers[5] = {};
    for (int i = 2; i < argc; ++i) {
        if (!readNumber(argv[i], numbers[i - 2])) {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (argc >= 3) level = dedovid::levelOf(static_cast<int>(numbers[0]));
    if (argc == 7) {
        level.maxDepth = static_cast<int>(numbers[1]);
        level.maxNodes = static_cast<uint64_t>(numbers[2]);
        level.rootMargin = static_cast<int>(numbers[3]);
        level.bookPlies = static_cast<int>(numbers[4]);
    }
    std::ios::sync_with_stdio(false);
    std::unique_ptr<Engine> engine(new Engine());
    engine->startup(0, nullptr);
    Output output;
    dedovid::SearchControl control;
    std::thread search;
    // Only the input loop starts and ends the search thread.
    auto endSearch = [&](bool stop) {
        if (!search.joinable()) return;
        if (stop) control.stop = true;
        search.join();
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string command = line.substr(0, line.find(' '));
        if (command == "isready") {
            output.say("readyok");
            continue;
        }
        endSearch(true);
        if (command == "quit") break;
        if (command == "uci") {
            std::string id = "id name dedovid-level-engine";
            for (int i = 1; i < argc; ++i) id += std::string(" ") + argv[i];
            output.say(id + "\nuciok");
        } else if (command == "position") {
            std::string start;
            std::vector<std::string> moves;
            std::string error;
            if (!dedovid::setUpEngine(*engine, line.substr(std::min(line.size(), size_t{9})), start,
                                      moves, error)) {
                output.say("info string error: " + error);
            }
        } else if (command == "go") {
            std::istringstream args(line.substr(2));
            std::vector<std::string> words;
            for (std::string word; args >> word;) words.push_back(word);
            const dedovid::GoCommand go = dedovid::parseGo(
                words, engine->player, dedovid::Dialect::Uci, dedovid::Ranks::OneToTen);
            dedovid::SearchLimits limits = dedovid::levelSearchLimits(level, seconds, false);
            if (go.maxDepth > 0) limits.maxDepth = std::min(limits.maxDepth, go.maxDepth);
            limits.maxNodes = std::min(limits.maxNodes, go.maxNodes);
            float think = seconds;
            if (go.moveTimeMs >= 0) {
                think = std::min(think, static_cast<float>(go.moveTimeMs / 1000));
            } else if (go.clock.time >= 0) {
                think = std::min(think, static_cast<float>(planMoveTime(go.clock).soft / 1000));
            }
            control.stop = false;
            limits.control = &control;
            limits.onIteration = &report;
            limits.context = &output;
            search = std::thread([&engine, &output, limits, think] {
                const int move = engine->isMate() ? 0 : engine->searchMain(think, limits);
                output.say("bestmove " +
                           (move != 0 ? dedovid::moveName(move) : std::string("(none)")));
            });
        }
    }
    endSearch(false);
    return 0;
}
