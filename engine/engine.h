// dedovid::Engine: a xiangqi position with its game record, search, opening book and the game
// interface that speaks board columns and rows.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/book.h"
#include "engine/game_codes.h"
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
    double seconds;  // search clock time since the search started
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

// Extra rules for a search: stopping rules for the command line, and the weaker levels' limits
// (levels.h). Left at their defaults, the search is the full one for its think time.
struct SearchLimits {
    static constexpr uint64_t NO_NODE_LIMIT = std::numeric_limits<uint64_t>::max();
    static constexpr int BOOK_ALWAYS = std::numeric_limits<int>::max();
    int maxDepth = MAX_SEARCH_PLY;
    uint64_t maxNodes = NO_NODE_LIMIT;  // checked inside the search
    bool useBook = true;
    int bookPlies = BOOK_ALWAYS;  // the book is asked only while the game record is shorter
    // Points a root move may score below the best and still be chosen, at random with the better
    // ones likelier; 0 plays the best move.
    int rootMargin = 0;
    // No clock is read: depth and nodes alone end the search, so it repeats from run to run.
    bool clockFree = false;
    // The root moves to choose from (go searchmoves), every legal one when rootMoveCount is 0;
    // the book is not asked then.
    const int* rootMoves = nullptr;
    int rootMoveCount = 0;
    SearchControl* control = nullptr;
    // Keeps what the hash table holds from earlier searches (the command line's moves of one
    // game) instead of clearing it.
    bool keepHash = false;
    // Called after every finished iteration, when set.
    void (*onIteration)(void* context, const IterationReport& report) = nullptr;
    // How many best root moves each iteration scores exactly (MultiPV); 1 is the plain search.
    int multiPv = 1;
    // Called before each root move is searched, when set; moveNumber counts from 1.
    void (*onRootMove)(void* context, int depth, int move, int moveNumber) = nullptr;
    void* context = nullptr;
    // The same result from the same position on every run, as the opening book's analyses need:
    // no book, no random change of the root scores, a single legal move searched too, and the
    // root moves tried in a kept order (generation order, each iteration's best moved to the
    // front) instead of by the history of earlier iterations.
    bool deterministic = false;
    // After the last iteration of a deterministic search, exact scores of other root moves at
    // maxDepth (getRootLines): those within candidateWindow points of the best, or the listed
    // candidateMoves whatever they score (one further off than the window scores best - window
    // - 1). A candidate that scores above the best becomes the best move.
    enum class Candidates { None, WithinWindow, Listed };
    Candidates candidates = Candidates::None;
    int candidateWindow = 0;
    const int* candidateMoves = nullptr;
    int candidateMoveCount = 0;
};

// A root move with its exact score, as the MultiPV search ranks them.
struct RootLine {
    int move;
    int score;
};

// One book move that searchBook may choose in the current position.
struct BookCandidate {
    int move;
    int weight;
};

// A large object (its hash table has 2^20 slots): allocate it once, zero-filled
// (`new (std::nothrow) Engine()`), and reuse it. `startup` must come before anything else.
class Engine : public Position, public GameCodes {
  public:
    static constexpr int BOOK_MAX_ENTRIES = 16384;
    static constexpr int BOOK_MOVE_LIMIT = 128;

    int flipped;                        // 0: row 0 is rank 3; else row 0 is rank 12
    std::vector<MoveEntry> moveRecord;  // game moves still standing, oldest first

    // --- Game interface (columns 0..8, rows 0..9 in the orientation given to startup) ---

    // Sets up a position with red to move: boardData holds 90 codes, row r = rank 3 + r, or is
    // null for the standard start.
    void startup(int flipped, const unsigned char* boardData);
    // Sets up a copy of the position (row 0 is rank 3) as a game's start: its move stack
    // restarted, no game record.
    void setPosition(const Position& position);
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
    // What the last search found: its move, that move's root score, its node count and the
    // deepest ply it reached.
    int getBestMove() const { return bestMove; }
    int getBestScore() const { return bestScore; }
    uint64_t getNodes() const { return nodes; }
    int getSelDepth() const { return selDepth; }
    // The exactly scored root moves of the last search: a MultiPV iteration's, best first, or a
    // deterministic search's candidates (the best of its iterations first, then as scored).
    // Writes at most capacity of them and returns how many were written.
    int getRootLines(RootLine* out, int capacity) const;
    // The line the search expects from a root move on: the move, then the moves the hash table
    // holds after it. Returns how many were written, 0 when the move is not legal here; the
    // position is left as it was.
    int getPrincipalVariation(int rootMove, int* moves, int capacity);

    // Searches with the given table (count a power of two, at least 2) instead of the engine's
    // own; null goes back to its own. The caller keeps the table alive while it is in use.
    void useHashTable(HashEntry* slots, uint32_t count);
    // Empties the table in use.
    void clearHashTable();
    // Per mille of the first 1000 slots of the table in use that hold a result.
    int getHashFull() const;
    // The engine's own table, whose pages an owner may give back to the system between searches
    // (every search clears the table first, unless told to keep it).
    void* getOwnHashTable() { return hashTable; }
    static constexpr size_t OWN_HASH_TABLE_BYTES = sizeof(HashEntry) * HASH_SIZE;

    // --- Opening book ---

    int searchBook();
    // The book moves searchBook would choose from here, mirrored back when the mirror was found.
    int getBookCandidates(BookCandidate* out, int capacity) const;

  private:
    // The move iterator reads the history table; the search's own tests look inside through a
    // class of theirs.
    friend struct SortStruct;
    friend class SearchProbe;

    int bestMove;                        // result of the last search
    int bestScore;                       // bestMove's root score when an iteration chose it
    uint64_t nodes;                      // nodes visited by the current search
    int selDepth;                        // the deepest ply the current search reached
    int historyTable[65536];             // by 16-bit move
    int killerTable[MAX_SEARCH_PLY][2];  // by ply; entry 0 is the most recent
    HashEntry hashTable[HASH_SIZE];      // in pairs, by key & HASH_MASK & ~1 (types.h)
    // A table of another size in use instead of hashTable (the command line's), or null.
    HashEntry* hashSlots;
    uint32_t hashSlotMask;  // its slot count minus one

    // The clock of the think time and its deadline, in microseconds: the steady wall clock when
    // null. Tests put a clock that counts nodes, to follow the time rules whatever the machine's
    // speed.
    int64_t (*searchClock)(const Engine& engine);

    // Stopping inside an iteration, looked at every thousand nodes: once a rule is met the
    // search unwinds and the cut iteration's scores are not used.
    struct StopRules {
        bool armed;              // the first iteration always finishes
        bool stopped;            // a rule was met
        uint64_t nodeLimit;      // nodes
        int64_t deadline;        // search clock microseconds; the think time plus a twentieth
        SearchControl* control;  // or null
    } stopRules;
    // The running search's SearchLimits::rootMoves and rootMoveCount.
    const int* rootMoves;
    int rootMoveCount;
    void (*onRootMove)(void* context, int depth, int move, int moveNumber);
    void* onRootMoveContext;
    bool isRootMoveAllowed(int move) const;
    // A deterministic search's root: its legal moves in their kept order, and no random change
    // of the root scores.
    bool keptRootOrder;
    int rootOrder[MOVE_LIST_CAPACITY];
    int rootOrderCount;
    RootLine rootLines[MOVE_LIST_CAPACITY];
    int rootLineCount;

    int searchRoot(int depth);
    // The root search of a MultiPV iteration: the `count` best moves with exact scores, best
    // first, into rootLines; bestMove changes only when the iteration finishes.
    int searchRootLines(int depth, int count);
    // Scores every allowed root move at `depth` with the full window and picks one at random
    // among those within `margin` of the best, the better ones likelier; never a move the search
    // sees lose outright while another does not. bestMove when the stopping rules cut it short.
    int chooseWithinMargin(int depth, int margin);
    // The candidate scoring of a deterministic search (SearchLimits::candidates) into rootLines.
    void scoreCandidates(const SearchLimits& limits);
    // Exact score of a root move at `depth`, or threshold - 1 when it scores below threshold.
    int scoreRootMoveAbove(int move, int depth, int threshold);
    // A root move's score searched in the window (alpha, beta); no null move under a full one.
    int searchRootMove(int move, int depth, int alpha, int beta);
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
    // Follows the hash table's moves from the current position; returns how many were written.
    int followHashMoves(int* moves, int capacity);
    int64_t readSearchClock() const;
    // Looks at the stopping rules; sets stopRules.stopped when one is met.
    void pollStopRules();
};

}  // namespace dedovid
