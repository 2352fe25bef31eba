// Speed of the pricing model, the daily revaluation and order entry: the cumulative normal by
// summation against the constant-time lookup, one option premium, a revaluation pass over 1,000
// open options, and one order of many futures contracts against a long position list.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/recording_shell.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "trading/order_entry.h"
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

// One order to buy q futures contracts of the first contract against a ledger of q/2 open shorts of
// it, each behind a long of the second contract: the order offsets every short in turn and opens
// the rest as new longs, so both the search for the next opposite position and the opening of new
// ones are measured. The margin account covers the whole order, so no banking is offered.
void BM_ExecuteOrder(benchmark::State& state) {
    const int quantity = static_cast<int>(state.range(0));
    const auto s = MakeSeason();
    QuietShell shell;
    shell.keep = 0;
    for (int i = 0; i < quantity / 2; ++i) {
        for (int contract : {1, 0}) {
            tPosition p;
            p.iContract = contract;
            p.iType = TYPE_FUTURES;
            p.iStatus = p.iSide = contract == 0 ? STATUS_SHORT : STATUS_LONG;
            p.vDateIn = s->gvDateLatest;
            (contract == 0 ? p.cSoldAt : p.cBoughtAt) = Currency::FromDouble(2.50);
            p.cMargin = Currency(800);
            p.cGain = Currency(-15);
            s->gtPosition.push_back(p);
        }
    }
    s->giPositions = static_cast<int>(s->gtPosition.size()) - 1;
    s->gcMarginAccount = s->gcMarginCash = Currency(100'000'000);
    const std::vector<tPosition> ledger = s->gtPosition;
    const int positions = s->giPositions;
    OrderForm form = LoadOrderForm(*s);
    if (form.contracts.selected < 0 ||
        form.contracts.entries[static_cast<std::size_t>(form.contracts.selected)].contract != 0) {
        state.SkipWithError("the first contract is not the one the form trades");
        return;
    }
    ChooseSide(form, SIDE_BUY);
    form.quantityText = std::to_string(quantity);
    for (auto _ : state) {
        state.PauseTiming();
        s->gtPosition = ledger;
        s->giPositions = positions;
        s->gcMarginAccount = s->gcMarginCash = Currency(100'000'000);
        state.ResumeTiming();
        // The player confirms the order and then declines another one.
        benchmark::DoNotOptimize(ExecuteOrder(*s, shell, form));
    }
    if (s->giPositions != positions + quantity - quantity / 2) {
        state.SkipWithError("the order did not trade every contract");
    }
}
BENCHMARK(BM_ExecuteOrder)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
