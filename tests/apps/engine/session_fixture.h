// Test fixture: a command-line session that prints into a string.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/engine/uci_session.h"

namespace dedovid {

class SessionTest : public ::testing::Test {
  protected:
    // Runs the lines, waits for the search they started, and returns what they printed.
    std::string run(const std::string& lines) {
        output.str("");
        std::istringstream in(lines);
        std::string line;
        while (std::getline(in, line)) session.handleLine(line);
        session.waitForSearch();
        return output.str();
    }

    // The "Fen: " line of the board display, or the whole display when it holds none.
    std::string fenLine() {
        const std::string board = run("d\n");
        const size_t start = board.find("Fen: ");
        if (start == std::string::npos) return board;
        return board.substr(start, board.find('\n', start) - start);
    }

    std::ostringstream output;
    UciSession session{output};
};

}  // namespace dedovid
