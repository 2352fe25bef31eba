// Faults the random-play soak found in the trading engine, each pinned by the smallest season
// that shows it.

#include <gtest/gtest.h>

#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/quotes.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

// July corn trades until Friday 19 July 1985 (its options until 21 June); the display may show
// March 86, whose quotes only begin in September, so that no quote is on display.
class ReliabilityTest : public TradingTest {
  protected:
    void SetUp() override {
        s = Session();
        shell.messages.clear();
        PrepareSession(s, CORN);
        jul = AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19), [](int) { return 2.60; });
        mar = AddContract(s, "Mar 86", D(1985, 9, 2), D(1986, 3, 14), [](int) { return 2.80; });
        s.giContract = jul;
        MoveTo(s, D(1985, 5, 1));
        s.gcMarginCash = s.gcMarginAccount = Currency(10000);
    }
    void Open(int side, int type, double price, double strike = 0) {
        ExecuteOneContract(s, shell, CornTicket(jul, side, type, price, strike));
    }
    // The latest day moves on while the display shows March 86, which has no quote yet.
    void MoveWithoutAQuoteOnDisplay(Date day) {
        s.giContract = mar;
        MoveTo(s, day);
        ASSERT_EQ(s.giDayLatest, 0);
    }
    const tPosition& Pos(int i) const { return s.gtPosition[static_cast<std::size_t>(i)]; }

    int jul = 0, mar = 0;
};

// An expired or assigned short option commits no margin any more: the record of an ended
// position must not carry the margin it held while open.
TEST_F(ReliabilityTest, EndedShortOptionsCommitNoMargin) {
    struct Case {
        const char* name;
        int type;
        double strike;
        int status;
    };
    const Case cases[] = {{"call out of the money expires", TYPE_CALL, 2.80, STATUS_EXPIRED},
                          {"call in the money is assigned", TYPE_CALL, 2.40, STATUS_EXERCISED},
                          {"put in the money is assigned", TYPE_PUT, 2.80, STATUS_EXERCISED}};
    for (const Case& c : cases) {
        SetUp();
        Open(SIDE_SELL, c.type, 0.05, c.strike);
        ASSERT_EQ(Pos(1).cMargin, Currency(800)) << c.name;
        MoveTo(s, D(1985, 6, 21));  // the options' last day
        UpdatePositions(s, shell);
        EXPECT_EQ(Pos(1).iStatus, c.status) << c.name;
        EXPECT_EQ(Pos(1).cMargin, Currency()) << c.name;
        EXPECT_EQ(Pos(1).cGain, C(0.05 * 5000 - 30)) << c.name;
    }
}

// Futures whose last day goes by while the display has no quote are settled at their final close
// (tests/golden/futures-settle-without-a-quote-on-display.golden); options past their last day
// likewise: a long one expires, a short one is assigned at the settlement of the options' last
// day.
TEST_F(ReliabilityTest, OptionsPastTheirLastDayWithoutAQuoteOnDisplayExpire) {
    QuoteOn(s, jul, D(1985, 6, 21)).cClose = C(2.70);
    Open(SIDE_BUY, TYPE_PUT, 0.04, 2.50);
    Open(SIDE_SELL, TYPE_CALL, 0.06, 2.60);
    MoveWithoutAQuoteOnDisplay(D(1985, 6, 24));
    UpdatePositions(s, shell);
    EXPECT_EQ(Pos(1).iStatus, STATUS_EXPIRED);
    EXPECT_EQ(Pos(2).iStatus, STATUS_EXERCISED);
    ASSERT_EQ(s.giPositions, 3);
    EXPECT_EQ(Pos(3).iType, TYPE_FUTURES);
    EXPECT_EQ(Pos(3).iStatus, STATUS_SHORT);
    EXPECT_EQ(Pos(3).cSoldAt, C(2.60));
    // Nothing is valued while no quote is on display.
    EXPECT_EQ(s.gcMarginAccount, s.gcMarginCash);
}

// Positions still trading are left alone on a day without a quote on display: no notice, no
// expiry, no valuation.
TEST_F(ReliabilityTest, PositionsStillTradingAreLeftAloneWithoutAQuoteOnDisplay) {
    Open(SIDE_BUY, TYPE_FUTURES, 2.50);
    Open(SIDE_BUY, TYPE_CALL, 0.04, 2.70);
    MoveWithoutAQuoteOnDisplay(D(1985, 6, 21));  // the options' last day itself
    shell.messages.clear();
    UpdatePositions(s, shell);
    EXPECT_EQ(Pos(1).iStatus, STATUS_LONG);
    EXPECT_EQ(Pos(2).iStatus, STATUS_LONG);
    EXPECT_TRUE(shell.messages.empty());
}

}  // namespace
