// FEN and coordinate moves for the command line.
#include "apps/engine/notation.h"

#include <sstream>

namespace dedovid {

namespace {

// Reads one square name at text[pos]; returns the square or 0 and advances pos.
int readSquare(const std::string& text, size_t& pos, Ranks ranks) {
    // Files a to i become engine files 3 to 11, so 'h' gives 3 + 7 = 10.
    if (pos >= text.size() || text[pos] < 'a' || text[pos] > 'i') return 0;
    const int file = 3 + (text[pos++] - 'a');
    int rank = 0;
    int digits = 0;
    // Two digits at most are taken, enough for rank 10. In "a10a9" the second 'a' ends the first
    // square's rank, and pos is left there for the next call.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 2) {
        rank = rank * 10 + (text[pos++] - '0');
        ++digits;
    }
    const int first = firstRank(ranks);
    if (digits == 0 || rank < first || rank > first + 9) return 0;
    // Engine ranks grow towards red, whose back rank is 12 and black's 3. "h3" counted from 1 and
    // "h2" counted from 0 both give rank 10.
    return squareAt(12 + first - rank, file);
}

}  // namespace

// `out` is to be used only when this returns true: a bad side field is found after the cells have
// been read.
bool parseFen(const std::string& fen, FenPosition& out, std::string& error) {
    std::istringstream fields(fen);
    std::string boardField;
    std::string sideField;
    if (!(fields >> boardField)) {
        error = "empty FEN";
        return false;
    }
    if (!(fields >> sideField)) sideField = "w";
    if (!readBoardText(boardField, BoardTextDialect::Fen, out.cells, error)) return false;
    if (sideField == "w" || sideField == "r") {
        out.player = 0;
    } else if (sideField == "b") {
        out.player = 1;
    } else {
        error = "FEN side to move is not w or b";
        return false;
    }
    return true;
}

std::string writeFen(const Engine& engine) {
    unsigned char cells[BOARD_CELLS];
    engine.writeCells(cells);
    std::string fen = writeBoardText(cells);
    fen += engine.player == 0 ? " w" : " b";
    // These fields are fixed text, not counters taken from the engine; parseFen ignores them on
    // the way back.
    fen += " - - 0 1";
    return fen;
}

int firstRank(Ranks ranks) {
    return ranks == Ranks::ZeroToNine ? 0 : 1;
}

// The inverse of readSquare: engine rank 12, file 3 is "a1" or "a0", depending on the numbering.
std::string squareName(int square, Ranks ranks) {
    return std::string(1, static_cast<char>('a' + fileOf(square) - 3)) +
           std::to_string(12 + firstRank(ranks) - rankOf(square));
}

std::string moveName(int move, Ranks ranks) {
    return squareName(moveSource(move), ranks) + squareName(moveDestination(move), ranks);
}

int parseMove(const std::string& text, Ranks ranks) {
    size_t pos = 0;
    const int source = readSquare(text, pos, ranks);
    const int destination = readSquare(text, pos, ranks);
    // Text left over after the second square makes the whole move malformed. Whether the move is
    // legal is not looked at here.
    if (source == 0 || destination == 0 || pos != text.size()) return 0;
    return toMove(source, destination);
}

}  // namespace dedovid
