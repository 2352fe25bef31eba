// The routine strategies played by the engine on a flat market, where every figure can be redone
// by hand: each month settles at the level every day and the cash price sits at the basis. Then
// the short hedge and the put floor on bundled seasons whose crop is sold after the month of the
// ready day has stopped trading, or at the season's forced sale.

#include <gtest/gtest.h>

#include "accounts/statement.h"
#include "core/format.h"
#include "lesson/routine.h"
#include "season/advance.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/ledger.h"
#include "trading/quotes.h"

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

// A day as the review shows it, so a failure reads.
std::string Day(Date d) {
    return d.IsEmpty() ? "none" : FormatDate(d, "ddd m/d/yy");
}

// The put floor on the bundled data, sold on the first sale day or later. Options expire weeks
// before their futures and a bought put is never exercised for its holder, so puts of the month
// a futures hedge of the ready day uses would lapse before the sale, in the money or not. Each
// season's puts must be of the nearest month whose options still trade on the sale day, one for
// each contract of the crop, bought at the money on the first day that month is offered (the
// season's first day unless it is quoted later) and closed on the sale day itself.
TEST(RoutinePutFloor, ThePutsAreAtTheMoneyAndLastUntilTheSale) {
    const struct {
        const char* word;
        const char* yearWord;
        Date sale;  // empty: the first sale day
        Date soldOn;
        const char* month;
        Date bought;
    } cases[] = {
        // Ready 20 July 1982; Jul 82 options expired on 23 June, Sep 82's on 24 August.
        {"durum", "7813", Date(), D(1982, 7, 20), "Sep 82", D(1981, 9, 8)},
        // Ready 20 July 1984; Jul 84 options expired on 22 June, Sep 84's on 22 August.
        {"durum", "7833", Date(), D(1984, 7, 20), "Sep 84", D(1983, 9, 6)},
        // Ready 20 July 1982; Jul 82 hog options expired on 29 June, Aug 82's on 30 July.
        {"barrow", "7823", Date(), D(1982, 7, 20), "Aug 82", D(1982, 2, 1)},
        // Ready 20 July 1989; the Aug 89 options of the futures hedge last until 28 July.
        {"steer", "7893", Date(), D(1989, 7, 20), "Aug 89", D(1989, 2, 6)},
        // Stored until 3 March 1986: Dec 85 options expired on 21 November, Mar 86's on 19
        // February, May 86's last until 22 April; May 86 is first quoted on 1 May 1985.
        {"kernel", "7853", D(1986, 3, 3), D(1986, 3, 3), "May 86", D(1985, 5, 1)},
        // Stored until 16 January 1984: Jan 84 options expired on 23 December, Mar 84's last
        // until 22 February.
        {"legume", "7833", D(1984, 1, 16), D(1984, 1, 16), "Mar 84", D(1983, 3, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.yearWord);
        Session start;
        ScriptedShell shell;
        ASSERT_EQ(StartCodeWordSeason(start, shell, FARMRISK_DATA_DIR, c.word, c.yearWord, 1), -1);
        RoutinePlay p(start);
        const int crop = p.CropContracts();
        const SeasonResult r =
            PlayRoutine(p, RoutinePutFloor(), c.sale.IsEmpty() ? start.gvDateHarvest : c.sale);
        ASSERT_TRUE(r.bPlayed) << r.sNote;
        EXPECT_EQ(Day(r.vSaleDay), Day(c.soldOn));
        int puts = 0;
        for (int i = 1; i <= p.s.giPositions; ++i) {
            const tPosition& put = p.s.gtPosition[static_cast<std::size_t>(i)];
            if (put.iType != TYPE_PUT) continue;
            ++puts;
            EXPECT_EQ(p.s.gtContract[static_cast<std::size_t>(put.iContract)].sDescription,
                      c.month);
            EXPECT_EQ(Day(put.vDateIn), Day(c.bought));
            // At the money: the strike of the ladder nearest that month's settlement that day.
            const Currency futures = LastPriceOn(p.s, put.iContract, put.vDateIn);
            const Currency away =
                put.cStrike > futures ? put.cStrike - futures : futures - put.cStrike;
            EXPECT_LE(away.Ticks() * 2, p.s.Commodity().cStrikeInterval.Ticks())
                << "strike " << put.cStrike.ToDouble() << ", futures " << futures.ToDouble();
            // Sold back, or exercised into futures, on the sale day; never lapsed.
            EXPECT_TRUE(put.iStatus == STATUS_CLOSED || put.iStatus == STATUS_EXERCISED)
                << StatusWord(put.iStatus);
            EXPECT_EQ(Day(put.vDateOut), Day(r.vSaleDay));
        }
        EXPECT_EQ(puts, crop);
    }
}

// The short hedge on the bundled data, sold on the first sale day, later, or at the season's
// forced sale. Its futures must be of the nearest month still trading on the sale day, sold for
// the whole crop and bought back on the sale day itself, never closed out automatically before.
// A crop held to the forced sale is sold after every month listed on the first day: it is hedged
// from that day in the listed month nearest the sale and rolled into the month that reaches the
// sale on the first day that month is quoted.
TEST(RoutineShortHedge, TheFuturesLastUntilTheSale) {
    const struct {
        const char* word;
        const char* yearWord;
        bool forced;  // held until the season forces the sale
        Date sale;    // otherwise the sale day; empty: the first sale day
        Date soldOn;
        const char* month;    // the month the futures are in at the sale
        Date sold;            // the day they were sold
        const char* standIn;  // the month held before the roll, sold on the first day; "" none
    } cases[] = {
        // Stored until 3 March 1986: Dec 85 futures ended on 19 December, Mar 86's last until
        // 19 March and are quoted from the first day.
        {"kernel", "7853", false, D(1986, 3, 3), D(1986, 3, 3), "Mar 86", D(1985, 3, 4), ""},
        // Soybeans stored until 13 January 1986: Nov 85 ended on 19 November, Jan 86 lasts
        // until 22 January.
        {"legume", "7853", false, D(1986, 1, 13), D(1986, 1, 13), "Jan 86", D(1985, 3, 4), ""},
        // Hogs ready on 20 July 1990, the last day of Jul 90: a month still trades on its last
        // day, and is closed out that day at the settlement the sale would have bought it back at.
        {"barrow", "7903", false, Date(), D(1990, 7, 20), "Jul 90", D(1990, 2, 5), ""},
        // The same hogs held to the forced sale on 27 July: Jul 90 ended a week before.
        {"barrow", "7903", true, Date(), D(1990, 7, 27), "Aug 90", D(1990, 2, 5), ""},
        // Corn held to the forced sale on 28 July 1986: on 4 March 1985 the listed month nearest
        // it is Mar 86; Dec 86 is the first that reaches the sale to be quoted, on 23 July 1985
        // (Sep 86 only from 2 September).
        {"kernel", "7853", true, Date(), D(1986, 7, 28), "Dec 86", D(1985, 7, 23), "Mar 86"},
        // Wheat held to the forced sale on 27 April 1983: Sep 82 from 8 September 1981, then
        // May 83, quoted from 3 May 1982.
        {"durum", "7813", true, Date(), D(1983, 4, 27), "May 83", D(1982, 5, 3), "Sep 82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.yearWord + " sold on " + Day(c.soldOn));
        Session start;
        ScriptedShell shell;
        ASSERT_EQ(StartCodeWordSeason(start, shell, FARMRISK_DATA_DIR, c.word, c.yearWord, 1), -1);
        const Date first = start.gvDateLatest;
        const Date sale = c.forced           ? SeasonLastDay(start)
                          : c.sale.IsEmpty() ? start.gvDateHarvest
                                             : c.sale;
        RoutinePlay p(start);
        const int crop = p.CropContracts();
        const SeasonResult r = PlayRoutine(p, RoutineShortHedge(), sale);
        ASSERT_TRUE(r.bPlayed) << r.sNote;
        EXPECT_EQ(Day(r.vSaleDay), Day(c.soldOn));
        int held = 0, stoodIn = 0;
        for (int i = 1; i <= p.s.giPositions; ++i) {
            const tPosition& f = p.s.gtPosition[static_cast<std::size_t>(i)];
            ASSERT_EQ(f.iType, TYPE_FUTURES);
            EXPECT_EQ(f.iSide, SIDE_SELL);
            EXPECT_EQ(f.iStatus, STATUS_CLOSED) << StatusWord(f.iStatus);
            const std::string& month =
                p.s.gtContract[static_cast<std::size_t>(f.iContract)].sDescription;
            if (month == c.month) {
                ++held;
                EXPECT_EQ(Day(f.vDateIn), Day(c.sold));
                EXPECT_EQ(Day(f.vDateOut), Day(r.vSaleDay));
            } else {
                ++stoodIn;
                EXPECT_EQ(month, c.standIn);
                EXPECT_EQ(Day(f.vDateIn), Day(first));
                EXPECT_EQ(Day(f.vDateOut), Day(c.sold));  // rolled the day the month was sold
            }
        }
        EXPECT_EQ(held, crop);
        EXPECT_EQ(stoodIn, *c.standIn ? crop : 0);
    }
}

// Puts deep in the money when the season forces the sale. Nothing can be traded on the day of a
// forced sale, so they are exercised on the trading day before and the futures they turn into
// are bought back at the sale; the closing-out would only have sold the puts back, for less.
TEST(RoutinePutFloor, AtAForcedSaleThePutsAreExercisedWhenThatPaysMore) {
    const struct {
        const char* word;
        const char* yearWord;
        Date forced;
        Date exercised;  // the trading day before
        const char* month;
    } cases[] = {
        // Cattle ready on 20 July 1985, sold a week later, a Monday; August had fallen below the
        // strike bought in February.
        {"steer", "7853", D(1985, 7, 29), D(1985, 7, 26), "Aug 85"},
        // Corn 1981 stored for nine months, to 27 July 1982; Sep 82 well below its strike.
        {"kernel", "7813", D(1982, 7, 27), D(1982, 7, 26), "Sep 82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.yearWord);
        Session start;
        ScriptedShell shell;
        ASSERT_EQ(StartCodeWordSeason(start, shell, FARMRISK_DATA_DIR, c.word, c.yearWord, 1), -1);
        ASSERT_EQ(Day(SeasonLastDay(start)), Day(c.forced));
        RoutinePlay p(start);
        const int crop = p.CropContracts();
        const SeasonResult r = PlayRoutine(p, RoutinePutFloor(), c.forced);
        ASSERT_TRUE(r.bPlayed) << r.sNote;
        EXPECT_EQ(Day(r.vSaleDay), Day(c.forced));
        int puts = 0, futures = 0;
        for (int i = 1; i <= p.s.giPositions; ++i) {
            const tPosition& x = p.s.gtPosition[static_cast<std::size_t>(i)];
            EXPECT_EQ(p.s.gtContract[static_cast<std::size_t>(x.iContract)].sDescription, c.month);
            if (x.iType == TYPE_PUT) {
                ++puts;
                EXPECT_EQ(x.iStatus, STATUS_EXERCISED) << StatusWord(x.iStatus);
                EXPECT_EQ(Day(x.vDateOut), Day(c.exercised));
                continue;
            }
            // Sold at the strike by the exercise, bought back by the closing-out at the sale.
            ++futures;
            EXPECT_EQ(x.iSide, SIDE_SELL);
            EXPECT_EQ(Day(x.vDateIn), Day(c.exercised));
            EXPECT_EQ(Day(x.vDateOut), Day(c.forced));
        }
        EXPECT_EQ(puts, crop);
        EXPECT_EQ(futures, crop);
        // The same puts left to the closing-out of the forced sale.
        const SeasonResult soldBack =
            PlayRoutine(start, {"sold back", RoutinePutFloor().onFirstDay, nullptr}, c.forced);
        ASSERT_TRUE(soldBack.bPlayed);
        EXPECT_GT(r.cNetProfit, soldBack.cNetProfit);
    }
}

// Wheat 1981 fell from $4.27 to $3.31 while the crop grew: in the review, a floor that lasts
// until the sale must pay for itself.
TEST(RoutinePutFloor, TheReviewsFloorPaysInAFallingSeason) {
    Session start;
    ScriptedShell shell;
    ASSERT_EQ(StartCodeWordSeason(start, shell, FARMRISK_DATA_DIR, "durum", "7813", 1), -1);
    const std::vector<SeasonResult> rows = ReviewSeason(start, Date());
    const SeasonResult& none = Row(rows, "No pricing, first sale day");
    const SeasonResult& floor = Row(rows, "Routine put floor");
    ASSERT_TRUE(none.bPlayed && floor.bPlayed);
    EXPECT_EQ(Day(floor.vSaleDay), Day(none.vSaleDay));
    EXPECT_GT(floor.cNetPerUnit.ToDouble() - none.cNetPerUnit.ToDouble(), 0.50);
}

}  // namespace
