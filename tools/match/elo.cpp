// The Elo difference that a match score stands for, with its 95% interval.
#include "tools/match/elo.h"

#include <cmath>
#include <limits>

namespace dedovid {

namespace {

constexpr double Z95 = 1.959964;

double eloOfScore(double score) {
    // The interval's ends can pass 0 or 1, where the formula has no finite value.
    if (score <= 0) return -std::numeric_limits<double>::infinity();
    if (score >= 1) return std::numeric_limits<double>::infinity();
    // A score of 0.75 gives about +191, 0.5 gives 0.
    return -400.0 * std::log10(1.0 / score - 1.0);
}

}  // namespace

EloEstimate estimateElo(int wins, int draws, int losses) {
    EloEstimate estimate;
    const double games = wins + draws + losses;
    if (games <= 0) return estimate;
    const double p = (wins + 0.5 * draws) / games;
    // Mean squared distance of the results 1, 0.5 and 0 from p. Five wins and five losses give
    // 0.25 and a spread of about 0.31; identical results give no spread.
    const double variance =
        (wins * (1 - p) * (1 - p) + draws * (0.5 - p) * (0.5 - p) + losses * p * p) / games;
    const double spread = Z95 * std::sqrt(variance / games);
    estimate.score = p;
    estimate.difference = eloOfScore(p);
    estimate.lower = eloOfScore(p - spread);
    estimate.upper = eloOfScore(p + spread);
    return estimate;
}

}  // namespace dedovid
