// Fixed-depth analysis of one position: the best move and every move scoring close to it.
#pragma once

#include <memory>
#include <vector>

#include "engine/engine.h"

namespace dedovid {

struct MoveScore {
    int move;
    int score;  // from the side to move's point of view
};

struct PositionAnalysis {
    int bestMove = 0;
    int bestScore = 0;
    // Moves scoring at least bestScore - window, best first; the best move is always the first.
    std::vector<MoveScore> candidates;
    int legalMoves = 0;
};

// The game's search in its deterministic mode (no book, no root randomisation), so that the same
// position always gives the same result. Owns one engine (its hash table is large): make one
// per thread.
class PositionAnalyser {
  public:
    PositionAnalyser();

    // Scores the best move exactly and every move within `window` of it, at the given depth; a
    // negative window asks for the best move alone.
    PositionAnalysis analyse(const Position& position, int depth, int window);
    // Exact scores, at the given depth, of the best move (listed first) and of the given legal
    // moves as far as they lie within `window` of it; a move further off scores below
    // bestScore - window.
    PositionAnalysis scoreMoves(const Position& position, int depth, int window,
                                const std::vector<int>& moves);

  private:
    // Searches the position with the candidate scoring of `limits`; the candidates as the engine
    // scored them.
    PositionAnalysis search(const Position& position, int depth, SearchLimits limits);

    std::unique_ptr<Engine> engine;
};

}  // namespace dedovid
