// Board text: reading and writing the ranks of a position, shared by FEN and position strings.
#include "engine/board_text.h"

#include <cstring>

#include "engine/types.h"

namespace dedovid {

namespace {

// The place of a letter is the piece type, 0 for K up to 6 for P. Both directions of the
// conversion rely on this order.
const char kPieceLetters[] = "KABNRCP";

std::string rankFault(int row, const char* fault) {
    return "FEN rank " + std::to_string(row + 1) + " " + fault;
}

}  // namespace

// The type must be 0..6, as 7 would pick the string's closing zero; writeBoardText checks the code
// first. Code 20 has type 4, 'R', and is not below 16, so it gives 'r'.
char pieceLetter(int piece) {
    const char letter = kPieceLetters[piece & 7];
    return piece < 16 ? letter : static_cast<char>(letter - 'A' + 'a');
}

int pieceOfLetter(char letter) {
    const char* red = std::strchr(kPieceLetters, letter);
    // strchr also finds the closing zero, so without the first test '\0' would come back as code
    // 15. 'N' is at place 3 and gives 11.
    if (letter != '\0' && red != nullptr) return 8 + static_cast<int>(red - kPieceLetters);
    if (letter >= 'a' && letter <= 'z') {
        const char* black = std::strchr(kPieceLetters, letter - 'a' + 'A');
        if (black != nullptr) return 16 + static_cast<int>(black - kPieceLetters);
    }
    // The code of an empty cell, so it doubles as the answer for an unknown letter.
    return 0;
}

// After a failure the array keeps the cells read up to the fault, so callers must not use it. The
// error text is written only on failure.
bool readBoardText(const std::string& ranks, BoardTextDialect dialect, unsigned char* cells,
                   std::string& error) {
    const bool fen = dialect == BoardTextDialect::Fen;
    std::memset(cells, 0, BOARD_CELLS);
    int row = 0;
    int column = 0;
    for (char c : ranks) {
        if (c == '/') {
            // In the other dialect a short rank is fine: the cells it leaves out stay 0 from the
            // memset.
            if (fen && column != BOARD_COLUMNS) {
                error = rankFault(row, "does not hold nine cells");
                return false;
            }
            if (fen && row + 1 >= BOARD_ROWS) {
                error = "FEN holds more than ten ranks";
                return false;
            }
            // Past the last rank every cell is dropped.
            if (row < BOARD_ROWS) row += 1;
            column = 0;
        } else if (c >= '1' && c <= '9') {
            column += c - '0';
            if (column > BOARD_COLUMNS) {
                if (fen) {
                    error = rankFault(row, "holds more than nine cells");
                    return false;
                }
                // Past the last column every cell is dropped; stopping the count there keeps
                // a very long string from overflowing it.
                column = BOARD_COLUMNS;
            }
        } else {
            // Outside FEN an unknown character, '0' included, takes up one cell and leaves it
            // empty.
            const int piece = pieceOfLetter(c);
            if (fen && piece == 0) {
                error = std::string("FEN holds an unknown piece letter '") + c + "'";
                return false;
            }
            if (column >= BOARD_COLUMNS) {
                if (fen) {
                    error = rankFault(row, "holds more than nine cells");
                    return false;
                }
                continue;
            }
            // The row reaches BOARD_ROWS after surplus slashes; this test keeps such cells from
            // being written past the array.
            if (row < BOARD_ROWS) cells[row * BOARD_COLUMNS + column] = piece;
            column += 1;
        }
    }
    // No slash follows the last rank, so its length is checked here, along with the number of
    // ranks. An empty FEN string fails here too, while the other dialect reads it as an empty
    // board.
    if (fen && (row != BOARD_ROWS - 1 || column != BOARD_COLUMNS)) {
        error = "FEN does not hold ten ranks of nine cells";
        return false;
    }
    return true;
}

std::string writeBoardText(const unsigned char* cells) {
    std::string text;
    text.reserve(BOARD_CELLS + BOARD_ROWS);
    for (int row = 0; row < BOARD_ROWS; ++row) {
        if (row > 0) text.push_back('/');
        int empty = 0;
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const int piece = cells[row * BOARD_COLUMNS + column];
            if (!isValidPiece(piece)) {
                // A code that is no piece is written as an empty cell.
                empty += 1;
                continue;
            }
            // A run is at most nine cells, so one digit holds it: two empty cells, then code 10,
            // give "2B".
            if (empty != 0) text.push_back(static_cast<char>('0' + empty));
            text.push_back(pieceLetter(piece));
            empty = 0;
        }
        // The run is closed at the end of each rank and never carries into the next; a wholly
        // empty rank becomes "9".
        if (empty != 0) text.push_back(static_cast<char>('0' + empty));
    }
    return text;
}

}  // namespace dedovid
