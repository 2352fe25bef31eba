// The routine strategies played by the engine on a flat market, where every figure can be redone
// by hand: each month settles at the level every day and the cash price sits at the basis.

#include <gtest/gtest.h>

#include "accounts/statement.h"
#include "lesson/routine.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"

namespace {

struct FlatSeason {
    TempDir dir;
    Session start;
    ScriptedShell shell;
    FlatSeason(int commodity, const char* word, const char* yearWord, int year, double level,
               double basis) {
        WriteSyntheticSeason(dir.Path(), commodity, year,
                             {.level = level, .wave = 0.0, .cashBasis = basis});
        EXPECT_EQ(StartCodeWordSeason(start, shell, dir.Path(), word, yearWord, 5), -1);
    }
};

const SeasonResult& Row(const std::vector<SeasonResult>& rows, const std::string& name) {
    for (const SeasonResult& r : rows)
        if (r.sName == name) return r;
    static const SeasonResult none;
    ADD_FAILURE() << "no row " << name;
    return none;
}

TEST(RoutineStrategies, CornOnAFlatMarket) {
    FlatSeason f(CORN, "kernel", "7853", 1985, 2.50, -0.10);
    // Corn 1985: 97920 bu. at expected expenses of 2.33, so 228,153.60 of expenses.
    ASSERT_EQ(f.start.glProduction, 97920);
    const std::vector<SeasonResult> rows = ReviewSeason(f.start, Date());
    ASSERT_EQ(rows.size(), 5u);
    for (const SeasonResult& r : rows) {
        ASSERT_TRUE(r.bPlayed) << r.sName;
        EXPECT_EQ(r.cSalePrice, C(2.40)) << r.sName;  // 2.50 - 0.10 every day
        EXPECT_EQ(r.iMarginCalls, 0) << r.sName;      // nothing moves
        EXPECT_GT(r.cInterest, Currency()) << r.sName;
    }
    // Doing nothing: 97920 x 2.40 = 235,008.00 less 228,153.60.
    const SeasonResult& none = Row(rows, "No pricing, first sale day");
    EXPECT_EQ(none.cNetProfit, C(6854.40));
    EXPECT_EQ(none.cEffectivePrice, C(2.40));
    EXPECT_EQ(none.cRateOfReturn, C(0.0300));  // 6854.40 / 228153.60 = 0.03004
    // 20 contracts sold at 2.50 and bought back at 2.50: only the 20 x $60 of commissions.
    const SeasonResult& hedge = Row(rows, "Routine short hedge");
    EXPECT_EQ(hedge.cNetProfit, C(5654.40));
    EXPECT_EQ(hedge.cEffectivePrice, C(2.3877));  // (235,008 - 1,200) / 97920 = 2.38774
    // With no movement the at-the-money put (2.50) costs nothing and is worth nothing: again
    // 20 x $30 to buy and 20 x $30 to sell back.
    EXPECT_EQ(Row(rows, "Routine put floor").cNetProfit, C(5654.40));
    // Every day pays the same, so best and worst equal doing nothing.
    EXPECT_EQ(Row(rows, "Best sale day in hindsight").cNetProfit, C(6854.40));
    EXPECT_EQ(Row(rows, "Worst sale day in hindsight").cNetProfit, C(6854.40));
    // The hedge's interest is lower: its margin sat in the margin account, which earns nothing.
    EXPECT_LT(hedge.cInterest, none.cInterest);
}

TEST(RoutineStrategies, CattleOnAFlatMarket) {
    FlatSeason f(LIVE_CATTLE, "steer", "7853", 1985, 70.00, -1.00);
    // Cattle 1985: 5020 cwt. halved to 2510 (the herd of the years to 1991) at 67.29 a cwt.
    ASSERT_EQ(f.start.glProduction, 2510);
    const std::vector<SeasonResult> rows = ReviewSeason(f.start, Date());
    ASSERT_EQ(rows.size(), 5u);
    // 2510 x 69.00 = 173,190.00 less 2510 x 67.29 = 168,897.90.
    const SeasonResult& none = Row(rows, "No pricing, first sale day");
    EXPECT_EQ(none.cNetProfit, C(4292.10));
    EXPECT_EQ(none.cRateOfReturn, C(0.0254));  // 4292.10 / 168897.90 = 0.02541
    // 2510 / 400 = 6.3, so 6 contracts, and 6 x $60 of commissions.
    const SeasonResult& hedge = Row(rows, "Routine short hedge");
    EXPECT_EQ(hedge.cNetProfit, C(3932.10));
    EXPECT_EQ(hedge.cEffectivePrice, C(68.8566));  // (173,190 - 360) / 2510 = 68.85657
    EXPECT_EQ(Row(rows, "Routine put floor").cNetProfit, C(3932.10));
}

// Corn falling a tenth of a cent a day: the short hedge earns on futures what the crop loses in
// cash, so its result does not depend on the sale day.
TEST(RoutineStrategies, CornHedgeOnAFallingMarket) {
    TempDir dir;
    WriteSyntheticSeason(dir.Path(), CORN, 1985,
                         {.level = 2.50, .wave = 0.0, .cashBasis = -0.10, .trend = -0.001});
    Session start;
    ScriptedShell shell;
    ASSERT_EQ(StartCodeWordSeason(start, shell, dir.Path(), "kernel", "7853", 5), -1);
    const Date first = start.gvDateLatest;
    const std::vector<SeasonResult> rows = ReviewSeason(start, Date());
    const SeasonResult& none = Row(rows, "No pricing, first sale day");
    const SeasonResult& hedge = Row(rows, "Routine short hedge");
    ASSERT_TRUE(none.bPlayed && hedge.bPlayed);
    const double held = none.vSaleDay - first;  // calendar days from the first day to the sale
    const double saleFutures = 2.50 - 0.001 * (none.vSaleDay - Date::FromYmd(1985, 3, 1));
    // The cash price: the day's settlement less the basis of 0.10.
    EXPECT_NEAR(none.cSalePrice.ToDouble(), saleFutures - 0.10, 1e-9);
    EXPECT_NEAR(none.cNetProfit.ToDouble(), 97920 * (saleFutures - 0.10) - 228153.60, 0.01);
    // Sold at the first day's price and bought back at the sale day's: 0.001 x days on
    // 20 x 5000 bu., less 20 x $60.
    EXPECT_NEAR(hedge.cNetProfit.ToDouble(),
                none.cNetProfit.ToDouble() + 0.001 * held * 100000 - 1200, 0.01);
    EXPECT_EQ(hedge.iMarginCalls, 0);  // a falling market pays the short
    // The worst day in hindsight is the last one the season allows; the best is the first.
    EXPECT_LT(Row(rows, "Worst sale day in hindsight").cNetProfit, none.cNetProfit);
    EXPECT_EQ(Row(rows, "Best sale day in hindsight").cNetProfit, none.cNetProfit);
}

}  // namespace
