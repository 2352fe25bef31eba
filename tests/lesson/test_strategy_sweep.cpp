// The routine strategies over many seasons: the code-word seasons, the summary of a table of
// results worked by hand, and the sweep itself on flat synthetic markets, where every figure can be
// redone by hand, on one thread and on several.

#include <gtest/gtest.h>

#include <cmath>

#include "core/session_state.h"
#include "lesson/strategy_sweep.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"

namespace {

TEST(CodeWordSeasons, EveryCommodityWithEachOfItsYears) {
    const std::vector<SweepSeason> all = CodeWordSeasons();
    ASSERT_EQ(all.size(), 82u);  // grain 1980-1995 three times, livestock 1980-1996 twice
    EXPECT_EQ(all.front().sCommodity, "Corn");
    EXPECT_EQ(all.front().sFirstName, "kernel");
    EXPECT_EQ(all.front().sLastName, "7803");
    EXPECT_EQ(all.back().sCommodity, "Live Hogs");
    EXPECT_EQ(all.back().iYear, 1996);
    EXPECT_EQ(all.back().sLastName, "7963");
    EXPECT_EQ(all.back().sUnit, "cwt.");
    const std::vector<SweepSeason> wheat = CodeWordSeasons(WHEAT);
    ASSERT_EQ(wheat.size(), 16u);
    EXPECT_EQ(wheat.back().iYear, 1995);  // no wheat season of 1996
    EXPECT_EQ(wheat.back().sFirstName, "durum");
    EXPECT_EQ(CodeWordSeasons(LIVE_CATTLE).size(), 17u);
}

TEST(CodeWordSeasons, CommodityNamesOnTheCommandLine) {
    const struct {
        const char* name;
        std::optional<int> commodity;
    } cases[] = {{"corn", CORN},         {"Soybeans", SOYBEANS},  {"soybean", SOYBEANS},
                 {"WHEAT", WHEAT},       {"cattle", LIVE_CATTLE}, {"Live Cattle", LIVE_CATTLE},
                 {"hogs", LIVE_HOGS},    {"hog", LIVE_HOGS},      {"pork", std::nullopt},
                 {"live", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(CommodityNamed(c.name), c.commodity) << c.name;
}

// A season of 1000 units with the net profit of each strategy given per unit; NAN: not sold.
SweepRow Played(int year, std::vector<double> perUnit) {
    SweepRow row;
    row.season = {CORN, year, "Corn", "bu.", "kernel", ""};
    row.bStarted = true;
    row.lProduction = 1000;
    for (const double v : perUnit) {
        SeasonResult r;
        r.bPlayed = !std::isnan(v);
        if (r.bPlayed) r.cNetProfit = Currency::FromDouble(v * 1000);
        row.results.push_back(r);
    }
    return row;
}

TEST(StrategySummary, AHandWorkedTableOfSeasons) {
    const double unsold = NAN;
    SweepRow notStarted;
    notStarted.season = {CORN, 1985, "Corn", "bu.", "kernel", "7853"};
    notStarted.sFault = "no data";
    const std::vector<SweepRow> rows = {
        //         baseline  hedge   put
        Played(1981, {0.10, 0.05, 0.20}), Played(1982, {-0.20, 0.02, unsold}),
        Played(1983, {0.30, 0.30, 0.40}),  // the hedge ties: a tie does not beat
        Played(1984, {0.00, -0.01, 0.10}), notStarted};
    const auto s = SummarizeStrategies(rows, {"base", "hedge", "put"});
    ASSERT_EQ(s.size(), 3u);

    // Baseline: -0.20, 0.00, 0.10, 0.30. Mean 0.05; squares .0625 + .0025 + .0025 + .0625 = .13,
    // over n - 1 = 3: sd 0.208167. Quartiles at ranks 0.75, 1.5, 2.25: -0.05, 0.05, 0.15.
    EXPECT_EQ(s[0].spread.n, 4);
    EXPECT_NEAR(s[0].spread.mean, 0.05, 1e-12);
    EXPECT_NEAR(s[0].spread.sd, std::sqrt(0.13 / 3), 1e-12);
    EXPECT_NEAR(s[0].spread.q1, -0.05, 1e-12);
    EXPECT_NEAR(s[0].spread.median, 0.05, 1e-12);
    EXPECT_NEAR(s[0].spread.q3, 0.15, 1e-12);
    EXPECT_NEAR(s[0].spread.min, -0.20, 1e-12);
    EXPECT_EQ(s[0].sWorstSeason, "1982");
    EXPECT_EQ(s[0].compared, 0);

    // Hedge: 0.05, 0.02, 0.30, -0.01; mean 0.09; worst 1984; beat only in 1982.
    EXPECT_NEAR(s[1].spread.mean, 0.09, 1e-12);
    EXPECT_EQ(s[1].sWorstSeason, "1984");
    EXPECT_EQ(s[1].beat, 1);
    EXPECT_EQ(s[1].compared, 4);

    // Put: not sold in 1982, so three seasons, every one beating the baseline.
    EXPECT_EQ(s[2].spread.n, 3);
    EXPECT_NEAR(s[2].spread.mean, 0.70 / 3, 1e-12);
    EXPECT_EQ(s[2].sWorstSeason, "1984");
    EXPECT_EQ(s[2].beat, 3);
    EXPECT_EQ(s[2].compared, 3);
}

TEST(StrategySummary, SpreadOfFewResults) {
    const struct {
        std::vector<double> values;
        int n;
        double mean, sd, q1, median, q3;
    } cases[] = {
        // 1..5: the spreadsheet's QUARTILE gives 2, 3, 4; sd sqrt(10 / 4).
        {{5, 1, 4, 2, 3}, 5, 3, std::sqrt(2.5), 2, 3, 4},
        {{-1.5}, 1, -1.5, 0, -1.5, -1.5, -1.5},  // one season has no spread
        {{}, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Spread d = SpreadOf(c.values);
        EXPECT_EQ(d.n, c.n);
        EXPECT_NEAR(d.mean, c.mean, 1e-12);
        EXPECT_NEAR(d.sd, c.sd, 1e-12);
        EXPECT_NEAR(d.q1, c.q1, 1e-12);
        EXPECT_NEAR(d.median, c.median, 1e-12);
        EXPECT_NEAR(d.q3, c.q3, 1e-12);
    }
}

const SweepSeason& Season(const std::vector<SweepSeason>& all, int commodity, int year) {
    for (const SweepSeason& s : all)
        if (s.iCommodity == commodity && s.iYear == year) return s;
    static const SweepSeason none;
    ADD_FAILURE() << "no season " << commodity << " " << year;
    return none;
}

// Corn and cattle of 1985 on flat markets (the routine strategies' own test works the figures
// out), and hogs 1990, whose files are missing.
TEST(StrategySweep, FlatSeasonsOnOneThreadAndOnSeveral) {
    TempDir dir;
    WriteSyntheticSeason(dir.Path(), CORN, 1985, {.level = 2.50, .wave = 0.0, .cashBasis = -0.10});
    WriteSyntheticSeason(dir.Path(), LIVE_CATTLE, 1985,
                         {.level = 70.00, .wave = 0.0, .cashBasis = -1.00});
    const std::vector<SweepSeason> all = CodeWordSeasons();
    const std::vector<SweepSeason> seasons = {Season(all, CORN, 1985), Season(all, LIVE_HOGS, 1990),
                                              Season(all, LIVE_CATTLE, 1985)};
    const std::vector<SweepStrategy> strategies = SweepStrategies();
    ASSERT_EQ(strategies.size(), 4u);
    EXPECT_EQ(strategies[0].sName, kBaselineStrategy);

    const std::vector<SweepRow> rows = SweepSeasons(dir.Path(), seasons, strategies, 1);
    ASSERT_EQ(rows.size(), 3u);
    const SweepRow& corn = rows[0];
    ASSERT_TRUE(corn.bStarted) << corn.sFault;
    EXPECT_EQ(corn.lProduction, 97920);
    ASSERT_EQ(corn.results.size(), 4u);
    // Doing nothing makes 6,854.40 whenever the crop is sold (interest is not in net profit);
    // 20 contracts hedged, or 20 puts bought and sold back at no premium, cost $1,200 of
    // commissions.
    const Currency none = C(6854.40), hedged = C(5654.40);
    EXPECT_EQ(corn.results[0].cNetProfit, none);
    EXPECT_EQ(corn.results[1].cNetProfit, none);
    EXPECT_EQ(corn.results[2].cNetProfit, hedged);
    EXPECT_EQ(corn.results[3].cNetProfit, hedged);
    EXPECT_NEAR(*NetPerUnit(corn, 0), 6854.40 / 97920, 1e-12);
    // The first sale day is the ready day, 20 October 1985; the forced sale nine months and a
    // week later, Sunday 27 July 1986, falls on the Monday.
    EXPECT_EQ(corn.results[0].vSaleDay, D(1985, 10, 21));
    EXPECT_EQ(corn.results[2].vSaleDay, D(1985, 10, 21));
    EXPECT_EQ(corn.results[1].vSaleDay, D(1986, 7, 28));

    EXPECT_FALSE(rows[1].bStarted);
    EXPECT_FALSE(rows[1].sFault.empty());
    EXPECT_FALSE(NetPerUnit(rows[1], 0));

    const SweepRow& cattle = rows[2];
    ASSERT_TRUE(cattle.bStarted) << cattle.sFault;
    EXPECT_EQ(cattle.results[0].cNetProfit, C(4292.10));
    EXPECT_EQ(cattle.results[2].cNetProfit, C(3932.10));  // 6 contracts, $360 of commissions

    // Each season is played on its own sessions: more threads, the same rows.
    const std::vector<SweepRow> parallel = SweepSeasons(dir.Path(), seasons, strategies, 3);
    ASSERT_EQ(parallel.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(parallel[i].season.iYear, rows[i].season.iYear);
        EXPECT_EQ(parallel[i].sFault, rows[i].sFault);
        ASSERT_EQ(parallel[i].results.size(), rows[i].results.size());
        for (std::size_t k = 0; k < rows[i].results.size(); ++k) {
            EXPECT_EQ(parallel[i].results[k].cNetProfit, rows[i].results[k].cNetProfit);
            EXPECT_EQ(parallel[i].results[k].vSaleDay, rows[i].results[k].vSaleDay);
            EXPECT_EQ(parallel[i].results[k].cInterest, rows[i].results[k].cInterest);
        }
    }
}

// Wheat 1981 on the bundled data: ready on 20 July 1982, when the July futures still trade but
// their options stopped on 23 June. The market fell from $4.27 to $3.31 over the season, so puts
// that last until the sale must pay for themselves; puts in the July month would have expired
// worthless, far in the money, before the crop was sold.
TEST(StrategySweep, ThePutFloorsPutsLastUntilTheFirstSaleDay) {
    const std::vector<SweepSeason> all = CodeWordSeasons(WHEAT);
    const std::vector<SweepRow> rows =
        SweepSeasons(FARMRISK_DATA_DIR, {all[1]}, SweepStrategies(), 1);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].season.iYear, 1981);
    ASSERT_TRUE(rows[0].bStarted) << rows[0].sFault;
    const double none = *NetPerUnit(rows[0], 0), floor = *NetPerUnit(rows[0], 3);
    EXPECT_GT(floor - none, 0.5) << none << " " << floor;  // about $0.71 a bushel better
    EXPECT_EQ(rows[0].results[3].vSaleDay, rows[0].results[0].vSaleDay);
}

}  // namespace
