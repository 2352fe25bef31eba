// The daily revaluation: settlement prices, the position sums, the maintenance test and the
// margin account, with the net position and the margin requirement.

#include <gtest/gtest.h>

#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/quotes.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

class PositionsTest : public TradingTest {
  protected:
    void SetUp() override {
        PrepareSession(s, CORN);
        jul = AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19), [](int) { return 2.50; });
        dec = AddContract(s, "Dec 85", D(1985, 1, 7), D(1985, 12, 13),
                          [](int k) { return 2.70 + (k % 2 == 0 ? 0.03 : 0.0); });
        s.giContract = dec;
        MoveTo(s, D(1985, 3, 15));
        s.gcMarginCash = Currency(5000);
    }
    // A position as the ledger records it, without going through the accounts.
    void Add(int status, int type, double price, double strike = 0, double premium = 0) {
        tPosition p = Position(jul, type, status, price, strike);
        p.cPremium = C(premium);
        AddPosition(s, p);
    }
    void SetJulyClose(double close) { QuoteOn(s, jul, s.gvDateLatest).cClose = C(close); }
    Currency JulyPremium(int kind, double strike) {
        return 5000L * OptionPremium(s, jul, LastPrice(s, jul), kind, C(strike));
    }
    int jul = 0;
    int dec = 0;
};

TEST_F(PositionsTest, FuturesAreMarkedToMarketWithTheMaintenanceTest) {
    struct Case {
        int status;
        double price, close;
        double openGain, committed;
    } cases[] = {
        {STATUS_LONG, 2.50, 2.40, -500, 1300},  // 800 - 500 < 600: beyond maintenance
        {STATUS_LONG, 2.50, 2.46, -200, 800},   // 600 is not below 600
        {STATUS_LONG, 2.50, 2.4599, -200.5, 1000.5}, {STATUS_SHORT, 2.50, 2.60, -500, 1300},
        {STATUS_SHORT, 2.50, 2.30, 1000, 800},
    };
    for (const auto& c : cases) {
        s.gtPosition.resize(1);
        s.giPositions = 0;
        Add(c.status, TYPE_FUTURES, c.price);
        SetJulyClose(c.close);
        UpdatePositions(s, shell);
        EXPECT_EQ(s.gcContractPrice[static_cast<std::size_t>(jul)], C(c.close));
        EXPECT_EQ(s.gcFuturesOpenGain, C(c.openGain)) << c.close;
        EXPECT_EQ(s.gcMarginCommitted, C(c.committed)) << c.close;
        EXPECT_EQ(s.gcRealizedGain, Currency(-30));
        EXPECT_EQ(s.gcMarginAccount, Currency(5000) + C(c.openGain));
    }
}

TEST_F(PositionsTest, OptionsChangeTheMarginAccountOnlyWhenShortBeyondMaintenance) {
    SetJulyClose(2.55);
    const Currency call = JulyPremium(TYPE_CALL, 2.55);
    ASSERT_GT(call, Currency(300));
    struct Case {
        int status;
        Currency premium;  // paid or received per contract
        Currency value, committed, account;
    } cases[] = {
        // A long option: its value is offset, the account does not move.
        {STATUS_LONG, call - Currency(100), Currency(100), Currency(), Currency(5000)},
        // Sold for 125 more than it is worth now (the 625 / 750 case): not beyond maintenance.
        {STATUS_SHORT, call - Currency(125), Currency(-125), Currency(800), Currency(5000)},
        // 300 under water: 500 < 600, beyond maintenance; the loss reaches the account.
        {STATUS_SHORT, call - Currency(300), Currency(-300), Currency(1100), Currency(4700)},
    };
    for (const auto& c : cases) {
        s.gtPosition.resize(1);
        s.giPositions = 0;
        Add(c.status, TYPE_CALL, 0.1, 2.55, c.premium.ToDouble());
        UpdatePositions(s, shell);
        EXPECT_EQ(s.gcOptionsOpenValue, c.value);
        EXPECT_EQ(s.gcMarginCommitted, c.committed);
        EXPECT_EQ(s.gcMarginAccount, c.account);
        EXPECT_EQ(s.gcRealizedGain, Currency(-30));
    }
}

TEST_F(PositionsTest, ClosedPositionsCountInTheRealizedSums) {
    Add(STATUS_CLOSED, TYPE_FUTURES, 2.50);
    s.gtPosition[1].cGain = Currency(440);
    Add(STATUS_EXPIRED, TYPE_PUT, 0.1, 2.40, 500);
    s.gtPosition[2].cGain = Currency(-530);
    Add(STATUS_EXERCISED, TYPE_CALL, 0.1, 2.40, 500);
    s.gtPosition[3].cGain = Currency(470);
    Add(STATUS_LONG, TYPE_FUTURES, 2.50);
    SetJulyClose(2.52);
    UpdatePositions(s, shell);
    EXPECT_EQ(s.gcRealizedGain, Currency(440 - 30));
    EXPECT_EQ(s.gcOptionsRealizedGain, Currency(-530 + 470));
    EXPECT_EQ(s.gcFuturesOpenGain, Currency(100));
    EXPECT_EQ(s.gcMarginCommitted, Currency(800));
}

TEST_F(PositionsTest, NothingIsExaminedWhenTheLatestDayIsNotOnDisplay) {
    Add(STATUS_LONG, TYPE_FUTURES, 2.50);
    SetJulyClose(2.40);
    s.gcMarginCommitted = s.gcFuturesOpenGain = s.gcMarginCall = Currency(99);
    s.giDayLatest = 0;
    UpdatePositions(s, shell);
    EXPECT_EQ(s.gcContractPrice[static_cast<std::size_t>(jul)], C(2.40));  // still recorded
    EXPECT_EQ(s.gcFuturesOpenGain, Currency());
    EXPECT_EQ(s.gcMarginCommitted, Currency());
    EXPECT_EQ(s.gcMarginCall, Currency());
    EXPECT_EQ(s.gcRealizedGain, Currency());
    EXPECT_EQ(s.gcMarginAccount, s.gcMarginCash);
}

TEST_F(PositionsTest, NetPositionAndMarginRequirement) {
    Add(STATUS_LONG, TYPE_FUTURES, 2.50);
    Add(STATUS_LONG, TYPE_FUTURES, 2.50);
    Add(STATUS_SHORT, TYPE_FUTURES, 2.55);
    Add(STATUS_CLOSED, TYPE_FUTURES, 2.50);
    Add(STATUS_LONG, TYPE_PUT, 0.1, 2.40);
    Add(STATUS_SHORT, TYPE_CALL, 0.1, 2.60);
    Add(STATUS_SHORT, TYPE_CALL, 0.1, 2.60);
    Add(STATUS_EXPIRED, TYPE_CALL, 0.1, 2.60);
    struct Case {
        int type;
        double strike;
        int net;
    } cases[] = {{TYPE_FUTURES, 0, 1},
                 {TYPE_PUT, 2.40, 1},
                 {TYPE_CALL, 2.60, -2},
                 {TYPE_CALL, 2.70, 0},
                 {TYPE_PUT, 2.60, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NetPosition(s, jul, c.type, C(c.strike)), c.net) << c.type << " " << c.strike;
    }
    EXPECT_EQ(NetPosition(s, dec, TYPE_FUTURES, Currency()), 0);
    // Three open futures and two short calls; the long put and ended positions need none.
    EXPECT_EQ(TotalMarginRequired(s), Currency(5 * 800));
    s.giCommodity = SOYBEANS;
    EXPECT_EQ(TotalMarginRequired(s), Currency(5 * 2000));
}

}  // namespace
