// Fuzzes the engine command line's position lines: FEN fields and coordinate moves, each input
// line given as the arguments of a position command, then the board shown, its book rows
// listed, its moves counted and a one-ply search run on it.
#include <cstdint>
#include <sstream>
#include <string>

#include "apps/engine/notation.h"
#include "apps/engine/uci_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostringstream* answers = new std::ostringstream();
    static dedovid::UciSession* session = new dedovid::UciSession(*answers);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(lines, line)) {
        session->handleLine("position " + line);
        session->handleLine("d");
        session->handleLine("book");
        session->handleLine("go perft 1");
        session->handleLine("go depth 1");
        session->waitForSearch();  // the search answers on a thread of its own
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (const int move = dedovid::parseMove(word)) dedovid::moveName(move);
        }
        answers->str(std::string());
    }
    return 0;
}
