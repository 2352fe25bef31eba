#pragma once
// The cumulative normal of the pricing model as a lookup in the sums worked out once. The lookup
// is inline: a premium takes two of them, and a call would cost as much as the lookup itself.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace normal_cdf {

inline constexpr double kStart = -10.0;
inline constexpr double kStepsPerUnit = 100.0;  // 1 / the step of 0.01, without a division
inline constexpr std::size_t kMaxPoints = 2048;

// The sum for any x is a prefix of one fixed sequence: grid point z[k] is -10 plus 0.01 added k
// times, and value[k] is the scale times the total of the first k slices.
struct PrefixSums {
    std::array<double, kMaxPoints + 2> z{};
    std::array<double, kMaxPoints + 1> value{};  // value[0] = 0
    std::size_t points = 0;
    double lastStep = 0;  // points, as the lookup compares it
};
extern const PrefixSums kTable;

}  // namespace normal_cdf

// The left Riemann sum from -10 in steps of 0.01 times 0.39894228, in constant time.
inline double NormalCdf(double x) {
    using namespace normal_cdf;
    if (!(x >= kStart)) return 0.0;  // below the start, and NaN, which the sum never enters
    const PrefixSums& t = kTable;
    // The sum stops after the grid points at or below x. The accumulated grid drifts from exact
    // hundredths only by rounding, far less than a step, so with i the whole steps from the start
    // to x, points 0 .. i-1 are at or below x and point i+2 is above it: two comparisons settle
    // the count without a loop.
    const double steps = std::min((x - kStart) * kStepsPerUnit, t.lastStep);
    const auto i = static_cast<std::int64_t>(steps);
    const std::int64_t count = i + (t.z[i] <= x) + (t.z[i + 1] <= x);
    return t.value[count];
}
