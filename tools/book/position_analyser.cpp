// Fixed-depth analysis of one position: the best move and every move scoring close to it.
#include "tools/book/position_analyser.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dedovid {

PositionAnalyser::PositionAnalyser() : engine(new Engine()) {}

void PositionAnalyser::load(const Position& position) {
    static_cast<Position&>(*engine) = position;
    engine->ply = 0;
    engine->searching = true;
    engine->restartStack();
    engine->bestMove = 0;
    engine->nodes = 0;
    std::memset(engine->historyTable, 0, sizeof(engine->historyTable));
    std::memset(engine->killerTable, 0, sizeof(engine->killerTable));
    std::memset(engine->hashTable, 0, sizeof(engine->hashTable));

    int moves[MOVE_LIST_CAPACITY];
    const int count = engine->generateMoves(moves, false);
    rootMoves.clear();
    for (int i = 0; i < count; ++i) {
        if (engine->makeMove(moves[i])) {
            engine->unmakeMove();
            rootMoves.push_back(RootMove{moves[i], -MATE_SCORE});
        }
    }
}

int PositionAnalyser::searchRootMove(int move, int depth, int alpha, int beta) {
    engine->makeMove(move);
    const int newDepth = engine->inCheck() ? depth : depth - 1;
    // As at the game search's root: no null move under a full window.
    const int score = -engine->searchFull(-beta, -alpha, newDepth, beta - alpha > 1);
    engine->unmakeMove();
    return score;
}

void PositionAnalyser::deepen(int depth) {
    if (rootMoves.empty()) return;
    for (int iteration = 1; iteration <= depth; ++iteration) {
        int best = -MATE_SCORE;
        size_t bestIndex = 0;
        for (size_t i = 0; i < rootMoves.size(); ++i) {
            const int move = rootMoves[i].move;
            int score;
            if (best == -MATE_SCORE) {
                score = searchRootMove(move, iteration, -MATE_SCORE, MATE_SCORE);
            } else {
                score = searchRootMove(move, iteration, best, best + 1);
                if (score > best) score = searchRootMove(move, iteration, best, MATE_SCORE);
            }
            rootMoves[i].score = score;
            if (score > best) {
                best = score;
                bestIndex = i;
            }
        }
        // The best move leads the next iteration; the others keep their order.
        std::rotate(rootMoves.begin(), rootMoves.begin() + bestIndex,
                    rootMoves.begin() + bestIndex + 1);
        engine->recordHash(HASH_EXACT, best, iteration, rootMoves[0].move);
        engine->setBestMove(rootMoves[0].move, iteration);
        if (best > WIN_SCORE || best < -WIN_SCORE) break;
    }
}

int PositionAnalyser::scoreAbove(int move, int depth, int threshold) {
    int score = searchRootMove(move, depth, threshold - 1, threshold);
    if (score < threshold) return threshold - 1;
    score = searchRootMove(move, depth, threshold - 1, MATE_SCORE);
    return score < threshold ? threshold - 1 : score;
}

PositionAnalysis PositionAnalyser::analyse(const Position& position, int depth, int window) {
    load(position);
    PositionAnalysis result;
    result.legalMoves = static_cast<int>(rootMoves.size());
    if (rootMoves.empty()) return result;
    deepen(depth);
    result.bestMove = rootMoves[0].move;
    result.bestScore = rootMoves[0].score;
    result.candidates.push_back(MoveScore{result.bestMove, result.bestScore});
    const bool decided = result.bestScore > WIN_SCORE || result.bestScore < -WIN_SCORE;
    if (!decided && window >= 0) {
        for (size_t i = 1; i < rootMoves.size(); ++i) {
            const int move = rootMoves[i].move;
            const int threshold = result.bestScore - window;
            const int score = scoreAbove(move, depth, threshold);
            if (score < threshold) continue;
            result.candidates.push_back(MoveScore{move, score});
            if (score > result.bestScore) {
                result.bestMove = move;
                result.bestScore = score;
            }
        }
    }
    const int threshold = result.bestScore - (window < 0 ? 0 : window);
    auto& list = result.candidates;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [threshold](const MoveScore& m) { return m.score < threshold; }),
               list.end());
    const int bestMove = result.bestMove;
    std::sort(list.begin(), list.end(), [bestMove](const MoveScore& a, const MoveScore& b) {
        if ((a.move == bestMove) != (b.move == bestMove)) return a.move == bestMove;
        if (a.score != b.score) return a.score > b.score;
        return a.move < b.move;
    });
    return result;
}

PositionAnalysis PositionAnalyser::scoreMoves(const Position& position, int depth, int window,
                                              const std::vector<int>& moves) {
    load(position);
    PositionAnalysis result;
    result.legalMoves = static_cast<int>(rootMoves.size());
    if (rootMoves.empty()) return result;
    deepen(depth);
    result.bestMove = rootMoves[0].move;
    result.bestScore = rootMoves[0].score;
    result.candidates.push_back(MoveScore{result.bestMove, result.bestScore});
    const int firstBest = result.bestMove;
    for (int move : moves) {
        if (move == firstBest) continue;
        const int score = scoreAbove(move, depth, result.bestScore - window);
        result.candidates.push_back(MoveScore{move, score});
        // A listed move can beat the iterations' best when searched on its own window.
        if (score > result.bestScore) {
            result.bestMove = move;
            result.bestScore = score;
        }
    }
    return result;
}

}  // namespace dedovid
