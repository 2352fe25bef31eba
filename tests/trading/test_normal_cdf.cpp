// The cumulative normal of the pricing model: the constant-time version returns exactly the bits
// of the left Riemann sum, everywhere the sum can stop.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "trading/quotes.h"

namespace {

// The points where the sum gains a slice, built the way the sum builds them (so they drift from
// exact multiples of 0.01), with their nearest neighbours on both sides.
std::vector<double> GridPointsAndNeighbours(double upTo) {
    std::vector<double> xs;
    for (double z = -10.0; z <= upTo; z = z + 0.01) {
        xs.push_back(z);
        xs.push_back(std::nextafter(z, -HUGE_VAL));
        xs.push_back(std::nextafter(z, HUGE_VAL));
    }
    return xs;
}

void ExpectSameBits(const std::vector<double>& xs) {
    int mismatches = 0;
    for (double x : xs) {
        const double fast = NormalCdf(x);
        const double slow = NormalCdfBySummation(x);
        if (std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(slow)) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << "x = " << x << " (" << std::bit_cast<std::uint64_t>(x)
                              << "): " << fast << " vs " << slow;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << xs.size() << " points";
}

TEST(NormalCdf, MatchesTheSumAtEveryGridPointAndJustBesideIt) {
    ExpectSameBits(GridPointsAndNeighbours(12.0));
}

TEST(NormalCdf, MatchesTheSumBetweenGridPointsAndAtRoundDecimals) {
    std::vector<double> xs;
    for (double x = -10.3; x < 12.0; x += 0.00731) xs.push_back(x);
    // Exact decimals such as 1.00 fall on one side or the other of the drifted grid point.
    for (int i = -1000; i <= 1200; i += 3) xs.push_back(i / 100.0);
    ExpectSameBits(xs);
}

TEST(NormalCdf, MatchesTheSumAtBothEndsAndBeyond) {
    const double below = std::nextafter(-10.0, -HUGE_VAL);
    ExpectSameBits({-10.0, below, -10.000001, -11.0, -1e300, -HUGE_VAL,
                    std::numeric_limits<double>::quiet_NaN(), 8.5, 15.0, 20.0, 38.5, 60.0});
    EXPECT_EQ(NormalCdf(below), 0.0);
    EXPECT_GT(NormalCdf(-10.0), 0.0);  // the first slice, at -10 itself
    // Far right the sum has long stopped growing: infinity gives the same total.
    EXPECT_EQ(NormalCdf(HUGE_VAL), NormalCdfBySummation(60.0));
    EXPECT_EQ(NormalCdf(1e300), NormalCdfBySummation(60.0));
}

TEST(NormalCdf, KnownValuesOfTheSum) {
    // Not 0.5 and 0.84134: the left sum over-counts by about half a slice.
    EXPECT_EQ(std::floor(NormalCdf(0.0) * 1e5), 50199.0) << NormalCdf(0.0);
    EXPECT_EQ(std::floor(NormalCdf(1.0) * 1e5), 84255.0) << NormalCdf(1.0);
    EXPECT_LT(NormalCdf(-0.5), NormalCdf(0.5));
    EXPECT_NEAR(NormalCdf(50.0), 0.39894228 * std::sqrt(2 * M_PI), 1e-9);
}

}  // namespace
