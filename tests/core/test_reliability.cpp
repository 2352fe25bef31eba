// Faults the random-play soak found in the day advance, each pinned by the smallest season that
// shows it (the refused day step that kept the browsed day is a golden case,
// tests/golden/expired-contract-stops-the-day.golden).

#include <gtest/gtest.h>

#include "core/session_state.h"
#include "season/marketing.h"
#include "support/scripted_shell.h"
#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/trading_fixture.h"

namespace {

// Hogs whose July contract stopped trading on Friday 24 July 1992 while the display showed no
// quote; on Monday the exercise is over, so the expiry trade is refused, and the forced sale must
// settle the position at July's last close, not at the "no price" of -1.
TEST(MarketingReliability, TheSaleSettlesAPositionWhoseMarketClosedAtItsLastClose) {
    using namespace trading_test;
    Session s;
    ScriptedShell shell;
    PrepareSession(s, LIVE_HOGS);
    const int jul =
        AddContract(s, "Jul 92", D(1991, 11, 4), D(1992, 7, 24), [](int) { return 45.0; });
    const int aug =
        AddContract(s, "Aug 92", D(1992, 7, 27), D(1992, 8, 14), [](int) { return 47.0; });
    s.gvDateHarvest = D(1992, 7, 20);
    s.glProduction = 2350;
    s.giContract = jul;
    MoveTo(s, D(1992, 7, 1));
    s.gcMarginCash = s.gcMarginAccount = Currency(5000);
    ExecuteOneContract(s, shell, FuturesTicket(s, jul, SIDE_SELL, C(46.0)));
    s.giContract = aug;
    MoveTo(s, D(1992, 7, 24));  // Aug 92 has no quote yet: nothing is valued, nothing expires
    UpdatePositions(s, shell);
    MoveTo(s, D(1992, 7, 27));
    ASSERT_TRUE(IsExerciseOver(s));
    UpdatePositions(s, shell);  // the overdue liquidation is refused: the exercise is over
    ASSERT_EQ(s.gtPosition[1].iStatus, STATUS_SHORT);

    MarketInventory(s, shell);
    EXPECT_EQ(s.giMarketed, 1);
    ASSERT_EQ(s.giPositions, 1);
    EXPECT_EQ(s.gtPosition[1].iStatus, STATUS_CLOSED);
    EXPECT_EQ(s.gtPosition[1].cBoughtAt, C(45.0));
    EXPECT_EQ(s.gtPosition[1].cGain, Currency(400 - 60));
    EXPECT_EQ(s.gcMarginCash, Currency(5000 - 60 + 400));
}

}  // namespace
