// The Elo difference that a match score stands for, with its 95% interval.
#pragma once

namespace dedovid {

struct EloEstimate {
    double score = 0;  // points per game, 0..1
    double difference = 0;
    double lower = 0;  // the 95% interval; all three are infinite at a score of 0 or 1
    double upper = 0;
};

// From the first player's point of view; games = wins + draws + losses must be positive. The
// interval comes from the spread of the game results (a normal approximation).
EloEstimate estimateElo(int wins, int draws, int losses);

}  // namespace dedovid
