// Move notation in Chinese characters, WXF letters and ICCS coordinates.
#include "engine/move_notation.h"

#include <cctype>

#include "engine/types.h"

namespace dedovid {

namespace {

// Piece names by side (0 red, 1 black), then PieceType.
const char* const kChinesePieces[2][7] = {
    {"帅", "仕", "相", "马", "车", "炮", "兵"},
    {"将", "士", "象", "马", "车", "炮", "卒"},
};
const char kLetterPieces[7] = {'K', 'A', 'E', 'H', 'R', 'C', 'P'};

// Numbers 1..9 by side: red writes Chinese numerals, black digits.
const char* const kChineseNumbers[2][9] = {
    {"一", "二", "三", "四", "五", "六", "七", "八", "九"},
    {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
};

// The marks of pieces of one kind sharing a file, by how many share it (2..5), then by place
// counted from the one nearest the opponent. Four or five are counted in order; in letters
// that count stands before the piece letter, where it cannot be read as a file.
const char* const kChineseFileMarks[6][5] = {
    {},
    {},
    {"前", "后"},
    {"前", "中", "后"},
    {"一", "二", "三", "四"},
    {"一", "二", "三", "四", "五"},
};
const char* const kLetterFileMarks[6][5] = {
    {}, {}, {"+", "-"}, {"+", "=", "-"}, {"1", "2", "3", "4"}, {"1", "2", "3", "4", "5"},
};
constexpr int kMaxSharingPieces = 5;

enum Direction { FORWARD, BACK, ACROSS };
const char* const kChineseDirections[3] = {"进", "退", "平"};
const char kLetterDirections[3] = {'+', '-', '.'};

// Files and ranks as ICCS counts them: file 0..8 from red's left, rank 0..9 from red's back.
int iccsFile(int square) {
    return fileOf(square) - 3;
}
int iccsRank(int square) {
    return 12 - rankOf(square);
}
// The ICCS name of a square ("e2").
std::string iccsSquare(int square) {
    return std::string{static_cast<char>('a' + iccsFile(square)),
                       static_cast<char>('0' + iccsRank(square))};
}
// A side's own file number, 1..9 from its right.
int ownFileNumber(int square, int side) {
    return side == 0 ? 9 - iccsFile(square) : iccsFile(square) + 1;
}
// How far a square lies towards the opponent, for ordering pieces on one file.
int advance(int square, int side) {
    return side == 0 ? iccsRank(square) : 9 - iccsRank(square);
}

// The pieces equal to `piece` on the file of `square`: how many, and the place of `square`
// among them counted from the one nearest the opponent.
void countOnFile(const uint8_t* board, int square, int piece, int side, int& count, int& place) {
    count = 0;
    place = 0;
    for (int rank = 3; rank <= 12; ++rank) {
        const int other = squareAt(rank, fileOf(square));
        if (board[other] != piece) continue;
        ++count;
        if (advance(other, side) > advance(square, side)) ++place;
    }
}

// Whether a file other than that of `square` holds two or more pawns equal to `piece`.
bool otherFileHasPawnPair(const uint8_t* board, int square, int piece) {
    for (int file = 3; file <= 11; ++file) {
        if (file == fileOf(square)) continue;
        int count = 0;
        for (int rank = 3; rank <= 12; ++rank) count += board[squareAt(rank, file)] == piece;
        if (count >= 2) return true;
    }
    return false;
}

}  // namespace

std::string writeMove(const uint8_t* board, int move, MoveNotation notation) {
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    if (notation == MoveNotation::Coordinates) return iccsMove(move);
    const int piece = board[source];
    if (!isValidPiece(piece)) return std::string();
    const int side = piece >= 16 ? 1 : 0;
    const int type = piece & 7;

    const int rise = advance(destination, side) - advance(source, side);
    const Direction direction = rise > 0 ? FORWARD : rise < 0 ? BACK : ACROSS;
    // Pieces that move along lines count ranks when they stay on their file; the others, and
    // every move across, name the file they arrive on.
    const bool countsRanks =
        (type == PIECE_KING || type == PIECE_ROOK || type == PIECE_CANNON || type == PIECE_PAWN) &&
        direction != ACROSS;
    const int number = countsRanks ? (rise > 0 ? rise : -rise) : ownFileNumber(destination, side);

    // Advisors and bishops on one file need no mark: only one of them can go each way.
    int count = 1;
    int place = 0;
    if (type != PIECE_ADVISOR && type != PIECE_BISHOP) {
        countOnFile(board, source, piece, side, count, place);
    }
    if (count > kMaxSharingPieces) count = 1;  // no game has more; name the file instead
    const bool marked = count >= 2;
    // Pawns sharing a file while another file holds a pair too keep their file number in the
    // place of the piece name (前七平六).
    const bool keepsFile =
        marked && type == PIECE_PAWN && otherFileHasPawnPair(board, source, piece);

    std::string text;
    if (notation == MoveNotation::Chinese) {
        const char* fileName = kChineseNumbers[side][ownFileNumber(source, side) - 1];
        if (marked) {
            text += kChineseFileMarks[count][place];
            text += keepsFile ? fileName : kChinesePieces[side][type];
        } else {
            text += kChinesePieces[side][type];
            text += fileName;
        }
        text += kChineseDirections[direction];
        text += kChineseNumbers[side][number - 1];
        return text;
    }
    const char fileDigit = static_cast<char>('0' + ownFileNumber(source, side));
    if (!marked) {
        text += kLetterPieces[type];
        text += fileDigit;
    } else if (keepsFile) {
        text += kLetterFileMarks[count][place];
        text += fileDigit;
    } else if (count >= 4) {
        text += kLetterFileMarks[count][place];
        text += kLetterPieces[type];
    } else {
        text += kLetterPieces[type];
        text += kLetterFileMarks[count][place];
    }
    text += kLetterDirections[direction];
    text += static_cast<char>('0' + number);
    return text;
}

std::string iccsMove(int move) {
    return iccsSquare(moveSource(move)) + iccsSquare(moveDestination(move));
}

int parseIccsMove(const std::string& text) {
    std::string squares;
    for (char c : text) {
        if (c != '-') squares += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const bool dashed = squares.size() + 1 == text.size() && text.size() == 5 && text[2] == '-';
    if (squares.size() != 4 || (squares.size() != text.size() && !dashed)) return 0;
    int corners[2];
    for (int i = 0; i < 2; ++i) {
        const char file = squares[2 * i];
        const char rank = squares[2 * i + 1];
        if (file < 'a' || file > 'i' || rank < '0' || rank > '9') return 0;
        corners[i] = squareAt(12 - (rank - '0'), 3 + (file - 'a'));
    }
    return toMove(corners[0], corners[1]);
}

}  // namespace dedovid
