// The premium model against an independent implementation of Black's formula (QuantLib's
// blackFormula), before rounding to the tick. The model's normal distribution is a left Riemann
// sum, so the two differ by what that sum's error implies; the bound is derived below and every
// premium must lie within it.

#include <gtest/gtest.h>

#include <cmath>
#include <ql/option.hpp>
#include <ql/pricingengines/blackformula.hpp>

#include "trading/quotes.h"
#include "trading/trading_fixture.h"

namespace {
using namespace trading_test;

constexpr double kStep = 0.01;
constexpr double kMaxDensitySlope = 0.24197;  // |phi'| is largest at |z| = 1: phi(1)

double Density(double z) {
    return std::exp(-z * z / 2) / std::sqrt(2 * M_PI);
}

// How far the sum N~(x) can be from the normal distribution N(x).
// With grid points z_k (-10 + k h, h = 0.01), n of them at or below x and z_n the first above:
//   N~(x) = c' h sum_{k<n} phi(z_k), with c' = 0.39894228 sqrt(2 pi) = 1 - 1.0e-9.
// Euler-Maclaurin for a left sum:
//   h sum_{k<n} phi(z_k) = N(z_n) - N(-10) + (h/2)(phi(-10) - phi(z_n)) + (h^2/12)(phi'(z_n) -
//   phi'(-10)) + O(h^4),
// and N(z_n) - N(x) = d phi(xi) with d = z_n - x in (0, h]. Writing d phi(xi) - (h/2) phi(z_n) as
// (d - h/2) phi(z_n) + d (phi(xi) - phi(z_n)):
//   |N~(x) - N(x)| <= (h/2) phi_max(x) + h^2 |phi'|max (1 + 1/12) + 1.1e-9,
// where phi_max(x) is the largest density on [x - h, x + h]; the last term holds the constant
// (1.0e-9), the tail below -10 (8e-24) and the drift of the accumulated grid (~2e-12).
double CdfErrorBound(double x) {
    const double phiMax = Density(std::max(0.0, std::fabs(x) - kStep));
    return kStep / 2 * phiMax + kStep * kStep * kMaxDensitySlope * (1 + 1.0 / 12) + 1.1e-9;
}

// A premium is D (F N(d1) - K N(d2)) for a call and -D (F N(-d1) - K N(-d2)) for a put, and the
// bound of N is symmetric, so |p~ - p| <= D (F e(d1) + K e(d2)), plus rounding in double.
double PremiumErrorBound(double f, double k, double years, double sigma, double rate) {
    const double spread = sigma * std::sqrt(years);
    const double d1 = (std::log(f / k) + spread * spread / 2) / spread;
    const double d2 = d1 - spread;
    const double discount = std::exp(-rate * years);
    return discount * (f * CdfErrorBound(d1) + k * CdfErrorBound(d2)) + 1e-12 * (f + k);
}

double Reference(int kind, double f, double k, double years, double sigma, double rate) {
    const auto type = kind == TYPE_CALL ? QuantLib::Option::Call : QuantLib::Option::Put;
    return QuantLib::blackFormula(type, k, f, sigma * std::sqrt(years), std::exp(-rate * years));
}

TEST(BlackReference, PremiumsLieWithinTheBoundOfTheRiemannSum) {
    int cases = 0;
    double worstShare = 0.0;  // largest error as a share of its bound
    for (double f : {2.0, 2.5625, 6.10, 72.35}) {
        for (double moneyness : {0.8, 0.95, 1.0, 1.05, 1.25}) {
            for (double sigma : {0.08, 0.2, 0.45}) {
                for (double rate : {0.05, 0.12}) {
                    for (double years : {0.02, 0.25, 1.0}) {
                        for (int kind : {TYPE_PUT, TYPE_CALL}) {
                            const double k = f * moneyness;
                            const double model = BlackPremium(f, k, years, sigma, rate, kind);
                            const double reference = Reference(kind, f, k, years, sigma, rate);
                            const double bound = PremiumErrorBound(f, k, years, sigma, rate);
                            EXPECT_LE(std::fabs(model - reference), bound)
                                << "kind " << kind << " F " << f << " K " << k << " sigma " << sigma
                                << " r " << rate << " T " << years;
                            worstShare = std::max(worstShare, std::fabs(model - reference) / bound);
                            ++cases;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(cases, 720);
    // The bound is not slack to the point of hiding a fault: some premiums come close to it.
    EXPECT_GT(worstShare, 0.2);
}

TEST(BlackReference, SessionPremiumsUseTheVolatilityRateAndTimeOfTheSession) {
    Session s;
    PrepareSession(s, LIVE_CATTLE);
    s.gcLoanRate = C(0.0875);
    const int c = AddContract(s, "Aug 85", D(1985, 1, 7), D(1985, 8, 20),
                              [](int k) { return 62.0 + 0.4 * std::sin(k * 0.9) + 0.01 * k; });
    s.giContract = c;
    MoveTo(s, D(1985, 4, 17));
    const double sigma = HistoricalVolatility(s);
    const double years = (D(1985, 8, 20) - D(1985, 4, 17)) / 365.0;
    ASSERT_GT(sigma, 0.05);
    const double f = QuoteOn(s, c, s.gvDateLatest).cClose.ToDouble();
    for (double k : {58.0, 62.0, 64.0, 66.0}) {
        for (int kind : {TYPE_PUT, TYPE_CALL}) {
            const double model = OptionPremiumUnrounded(s, c, C(f), kind, C(k));
            EXPECT_NEAR(model, Reference(kind, f, k, years, sigma, 0.0875),
                        PremiumErrorBound(f, k, years, sigma, 0.0875))
                << kind << " " << k;
        }
    }
}

}  // namespace
