// The cumulative normal of the pricing model. Premiums have always been computed with a left
// Riemann sum (start -10, step 0.01 added up in double precision, constant 0.39894228), and the
// premiums players see depend on its exact value, so the sum is kept; only the work is done once.

#include "trading/normal_cdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "trading/quotes.h"

namespace {

using normal_cdf::kStart;
constexpr double kStep = 0.01;
constexpr double kScale = 0.39894228;

// One slice of the sum, at the left point z.
double Slice(double z) {
    return std::exp(-z * z / 2) * kStep;
}

// The table ends once a slice right of the peak no longer changes the total: every later slice is
// smaller, so the total stays put, at z = 7.93 after 1,794 points. Two grid points past the end
// are NaN, which no x reaches, so a lookup at the end may read beyond it.
using normal_cdf::kMaxPoints;
using normal_cdf::PrefixSums;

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

}  // namespace

// Immutable once built and shared by every session: it is a property of the model, not of a game.
// Built before main, so a lookup need not ask whether it has been.
const PrefixSums normal_cdf::kTable = BuildPrefixSums();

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
