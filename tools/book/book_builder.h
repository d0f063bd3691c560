// Grows the opening book from the start position with the engine's own analysis, checks it with
// a deeper search and turns it into the sorted table the engine looks moves up in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/book.h"
#include "tools/book/analysis_store.h"
#include "tools/book/position_analyser.h"

namespace dedovid {

// The defaults keep growing and the first check near 20,000 processor seconds (some three hours
// on two cores), and the second check of all 4,843 deep positions near 56,000 (the 2,300
// likeliest alone near 37,000); each further ply of depth costs about three times as much.
struct BookSettings {
    int depth = 7;            // analysis depth of every book position
    int window = 4;           // candidates score at least best - window
    int verifyDepth = 8;      // depth of the checking search
    int maxLoss = 50;         // a book move may lose at most this much against the checking search
    int recheckDepth = 10;    // depth of the second check, of the deep lines alone
    int recheckFromPly = 10;  // the second check's shallowest ply
    int recheckToPly = 1000;  // and the first ply it leaves alone
    // The most a move may lose against the second check, at most maxLoss (the scores the check
    // keeps reach that far). A point is about a tenth of a pawn: the deep lines keep a move
    // that loses at most half a pawn to the deeper search.
    int recheckMaxLoss = 5;
    // The second check weights the moves it keeps by its own scores: each point below the best
    // kept move makes a move this much less likely (growing, on shallower scores, takes 0.6).
    double recheckWeightRatio = 0.6;
    int recheckPositions = 0;  // the likeliest this many of those positions alone; 0: all
    int positions = 10800;     // positions to analyse
    int batch = 600;           // positions analysed between two choices of what to grow next
    int maxPly = 30;           // no book position lies deeper
    double plyDecay = 0.75;    // priority = probability of reaching x plyDecay ^ ply
    int threads = 1;
};

struct BookMove {
    int move;   // in the stored form of the position
    int score;  // of the analysis; 0 for the given rows
    int weight;
    int child;  // node of the position after the move, -1 when not in the tree
};

// What one checking pass found.
struct CheckFigures {
    int checked = 0;         // positions
    int fixedPositions = 0;  // a move dropped, or replaced by the checking search's best
    int droppedMoves = 0;
    int droppedPositions = 0;     // no longer reached by book moves
    int reweightedPositions = 0;  // moves kept, but weighted anew by the checking search's scores
    int keptMoves = 0;
    long long totalLoss = 0;  // of the kept moves
    int worstLoss = 0;
    int worstGivenLoss = 0;  // among the given rows, which are kept whatever they lose
    // Of the book moves that walks by weight play at the checked plies, the share checked.
    double walkShare = 1;

    double averageLoss() const { return keptMoves == 0 ? 0 : double(totalLoss) / keptMoves; }
};

// What the checking searches and the random walks found, for the report.
struct BookFigures {
    int positions = 0;
    int rows = 0;
    int singleMovePositions = 0;
    int maxWeight = 0;
    int deepestPly = 0;
    std::vector<int> positionsByPly;  // book positions by the fewest plies that reach them
    std::vector<int> rowsByPly;
    int searched = 0;  // analyses run (not read back from the work file)
    CheckFigures verify;
    CheckFigures recheck;
    double averageWalkPlies = 0;
    int distinctAfterSix = 0;          // mirror images counted once
    int distinctAfterSixAsPlayed = 0;  // mirror images counted apart
};

class BookBuilder {
  public:
    BookBuilder(const BookSettings& settings, AnalysisStore& analyses,
                AnalysisStore& verifications);

    // Analyses positions, most likely lines first, until `positions` are in the book.
    void grow();
    // Scores every book move with the deeper search; drops moves that lose too much, puts the
    // deeper search's best in a position that would be left without a move, and drops
    // positions that book moves no longer reach.
    void verify();
    // Checks the book's positions from `recheckFromPly` up to `recheckToPly` again, at
    // `recheckDepth`, the likeliest first, leaving out lines cut off by earlier drops; moves are
    // dropped or replaced as by verify(), and the moves kept are weighted by the deeper scores
    // (`recheckWeightRatio` per point below the best kept). With `recheckPositions` set, only
    // that many of the likeliest are checked, so that a run can be sized to the time there is.
    void recheck();
    // Makes the tree the one a table holds: the positions its rows reach from the start, with
    // their moves and weights (scores are not kept in a table).
    void load(const std::vector<BookRow>& table);
    // The table rows, sorted by lock and then by move; empty (with a message) when two book
    // positions would share a lock.
    std::vector<BookRow> rows(std::string& error) const;
    // Fills the walk figures: `walks` random walks from the start that follow the rows by weight.
    void walk(const std::vector<BookRow>& rows, int walks, uint32_t seed);

    const BookFigures& getFigures() const { return figures; }
    // Called with a line of progress now and then.
    std::function<void(const std::string&)> onProgress;

  private:
    struct Node {
        Signature signature;  // of the stored form
        std::array<uint8_t, BOARD_CELLS> cells;
        int player;
        int ply = -1;
        double reach = 0;
        bool analysed = false;
        bool given = false;
        std::vector<BookMove> moves;
    };

    Position positionOf(const Node& node) const;
    // The node of a position (stored in the form with the lower lock), created when new.
    int nodeFor(const Position& position);
    void setMoves(int index, const PositionAnalysis& analysis);
    void linkChildren(int index);
    // Plies and probabilities of reaching each node, following the book moves from the start.
    void measure();
    // Analysed nodes that have moves; with `reachedOnly`, those the book's moves reach alone.
    std::vector<int> analysedNodes(bool reachedOnly) const;
    // Scores the moves of `book` at `depth` and drops or replaces those that lose more than
    // `mostLost`; with `reweight`, the moves kept take the weights of their new scores.
    void check(const std::vector<int>& book, int depth, int mostLost, bool reweight,
               CheckFigures& out);
    int candidateLimit(int ply) const;
    void runParallel(size_t count, const std::function<void(size_t, PositionAnalyser&)>& job);
    void progress(const std::string& line) const;

    BookSettings settings;
    AnalysisStore& analyses;
    AnalysisStore& verifications;
    std::vector<std::unique_ptr<PositionAnalyser>> analysers;
    std::vector<Node> nodes;
    std::map<Signature, int> nodeIndex;
    BookFigures figures;
};

// The weight of a candidate that scores `loss` below the best move, `ratioPerPoint` times the
// best's for each point.
int candidateWeight(int loss, double ratioPerPoint);
// The stored form of a position: the one of it and its mirror image with the lower lock.
Position storedForm(const Position& position, bool& mirrored);
// The standard start position, red to move, with a fresh move stack.
Position startPosition();

}  // namespace dedovid
