// Reading and writing PGN files for the command line.
#include "apps/engine/pgn_file.h"

#include <fstream>
#include <sstream>

namespace dedovid {

bool readPgnFile(const std::string& path, PgnGame& game, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (readPgn(text.str(), game, error)) return true;
    // The reader's reason does not name the file, so the path is put in front of it.
    error = path + ": " + error;
    return false;
}

bool writePgnFile(const std::string& path, const PgnGame& game, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << writePgn(game);
    // Closing flushes the buffered text, so a failed last write shows in the check below. A failed
    // open stays set on the stream and is caught there too.
    out.close();
    if (out) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace dedovid
