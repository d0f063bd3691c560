// dedovid-level-engine SECONDS: the engine as the game plays it, behind a minimal UCI loop. Every
// go, whatever its arguments, is the game's own search call with the level's think time, book
// and clock rule included.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/engine/notation.h"
#include "tools/match/referee.h"

namespace {

using dedovid::Engine;

struct Reporter {
    std::ostream& out;
};

// The game passes no limits; this one only reports each finished iteration.
void report(void* context, const dedovid::IterationReport& iteration) {
    static_cast<Reporter*>(context)->out
        << "info depth " << iteration.depth << " score cp " << iteration.score << " nodes "
        << iteration.nodes << " time " << static_cast<long long>(iteration.seconds * 1000)
        << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const float seconds = argc == 2 ? std::strtof(argv[1], &end) : -1;
    if (argc != 2 || end == argv[1] || *end != '\0' || seconds <= 0) {
        std::fputs("usage: dedovid-level-engine SECONDS (the game's think time of a level)\n",
                   stderr);
        return 2;
    }
    std::ios::sync_with_stdio(false);
    std::unique_ptr<Engine> engine(new Engine());
    engine->startup(0, nullptr);
    Reporter reporter{std::cout};
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string command = line.substr(0, line.find(' '));
        if (command == "quit") break;
        if (command == "uci") {
            std::cout << "id name dedovid-level-engine " << argv[1] << "\nuciok" << std::endl;
        } else if (command == "isready") {
            std::cout << "readyok" << std::endl;
        } else if (command == "position") {
            std::string start;
            std::vector<std::string> moves;
            std::string error;
            if (!dedovid::setUpEngine(*engine, line.substr(9), start, moves, error)) {
                std::cout << "info string error: " << error << std::endl;
            }
        } else if (command == "go") {
            dedovid::SearchLimits limits;
            limits.onIteration = &report;
            limits.context = &reporter;
            const int move = engine->isMate() ? 0 : engine->searchMain(seconds, limits);
            std::cout << "bestmove " << (move != 0 ? dedovid::moveName(move) : "(none)")
                      << std::endl;
        }
    }
    return 0;
}
