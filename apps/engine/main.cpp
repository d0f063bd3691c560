// dedovid-engine: the engine on the command line; arguments are one command to run ("bench
// [DEPTH]" runs the bench and exits).
#include <cstdlib>
#include <iostream>
#include <string>

#include "apps/engine/uci_session.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Reading a line must not flush the answers: the search thread writes them, under the
    // session's own lock, while this thread waits for input.
    std::cin.tie(nullptr);
    dedovid::UciSession session(std::cout);
    if (argc > 1) {
        std::string command;
        for (int i = 1; i < argc; ++i) command += std::string(i > 1 ? " " : "") + argv[i];
        session.handleLine(command);
        session.endOfInput();
        return 0;
    }
    session.run(std::cin);
    return 0;
}
