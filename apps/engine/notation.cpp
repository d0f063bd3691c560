// FEN and coordinate moves for the command line.
#include "apps/engine/notation.h"

#include <cstring>
#include <sstream>

namespace dedovid {

namespace {

const char PIECE_LETTERS[] = "KABNRCP";

int pieceOfLetter(char letter) {
    const char* red = std::strchr(PIECE_LETTERS, letter);
    if (letter != '\0' && red != nullptr) return 8 + static_cast<int>(red - PIECE_LETTERS);
    if (letter >= 'a' && letter <= 'z') {
        const char* black = std::strchr(PIECE_LETTERS, letter - 'a' + 'A');
        if (black != nullptr) return 16 + static_cast<int>(black - PIECE_LETTERS);
    }
    return 0;
}

// Reads one square name at text[pos]; returns the square or 0 and advances pos.
int readSquare(const std::string& text, size_t& pos) {
    if (pos >= text.size() || text[pos] < 'a' || text[pos] > 'i') return 0;
    const int file = 3 + (text[pos++] - 'a');
    int rank = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 2) {
        rank = rank * 10 + (text[pos++] - '0');
        ++digits;
    }
    if (digits == 0 || rank < 1 || rank > 10) return 0;
    return squareAt(13 - rank, file);
}

}  // namespace

char pieceLetter(int piece) {
    const char letter = PIECE_LETTERS[piece & 7];
    return piece < 16 ? letter : static_cast<char>(letter - 'A' + 'a');
}

bool parseFen(const std::string& fen, FenPosition& out, std::string& error) {
    std::istringstream fields(fen);
    std::string boardField;
    std::string sideField;
    if (!(fields >> boardField)) {
        error = "empty FEN";
        return false;
    }
    if (!(fields >> sideField)) sideField = "w";
    std::memset(out.cells, 0, sizeof(out.cells));
    int row = 0;
    int column = 0;
    for (char c : boardField) {
        if (c == '/') {
            if (column != 9) {
                error = "FEN rank " + std::to_string(row + 1) + " does not hold nine cells";
                return false;
            }
            if (++row > 9) {
                error = "FEN holds more than ten ranks";
                return false;
            }
            column = 0;
        } else if (c >= '1' && c <= '9') {
            column += c - '0';
            if (column > 9) {
                error = "FEN rank " + std::to_string(row + 1) + " holds more than nine cells";
                return false;
            }
        } else {
            const int piece = pieceOfLetter(c);
            if (piece == 0) {
                error = std::string("FEN holds an unknown piece letter '") + c + "'";
                return false;
            }
            if (column >= 9) {
                error = "FEN rank " + std::to_string(row + 1) + " holds more than nine cells";
                return false;
            }
            out.cells[row * 9 + column++] = static_cast<unsigned char>(piece);
        }
    }
    if (row != 9 || column != 9) {
        error = "FEN does not hold ten ranks of nine cells";
        return false;
    }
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
    std::string fen;
    for (int rank = 3; rank <= 12; ++rank) {
        if (rank > 3) fen += '/';
        int empty = 0;
        for (int file = 3; file <= 11; ++file) {
            const int piece = engine.board[squareAt(rank, file)];
            if (piece == 0) {
                ++empty;
                continue;
            }
            if (empty != 0) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += pieceLetter(piece);
        }
        if (empty != 0) fen += static_cast<char>('0' + empty);
    }
    fen += engine.player == 0 ? " w" : " b";
    fen += " - - 0 1";
    return fen;
}

std::string squareName(int square) {
    return std::string(1, static_cast<char>('a' + fileOf(square) - 3)) +
           std::to_string(13 - rankOf(square));
}

std::string moveName(int move) {
    return squareName(moveSource(move)) + squareName(moveDestination(move));
}

int parseMove(const std::string& text) {
    size_t pos = 0;
    const int source = readSquare(text, pos);
    const int destination = readSquare(text, pos);
    if (source == 0 || destination == 0 || pos != text.size()) return 0;
    return toMove(source, destination);
}

}  // namespace dedovid
