// The pricing choices of one day, worked out with pencil and paper from hand-made quotes.

#include <gtest/gtest.h>

#include <map>

#include "core/graph.h"
#include "core/recording_shell.h"
#include "lesson/pricing_choices.h"
#include "support/session_builder.h"

namespace {

// Flat quotes: no price movement, so the 20-day volatility is nil and, with no interest, a put's
// premium is exactly its intrinsic value (strike minus futures, or nothing out of the money).
Session FlatSession(int commodity, long production, double expense) {
    Session s = NewSession(commodity);
    RecordingShell shell;
    InitializeGraph(s, shell);
    s.glProduction = production;
    s.gcExpectedExpense = C(expense);
    s.gcLoanRate = Currency();
    return s;
}

TEST(PricingChoices, CornDayWithHedgesOpen) {
    Session s = FlatSession(CORN, 97920, 2.33);
    const int dec = AddContract(s, "Dec 85", D(1985, 6, 3), D(1985, 12, 13),
                                [](int) { return 2.50; }, {.cashBasis = -0.20});
    const int mar = AddContract(s, "Mar 86", D(1985, 6, 3), D(1986, 3, 13),
                                [](int) { return 2.60; }, {.cashBasis = -0.15});
    s.giContract = dec;
    MoveTo(s, D(1985, 10, 1));
    // Two short Dec futures at 2.55, one put of strike 2.70 bought for 0.10, and one long Mar
    // future that protects nothing.
    AddPosition(s, Position(dec, TYPE_FUTURES, STATUS_SHORT, 2.55));
    AddPosition(s, Position(dec, TYPE_FUTURES, STATUS_SHORT, 2.55));
    AddPosition(s, Position(dec, TYPE_PUT, STATUS_LONG, 0.10, 2.70));
    AddPosition(s, Position(mar, TYPE_FUTURES, STATUS_LONG, 2.60));

    const PricingChoices c = ComputePricingChoices(s);
    EXPECT_EQ(c.lProduction, 97920);
    EXPECT_EQ(c.cBreakeven, C(2.33));
    EXPECT_EQ(c.cBasis, C(-0.20));              // cash 2.30 - futures 2.50
    EXPECT_EQ(c.cCommissionPerUnit, C(0.012));  // $60 / 5000 bu.
    EXPECT_EQ(c.iContracts, 20);                // 97920 / 5000 = 19.58
    ASSERT_EQ(c.futures.size(), 2u);
    EXPECT_EQ(c.futures[0].cLocked, C(2.288));  // 2.50 - 0.20 - 0.012
    EXPECT_EQ(c.futures[1].cLocked, C(2.388));  // 2.60 at Dec's basis: 2.60 - 0.20 - 0.012

    // Out of the money the put costs nothing but commission; in the money its premium is the
    // whole gain, so the floor is the hedge's 2.288 again.
    const std::map<double, std::pair<double, double>> expected = {
        {2.40, {2.188, 600.00}},    // 2.40 - 0 - 0.012 - 0.20; 20 x $30
        {2.60, {2.288, 10600.00}},  // 2.60 - 0.10 - 0.012 - 0.20; 20 x (0.10 x 5000 + 30)
    };
    int seen = 0;
    for (const PutChoice& p : c.puts) {
        const auto e = expected.find(p.cStrike.ToDouble());
        if (e == expected.end()) continue;
        ++seen;
        EXPECT_EQ(p.cFloor, C(e->second.first)) << p.cStrike.ToDouble();
        EXPECT_EQ(p.cCropCost, C(e->second.second)) << p.cStrike.ToDouble();
    }
    EXPECT_EQ(seen, 2) << "the ladder around 2.50 offers 2.40 and 2.60";

    EXPECT_EQ(c.lHedgedUnits, 15000);  // 3 hedging contracts x 5000 bu.
    EXPECT_NEAR(c.dHedgedShare, 15000.0 / 97920.0, 1e-12);
    // (2 x (2.55 - 0.20 - 0.012) + (2.70 - 0.10 - 0.012 - 0.20)) / 3 = 7.064 / 3
    EXPECT_EQ(c.cLockedSoFar, C(2.3547));
}

TEST(PricingChoices, CattleAfterTheSaleCountsTheWholeHerd) {
    Session s = FlatSession(LIVE_CATTLE, 0, 60.50);
    s.glSold = 900;
    const int aug = AddContract(s, "Aug 85", D(1985, 3, 4), D(1985, 8, 30),
                                [](int) { return 58.00; }, {.cashBasis = 1.25});
    s.giContract = aug;
    MoveTo(s, D(1985, 7, 1));

    const PricingChoices c = ComputePricingChoices(s);
    EXPECT_EQ(c.lProduction, 900);
    EXPECT_EQ(c.iContracts, 2);                // 900 / 400 = 2.25
    EXPECT_EQ(c.cCommissionPerUnit, C(0.15));  // $60 / 400 cwt.
    ASSERT_EQ(c.futures.size(), 1u);
    EXPECT_EQ(c.futures[0].cLocked, C(59.10));  // 58.00 + 1.25 - 0.15
    EXPECT_EQ(c.lHedgedUnits, 0);
    EXPECT_EQ(c.cLockedSoFar, Currency());

    // Each line shows its arithmetic with the figures it was made of.
    std::map<std::string, ChoiceLine> lines;
    for (const ChoiceLine& l : PricingChoiceLines(s, c)) lines[l.sLabel] = l;
    EXPECT_EQ(lines["Short hedge Aug 85"].sValue, "$59.1000 per cwt.");
    EXPECT_EQ(lines["Short hedge Aug 85"].sHow,
              "futures $58.0000 + basis $1.2500 - commission $0.1500");
    EXPECT_EQ(lines["Breakeven price"].sHow, "expected expenses $54,450.00 / 900 cwt.");
    EXPECT_EQ(lines["Locked in so far"].sValue, "nothing");
}

}  // namespace
