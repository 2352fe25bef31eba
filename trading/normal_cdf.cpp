// The cumulative normal of the pricing model. Premiums have always been computed with a left
// Riemann sum (start -10, step 0.01 added up in double precision, constant 0.39894228), and the
// premiums players see depend on its exact value, so the sum is kept; only the work is done once.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "trading/quotes.h"

namespace {

constexpr double kStart = -10.0;
constexpr double kStep = 0.01;
constexpr double kScale = 0.39894228;
constexpr double kStepsPerUnit = 100.0;  // 1 / kStep, for a lookup without a division

// One slice of the sum, at the left point z.
double Slice(double z) {
    return std::exp(-z * z / 2) * kStep;
}

// The sum for any x is a prefix of one fixed sequence: grid point z[k] is -10 plus 0.01 added k
// times, and value[k] is the scale times the total of the first k slices. The table ends once a
// slice right of the peak no longer changes the total: every later slice is smaller, so the total
// stays put, at z = 7.93 after 1,794 points. Two grid points past the end are NaN, which
// no x reaches, so a lookup at the end may read beyond it.
constexpr std::size_t kMaxPoints = 2048;

struct PrefixSums {
    std::array<double, kMaxPoints + 2> z{};
    std::array<double, kMaxPoints + 1> value{};  // value[0] = 0
    std::size_t points = 0;
    double lastStep = 0;  // points, as the lookup compares it
};

PrefixSums BuildPrefixSums() {
    PrefixSums t;
    double s = 0.0;
    double z = kStart;
    bool settled = false;
    while (!settled && t.points < kMaxPoints) {
        t.z[t.points] = z;
        const double next = s + Slice(z);
        settled = z > 0.0 && next == s;
        s = next;
        t.value[++t.points] = kScale * s;
        z = z + kStep;
    }
    t.z[t.points] = t.z[t.points + 1] = std::numeric_limits<double>::quiet_NaN();
    t.lastStep = static_cast<double>(t.points);
    return t;
}

// Immutable once built and shared by every session: it is a property of the model, not of a game.
// Built before main, so a lookup need not ask whether it has been.
const PrefixSums kTable = BuildPrefixSums();

}  // namespace

double NormalCdfBySummation(double x) {
    if (x < kStart) return 0.0;
    double s = 0.0;
    double z = kStart;
    while (z <= x) {
        s = s + Slice(z);
        z = z + kStep;
    }
    return kScale * s;
}

double NormalCdf(double x) {
    if (!(x >= kStart)) return 0.0;  // below the start, and NaN, which the loop never enters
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
