// Fuzzes the engine command line's position lines: FEN fields and coordinate moves, each input
// line given as the arguments of a position command, then the board shown and its book rows
// listed. (No search or perft: each takes milliseconds before it starts, which would leave the
// fuzzer a few dozen inputs a second; the board manager's harness generates moves on any board.)
#include <cstdint>
#include <sstream>
#include <string>

#include "apps/engine/notation.h"
#include "apps/engine/uci_session.h"

namespace {

// More lines an input only repeat what shorter inputs find, more slowly.
constexpr int kMostLines = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostringstream* answers = new std::ostringstream();
    static dedovid::UciSession* session = new dedovid::UciSession(*answers);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int count = 0; count < kMostLines && std::getline(lines, line); ++count) {
        session->handleLine("position " + line);
        session->handleLine("d");
        session->handleLine("book");
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (const int move = dedovid::parseMove(word)) dedovid::moveName(move);
        }
        answers->str(std::string());
    }
    return 0;
}
