// The cumulative normal of the pricing model. Premiums have always been computed with a left
// Riemann sum (start -10, step 0.01 added up in double precision, constant 0.39894228), and the
// premiums players see depend on its exact value, so the sum is kept; only the work is done once.

#include <cmath>
#include <cstddef>
#include <vector>

#include "trading/quotes.h"

namespace {

constexpr double kStart = -10.0;
constexpr double kStep = 0.01;
constexpr double kScale = 0.39894228;

// One slice of the sum, at the left point z.
double Slice(double z) {
    return std::exp(-z * z / 2) * kStep;
}

// The sum for any x is a prefix of one fixed sequence: grid point z[k] is -10 plus 0.01 added k
// times, and sum[k] is the total of the first k slices. The table ends once a slice right of the
// peak no longer changes the total: every later slice is smaller, so the total stays put.
struct PrefixSums {
    std::vector<double> z;
    std::vector<double> sum;  // one entry more than z: sum[0] = 0
};

PrefixSums BuildPrefixSums() {
    PrefixSums t;
    double s = 0.0;
    double z = kStart;
    t.sum.push_back(s);
    for (;;) {
        t.z.push_back(z);
        const double next = s + Slice(z);
        const bool settled = z > 0.0 && next == s;
        s = next;
        t.sum.push_back(s);
        z = z + kStep;
        if (settled) break;
    }
    return t;
}

// Immutable once built and shared by every session: it is a property of the model, not of a game.
const PrefixSums& Table() {
    static const PrefixSums table = BuildPrefixSums();
    return table;
}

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
    const PrefixSums& t = Table();
    const std::size_t n = t.z.size();
    // Count the grid points at or below x: the arithmetic guess is off by at most one because the
    // accumulated grid drifts only by rounding; the table settles the boundary exactly.
    const double guess = (x - kStart) / kStep;
    std::size_t count = guess >= static_cast<double>(n) ? n : static_cast<std::size_t>(guess) + 1;
    if (count > n) count = n;
    while (count < n && t.z[count] <= x) ++count;
    while (count > 0 && t.z[count - 1] > x) --count;
    return kScale * t.sum[count];
}
