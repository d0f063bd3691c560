// Root searches that score several moves exactly: the MultiPV iteration, and the candidates of a
// deterministic search.
#include <algorithm>

#include "engine/engine.h"

namespace dedovid {

int Engine::searchRootLines(int depth, int count) {
    // Each move is searched against the score of the count-th best so far: a move that cannot
    // beat it needs only a null window, one that can is searched again with a full one above it.
    SortStruct sort(this, bestMove, killerTable[ply]);
    RootLine lines[MOVE_LIST_CAPACITY];
    int found = 0;
    for (int move = sort.next(); move != 0; move = sort.next()) {
        if (!isRootMoveAllowed(move) || !makeMove(move)) continue;
        const int newDepth = inCheck() ? depth : depth - 1;
        const bool full = found == count;
        const int floor = full ? lines[count - 1].score : -MATE_SCORE;
        int score;
        if (!full) {
            score = -searchFull(-MATE_SCORE, MATE_SCORE, newDepth, true);
        } else {
            score = -searchFull(-floor - 1, -floor, newDepth, false);
            if (score > floor) score = -searchFull(-MATE_SCORE, -floor, newDepth, true);
        }
        unmakeMove();
        if (stopRules.stopped) return found > 0 ? lines[0].score : -MATE_SCORE;
        if (full && score <= floor) continue;
        // Into its place in the ranking; the last drops out once there are count of them.
        int at = full ? count - 1 : found++;
        for (; at > 0 && lines[at - 1].score < score; --at) lines[at] = lines[at - 1];
        lines[at] = RootLine{move, score};
    }
    if (found == 0) return -MATE_SCORE;
    std::copy(lines, lines + found, rootLines);
    rootLineCount = found;
    bestMove = lines[0].move;
    bestScore = lines[0].score;
    recordHash(HASH_EXACT, bestScore, depth, bestMove);
    setBestMove(bestMove, depth);
    return bestScore;
}

int Engine::getRootLines(RootLine* out, int capacity) const {
    const int count = std::min(rootLineCount, capacity);
    std::copy(rootLines, rootLines + count, out);
    return count;
}

void Engine::scoreCandidates(const SearchLimits& limits) {
    const int depth = std::min(limits.maxDepth, MAX_SEARCH_PLY);
    const bool listed = limits.candidates == SearchLimits::Candidates::Listed;
    const int firstBest = bestMove;
    rootLines[0] = RootLine{bestMove, bestScore};
    rootLineCount = 1;
    // A decided position has nothing close to its best move.
    if (!listed && (bestScore > WIN_SCORE || bestScore < -WIN_SCORE)) return;
    // The kept order starts with the best move.
    const int count = listed ? limits.candidateMoveCount : rootOrderCount;
    for (int i = listed ? 0 : 1; i < count && rootLineCount < MOVE_LIST_CAPACITY; ++i) {
        const int move = listed ? limits.candidateMoves[i] : rootOrder[i];
        if (move == firstBest) continue;
        const int threshold = bestScore - limits.candidateWindow;
        const int score = scoreRootMoveAbove(move, depth, threshold);
        if (stopRules.stopped) return;
        if (!listed && score < threshold) continue;
        rootLines[rootLineCount++] = RootLine{move, score};
        // Searched on its own window, a move can beat the iterations' best.
        if (score > bestScore) {
            bestMove = move;
            bestScore = score;
        }
    }
}

int Engine::scoreRootMoveAbove(int move, int depth, int threshold) {
    int score = searchRootMove(move, depth, threshold - 1, threshold);
    if (score < threshold) return threshold - 1;
    score = searchRootMove(move, depth, threshold - 1, MATE_SCORE);
    return score < threshold ? threshold - 1 : score;
}

int Engine::searchRootMove(int move, int depth, int alpha, int beta) {
    if (!makeMove(move)) return -MATE_SCORE;
    const int newDepth = inCheck() ? depth : depth - 1;
    // As in the iterations: no null move under a full window.
    const int score = -searchFull(-beta, -alpha, newDepth, beta - alpha > 1);
    unmakeMove();
    return score;
}

}  // namespace dedovid
