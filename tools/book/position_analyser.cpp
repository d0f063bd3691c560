// Fixed-depth analysis of one position: the best move and every move scoring close to it.
#include "tools/book/position_analyser.h"

#include <algorithm>

namespace dedovid {

PositionAnalyser::PositionAnalyser() : engine(new Engine()) {}

PositionAnalysis PositionAnalyser::search(const Position& position, int depth,
                                          SearchLimits limits) {
    engine->setPosition(position);
    PositionAnalysis result;
    int moves[MOVE_LIST_CAPACITY];
    const int count = engine->generateMoves(moves, false);
    for (int i = 0; i < count; ++i) {
        // A generated move counts as legal only if makeMove accepts it, and only an accepted move
        // is taken back.
        if (engine->makeMove(moves[i])) {
            engine->unmakeMove();
            ++result.legalMoves;
        }
    }
    // Without a legal move there is nothing to search: bestMove stays 0 and candidates stays
    // empty.
    if (result.legalMoves == 0) return result;
    // Set after the caller's candidate settings, which stay as given. The depth bounds the search,
    // as the time passed below is 0.
    limits.deterministic = true;
    limits.clockFree = true;
    limits.useBook = false;
    limits.maxDepth = depth;
    engine->searchMain(0.0f, limits);
    result.bestMove = engine->getBestMove();
    result.bestScore = engine->getBestScore();
    RootLine lines[MOVE_LIST_CAPACITY];
    const int found = engine->getRootLines(lines, MOVE_LIST_CAPACITY);
    // Keeps the best move in the list when the engine reports no root lines.
    if (found == 0) result.candidates.push_back(MoveScore{result.bestMove, result.bestScore});
    for (int i = 0; i < found; ++i)
        result.candidates.push_back(MoveScore{lines[i].move, lines[i].score});
    return result;
}

PositionAnalysis PositionAnalyser::analyse(const Position& position, int depth, int window) {
    SearchLimits limits;
    limits.candidates =
        window >= 0 ? SearchLimits::Candidates::WithinWindow : SearchLimits::Candidates::None;
    limits.candidateWindow = window;
    PositionAnalysis result = search(position, depth, limits);
    // With a best score of 30 and a window of 20, a move at 10 stays and one at 9 goes. A negative
    // window counts as 0.
    const int threshold = result.bestScore - (window < 0 ? 0 : window);
    auto& list = result.candidates;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [threshold](const MoveScore& m) { return m.score < threshold; }),
               list.end());
    const int bestMove = result.bestMove;
    std::sort(list.begin(), list.end(), [bestMove](const MoveScore& a, const MoveScore& b) {
        // The best move leads even when another has the same score; the move number settles other
        // ties, so the order is repeatable.
        if ((a.move == bestMove) != (b.move == bestMove)) return a.move == bestMove;
        if (a.score != b.score) return a.score > b.score;
        return a.move < b.move;
    });
    return result;
}

// Unlike analyse, this neither filters nor sorts, so listed moves outside the window can remain.
// The limits point into moves, which must stay unchanged during the search.
PositionAnalysis PositionAnalyser::scoreMoves(const Position& position, int depth, int window,
                                              const std::vector<int>& moves) {
    SearchLimits limits;
    limits.candidates = SearchLimits::Candidates::Listed;
    limits.candidateWindow = window;
    limits.candidateMoves = moves.data();
    limits.candidateMoveCount = static_cast<int>(moves.size());
    return search(position, depth, limits);
}

}  // namespace dedovid
