// The search: iterative deepening over a principal-variation alpha-beta search with a hash
// table, null moves, check extension and a capture search.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/engine.h"

namespace dedovid {

namespace {

// Nodes between two looks at the stopping rules (a power of two).
constexpr uint64_t STOP_POLL_INTERVAL = 4096;
// However long its last iteration would take, no search runs for more processor time than this
// many times its budget plus the margin; below that the budget rule holds as it is.
constexpr double HARD_BOUND_FACTOR = 4.0;
constexpr double HARD_BOUND_MARGIN_SECONDS = 1.0;

// Marks the engine as searching for the length of one searchMain.
struct SearchScope {
    explicit SearchScope(Position& position) : position(position) { position.searching = true; }
    ~SearchScope() { position.searching = false; }
    Position& position;
};

}  // namespace

int64_t SearchControl::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Engine::searchMain(float seconds) {
    return searchMain(seconds, SearchLimits());
}

int Engine::searchMain(float seconds, const SearchLimits& limits) {
    // 1. Clean tables; the clock is processor time.
    bestMove = 0;
    nodes = 0;
    selDepth = 0;
    std::memset(historyTable, 0, sizeof(historyTable));
    std::memset(killerTable, 0, sizeof(killerTable));
    if (hashSlots == nullptr) {
        std::memset(hashTable, 0, sizeof(hashTable));
    } else {
        std::memset(hashSlots, 0, (static_cast<size_t>(hashSlotMask) + 1) * sizeof(HashEntry));
    }
    const std::clock_t start = readProcessorClock();
    ply = 0;
    const SearchScope scope(*this);
    stopRules =
        StopRules{false,
                  false,
                  limits.maxNodes,
                  start,
                  (HARD_BOUND_FACTOR * seconds + HARD_BOUND_MARGIN_SECONDS) * CLOCKS_PER_SEC,
                  limits.control};
    rootMoves = limits.rootMoves;
    rootMoveCount = limits.rootMoveCount;

    // 2. The book, unless its move would repeat the position a third time. A book move that
    //    leaves the mover in check (a lock shared with another position) is ignored.
    if (limits.useBook && rootMoveCount == 0) {
        bestMove = searchBook();
        if (bestMove != 0) {
            if (makeMove(bestMove)) {
                const bool repeats = getRepeatPos(3) != 0;
                unmakeMove();
                if (!repeats) return bestMove;
            } else {
                bestMove = 0;
            }
        }
    }

    // 3. A single legal move needs no search, unless it was asked for by name, to be scored.
    int moves[MOVE_LIST_CAPACITY];
    const int count = generateMoves(moves, false);
    int legal = 0;
    for (int i = 0; i < count; ++i) {
        if (isRootMoveAllowed(moves[i]) && makeMove(moves[i])) {
            unmakeMove();
            bestMove = moves[i];
            ++legal;
        }
    }
    if (legal == 1 && rootMoveCount == 0) return bestMove;

    // 4. Iterative deepening; the budget is checked only between iterations. The stopping rules
    //    cut an iteration short, from the second on; bestMove then holds the last finished
    //    iteration's move, or a root move the cut one had already proved better.
    const int maxDepth = limits.maxDepth < MAX_SEARCH_PLY ? limits.maxDepth : MAX_SEARCH_PLY;
    SearchControl* const control = limits.control;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        const int score = searchRoot(depth);
        if (stopRules.stopped) break;
        stopRules.armed = true;
        const std::clock_t used = readProcessorClock() - start;
        if (limits.onIteration != nullptr) {
            limits.onIteration(limits.context,
                               IterationReport{depth, selDepth, score, bestMove, nodes,
                                               static_cast<double>(used) / CLOCKS_PER_SEC});
        }
        if (score > WIN_SCORE || score < -WIN_SCORE) break;
        if (static_cast<float>(used) > seconds * static_cast<float>(CLOCKS_PER_SEC)) break;
        if (nodes >= limits.maxNodes) break;
        if (control != nullptr) {
            const int64_t now = SearchControl::now();
            if (control->stop.load(std::memory_order_relaxed) ||
                now >= control->softDeadline.load(std::memory_order_relaxed) ||
                now >= control->hardDeadline.load(std::memory_order_relaxed)) {
                break;
            }
        }
    }
    return bestMove;
}

bool Engine::isRootMoveAllowed(int move) const {
    return rootMoveCount == 0 || std::find(rootMoves, rootMoves + rootMoveCount, move) !=
                                     rootMoves + rootMoveCount;
}

int Engine::searchRoot(int depth) {
    SortStruct sort(this, bestMove, killerTable[ply]);
    int best = -MATE_SCORE;
    for (int move = sort.next(); move != 0; move = sort.next()) {
        if (!isRootMoveAllowed(move) || !makeMove(move)) continue;
        const int newDepth = inCheck() ? depth : depth - 1;
        int score;
        if (best == -MATE_SCORE) {
            score = -searchFull(-MATE_SCORE, MATE_SCORE, newDepth, true);
        } else {
            score = -searchFull(-best - 1, -best, newDepth, false);
            if (score > best) score = -searchFull(-MATE_SCORE, -best, newDepth, true);
        }
        unmakeMove();
        if (stopRules.stopped) return best;
        if (score > best) {
            best = score;
            bestMove = move;
            if (best > -WIN_SCORE && best < WIN_SCORE) {
                const int r1 = std::rand();
                const int r2 = std::rand();
                best += (r1 & 7) - (r2 & 7);
            }
        }
    }
    recordHash(HASH_EXACT, best, depth, bestMove);
    setBestMove(bestMove, depth);
    return best;
}

int Engine::searchFull(int alpha, int beta, int depth, bool noNull) {
    // 1. The horizon.
    if (depth <= 0) return searchQuiescence(alpha, beta);
    // Once a rule is met, every node on the path returns as soon as its child has.
    if ((++nodes & (STOP_POLL_INTERVAL - 1)) == 0) {
        pollStopRules();
        if (stopRules.stopped) return 0;
    }
    if (ply > selDepth) selDepth = ply;

    // 2. Repetition, scored at its first recurrence.
    const int repeat = getRepeatPos(1);
    if (repeat != 0) return repeatScore(repeat);

    // 3. Depth limit.
    if (ply == MAX_SEARCH_PLY) return evaluate();

    // 4. Hash table; its move is tried first even without a cut-off.
    int hashMove;
    int score = probeHash(alpha, beta, depth, hashMove);
    if (score > -MATE_SCORE) return score;

    // 5. Null move.
    if (!noNull && !inCheck() && ownValue() > NULL_MOVE_MARGIN) {
        nullMove();
        score = -searchFull(-beta, 1 - beta, depth - 1 - NULL_MOVE_REDUCTION, true);
        undoNullMove();
        if (stopRules.stopped) return 0;
        if (score >= beta) return score;
    }

    // 6. Moves in order: hash move, killers, the rest by history.
    SortStruct sort(this, hashMove, killerTable[ply]);
    int best = -MATE_SCORE;
    int nodeBestMove = 0;
    int flag = HASH_UPPER_BOUND;

    // 7. Principal-variation search with check extension.
    for (int move = sort.next(); move != 0; move = sort.next()) {
        if (!makeMove(move)) continue;
        const int newDepth = inCheck() ? depth : depth - 1;
        if (best == -MATE_SCORE) {
            score = -searchFull(-beta, -alpha, newDepth, false);
        } else {
            score = -searchFull(-alpha - 1, -alpha, newDepth, false);
            if (score > alpha && score < beta) score = -searchFull(-beta, -alpha, newDepth, false);
        }
        unmakeMove();
        if (stopRules.stopped) return 0;
        if (score > best) {
            best = score;
            if (score >= beta) {
                flag = HASH_LOWER_BOUND;
                nodeBestMove = move;
                break;
            }
            if (score > alpha) {
                flag = HASH_EXACT;
                nodeBestMove = move;
                alpha = score;
            }
        }
    }

    // 8. No legal move: mated (or stalemated, which loses too).
    if (best == -MATE_SCORE) return ply - MATE_SCORE;

    // 9. Store and reward.
    recordHash(flag, best, depth, nodeBestMove);
    if (nodeBestMove != 0) setBestMove(nodeBestMove, depth);
    return best;
}

int Engine::searchQuiescence(int alpha, int beta) {
    if ((++nodes & (STOP_POLL_INTERVAL - 1)) == 0) {
        pollStopRules();
        if (stopRules.stopped) return 0;
    }
    if (ply > selDepth) selDepth = ply;
    // 1. Repetition and depth limit.
    const int repeat = getRepeatPos(1);
    if (repeat != 0) return repeatScore(repeat);
    if (ply == MAX_SEARCH_PLY) return evaluate();

    int moves[MOVE_LIST_CAPACITY];
    int count;
    int best = -MATE_SCORE;
    if (inCheck()) {
        // 2. In check every evasion is searched.
        count = generateMoves(moves, false);
        sortByHistory(moves, count, historyTable);
    } else {
        // 3. Stand pat, then captures by most valuable victim.
        const int score = evaluate();
        if (score > best) {
            best = score;
            if (score >= beta) return score;
            if (score > alpha) alpha = score;
        }
        count = generateMoves(moves, true);
        sortByMvvLva(moves, count, board);
    }

    // 4. The listed moves.
    for (int i = 0; i < count; ++i) {
        if (!makeMove(moves[i])) continue;
        const int score = -searchQuiescence(-beta, -alpha);
        unmakeMove();
        if (stopRules.stopped) return 0;
        if (score > best) {
            if (score >= beta) return score;
            best = score;
            if (score > alpha) alpha = score;
        }
    }

    // 5. No legal evasion: mated.
    return best == -MATE_SCORE ? ply - MATE_SCORE : best;
}

int Engine::probeHash(int alpha, int beta, int depth, int& move) {
    const HashEntry* bucket = hashBucket();
    move = 0;
    for (int i = 0; i < 2; ++i) {
        const HashEntry& slot = bucket[i];
        if (slot.lockA != posKey.lockA || slot.lockB != posKey.lockB) continue;
        // The deeper slot's move comes first when both hold the position.
        if (move == 0) move = slot.move;
        int value = slot.value;
        if (value > WIN_SCORE) {
            // Scores near a perpetual-check ruling depend on the path; never trust them.
            if (value < BANNED_SCORE) continue;
            value -= ply;
        } else if (value < -WIN_SCORE) {
            if (value > -BANNED_SCORE) continue;
            value += ply;
        } else if (slot.depth < depth) {
            continue;
        }
        if (slot.flag == HASH_UPPER_BOUND) {
            if (value > alpha) continue;
        } else if (slot.flag == HASH_LOWER_BOUND) {
            if (value < beta) continue;
        }
        if (value > -MATE_SCORE) return value;
    }
    return -MATE_SCORE;
}

void Engine::recordHash(int flag, int value, int depth, int move) {
    HashEntry* bucket = hashBucket();
    HashEntry& slot = bucket[0].depth > depth ? bucket[1] : bucket[0];
    // Decided scores are stored as the distance to mate from this node.
    if (value > WIN_SCORE) {
        if (move == 0 && value <= BANNED_SCORE) return;
        value += ply;
    } else if (value < -WIN_SCORE) {
        if (move == 0 && value >= -BANNED_SCORE) return;
        value -= ply;
    }
    slot.depth = static_cast<uint8_t>(depth);
    slot.flag = static_cast<uint8_t>(flag);
    slot.value = static_cast<int16_t>(value);
    slot.move = static_cast<uint16_t>(move);
    slot.lockA = posKey.lockA;
    slot.lockB = posKey.lockB;
}

void Engine::useHashTable(HashEntry* slots, uint32_t count) {
    hashSlots = slots;
    hashSlotMask = slots == nullptr ? 0 : count - 1;
}

int Engine::getHashFull() const {
    const HashEntry* slots = hashSlots == nullptr ? hashTable : hashSlots;
    int used = 0;
    for (int i = 0; i < 1000; ++i) used += slots[i].lockA != 0 || slots[i].lockB != 0;
    return used;
}

void Engine::pollStopRules() {
    StopRules& rules = stopRules;
    if (!rules.armed) return;
    if (nodes >= rules.nodeLimit ||
        static_cast<double>(readProcessorClock() - rules.start) > rules.processorLimit) {
        rules.stopped = true;
        return;
    }
    SearchControl* const control = rules.control;
    if (control != nullptr &&
        (control->stop.load(std::memory_order_relaxed) ||
         SearchControl::now() >= control->hardDeadline.load(std::memory_order_relaxed))) {
        rules.stopped = true;
    }
}

void Engine::setBestMove(int move, int depth) {
    historyTable[move & 0xffff] += depth * depth;
    int* killers = killerTable[ply];
    if (killers[0] != move) {
        killers[1] = killers[0];
        killers[0] = move;
    }
}

int Engine::getPrincipalVariation(int* moves, int capacity) {
    // The walk starts a new root: its first move is tested in full.
    const int savedPly = ply;
    ply = 0;
    if (capacity > MAX_SEARCH_PLY) capacity = MAX_SEARCH_PLY;
    if (capacity > MOVE_STACK_CAPACITY - stackSize) capacity = MOVE_STACK_CAPACITY - stackSize;
    int count = 0;
    while (count < capacity) {
        int move = 0;
        probeHash(-MATE_SCORE, MATE_SCORE, 0, move);  // asked for the stored move only
        if (move == 0 || !testMove(move) || !makeMove(move)) break;
        moves[count++] = move;
        if (getRepeatPos(1) != 0) break;
    }
    for (int i = 0; i < count; ++i) unmakeMove();
    ply = savedPly;
    return count;
}

}  // namespace dedovid
