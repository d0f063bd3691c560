// The search: iterative deepening over a principal-variation alpha-beta search with a hash
// table, null moves, check extension and a capture search.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/engine.h"

namespace dedovid {

namespace {

// Nodes between two looks at the stopping rules (a power of two): about a millisecond on a slow
// phone, well inside a tenth of the shortest think time.
constexpr uint64_t STOP_POLL_INTERVAL = 1024;
// The move is promised within its think time and a tenth. The search stops inside an iteration
// halfway into that tenth: the other half is for what follows the search before the move is
// handed over, and for a thread a busy system has paused just before its look at the clock.
constexpr double DEADLINE_FACTOR = 1.05;
constexpr int64_t NO_DEADLINE = std::numeric_limits<int64_t>::max();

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

int64_t Engine::readSearchClock() const {
    if (searchClock != nullptr) return searchClock(*this);
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Engine::searchMain(float seconds) {
    return searchMain(seconds, SearchLimits());
}

int Engine::searchMain(float seconds, const SearchLimits& limits) {
    // 1. Clean tables. The think time runs on the search clock from here, before the clearing,
    //    which a person waits for too.
    bestMove = 0;
    bestScore = 0;
    nodes = 0;
    selDepth = 0;
    const bool timed = !limits.clockFree;
    const int64_t start = timed ? readSearchClock() : 0;
    const double budget = static_cast<double>(seconds) * 1.0e6;  // microseconds
    const double deadlineAfter = DEADLINE_FACTOR * budget;
    const int64_t deadline = timed && deadlineAfter < static_cast<double>(NO_DEADLINE - start)
                                 ? start + static_cast<int64_t>(deadlineAfter)
                                 : NO_DEADLINE;
    std::memset(historyTable, 0, sizeof(historyTable));
    std::memset(killerTable, 0, sizeof(killerTable));
    if (!limits.keepHash) clearHashTable();
    ply = 0;
    const SearchScope scope(*this);
    stopRules = StopRules{false, false, limits.maxNodes, deadline, limits.control};
    rootMoves = limits.rootMoves;
    rootMoveCount = limits.rootMoveCount;
    onRootMove = limits.onRootMove;
    onRootMoveContext = limits.context;
    rootLineCount = 0;
    keptRootOrder = limits.deterministic;
    rootOrderCount = 0;

    // 2. The book, unless its move would repeat the position a third time. A book move that
    //    leaves the mover in check (a lock shared with another position) is ignored.
    if (limits.useBook && !limits.deterministic && rootMoveCount == 0 &&
        moveRecord.size() < static_cast<size_t>(limits.bookPlies)) {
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
            if (keptRootOrder) rootOrder[rootOrderCount++] = moves[i];
        }
    }
    if (legal == 1 && rootMoveCount == 0 && !limits.deterministic) return bestMove;

    // 4. Iterative deepening; the think time is checked between iterations. The stopping rules
    //    (its deadline among them) cut an iteration short, from the second on; bestMove then
    //    holds the last finished iteration's move, or a root move the cut one had already proved
    //    better.
    const int maxDepth = limits.maxDepth < MAX_SEARCH_PLY ? limits.maxDepth : MAX_SEARCH_PLY;
    SearchControl* const control = limits.control;
    int finishedDepth = 0;
    bool decided = false;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        const int score =
            limits.multiPv > 1 ? searchRootLines(depth, limits.multiPv) : searchRoot(depth);
        if (stopRules.stopped) break;
        stopRules.armed = true;
        finishedDepth = depth;
        const int64_t used = timed ? readSearchClock() - start : 0;
        if (limits.onIteration != nullptr) {
            limits.onIteration(limits.context,
                               IterationReport{depth, selDepth, score, bestMove, nodes,
                                               static_cast<double>(used) / 1.0e6});
        }
        decided = score > WIN_SCORE || score < -WIN_SCORE;
        if (decided) break;
        if (timed && static_cast<float>(used) > seconds * 1.0e6f) break;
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

    // 5. A weaker level picks among the moves close to the best, while its limits allow.
    //    Scoring every move with the full window costs a few iterations, so it gets a node
    //    budget of its own.
    if (limits.rootMargin > 0 && !decided && !stopRules.stopped && finishedDepth > 0) {
        const uint64_t allowance = std::max(limits.maxNodes, 4 * nodes);
        stopRules.nodeLimit =
            allowance < SearchLimits::NO_NODE_LIMIT - nodes ? nodes + allowance : allowance;
        return chooseWithinMargin(finishedDepth, limits.rootMargin);
    }

    // 6. A deterministic search scores the candidates asked for.
    if (limits.deterministic && limits.candidates != SearchLimits::Candidates::None && legal > 0 &&
        !stopRules.stopped) {
        scoreCandidates(limits);
    }
    return bestMove;
}

int Engine::chooseWithinMargin(int depth, int margin) {
    int moves[MOVE_LIST_CAPACITY];
    int scores[MOVE_LIST_CAPACITY];
    const int count = generateMoves(moves, false);
    int scored = 0;
    int best = -MATE_SCORE;
    for (int i = 0; i < count; ++i) {
        if (!isRootMoveAllowed(moves[i]) || !makeMove(moves[i])) continue;
        const int newDepth = inCheck() ? depth : depth - 1;
        const int score = -searchFull(-MATE_SCORE, MATE_SCORE, newDepth, true);
        unmakeMove();
        if (stopRules.stopped) return bestMove;
        moves[scored] = moves[i];
        scores[scored++] = score;
        if (score > best) best = score;
    }
    // Once every move loses, the longest resistance is the best move's.
    if (best <= -WIN_SCORE) return bestMove;
    const int floor = std::max(best - margin, -WIN_SCORE + 1);
    int total = 0;
    for (int i = 0; i < scored; ++i) {
        if (scores[i] >= floor) total += 1 + scores[i] - floor;
    }
    if (total == 0) return bestMove;
    int remaining = std::rand() % total;
    for (int i = 0; i < scored; ++i) {
        if (scores[i] < floor) continue;
        remaining -= 1 + scores[i] - floor;
        if (remaining < 0) return moves[i];
    }
    return bestMove;
}

bool Engine::isRootMoveAllowed(int move) const {
    return rootMoveCount == 0 ||
           std::find(rootMoves, rootMoves + rootMoveCount, move) != rootMoves + rootMoveCount;
}

int Engine::searchRoot(int depth) {
    SortStruct sort(this, bestMove, killerTable[ply]);
    int best = -MATE_SCORE;
    int bestIndex = 0;
    int moveNumber = 0;
    for (int index = 0;; ++index) {
        const int move =
            keptRootOrder ? (index < rootOrderCount ? rootOrder[index] : 0) : sort.next();
        if (move == 0) break;
        if (!isRootMoveAllowed(move) || !makeMove(move)) continue;
        if (onRootMove != nullptr) onRootMove(onRootMoveContext, depth, move, ++moveNumber);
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
            bestIndex = index;
            if (!keptRootOrder && best > -WIN_SCORE && best < WIN_SCORE) {
                const int r1 = std::rand();
                const int r2 = std::rand();
                best += (r1 & 7) - (r2 & 7);
            }
            bestScore = best;
        }
    }
    // A kept order tries the best move first in the next iteration; the others keep theirs.
    if (keptRootOrder && bestIndex < rootOrderCount) {
        std::rotate(rootOrder, rootOrder + bestIndex, rootOrder + bestIndex + 1);
    }
    recordHash(HASH_EXACT, best, depth, bestMove);
    setBestMove(bestMove, depth);
    return best;
}

int Engine::searchFull(int alpha, int beta, int depth, bool noNull) {
    // 1. The horizon.
    if (depth <= 0) return searchQuiescence(alpha, beta);
    // Once a rule is met, every node on the path returns as soon as its child has. A node
    // limit is looked at on every node, so that it holds to the node.
    if ((++nodes & (STOP_POLL_INTERVAL - 1)) == 0 || nodes >= stopRules.nodeLimit) {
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
    if ((++nodes & (STOP_POLL_INTERVAL - 1)) == 0 || nodes >= stopRules.nodeLimit) {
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

void Engine::clearHashTable() {
    if (hashSlots == nullptr) {
        std::memset(hashTable, 0, sizeof(hashTable));
    } else {
        std::memset(hashSlots, 0, (static_cast<size_t>(hashSlotMask) + 1) * sizeof(HashEntry));
    }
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
        (rules.deadline != NO_DEADLINE && readSearchClock() >= rules.deadline)) {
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

int Engine::getPrincipalVariation(int rootMove, int* moves, int capacity) {
    if (capacity < 1 || !testMove(rootMove) || !makeMove(rootMove)) return 0;
    moves[0] = rootMove;
    const int count = 1 + followHashMoves(moves + 1, capacity - 1);
    unmakeMove();
    return count;
}

int Engine::followHashMoves(int* moves, int capacity) {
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
