// Shared engine types: squares, piece codes, moves, Zobrist signatures, stack entries, hash slots.
#pragma once

#include <cstdint>

namespace dedovid {

// Engine square (0..255): rank x 16 + file on a 16 x 16 mailbox. The playing area is ranks 3..12
// (rank 3 is black's back rank) and files 3..11; bit 7 is set on red's half (ranks 8..12).
//
// Piece code (one byte): 0 empty; side tag (8 red, 16 black) + type:
//   0 king, 1 advisor, 2 bishop, 3 knight, 4 rook, 5 cannon, 6 pawn.
//
// Move (16 bits where stored):  bits 15..8 destination square | bits 7..0 source square.
// Move 0 is "no move"; square 0 is never on the board.

enum PieceType {
    PIECE_KING = 0,
    PIECE_ADVISOR = 1,
    PIECE_BISHOP = 2,
    PIECE_KNIGHT = 3,
    PIECE_ROOK = 4,
    PIECE_CANNON = 5,
    PIECE_PAWN = 6,
};

constexpr int MOVE_LIST_CAPACITY = 128;
constexpr int MOVE_STACK_CAPACITY = 256;
constexpr int MAX_SEARCH_PLY = 64;

constexpr int MATE_SCORE = 10000;
constexpr int BANNED_SCORE = 9900;
constexpr int WIN_SCORE = 9800;
constexpr int DRAW_SCORE = 20;
constexpr int TEMPO_BONUS = 3;
constexpr int NULL_MOVE_MARGIN = 400;
constexpr int NULL_MOVE_REDUCTION = 2;

// Repetition status bits returned by getRepeatPos.
constexpr int REP_FOUND = 1;
constexpr int REP_OWN_PERPETUAL = 2;
constexpr int REP_OPP_PERPETUAL = 4;

constexpr int HASH_UPPER_BOUND = 1;
constexpr int HASH_LOWER_BOUND = 2;
constexpr int HASH_EXACT = 3;
constexpr int HASH_SIZE_BITS = 20;
constexpr int HASH_SIZE = 1 << HASH_SIZE_BITS;
constexpr uint32_t HASH_MASK = HASH_SIZE - 1;

constexpr int sideTag(int player) {
    return 8 + (player << 3);
}
constexpr int opponentTag(int player) {
    return 16 - (player << 3);
}
constexpr int moveSource(int move) {
    return move & 255;
}
constexpr int moveDestination(int move) {
    return move >> 8;
}
constexpr int toMove(int source, int destination) {
    return source + (destination << 8);
}
constexpr int squareAt(int rank, int file) {
    return (rank << 4) + file;
}
constexpr int rankOf(int square) {
    return square >> 4;
}
constexpr int fileOf(int square) {
    return square & 15;
}
constexpr int mirrorSquare(int square) {
    return (square & 240) + 14 - (square & 15);
}
constexpr int flipSquare(int square) {
    return 254 - square;
}
// Own half of a player: (square & 128) differs from player x 128.
constexpr bool isOwnHalf(int square, int player) {
    return (square & 128) != (player << 7);
}
constexpr bool isFarHalf(int square, int player) {
    return (square & 128) == (player << 7);
}
// Zobrist piece index: red code - 8 (0..6), black code - 9 (7..13).
constexpr int zobristIndex(int piece) {
    return piece < 16 ? piece - 8 : piece - 9;
}
constexpr bool isValidPiece(int piece) {
    return (piece >= 8 && piece <= 14) || (piece >= 16 && piece <= 22);
}

struct RC4Struct {
    uint8_t s[256];
    int x;
    int y;

    // Key schedule with an all-zero key.
    void initZeroKey();
    uint8_t nextByte();
};

// 96-bit position signature: key picks the hash slot, lockA and lockB verify it; lockB is also
// the opening book's key.
struct ZobristStruct {
    uint32_t key;
    uint32_t lockA;
    uint32_t lockB;

    void InitRC4(RC4Struct& rc);
    void xorWith(const ZobristStruct& other) {
        key ^= other.key;
        lockA ^= other.lockA;
        lockB ^= other.lockB;
    }
};

// The process-wide key table, filled once from one RC4 keystream.
struct _Zobrist {
    ZobristStruct playerKey;
    ZobristStruct pieceKeys[14][256];

    _Zobrist();
};

// One made move on the move stack or in the game record.
struct MoveEntry {
    uint16_t move;       // 0 for a null move and for a stack's start entry
    uint8_t captured;    // code of the captured piece, 0 if none
    uint8_t givesCheck;  // 1 if the side to move after the move is in check
    uint32_t keyBefore;  // posKey.key before the move
};

// Transposition table slot; an all-zero slot is empty. Slots come in pairs, the pair of a position
// chosen by its key with the lowest bit cleared: the first slot keeps the deepest result (an
// equal depth replaces it), the second takes every result the first refused. With the first
// slot alone, deep bounds that no longer cut would keep shallower results out for good, and a
// small endgame could search for minutes without any transposition.
struct HashEntry {
    uint8_t depth;
    uint8_t flag;  // HASH_UPPER_BOUND, HASH_LOWER_BOUND or HASH_EXACT
    int16_t value;
    uint16_t move;
    uint32_t lockA;
    uint32_t lockB;
};

}  // namespace dedovid
