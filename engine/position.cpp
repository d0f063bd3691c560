// Board edits, move rules, check detection, make/unmake, repetition and mirroring of a position.
#include "engine/position.h"

#include <cstring>

#include "engine/game_codes.h"

namespace dedovid {

namespace {

// Squares that can hold a piece lie in 51..203 (ranks 3..12, files 3..11).
constexpr int FIRST_SQUARE = 51;
// A square is 16 x rank + file: 51 = 3 x 16 + 3 and 203 = 12 x 16 + 11. Squares in this range that
// lie off the board hold 0, so scans over it need not skip them.
constexpr int LAST_SQUARE = 203;

// Red codes start at 8 and black codes at 16. Both sides share one set of tables, so a black piece
// is looked up on its flipped square.
inline int pieceValue(int piece, int square) {
    return piece < 16 ? Position::cucvlPiecePos[piece - 8][square]
                      : Position::cucvlPiecePos[piece - 16][flipSquare(square)];
}

inline const ZobristStruct& pieceKey(int piece, int square) {
    return Position::zobrist.pieceKeys[zobristIndex(piece)][square];
}

// The king codes, 8 and 16, have their low three bits clear. So does 0, so an empty square must be
// ruled out before asking.
inline bool isKing(int piece) {
    return (piece & 7) == 0;
}
inline int sideOf(int piece) {
    return piece >> 4;
}

// A side's squares are 256 bits in four words: square 203 is bit 11 of word 3, since 203 = 3 x 64
// + 11.
inline void setSquare(uint64_t* bits, int square) {
    bits[square >> 6] |= 1ull << (square & 63);
}
inline void clearSquare(uint64_t* bits, int square) {
    bits[square >> 6] &= ~(1ull << (square & 63));
}

}  // namespace

// Leaves ply and the move stack as they were; restartStack resets the stack once the pieces stand.
void Position::clearBoard() {
    player = 0;
    std::memset(board, 0, sizeof(board));
    redValue = 0;
    blackValue = 0;
    posKey = ZobristStruct{0, 0, 0};
    searching = false;
    kingCount[0] = kingCount[1] = 0;
    kingSquare[0] = kingSquare[1] = 0;
    std::memset(pieceSquares, 0, sizeof(pieceSquares));
}

// Updates the board, piece set, value sum, key and king data together, since the other methods
// rely on their agreeing. The square must be empty: nothing that stood there is taken out of the
// sums or the key.
void Position::addPiece(int square, int piece) {
    board[square] = static_cast<uint8_t>(piece);
    setSquare(pieceSquares[sideOf(piece)], square);
    (piece < 16 ? redValue : blackValue) += pieceValue(piece, square);
    posKey.xorWith(pieceKey(piece, square));
    if (isKing(piece)) {
        int side = sideOf(piece);
        // With several kings checked() scans for the lowest one instead.
        if (kingCount[side]++ == 0) kingSquare[side] = square;
    }
}

// A code that isValidPiece refuses leaves its square empty. Red is to move afterwards, because
// clearBoard sets player to 0.
void Position::placeCells(const unsigned char* cells) {
    clearBoard();
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        if (isValidPiece(cells[cell])) addPiece(squareOfCell(cell), cells[cell]);
    }
}

void Position::placeStart() {
    clearBoard();
    for (int square = 0; square < 256; ++square) {
        if (cucpcStartup[square] != 0) addPiece(square, cucpcStartup[square]);
    }
}

void Position::writeCells(unsigned char* cells) const {
    for (int cell = 0; cell < BOARD_CELLS; ++cell) cells[cell] = board[squareOfCell(cell)];
}

// Moves a piece and keeps the board data in step, but tests no rule and leaves player, ply and the
// move stack alone. The returned code, 0 when nothing was captured, is what undoPut needs to
// reverse the move.
int Position::putPiece(int move) {
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    const int captured = board[destination];
    if (captured != 0) {
        clearSquare(pieceSquares[sideOf(captured)], destination);
        (captured < 16 ? redValue : blackValue) -= pieceValue(captured, destination);
        posKey.xorWith(pieceKey(captured, destination));
        if (isKing(captured)) {
            int side = sideOf(captured);
            // With one king left checked() relies on kingSquare again, so the remaining king is
            // looked up. The captured one is wiped from the board first, or the scan could find it
            // instead.
            if (--kingCount[side] == 1) {
                board[destination] = 0;
                for (int sq = FIRST_SQUARE; sq <= LAST_SQUARE; ++sq) {
                    if (board[sq] == captured) kingSquare[side] = sq;
                }
            }
        }
    }
    const int piece = board[source];
    board[source] = 0;
    clearSquare(pieceSquares[sideOf(piece)], source);
    setSquare(pieceSquares[sideOf(piece)], destination);
    int& sum = piece < 16 ? redValue : blackValue;
    sum += pieceValue(piece, destination) - pieceValue(piece, source);
    posKey.xorWith(pieceKey(piece, source));
    posKey.xorWith(pieceKey(piece, destination));
    board[destination] = static_cast<uint8_t>(piece);
    if (isKing(piece)) kingSquare[sideOf(piece)] = destination;
    return captured;
}

// Reverses putPiece, given the code it returned. Moves must be undone in the opposite order to the
// one they were made in. Applying the same keys by xor a second time cancels them.
void Position::undoPut(int move, int captured) {
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    const int piece = board[destination];
    int& sum = piece < 16 ? redValue : blackValue;
    sum += pieceValue(piece, source) - pieceValue(piece, destination);
    posKey.xorWith(pieceKey(piece, destination));
    posKey.xorWith(pieceKey(piece, source));
    board[source] = static_cast<uint8_t>(piece);
    clearSquare(pieceSquares[sideOf(piece)], destination);
    setSquare(pieceSquares[sideOf(piece)], source);
    if (isKing(piece)) kingSquare[sideOf(piece)] = source;
    if (captured != 0) {
        board[destination] = static_cast<uint8_t>(captured);
        setSquare(pieceSquares[sideOf(captured)], destination);
        (captured < 16 ? redValue : blackValue) += pieceValue(captured, destination);
        posKey.xorWith(pieceKey(captured, destination));
        // A king that comes back as its side's only one sets kingSquare again. If another king
        // stands, the count rises above 1 and checked() scans instead.
        if (isKing(captured) && kingCount[sideOf(captured)]++ == 0) {
            kingSquare[sideOf(captured)] = destination;
        }
    } else {
        board[destination] = 0;
    }
}

// The mode is a template parameter so that each list's loops carry no test of it.
template <bool capturesOnly>
int Position::generate(int* moves) const {
    // The moves follow each piece's own rule, but may leave the king attacked; callers find that
    // out with checked() or makeMove. The side tags serve as bit masks on piece codes, and an
    // empty square, 0, matches neither.
    const int self = sideTag(player);
    const int opponent = opponentTag(player);
    const int forward = player == 0 ? -16 : 16;
    int count = 0;
    // A destination holding piece code `target` is accepted in the current mode.
    auto accepts = [&](int target) {
        return capturesOnly ? (target & opponent) != 0 : (target & self) == 0;
    };
    // Bounded so that positions with more pieces than the standard set never overrun a list.
    auto push = [&](int source, int destination) {
        if (count < MOVE_LIST_CAPACITY) moves[count++] = toMove(source, destination);
    };
    for (int word = 0; word < 4; ++word) {
        // bits & (bits - 1) drops the lowest set bit, so the pieces are taken in rising square
        // order without scanning the board. Bit 0 of a word stands for square word x 64.
        for (uint64_t bits = pieceSquares[player][word]; bits != 0; bits &= bits - 1) {
            const int source = (word << 6) + __builtin_ctzll(bits);
            const int piece = board[source];
            switch (piece - self) {
                case PIECE_KING:
                    for (int d : ccKingDelta) {
                        int to = source + d;
                        if (ccInFort[to] && accepts(board[to])) push(source, to);
                    }
                    break;
                case PIECE_ADVISOR:
                    for (int d : ccAdvisorDelta) {
                        int to = source + d;
                        if (ccInFort[to] && accepts(board[to])) push(source, to);
                    }
                    break;
                case PIECE_BISHOP:
                    for (int d : ccAdvisorDelta) {
                        int eye = source + d;
                        // The eye is the square the bishop passes over and must be empty. Testing
                        // the half for the eye and the target keeps the bishop from crossing the
                        // river.
                        if (!ccInBoard[eye] || !isOwnHalf(eye, player) || board[eye] != 0) continue;
                        int to = eye + d;
                        if (ccInBoard[to] && isOwnHalf(to, player) && accepts(board[to])) {
                            push(source, to);
                        }
                    }
                    break;
                case PIECE_KNIGHT:
                    for (int i = 0; i < 4; ++i) {
                        // A piece on the straight neighbour blocks both jumps that way, so row i
                        // of ccKnightDelta has to belong to the direction ccKingDelta[i].
                        if (board[source + ccKingDelta[i]] != 0) continue;
                        for (int j = 0; j < 2; ++j) {
                            int to = source + ccKnightDelta[i][j];
                            if (ccInBoard[to] && accepts(board[to])) push(source, to);
                        }
                    }
                    break;
                case PIECE_ROOK:
                    for (int d : ccKingDelta) {
                        int to = source + d;
                        for (; ccInBoard[to]; to += d) {
                            int target = board[to];
                            if (target == 0) {
                                if (!capturesOnly) push(source, to);
                                continue;
                            }
                            if (target & opponent) push(source, to);
                            break;
                        }
                    }
                    break;
                case PIECE_CANNON:
                    for (int d : ccKingDelta) {
                        int to = source + d;
                        // Up to the first piece a cannon has only quiet moves. That piece is the
                        // screen and is not a target itself; the next piece beyond it ends the
                        // line and is taken if it is the opponent's.
                        for (; ccInBoard[to] && board[to] == 0; to += d) {
                            if (!capturesOnly) push(source, to);
                        }
                        if (!ccInBoard[to]) continue;
                        for (to += d; ccInBoard[to]; to += d) {
                            int target = board[to];
                            if (target == 0) continue;
                            if (target & opponent) push(source, to);
                            break;
                        }
                    }
                    break;
                case PIECE_PAWN: {
                    int to = source + forward;
                    if (ccInBoard[to] && accepts(board[to])) push(source, to);
                    // Only a pawn past the river gets the two sideways steps. There is no backward
                    // step for either side.
                    if (isFarHalf(source, player)) {
                        for (int side = -1; side <= 1; side += 2) {
                            to = source + side;
                            if (ccInBoard[to] && accepts(board[to])) push(source, to);
                        }
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
    return count;
}

int Position::generateMoves(int* moves, bool capturesOnly) const {
    return capturesOnly ? generate<true>(moves) : generate<false>(moves);
}

// Applies the movement rules of generate to one move without building a list, for a move that
// comes from elsewhere. King safety is not tested; makeMove does that.
bool Position::testMove(int move) const {
    if (move <= 0 || move > 0xffff) return false;
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    const int self = sideTag(player);
    const int piece = board[source];
    if (!ccInBoard[source] || (piece & self) == 0) return false;
    // This also refuses a destination equal to the source, as the mover's own piece stands there.
    // The walk along a line below needs two different squares.
    if (!ccInBoard[destination] || (board[destination] & self) != 0) return false;
    // Two squares differ by -255 to 255, so adding 256 keeps the index positive. The result is 1
    // for a king's step, 2 for an advisor's and 3 for a bishop's.
    const int span = ccLegalSpan[destination - source + 256];
    switch (piece - self) {
        case PIECE_KING:
            return ccInFort[destination] && span == 1;
        case PIECE_ADVISOR:
            return ccInFort[destination] && span == 2;
        case PIECE_BISHOP:
            // Ranks 3 to 7 have bit 128 clear and ranks 8 to 12 have it set, so equal bits mean
            // the river is not crossed. The eye is the midpoint: from 197 to 167 it is (197 + 167)
            // / 2 = 182.
            return ((source ^ destination) & 128) == 0 && span == 3 &&
                   board[(source + destination) >> 1] == 0;
        case PIECE_KNIGHT: {
            // The table gives the offset from the source to the blocking square, or 0 when the two
            // squares are not a knight's jump apart.
            int leg = ccKnightPin[destination - source + 256];
            return leg != 0 && board[source + leg] == 0;
        }
        case PIECE_ROOK:
        case PIECE_CANNON: {
            int step;
            // The high four bits of a square are its rank and the low four its file, so the xor
            // shows whether the two squares share either one.
            if (((source ^ destination) & 240) == 0) {
                step = destination > source ? 1 : -1;
            } else if (((source ^ destination) & 15) == 0) {
                step = destination > source ? 16 : -16;
            } else {
                return false;
            }
            int sq = source + step;
            while (sq != destination && board[sq] == 0) sq += step;
            const bool isRook = piece - self == PIECE_ROOK;
            // Nothing stands in between: a rook may move or capture, while a cannon without a
            // screen may only move to an empty square.
            if (sq == destination) return isRook || board[destination] == 0;
            // Something stands in between, which only a capturing cannon may jump. The loop after
            // this makes sure that no second piece stands between the screen and the target.
            if (isRook || board[destination] == 0) return false;
            for (sq += step; sq != destination; sq += step) {
                if (board[sq] != 0) return false;
            }
            return true;
        }
        case PIECE_PAWN:
            // A sideways step stays on its rank, so testing the destination's half agrees with
            // generate, which tests the source's.
            if (isFarHalf(destination, player) &&
                (destination == source - 1 || destination == source + 1)) {
                return true;
            }
            return destination == source + (player == 0 ? -16 : 16);
        default:
            return false;
    }
}

// Asks whether the king of the side to move is attacked, by looking outward from the king instead
// of generating the opponent's moves. A side without a king is not in check; with several, the one
// on the lowest square is tested.
bool Position::checked() const {
    const int ownKing = sideTag(player) + PIECE_KING;
    int king;
    if (kingCount[player] == 1) {
        king = kingSquare[player];
    } else {
        king = 0;
        for (int sq = FIRST_SQUARE; sq <= LAST_SQUARE; ++sq) {
            if (board[sq] == ownKing) {
                king = sq;
                break;
            }
        }
        if (king == 0) return false;
    }
    const int opponent = opponentTag(player);
    const int pawn = opponent + PIECE_PAWN;
    // Black pawns advance by +16, so one attacks a red king from king - 16; for a black king the
    // sign is reversed. A pawn beside a king in its palace has crossed the river and may capture
    // sideways.
    if (board[king + (player == 0 ? -16 : 16)] == pawn || board[king - 1] == pawn ||
        board[king + 1] == pawn) {
        return true;
    }
    const int knight = opponent + PIECE_KNIGHT;
    for (int i = 0; i < 4; ++i) {
        // Seen from the king, the square that blocks a knight is a diagonal neighbour, and each
        // one serves two knight squares. For a king on 199, a knight on 166 is blocked by a piece
        // on 182, which is 199 - 17.
        if (board[king + ccAdvisorDelta[i]] != 0) continue;
        if (board[king + ccKnightCheckDelta[i][0]] == knight ||
            board[king + ccKnightCheckDelta[i][1]] == knight) {
            return true;
        }
    }
    for (int d : ccKingDelta) {
        if (lineAttacked(king, d)) return true;
    }
    return false;
}

// Looks from the king along one direction. A rook as the first piece attacks; so does the other
// king, which is how two kings facing each other on an open file become illegal. A cannon as the
// first piece does not attack, but serves as a screen like any other piece.
bool Position::lineAttacked(int king, int step) const {
    const int opponent = opponentTag(player);
    int sq = king + step;
    while (ccInBoard[sq] && board[sq] == 0) sq += step;
    if (!ccInBoard[sq]) return false;
    if (board[sq] == opponent + PIECE_ROOK || board[sq] == opponent + PIECE_KING) return true;
    // The first piece is a screen for a cannon behind it.
    for (sq += step; ccInBoard[sq]; sq += step) {
        if (board[sq] != 0) return board[sq] == opponent + PIECE_CANNON;
    }
    return false;
}

bool Position::attackedAfter(int move, int king) const {
    // Lines through both squares and a freed knight leg, as for the mover's own king; then the
    // moved piece's own knight or pawn attack.
    if (exposedAfter(move, king)) return true;
    const int destination = moveDestination(move);
    switch (board[destination] & 7) {
        case PIECE_KNIGHT: {
            // Read from the knight towards the king, so the leg is an offset from the knight's
            // square, not from the king's.
            const int leg = ccKnightPin[king - destination + 256];
            return leg != 0 && board[destination + leg] == 0;
        }
        case PIECE_PAWN:
            // The pawn rule of checked(): seen from the king, in front or beside.
            return destination == king + (player == 0 ? -16 : 16) || destination == king - 1 ||
                   destination == king + 1;
        default:
            return false;
    }
}

// Runs with the move already on the board and player naming the king's side. The answer is
// complete only if the king was not attacked before the move and has not moved itself, because
// just the lines and the knight's leg that the move touched are examined.
bool Position::exposedAfter(int move, int king) const {
    auto directionTo = [king](int square) {
        if (((square ^ king) & 0xf0) == 0) return square > king ? 1 : -1;
        if (((square ^ king) & 0x0f) == 0) return square > king ? 16 : -16;
        return 0;
    };
    const int source = moveSource(move);
    const int fromSource = directionTo(source);
    if (fromSource != 0 && lineAttacked(king, fromSource)) return true;
    const int fromDestination = directionTo(moveDestination(move));
    // When both squares lie in the same direction from the king, the first scan has already
    // covered that line.
    if (fromDestination != 0 && fromDestination != fromSource &&
        lineAttacked(king, fromDestination)) {
        return true;
    }
    // A span of 2 means the vacated square was a diagonal neighbour of the king, so it may have
    // blocked a knight. Only the two knight squares behind that neighbour need a look.
    if (ccLegalSpan[source - king + 256] == 2) {
        const int knight = opponentTag(player) + PIECE_KNIGHT;
        for (int i = 0; i < 4; ++i) {
            if (king + ccAdvisorDelta[i] != source) continue;
            return board[king + ccKnightCheckDelta[i][0]] == knight ||
                   board[king + ccKnightCheckDelta[i][1]] == knight;
        }
    }
    return false;
}

// True when no move keeps the own king out of attack. Being in check is not required, so a side
// that simply cannot move also counts, as xiangqi scores that as a loss. Every trial move is taken
// back.
bool Position::isMate() {
    int moves[MOVE_LIST_CAPACITY];
    const int count = generateMoves(moves, false);
    for (int i = 0; i < count; ++i) {
        int captured = putPiece(moves[i]);
        bool inCheckAfter = checked();
        undoPut(moves[i], captured);
        if (!inCheckAfter) return false;
    }
    return true;
}

// Outside a search and at its root (ply 0) the position may come from anywhere (a set-up board,
// a side change in mid-game), so its moves are tested in full. Every position below a search
// root was reached by a tested move: the check flag of the side to move is exact and the other
// king is safe, so only the lines a move touches need looking at.
bool Position::makeMove(int move) {
    // Taken before the move; getRepeatPos later compares it with the current key to recognise an
    // earlier position.
    const uint32_t keyBefore = posKey.key;
    const bool reachedByTestedMoves = searching && ply > 0;
    const bool movesKing = isKing(board[moveSource(move)]);
    const int captured = putPiece(move);
    bool exposed;
    // The short test holds only when the king was not attacked before, is the side's only one and
    // stays where it is. If any of this fails, checked() tests everything.
    if (reachedByTestedMoves && !inCheck() && kingCount[player] == 1 && !movesKing) {
        const int king = kingSquare[player];
        exposed = mayExposeKing(move, king) && exposedAfter(move, king);
    } else {
        exposed = checked();
    }
    // A refused move leaves the position as it was: the side has not changed and nothing has been
    // pushed, so the caller must not call unmakeMove.
    if (exposed) {
        undoPut(move, captured);
        return false;
    }
    changeSide();
    // There is no test for room here, so the caller must keep stackSize below the capacity, as
    // readPgn does with restartStack.
    MoveEntry& entry = moveStack[stackSize];
    entry.move = static_cast<uint16_t>(move);
    entry.captured = static_cast<uint8_t>(captured);
    // changeSide has run, so player and kingSquare[player] now refer to the side that may have
    // been put in check.
    const bool givesCheck = reachedByTestedMoves && kingCount[player] == 1
                                ? attackedAfter(move, kingSquare[player])
                                : checked();
    entry.givesCheck = givesCheck ? 1 : 0;
    entry.keyBefore = keyBefore;
    ++stackSize;
    ++ply;
    return true;
}

// Reads the move and the captured piece from the top entry, so the caller keeps nothing. It pairs
// only with a makeMove that returned true.
void Position::unmakeMove() {
    --ply;
    --stackSize;
    changeSide();
    undoPut(moveStack[stackSize].move, moveStack[stackSize].captured);
}

void Position::nullMove() {
    // Move 0 stops getRepeatPos, so no repetition is looked for across a null move.
    moveStack[stackSize] = MoveEntry{0, 0, 0, posKey.key};
    changeSide();
    ++stackSize;
    ++ply;
}

void Position::undoNullMove() {
    changeSide();
    --ply;
    --stackSize;
}

void Position::restartStack() {
    // The first entry carries move 0 as an end mark, which getRepeatPos needs in order to stop.
    // Positions from before the restart can no longer be found as repetitions; ply is left alone.
    moveStack[0] = MoveEntry{0, 0, static_cast<uint8_t>(checked() ? 1 : 0), posKey.key};
    stackSize = 1;
}

// Walks back through the stack for the n-th earlier occurrence of the current position and returns
// 0 when there is none. The flags tell whether every move of a side since that occurrence gave
// check.
int Position::getRepeatPos(int n) const {
    int index = stackSize - 1;
    if (moveStack[index].move == 0) return 0;
    bool ownMove = false;  // the top entry is the opponent's move
    bool ownPerpetual = true;
    bool oppPerpetual = true;
    for (;;) {
        const MoveEntry& entry = moveStack[index];
        // A captured piece does not come back, so no position from before a capture can equal the
        // current one.
        if (entry.captured != 0) return 0;
        if (!ownMove) {
            oppPerpetual = oppPerpetual && entry.givesCheck;
        } else {
            ownPerpetual = ownPerpetual && entry.givesCheck;
            // Keys are compared only at own moves, where the same side was to move as now. If both
            // sides move out and back, the fourth entry from the top holds the matching key, and n
            // = 1 stops there.
            if (entry.keyBefore == posKey.key && --n == 0) {
                return REP_FOUND | (ownPerpetual ? REP_OWN_PERPETUAL : 0) |
                       (oppPerpetual ? REP_OPP_PERPETUAL : 0);
            }
        }
        ownMove = !ownMove;
        --index;
        if (moveStack[index].move == 0) return 0;
    }
}

int Position::repeatScore(int status) const {
    // Perpetual check is charged to the side that gives it: a loss for the side to move if it was
    // its own, a win if the opponent's. When both did so, the terms cancel and the draw score
    // below applies.
    int score = ((status & REP_OWN_PERPETUAL) ? ply - BANNED_SCORE : 0) +
                ((status & REP_OPP_PERPETUAL) ? BANNED_SCORE - ply : 0);
    if (score != 0) return score;
    // The sign follows the side to move, so a draw is worth -DRAW_SCORE to the side at the root
    // whether it is found at an even or an odd ply.
    return (ply & 1) ? DRAW_SCORE : -DRAW_SCORE;
}

// Rebuilds the position piece by piece, so addPiece computes fresh sums and keys for the mirrored
// squares. `out` must be another object, because it is cleared before this board is read. The move
// history is not carried over.
void Position::mirror(Position& out) const {
    out.clearBoard();
    out.ply = 0;
    for (int sq = FIRST_SQUARE; sq <= LAST_SQUARE; ++sq) {
        if (board[sq] != 0) out.addPiece(mirrorSquare(sq), board[sq]);
    }
    // clearBoard left red to move in `out`. The change comes before restartStack, which records
    // the check state and key of the side to move.
    if (player == 1) out.changeSide();
    out.restartStack();
}

// A quick filter that may say yes needlessly; a no is reliable only for a king that is not in
// check. A king's own move always gets yes, since its source equals `king` and lies on its own
// line.
bool Position::mayExposeKing(int move, int king) {
    const int source = moveSource(move);
    const int destination = moveDestination(move);
    auto onLine = [king](int square) {
        return ((square ^ king) & 0xf0) == 0 || ((square ^ king) & 0x0f) == 0;
    };
    // Leaving the king's lines can open a rook, cannon or king line; entering them can make a
    // cannon screen; leaving a diagonal neighbour can free a knight's leg.
    return onLine(source) || onLine(destination) || ccLegalSpan[source - king + 256] == 2;
}

// Counting needs only the board, so moves are made without sums and keys (except king captures,
// which change the king count). Out of check, a move that touches none of the king's lines
// cannot leave it attacked and is not even made.
uint64_t Position::perft(int depth, const std::atomic<bool>* stop) {
    if (depth <= 0) return 1;
    // The stop flag is read near the root only, so the leaves cost nothing more.
    const bool stoppable = stop != nullptr && depth >= 3;
    int moves[MOVE_LIST_CAPACITY];
    const int count = generateMoves(moves, false);
    // 0 means that the shortcuts do not apply, because the side is in check or does not have
    // exactly one king; each move is then tested with checked().
    const int king = kingCount[player] == 1 && !checked() ? kingSquare[player] : 0;
    uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        if (stoppable && stop->load(std::memory_order_relaxed)) break;
        const int move = moves[i];
        const bool surelyLegal = king != 0 && !mayExposeKing(move, king);
        // At the last ply a move known to be legal is counted without touching the board.
        if (depth == 1 && surelyLegal) {
            ++total;
            continue;
        }
        const int source = moveSource(move);
        const int destination = moveDestination(move);
        const int piece = board[source];
        const int captured = board[destination];
        // The test for 0 comes first because isKing is also true for an empty square.
        const bool boardOnly = captured == 0 || !isKing(captured);
        if (boardOnly) {
            board[destination] = static_cast<uint8_t>(piece);
            board[source] = 0;
            clearSquare(pieceSquares[player], source);
            setSquare(pieceSquares[player], destination);
            if (captured != 0) clearSquare(pieceSquares[1 - player], destination);
            // checked() reads kingSquare, so this has to follow the king even when sums and keys
            // are left out.
            if (isKing(piece)) kingSquare[player] = destination;
        } else {
            putPiece(move);
        }
        // Out of check, a piece other than the king can only open or screen the lines through its
        // squares, or free a knight's leg.
        const bool legal =
            surelyLegal || (king != 0 && !isKing(piece) ? !exposedAfter(move, king) : !checked());
        if (legal) {
            if (depth == 1) {
                ++total;
            } else {
                // Only player is flipped, as move generation and the attack tests read the board,
                // piece sets, king data and player, not the key.
                player = 1 - player;
                total += perft(depth - 1, stop);
                player = 1 - player;
            }
        }
        // Undone the same way the move was made. Mixing the two ways would leave sums and keys
        // changed, because undoPut adjusts them and the short form does not.
        if (boardOnly) {
            board[source] = static_cast<uint8_t>(piece);
            board[destination] = static_cast<uint8_t>(captured);
            clearSquare(pieceSquares[player], destination);
            setSquare(pieceSquares[player], source);
            if (captured != 0) setSquare(pieceSquares[1 - player], destination);
            if (isKing(piece)) kingSquare[player] = source;
        } else {
            undoPut(move, captured);
        }
    }
    return total;
}

}  // namespace dedovid
