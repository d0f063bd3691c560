// A xiangqi position on the mailbox board: rule tables, keys, move rules, make/unmake, repetition.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/types.h"

namespace dedovid {

// Position state and everything that works on it alone. `Engine` adds the game record, the
// search tables and the game interface; a bare `Position` is small enough to live on the stack
// (the book's mirrored scratch position, perft workers).
class Position {
  public:
    // Rule tables, constant data (position_tables.cpp).
    static const uint8_t ccInBoard[256];           // by square: 1 inside the 10 x 9 area
    static const uint8_t ccInFort[256];            // by square: 1 inside either palace
    static const uint8_t ccLegalSpan[512];         // by destination - source + 256: step kind
    static const int8_t ccKnightPin[512];          // by destination - source + 256: leg offset or 0
    static const uint8_t cucpcStartup[256];        // by square: the standard start position
    static const int8_t ccKingDelta[4];            // up, left, right, down
    static const int8_t ccAdvisorDelta[4];         // the four diagonal steps
    static const int8_t ccKnightDelta[4][2];       // jumps whose leg is source + ccKingDelta[i]
    static const int8_t ccKnightCheckDelta[4][2];  // knight squares attacking through
                                                   // target + ccAdvisorDelta[i]
    static const uint8_t cucvlPiecePos[7][256];    // by type, then square, seen from red
    static const _Zobrist zobrist;                 // RC4-filled key table (zobrist.cpp)

    int player;  // side to move: 0 red, 1 black
    uint8_t board[256];
    int redValue;  // piece-square sums, material included
    int blackValue;
    ZobristStruct posKey;
    int ply;  // half-moves since the search root
    // True while a search runs from the current root: every position above ply 0 was then
    // reached by makeMove, which lets makeMove test only the lines a move touches. Game moves
    // raise ply too, so ply alone does not tell.
    bool searching;
    int stackSize;  // entries in use in moveStack, at least 1
    MoveEntry moveStack[MOVE_STACK_CAPACITY];
    // Kings on the board per side, and the square of the king when there is exactly one; kept
    // so that checked() need not scan the board.
    int kingCount[2];
    int kingSquare[2];
    // Per side, a bit per square holding one of its pieces (square s is bit s & 63 of word
    // s >> 6), so that move generation visits only occupied squares, still in ascending order.
    uint64_t pieceSquares[2][4];

    // Empties the board (red to move, zero sums and key); the move stack is not touched.
    void clearBoard();
    // Places a piece on an empty square, adding its value and key.
    void addPiece(int square, int piece);
    // Empties the board and places a board data array's pieces (BOARD_CELLS codes in the fixed
    // orientation, game_codes.h); a code that is no piece leaves its cell empty, as anything else
    // would index the value and key tables out of range. The move stack is not touched.
    void placeCells(const unsigned char* cells);
    // Empties the board and places the standard start (cucpcStartup), red to move. The move
    // stack is not touched.
    void placeStart();
    // The board as a board data array in the fixed orientation.
    void writeCells(unsigned char* cells) const;
    // Moves the piece on the source to the destination; returns the captured code or 0.
    int putPiece(int move);
    // Exact inverse of putPiece.
    void undoPut(int move, int captured);
    void changeSide() {
        player = 1 - player;
        posKey.xorWith(zobrist.playerKey);
    }
    // Static evaluation from the side to move's point of view.
    int evaluate() const {
        return (player == 0 ? redValue - blackValue : blackValue - redValue) + TEMPO_BONUS;
    }
    int ownValue() const { return player == 0 ? redValue : blackValue; }

    // Writes the pseudo-legal moves of the side to move (captures only when asked) and returns
    // their number; never writes more than MOVE_LIST_CAPACITY moves.
    int generateMoves(int* moves, bool capturesOnly) const;
    bool testMove(int move) const;
    // True when the side to move's king is attacked or faces the other king on an open file.
    bool checked() const;
    // True when the side to move has no legal move; edits and restores the board.
    bool isMate();

    // Makes a move; refuses (returns false, nothing changed) one that leaves the mover in check.
    // While searching, above ply 0, it relies on the position having been reached by made moves.
    bool makeMove(int move);
    void unmakeMove();
    void nullMove();
    void undoNullMove();
    // Whether the side to move is in check, as recorded by the last move.
    bool inCheck() const { return moveStack[stackSize - 1].givesCheck != 0; }
    // Makes the current position the stack's start entry.
    void restartStack();

    // Repetition status (0 or REP_FOUND | REP_OWN_PERPETUAL | REP_OPP_PERPETUAL) when the current
    // position occurred at least n times before within the reversible stretch.
    int getRepeatPos(int n) const;
    // Score of a non-zero repetition status, from the side to move's point of view.
    int repeatScore(int status) const;
    // Writes the left-right mirror image of this position, same side to move, into out.
    void mirror(Position& out) const;

    // Number of legal move sequences of the given length (depth 0 counts 1). When stop is given
    // and becomes true, counting ends within a few thousand nodes and the count is incomplete.
    uint64_t perft(int depth, const std::atomic<bool>* stop = nullptr);

  private:
    template <bool capturesOnly>
    int generate(int* moves) const;
    // False when a move, the side to move not being in check, surely keeps the king on the
    // given square safe.
    static bool mayExposeKing(int move, int king);
    // Whether the opponent attacks the square along one direction: a rook or the king first, or
    // a cannon behind a screen.
    bool lineAttacked(int square, int step) const;
    // After a move of a piece other than the king, made on the board while the king on the given
    // square was not in check: whether that king is now attacked.
    bool exposedAfter(int move, int king) const;
    // After a move and the side toggle, with the king on the given square (of the side now to
    // move) safe before the move: whether the move attacks it.
    bool attackedAfter(int move, int king) const;
};

}  // namespace dedovid
