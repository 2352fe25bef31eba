// Expiry as the days go by: the notices (each once per contract and kind), the automatic
// liquidation of futures, long options expiring worthless, short options assigned or expiring,
// and positions whose last day went by while no revaluation ran.

#include <gtest/gtest.h>

#include <map>

#include "core/format.h"
#include "core/trading_days.h"
#include "trading/ledger.h"
#include "trading/order_entry.h"
#include "trading/positions.h"
#include "trading/quotes.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

// July futures last trade on Friday 19 July 1985; grain options expire 20 working days earlier,
// on Friday 21 June. The displayed contract is December, quoted every weekday.
class ExpiryTest : public TradingTest {
  protected:
    void SetUp() override {
        PrepareSession(s, CORN);
        jul = AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19), [](int) { return 2.60; });
        dec = AddContract(s, "Dec 85", D(1985, 1, 7), D(1985, 12, 13),
                          [](int k) { return 2.70 + (k % 2 == 0 ? 0.02 : 0.0); });
        s.giContract = dec;
        MoveTo(s, D(1985, 5, 1));
        s.gcMarginCash = s.gcMarginAccount = Currency(10000);
    }
    void Open(int side, int type, double price, double strike = 0) {
        ExecuteOneContract(s, shell, CornTicket(jul, side, type, price, strike));
    }
    // Moves the latest day forward one trading day at a time up to `to`, revaluing each day, and
    // records on which day each message appeared.
    void AdvanceTo(Date to) {
        for (int day = 0; s.gvDateLatest < to; ++day) {
            ASSERT_LT(day, 1000) << "no end to the trading days";
            MoveTo(s, TradingDayOnOrAfter(s, s.gvDateLatest + 1));
            const std::size_t before = shell.messages.size();
            UpdatePositions(s, shell);
            for (std::size_t i = before; i < shell.messages.size(); ++i) {
                shownOn[shell.messages[i].text].push_back(FormatDate(s.gvDateLatest, "mm/dd/yy"));
            }
        }
    }
    void SetJulyClose(Date day, double close) { QuoteOn(s, jul, day).cClose = C(close); }
    const tPosition& Pos(int i) const { return s.gtPosition[static_cast<std::size_t>(i)]; }

    int jul = 0;
    int dec = 0;
    std::map<std::string, std::vector<std::string>> shownOn;
};

using Days = std::vector<std::string>;

TEST_F(ExpiryTest, FuturesNoticesComeOnceAndTheLastDayLiquidates) {
    Open(SIDE_BUY, TYPE_FUTURES, 2.50);
    Open(SIDE_BUY, TYPE_FUTURES, 2.50);
    SetJulyClose(D(1985, 7, 19), 2.66);
    AdvanceTo(D(1985, 7, 26));
    EXPECT_EQ(shownOn["Jul 85 futures will expire in 15 working days."], Days{"06/28/85"});
    EXPECT_EQ(shownOn["Jul 85 futures will expire in 5 working days."], Days{"07/12/85"});
    EXPECT_EQ(shownOn["Jul 85 futures will be liquidated automatically."], Days{"07/19/85"});
    EXPECT_EQ(shell.messages.size(), 3u);
    ASSERT_EQ(s.giPositions, 2);  // each liquidation offsets its own position
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Pos(i).iStatus, STATUS_CLOSED) << i;
        EXPECT_EQ(Pos(i).vDateOut, D(1985, 7, 19)) << i;
    }
    EXPECT_EQ(Pos(1).cSoldAt, C(2.66));
    EXPECT_EQ(Pos(1).cGain, Currency(800 - 60));
    EXPECT_EQ(Pos(2).cGain, Currency(800 - 60));
    // Four commissions and the two price differences.
    EXPECT_EQ(s.gcMarginCash, Currency(10000 - 120 + 1600));
    EXPECT_EQ(s.gcMarginAccount, s.gcMarginCash);
}

TEST_F(ExpiryTest, NoticesLiquidationAndExpiryFallOnTheirWorkingDays) {
    // Working days counted back from the futures' last trading day: the futures notices 15 and 5
    // before it, the liquidation on it; options expire 20 working days before it for grain, 15
    // for livestock, with their notices 15 and 5 working days before that.
    struct Row {
        int commodity;
        const char* description;
        Date last;
        const char *futures15, *futures5, *liquidated, *options15, *options5, *expired;
    } rows[] = {
        {CORN, "Jul 85", D(1985, 7, 19),  // a Friday
         "06/28/85", "07/12/85", "07/19/85", "05/31/85", "06/14/85", "06/21/85"},
        {CORN, "Jul 85", D(1985, 7, 17),  // a Wednesday
         "06/26/85", "07/10/85", "07/17/85", "05/29/85", "06/12/85", "06/19/85"},
        {CORN, "Jul 85", D(1985, 7, 15),  // a Monday: each day falls back over a weekend
         "06/24/85", "07/08/85", "07/15/85", "05/27/85", "06/10/85", "06/17/85"},
        {LIVE_CATTLE, "Aug 85", D(1985, 8, 21),  // livestock options: 15 working days
         "07/31/85", "08/14/85", "08/21/85", "07/10/85", "07/24/85", "07/31/85"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.description + std::string(" last trading on ") +
                     FormatDate(r.last, "ddd m/d/yy"));
        PrepareSession(s, r.commodity);
        shownOn.clear();
        jul = AddContract(s, r.description, D(1985, 1, 7), r.last, [](int) { return 2.60; });
        dec = AddContract(s, "Dec 85", D(1985, 1, 7), D(1985, 12, 13), [](int) { return 2.70; });
        s.giContract = dec;
        MoveTo(s, D(1985, 5, 1));
        s.gcMarginCash = s.gcMarginAccount = Currency(10000);
        Open(SIDE_BUY, TYPE_FUTURES, 2.50);
        Open(SIDE_BUY, TYPE_PUT, 0.10, 2.40);  // out of the money: it expires worthless
        AdvanceTo(r.last + 7);
        const std::string d = r.description;
        EXPECT_EQ(shownOn[d + " futures will expire in 15 working days."], Days{r.futures15});
        EXPECT_EQ(shownOn[d + " futures will expire in 5 working days."], Days{r.futures5});
        EXPECT_EQ(shownOn[d + " futures will be liquidated automatically."], Days{r.liquidated});
        EXPECT_EQ(shownOn[d + " options will expire in 15 working days."], Days{r.options15});
        EXPECT_EQ(shownOn[d + " options will expire in 5 working days."], Days{r.options5});
        EXPECT_EQ(shownOn[d + " long options expired worthless."], Days{r.expired});
        EXPECT_EQ(Pos(1).vDateOut, r.last);
    }
}

TEST_F(ExpiryTest, GrainOptionsNoticeThirtyFiveAndExpireTwentyWorkingDaysBefore) {
    Open(SIDE_BUY, TYPE_PUT, 0.10, 2.90);  // deep in the money: still never exercised
    Open(SIDE_BUY, TYPE_CALL, 0.05, 2.70);
    AdvanceTo(D(1985, 6, 28));
    EXPECT_EQ(shownOn["Jul 85 options will expire in 15 working days."], Days{"05/31/85"});
    EXPECT_EQ(shownOn["Jul 85 options will expire in 5 working days."], Days{"06/14/85"});
    EXPECT_EQ(shownOn["Jul 85 long options expired worthless."], Days{"06/21/85"});
    EXPECT_EQ(shell.messages.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Pos(i).iStatus, STATUS_EXPIRED) << i;
        EXPECT_EQ(Pos(i).vDateOut, D(1985, 6, 21)) << i;
    }
    EXPECT_EQ(Pos(1).cGain, Currency(-500 - 30));
    EXPECT_EQ(Pos(2).cGain, Currency(-250 - 30));
    EXPECT_EQ(s.giPositions, 2);  // no futures position came of it
}

TEST_F(ExpiryTest, WhatIsDueOnAnExchangeHolidayComesOnTheNextTradingDay) {
    Open(SIDE_BUY, TYPE_PUT, 0.10, 2.90);
    Open(SIDE_SELL, TYPE_CALL, 0.08, 2.55);
    SetJulyClose(D(1985, 6, 20), 2.58);  // in the money when the market last traded
    SetJulyClose(D(1985, 6, 24), 2.50);  // out of it when it opens again
    // The options' 5-day notice, their last day and the futures' 15-day notice.
    for (Date closed : {D(1985, 6, 14), D(1985, 6, 21), D(1985, 6, 28)}) CloseExchangeOn(s, closed);
    AdvanceTo(D(1985, 7, 26));
    const char* exercised =
        "Jul 85 short options were exercised; you were forced to take the opposite position in "
        "the futures market.";
    const std::map<std::string, Days> expected = {
        {"Jul 85 options will expire in 15 working days.", {"05/31/85"}},
        {"Jul 85 options will expire in 5 working days.", {"06/17/85"}},
        {"Jul 85 long options expired worthless.", {"06/24/85"}},
        {exercised, {"06/24/85"}},
        {"Jul 85 futures will expire in 15 working days.", {"07/01/85"}},
        {"Jul 85 futures will expire in 5 working days.", {"07/12/85"}},
        {"Jul 85 futures will be liquidated automatically.", {"07/19/85"}},
    };
    EXPECT_EQ(shownOn, expected);
    EXPECT_EQ(Pos(1).vDateOut, D(1985, 6, 24));
    EXPECT_EQ(Pos(2).iStatus, STATUS_EXERCISED);
    ASSERT_EQ(s.giPositions, 3);
    EXPECT_EQ(Pos(3).cSoldAt, C(2.55));  // assigned at the strike
    EXPECT_EQ(Pos(3).iStatus, STATUS_CLOSED);
}

TEST_F(ExpiryTest, ShortOptionsAtExpiryAreAssignedOnlyStrictlyInTheMoney) {
    struct Case {
        int type;
        double strike;
        int status;
        int futuresSide;  // 0: no futures position
    } cases[] = {
        {TYPE_CALL, 2.60, STATUS_EXPIRED, 0},  // settlement equal to the strike: worthless
        {TYPE_CALL, 2.50, STATUS_EXERCISED, STATUS_SHORT},
        {TYPE_PUT, 2.60, STATUS_EXPIRED, 0},
        {TYPE_PUT, 2.70, STATUS_EXERCISED, STATUS_LONG},
        {TYPE_CALL, 2.70, STATUS_EXPIRED, 0},
    };
    for (const auto& c : cases) {
        s = Session();
        shell.messages.clear();
        SetUp();
        Open(SIDE_SELL, c.type, 0.08, c.strike);
        Open(SIDE_SELL, c.type, 0.08, c.strike);
        AdvanceTo(D(1985, 6, 21));
        const char* notice = c.status == STATUS_EXPIRED
                                 ? "Jul 85 short options expired worthless to buyer; you retain "
                                   "the premium as profit."
                                 : "Jul 85 short options were exercised; you were forced to take "
                                   "the opposite position in the futures market.";
        EXPECT_EQ(shownOn[notice], Days{"06/21/85"}) << c.type << " " << c.strike;
        shownOn.clear();
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(Pos(i).iStatus, c.status);
            EXPECT_EQ(Pos(i).cGain, Currency(400 - 30));
            EXPECT_EQ(Pos(i).vDateOut, D(1985, 6, 21));
        }
        ASSERT_EQ(s.giPositions, c.futuresSide == 0 ? 2 : 4) << c.strike;
        for (int i = 3; i <= s.giPositions; ++i) {
            EXPECT_EQ(Pos(i).iType, TYPE_FUTURES);
            EXPECT_EQ(Pos(i).iStatus, c.futuresSide);
            EXPECT_EQ(c.futuresSide == STATUS_LONG ? Pos(i).cBoughtAt : Pos(i).cSoldAt,
                      C(c.strike));
            EXPECT_EQ(Pos(i).cMargin, Currency(800));
            EXPECT_EQ(Pos(i).vDateIn, D(1985, 6, 21));
        }
        // The futures taken on at the strike are valued in the same pass, at 2.60.
        const Currency each =
            5000L * (c.futuresSide == STATUS_LONG ? C(2.60) - C(c.strike) : C(c.strike) - C(2.60));
        EXPECT_EQ(s.gcFuturesOpenGain, c.futuresSide == 0 ? Currency() : each + each);
    }
}

TEST_F(ExpiryTest, AnAssignmentThatOffsetsEarlierFuturesLeavesConsistentSums) {
    Open(SIDE_BUY, TYPE_FUTURES, 2.50);
    Open(SIDE_SELL, TYPE_CALL, 0.08, 2.40);
    AdvanceTo(D(1985, 6, 21));
    // Assigned at 2.40: the sale closes the long futures bought at 2.50.
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cGain, Currency(-500 - 60));
    EXPECT_EQ(Pos(2).iStatus, STATUS_EXERCISED);
    EXPECT_EQ(s.giPositions, 2);
    EXPECT_EQ(s.gcFuturesOpenGain, Currency());
    EXPECT_EQ(s.gcMarginCommitted, Currency());
    EXPECT_EQ(s.gcRealizedGain, Currency(-560));
    EXPECT_EQ(s.gcOptionsRealizedGain, Currency(400 - 30));
    EXPECT_EQ(s.gcMarginAccount, s.gcMarginCash);
    EXPECT_EQ(s.gcMarginCash, Currency(10000 - 90 + 400 - 500));
}

TEST_F(ExpiryTest, ALastDayWithoutRevaluationIsCaughtUpTheNextDay) {
    Open(SIDE_BUY, TYPE_FUTURES, 2.50);
    SetJulyClose(D(1985, 7, 18), 2.64);
    SetJulyClose(D(1985, 7, 19), 0.0);  // no settlement on the last day: the one before serves
    AdvanceTo(D(1985, 7, 18));
    MoveTo(s, D(1985, 7, 19));
    s.giDayLatest = 0;  // the displayed contract had no quote that day: nothing was examined
    UpdatePositions(s, shell);
    EXPECT_EQ(Pos(1).iStatus, STATUS_LONG);
    AdvanceTo(D(1985, 7, 22));
    EXPECT_EQ(shownOn["Jul 85 futures will be liquidated automatically."], Days{"07/22/85"});
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cSoldAt, C(2.64));
    EXPECT_EQ(Pos(1).vDateOut, D(1985, 7, 22));
    EXPECT_EQ(s.gcFuturesOpenGain, Currency());
    EXPECT_EQ(s.gcMarginCommitted, Currency());
    EXPECT_EQ(s.gcMarginAccount, Currency(10000 - 60 + 700));
    // A later day brings no second notice and no second trade.
    AdvanceTo(D(1985, 7, 26));
    EXPECT_EQ(shell.messages.size(), 3u);
    EXPECT_EQ(s.giPositions, 1);
}

TEST_F(ExpiryTest, MissedOptionExpiryUsesTheSettlementOfTheOptionsLastDay) {
    Open(SIDE_BUY, TYPE_PUT, 0.10, 2.90);
    Open(SIDE_SELL, TYPE_CALL, 0.08, 2.55);
    SetJulyClose(D(1985, 6, 21), 2.58);  // in the money on the options' last day
    SetJulyClose(D(1985, 6, 24), 2.50);  // out of it the day after
    AdvanceTo(D(1985, 6, 20));
    MoveTo(s, D(1985, 6, 21));
    s.giDayLatest = 0;
    UpdatePositions(s, shell);
    AdvanceTo(D(1985, 6, 24));
    EXPECT_EQ(Pos(1).iStatus, STATUS_EXPIRED);
    EXPECT_EQ(Pos(1).cGain, Currency(-500 - 30));
    EXPECT_EQ(Pos(2).iStatus, STATUS_EXERCISED);
    ASSERT_EQ(s.giPositions, 3);
    EXPECT_EQ(Pos(3).iStatus, STATUS_SHORT);
    EXPECT_EQ(Pos(3).cSoldAt, C(2.55));
    EXPECT_EQ(shownOn["Jul 85 long options expired worthless."], Days{"06/24/85"});
    // Valued at today's 2.50: the short futures sold at 2.55 gain 250.
    EXPECT_EQ(s.gcFuturesOpenGain, Currency(250));
}

TEST_F(ExpiryTest, FuturesPastTheirLastDayAreNeverValuedAtTheMissingPrice) {
    Open(SIDE_SELL, TYPE_FUTURES, 2.55);
    AdvanceTo(D(1985, 7, 18));
    for (Date d : {D(1985, 7, 19), D(1985, 7, 22), D(1985, 7, 23)}) {
        MoveTo(s, d);
        s.giDayLatest = 0;
        UpdatePositions(s, shell);
    }
    AdvanceTo(D(1985, 7, 24));
    EXPECT_EQ(LastPrice(s, jul), Currency(-1));
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cBoughtAt, C(2.60));
    EXPECT_EQ(s.gcFuturesOpenGain, Currency());
    EXPECT_EQ(s.gcMarginAccount, Currency(10000 - 60 - 250));
}

TEST_F(ExpiryTest, AnOrderTradesAsEnteredWhenItsMarginCheckLiquidatesAnExpiringContract) {
    Open(SIDE_BUY, TYPE_FUTURES, 2.50);
    AdvanceTo(D(1985, 7, 18));
    MoveTo(s, D(1985, 7, 19));  // July's last day: its revaluation sells the July futures
    OrderForm form = LoadOrderForm(s);
    ChooseSide(form, SIDE_SELL);
    ChooseOption(s, shell, form, TYPE_CALL);
    ASSERT_FALSE(form.strikes.empty());
    form.strikeSelected = 0;
    const StrikeLine line = form.strikes[0];
    shell.answers = {MsgAnswer::Yes, MsgAnswer::No};  // execute; no other order
    ExecuteOrder(s, shell, form);
    ASSERT_EQ(s.giPositions, 2);
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);  // liquidated by the margin check's revaluation
    EXPECT_EQ(Pos(1).cSoldAt, C(2.60));
    const tPosition& call = Pos(2);
    EXPECT_EQ(call.iContract, dec);
    EXPECT_EQ(call.iType, TYPE_CALL);
    EXPECT_EQ(call.iStatus, STATUS_SHORT);
    EXPECT_EQ(call.cStrike, line.strike);
    EXPECT_EQ(call.cSoldAt, line.premium);
    EXPECT_EQ(call.cPremium, 5000L * line.premium);
    EXPECT_EQ(call.cMargin, Currency(800));
}

}  // namespace
