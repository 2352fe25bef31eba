// Speed of the pricing model and the daily revaluation: the cumulative normal by summation against
// the constant-time lookup, one option premium, and a revaluation pass over 1,000 open options.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/recording_shell.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "trading/positions.h"
#include "trading/quotes.h"

namespace {

// The revaluation pass raises no notice here: a shell without windows will do.
using QuietShell = RecordingShell;

// Corn with two contracts quoted every weekday of 1985, the latest day in mid-March.
std::unique_ptr<Session> MakeSeason() {
    auto s = std::make_unique<Session>();
    InitializeStructures(*s);
    s->giCommodity = CORN;
    s->gcLoanRate = Currency::FromDouble(0.11);
    s->gvDateHarvest = Date::FromYmd(1985, 10, 15);
    for (int c = 0; c < 2; ++c) {
        int n = 0;
        const Date last = Date::FromYmd(1985, 7 + 2 * c, 19);
        for (Date d = Date::FromYmd(1985, 1, 7); d <= last; d = d + 1) {
            if (!d.IsWeekday()) continue;
            tPrice& q = s->gtPrice[static_cast<std::size_t>(c)][static_cast<std::size_t>(++n)];
            q.vDate = d;
            q.cClose = Currency::FromDouble(2.50 + 0.02 * ((n * 7) % 5) + 0.1 * c);
            if (d == Date::FromYmd(1985, 3, 13)) s->giDayLatest = s->giDayCurrent = n;
        }
        s->giContractDays[static_cast<std::size_t>(c)] = n;
        s->gvContractFirst[static_cast<std::size_t>(c)] = Date::FromYmd(1985, 1, 7);
        s->gvContractLast[static_cast<std::size_t>(c)] = last;
    }
    s->giContracts = 2;
    s->gvDateLatest = s->gvDateCurrent = Date::FromYmd(1985, 3, 13);
    return s;
}

// The points from -3 to 3 in steps of 0.0137, read in turn: the next point does not wait on the
// arithmetic of the last, so each case measures the function and not the loop around it.
const std::vector<double>& SweepPoints() {
    static const std::vector<double> points = [] {
        std::vector<double> xs;
        for (double x = -3.0; x <= 3.0; x += 0.0137) xs.push_back(x);
        return xs;
    }();
    return points;
}

template <double (*Cdf)(double)>
void SweepCdf(benchmark::State& state) {
    const auto& xs = SweepPoints();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cdf(xs[i]));
        if (++i == xs.size()) i = 0;
    }
}

void BM_NormalCdfBySummation(benchmark::State& state) {
    SweepCdf<NormalCdfBySummation>(state);
}
BENCHMARK(BM_NormalCdfBySummation);

void BM_NormalCdf(benchmark::State& state) {
    SweepCdf<NormalCdf>(state);
}
BENCHMARK(BM_NormalCdf);

void BM_OptionPremium(benchmark::State& state) {
    const auto s = MakeSeason();
    const Currency futures = Currency::FromDouble(2.54);
    const Currency strike = Currency::FromDouble(2.60);
    for (auto _ : state) {
        benchmark::DoNotOptimize(OptionPremium(*s, 0, futures, TYPE_CALL, strike));
    }
}
BENCHMARK(BM_OptionPremium);

void BM_UpdatePositions1000Options(benchmark::State& state) {
    const auto s = MakeSeason();
    QuietShell shell;
    for (int i = 0; i < 1000; ++i) {
        tPosition p;
        p.iContract = i % 2;
        p.iType = i % 3 == 0 ? TYPE_PUT : TYPE_CALL;
        p.iStatus = p.iSide = i % 4 == 0 ? STATUS_SHORT : STATUS_LONG;
        p.cStrike = Currency::FromDouble(2.20 + 0.10 * (i % 8));
        p.cPremium = Currency(500);
        p.cMargin = p.iStatus == STATUS_SHORT ? Currency(800) : Currency();
        p.cGain = Currency(-30);
        s->gtPosition.push_back(p);
    }
    s->giPositions = 1000;
    for (auto _ : state) {
        UpdatePositions(*s, shell);
        benchmark::DoNotOptimize(s->gcMarginAccount);
    }
}
BENCHMARK(BM_UpdatePositions1000Options)->Unit(benchmark::kMicrosecond);

}  // namespace
