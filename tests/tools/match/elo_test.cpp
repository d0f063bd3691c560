// The Elo estimate of a match score and its 95% interval.
#include "tools/match/elo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dedovid {
namespace {

TEST(Elo, DifferenceAndIntervalOfAScore) {
    struct Case {
        int wins, draws, losses;
        double difference, lower, upper;
    };
    // Worked by hand: p = (W + D/2) / N, the interval p +- 1.96 s with s the standard error of
    // the mean game result, each turned into -400 log10(1/p - 1).
    const Case cases[] = {
        {6, 2, 2, 147.2, -33.4, 504.0},
        {10, 20, 10, 0.0, -77.4, 77.4},
        {1, 2, 7, -240.8, -INFINITY, -66.4},  // the interval reaches a score below 0
        {3, 0, 1, 190.8, -126.4, INFINITY},
    };
    for (const Case& c : cases) {
        const EloEstimate e = estimateElo(c.wins, c.draws, c.losses);
        const std::string name =
            std::to_string(c.wins) + "-" + std::to_string(c.draws) + "-" + std::to_string(c.losses);
        EXPECT_NEAR(e.difference, c.difference, 0.05) << name;
        if (std::isinf(c.lower)) {
            EXPECT_EQ(e.lower, c.lower) << name;
        } else {
            EXPECT_NEAR(e.lower, c.lower, 0.05) << name;
        }
        if (std::isinf(c.upper)) {
            EXPECT_EQ(e.upper, c.upper) << name;
        } else {
            EXPECT_NEAR(e.upper, c.upper, 0.05) << name;
        }
    }
}

TEST(Elo, AllWinsIsAnOpenEnd) {
    const EloEstimate e = estimateElo(5, 0, 0);
    EXPECT_EQ(e.score, 1.0);
    EXPECT_TRUE(std::isinf(e.difference) && e.difference > 0);
    EXPECT_TRUE(std::isinf(estimateElo(0, 0, 4).difference));
}

}  // namespace
}  // namespace dedovid
