// dedovid::Engine: a xiangqi position with its game record, search, opening book and the game
// interface that speaks board columns and rows.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <limits>
#include <vector>

#include "engine/book.h"
#include "engine/position.h"
#include "engine/sort_struct.h"
#include "engine/types.h"

namespace dedovid {

// What one finished iteration of iterative deepening found.
struct IterationReport {
    int depth;
    int selDepth;  // the deepest ply the search has reached
    int score;
    int bestMove;
    uint64_t nodes;
    double seconds;  // processor time since the search started
};

// What another thread may change while a search runs: a stop request, and wall-clock deadlines
// (steady clock, in nanoseconds since its epoch) that may be set or moved during the search, as
// when a pondered move is played.
struct SearchControl {
    static constexpr int64_t NO_DEADLINE = std::numeric_limits<int64_t>::max();
    std::atomic<bool> stop{false};
    std::atomic<int64_t> softDeadline{NO_DEADLINE};  // no iteration starts after it
    std::atomic<int64_t> hardDeadline{NO_DEADLINE};  // the search stops inside an iteration at it

    static int64_t now();
};

// Extra stopping rules for command-line searches; the game's search uses none of them.
struct SearchLimits {
    static constexpr uint64_t NO_NODE_LIMIT = std::numeric_limits<uint64_t>::max();
    int maxDepth = MAX_SEARCH_PLY;
    uint64_t maxNodes = NO_NODE_LIMIT;  // checked inside the search
    bool useBook = true;
    // The root moves to choose from (go searchmoves), every legal one when rootMoveCount is 0;
    // the book is not asked then.
    const int* rootMoves = nullptr;
    int rootMoveCount = 0;
    SearchControl* control = nullptr;
    // Called after every finished iteration, when set.
    void (*onIteration)(void* context, const IterationReport& report) = nullptr;
    void* context = nullptr;
};

// One book move that searchBook may choose in the current position.
struct BookCandidate {
    int move;
    int weight;
};

// A large object (its hash table has 2^20 slots): allocate it once, zero-filled
// (`new (std::nothrow) Engine()`), and reuse it. `startup` must come before anything else.
class Engine : public Position {
  public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_CAPTURE = 1;
    static constexpr int STATE_CHECK = 2;
    static constexpr int STATE_RED_WINS = 3;
    static constexpr int STATE_BLACK_WINS = 4;
    static constexpr int STATE_BLACK_WINS_BY_REPETITION = 6;
    static constexpr int STATE_RED_WINS_BY_REPETITION = 7;
    static constexpr int STATE_DRAW_BY_REPETITION = 8;
    static constexpr int STATE_DRAW_BY_MOVE_LIMIT = 9;

    static constexpr int MOVE_OK = 0;
    static constexpr int MOVE_INVALID = 1;
    static constexpr int MOVE_ILLEGAL = 2;

    static constexpr int BOOK_MAX_ENTRIES = 16384;
    static constexpr int BOOK_MOVE_LIMIT = 128;

    int flipped;                         // 0: row 0 is rank 3; else row 0 is rank 12
    std::vector<MoveEntry> moveRecord;   // game moves still standing, oldest first
    int bestMove;                        // result of the last search
    uint64_t nodes;                      // nodes visited by the current search
    int selDepth;                        // the deepest ply the current search reached
    int historyTable[65536];             // by 16-bit move
    int killerTable[MAX_SEARCH_PLY][2];  // by ply; entry 0 is the most recent
    HashEntry hashTable[HASH_SIZE];      // in pairs, by key & HASH_MASK & ~1 (types.h)
    // A table of another size in use instead of hashTable (the command line's), or null.
    HashEntry* hashSlots;
    uint32_t hashSlotMask;  // its slot count minus one

    // The processor clock of the budget and the hard bound, std::clock when null. Tests put a
    // clock that counts nodes, to follow the budget rule whatever the machine's speed.
    std::clock_t (*processorClock)(const Engine& engine);

    // Stopping inside an iteration, looked at every few thousand nodes: once a rule is met the
    // search unwinds and the cut iteration's scores are not used.
    struct StopRules {
        bool armed;              // the first iteration always finishes
        bool stopped;            // a rule was met
        uint64_t nodeLimit;      // nodes
        std::clock_t start;      // processor time at the start of the search
        double processorLimit;   // processor clock ticks after start
        SearchControl* control;  // or null
    } stopRules;
    // The running search's SearchLimits::rootMoves and rootMoveCount.
    const int* rootMoves;
    int rootMoveCount;
    bool isRootMoveAllowed(int move) const;

    // --- Game interface (columns 0..8, rows 0..9 in the orientation given to startup) ---

    // Sets up a position with red to move: boardData holds 90 codes, row r = rank 3 + r, or is
    // null for the standard start.
    void startup(int flipped, const unsigned char* boardData);
    // Writes the grid indexes of the piece's destinations (own-king safety not tested).
    int getAllLegalMoves(int column, int row, int* out) const;
    // MOVE_OK, MOVE_INVALID (not pseudo-legal) or MOVE_ILLEGAL (into check, or no legal move).
    int move(int fromColumn, int fromRow, int toColumn, int toRow);
    // Takes back the last game move; returns the code it had captured (0 if none or no move).
    int undo();
    int getState();
    void getBoardData(unsigned char* out) const;
    void changePlayer();
    bool findSolution(float seconds, int& fromColumn, int& fromRow, int& toColumn, int& toRow);
    bool findSolution(float seconds, const SearchLimits& limits, int& fromColumn, int& fromRow,
                      int& toColumn, int& toRow);

    int getPlayer() const { return player; }
    int squareOf(int column, int row) const {
        return ((flipped ? 12 - row : 3 + row) << 4) + 3 + column;
    }
    int columnOf(int square) const { return (square & 15) - 3; }
    int rowOf(int square) const { return flipped ? 12 - (square >> 4) : (square >> 4) - 3; }

    // --- Search ---

    int searchMain(float seconds);
    int searchMain(float seconds, const SearchLimits& limits);
    int searchRoot(int depth);
    int searchFull(int alpha, int beta, int depth, bool noNull);
    int searchQuiescence(int alpha, int beta);
    int probeHash(int alpha, int beta, int depth, int& move);
    void recordHash(int flag, int value, int depth, int move);
    void setBestMove(int move, int depth);
    // The pair of slots that may hold the current position.
    HashEntry* hashBucket() {
        if (hashSlots == nullptr) return &hashTable[posKey.key & HASH_MASK & ~1u];
        return &hashSlots[posKey.key & hashSlotMask & ~1u];
    }
    // Searches with the given table (count a power of two, at least 2) instead of hashTable;
    // null goes back to hashTable. The caller keeps the table alive while it is in use.
    void useHashTable(HashEntry* slots, uint32_t count);
    // Per mille of the first 1000 slots of the table in use that hold a result.
    int getHashFull() const;
    std::clock_t readProcessorClock() const {
        return processorClock == nullptr ? std::clock() : processorClock(*this);
    }
    // Looks at the stopping rules; sets stopRules.stopped when one is met.
    void pollStopRules();
    // Follows the hash table's moves from the current position; returns how many were written.
    int getPrincipalVariation(int* moves, int capacity);

    // --- Opening book ---

    int searchBook();
    // The book moves searchBook would choose from here, mirrored back when the mirror was found.
    int getBookCandidates(BookCandidate* out, int capacity) const;
};

}  // namespace dedovid
