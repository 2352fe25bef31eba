// The position ledger: single-contract execution offsets the first open opposite position or
// opens a new one, and moves commissions and premiums through the margin account.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "trading/ledger.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

class LedgerTest : public TradingTest {
  protected:
    void SetUp() override {
        PrepareSession(s, CORN);
        AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19), [](int) { return 2.50; });
        AddContract(s, "Sep 85", D(1985, 1, 7), D(1985, 9, 20), [](int) { return 2.60; });
        MoveTo(s, D(1985, 3, 15));
        s.gcMarginCash = s.gcMarginAccount = Currency(5000);
    }
    void Trade(int side, int type, double price, double strike = 0, int contract = 0) {
        ExecuteOneContract(s, shell, CornTicket(contract, side, type, price, strike));
    }
    const tPosition& Pos(int i) const { return s.gtPosition[static_cast<std::size_t>(i)]; }
    void ExpectMarginCash(double amount) {
        EXPECT_EQ(s.gcMarginCash, C(amount));
        EXPECT_EQ(s.gcMarginAccount, C(amount));
    }
};

TEST_F(LedgerTest, BuyingOneFuturesContractOpensALongPosition) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    ExpectMarginCash(5000 - 30);
    ASSERT_EQ(s.giPositions, 1);
    const tPosition& p = Pos(1);
    EXPECT_EQ(p.iStatus, STATUS_LONG);
    EXPECT_EQ(p.iSide, SIDE_BUY);
    EXPECT_EQ(p.iType, TYPE_FUTURES);
    EXPECT_EQ(p.cBoughtAt, C(2.50));
    EXPECT_EQ(p.cSoldAt, Currency());
    EXPECT_EQ(p.cMargin, Currency(800));
    EXPECT_EQ(p.cGain, Currency(-30));
    EXPECT_EQ(p.cStrike, Currency());
    EXPECT_EQ(p.cPremium, Currency());
    EXPECT_EQ(p.vDateIn, D(1985, 3, 15));
    EXPECT_TRUE(p.vDateOut.IsEmpty());
}

TEST_F(LedgerTest, SellingClosesTheFirstOfTwoIdenticalLongPositions) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    MoveTo(s, D(1985, 3, 22));
    Trade(SIDE_SELL, TYPE_FUTURES, 2.5625);
    ASSERT_EQ(s.giPositions, 2);
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cSoldAt, C(2.5625));
    EXPECT_EQ(Pos(1).cGain, Currency(312 - 60) + C(0.5));  // 0.0625 x 5000 - 60
    EXPECT_EQ(Pos(1).cMargin, Currency());
    EXPECT_EQ(Pos(1).vDateOut, D(1985, 3, 22));
    EXPECT_EQ(Pos(2).iStatus, STATUS_LONG);
    // Three commissions, and the price difference alone.
    ExpectMarginCash(5000 - 90 + 312.5);
}

TEST_F(LedgerTest, OffsettingMatchesContractTypeAndStrike) {
    Trade(SIDE_BUY, TYPE_CALL, 0.10, 2.60);
    Trade(SIDE_SELL, TYPE_CALL, 0.12, 2.70);     // another strike: a new short call
    Trade(SIDE_SELL, TYPE_PUT, 0.12, 2.60);      // another type
    Trade(SIDE_SELL, TYPE_CALL, 0.12, 2.60, 1);  // another contract
    ASSERT_EQ(s.giPositions, 4);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(Pos(i).iStatus, STATUS_SHORT) << i;
    EXPECT_EQ(Pos(1).iStatus, STATUS_LONG);
    Trade(SIDE_BUY, TYPE_CALL, 0.08, 2.70);  // buys back the short 2.70 call
    EXPECT_EQ(Pos(2).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(2).cGain, Currency(200 - 60));
}

TEST_F(LedgerTest, OptionPremiumsMoveThroughTheMarginAccount) {
    // A sold option: the premium per contract comes in, less the commission.
    Trade(SIDE_SELL, TYPE_CALL, 0.125, 2.60);
    ExpectMarginCash(5000 + 625 - 30);
    EXPECT_EQ(Pos(1).cPremium, Currency(625));
    EXPECT_EQ(Pos(1).cStrike, C(2.60));
    EXPECT_EQ(Pos(1).cSoldAt, C(0.125));
    // A bought option closed by a sale at 0.1500 per bushel: 750 comes in, less the commission.
    Trade(SIDE_BUY, TYPE_PUT, 0.10, 2.40);
    ExpectMarginCash(5000 + 625 - 30 - 500 - 30);
    Trade(SIDE_SELL, TYPE_PUT, 0.15, 2.40);
    ExpectMarginCash(5000 + 625 - 30 - 500 - 30 + 750 - 30);
    EXPECT_EQ(Pos(2).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(2).cGain, Currency(250 - 60));
    // Buying back the sold call at 0.20: 1000 goes out.
    Trade(SIDE_BUY, TYPE_CALL, 0.20, 2.60);
    ExpectMarginCash(5000 + 625 - 30 - 500 - 30 + 750 - 30 - 1000 - 30);
    EXPECT_EQ(Pos(1).cGain, Currency(-375 - 60));
}

TEST_F(LedgerTest, RefusedAfterMarketingAndAfterTheEndOfTheExercise) {
    struct Case {
        int marketed;
        Date latest;
        const char* message;  // nullptr: the trade goes through
    } cases[] = {
        {1, D(1985, 3, 15), kAlreadyMarketedMessage},
        {0, D(1986, 7, 8), kExerciseOverMessage},  // ready 1 Oct 1985 + 9 months + 7 days
        {0, D(1986, 7, 7), nullptr},
        {3, D(1986, 7, 8), nullptr},  // closing out at marketing goes through
    };
    s.gvDateHarvest = D(1985, 10, 1);
    for (const auto& c : cases) {
        s.giMarketed = c.marketed;
        s.gvDateLatest = c.latest;
        shell.messages.clear();
        const int before = s.giPositions;
        const Currency cash = s.gcMarginCash;
        Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
        if (c.message != nullptr) {
            ASSERT_EQ(shell.messages.size(), 1u);
            EXPECT_EQ(shell.messages[0].text, c.message);
            EXPECT_EQ(s.giPositions, before);
            EXPECT_EQ(s.gcMarginCash, cash);
        } else {
            EXPECT_TRUE(shell.messages.empty());
            EXPECT_EQ(s.giPositions, before + 1);
        }
    }
}

// A ledger where the order's opposite positions are scattered among closed ones, positions on the
// order's own side, other strikes, other kinds and the other contract.
void MixedLedger(Session& s, ScriptedShell& shell) {
    const auto trade = [&](int side, int type, double price, double strike = 0, int contract = 0) {
        ExecuteOneContract(s, shell, CornTicket(contract, side, type, price, strike));
    };
    for (int round = 0; round < 3; ++round) {
        trade(SIDE_BUY, TYPE_CALL, 0.10, 2.60);     // a long the order may offset
        trade(SIDE_SELL, TYPE_CALL, 0.12, 2.60);    // closes the first open long 2.60 call
        trade(SIDE_BUY, TYPE_CALL, 0.10, 2.70);     // another strike
        trade(SIDE_BUY, TYPE_PUT, 0.10, 2.60);      // another kind
        trade(SIDE_BUY, TYPE_CALL, 0.10, 2.60, 1);  // another contract
        trade(SIDE_BUY, TYPE_CALL, 0.11, 2.60);     // another long the order may offset
        trade(SIDE_SELL, TYPE_CALL, 0.12 + 0.01 * round, 2.70);  // closes the 2.70 call
        trade(SIDE_SELL, TYPE_CALL, 0.09, 2.60, 1);              // closes the other contract's call
        trade(SIDE_BUY, TYPE_CALL, 0.13, 2.60);  // another long the order may offset
    }
    // A short call at another strike after the longs: on the order's side, never offset.
    ExecuteOneContract(s, shell, CornTicket(0, SIDE_SELL, TYPE_CALL, 0.12, 2.80));
}

void ExpectSameLedger(const Session& a, const Session& b) {
    ASSERT_EQ(a.giPositions, b.giPositions);
    for (int i = 1; i <= a.giPositions; ++i) {
        const tPosition& p = a.gtPosition[static_cast<std::size_t>(i)];
        const tPosition& q = b.gtPosition[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.iContract, q.iContract) << i;
        EXPECT_EQ(p.cStrike, q.cStrike) << i;
        EXPECT_EQ(p.iStatus, q.iStatus) << i;
        EXPECT_EQ(p.iType, q.iType) << i;
        EXPECT_EQ(p.iSide, q.iSide) << i;
        EXPECT_EQ(p.vDateIn, q.vDateIn) << i;
        EXPECT_EQ(p.vDateOut, q.vDateOut) << i;
        EXPECT_EQ(p.cBoughtAt, q.cBoughtAt) << i;
        EXPECT_EQ(p.cSoldAt, q.cSoldAt) << i;
        EXPECT_EQ(p.cMargin, q.cMargin) << i;
        EXPECT_EQ(p.cPremium, q.cPremium) << i;
        EXPECT_EQ(p.cGain, q.cGain) << i;
    }
    EXPECT_EQ(a.gcMarginCash, b.gcMarginCash);
    EXPECT_EQ(a.gcMarginAccount, b.gcMarginAccount);
}

TEST_F(LedgerTest, AnOrderOffsetsAndRecordsAsContractsTradedOneAtATime) {
    MixedLedger(s, shell);
    MoveTo(s, D(1985, 3, 22));
    const int before = s.giPositions;
    // Six open long 2.60 calls of the first contract and more contracts sold than that: every
    // long is offset in ledger order, then the rest open new shorts behind the ledger.
    for (int quantity : {1, 4, 6, 9}) {
        Session oneAtATime = s;
        Session wholeOrder = s;
        const TradeTicket sale = CornTicket(0, SIDE_SELL, TYPE_CALL, 0.15, 2.60);
        for (int i = 0; i < quantity; ++i) ExecuteOneContract(oneAtATime, shell, sale);
        ExecuteContracts(wholeOrder, shell, sale, quantity);
        SCOPED_TRACE(quantity);
        ExpectSameLedger(wholeOrder, oneAtATime);
        EXPECT_EQ(wholeOrder.giPositions, before + std::max(0, quantity - 6));
        // The longs offset are the first ones of the ledger, in order.
        std::vector<int> offset;
        for (int i = 1; i <= before; ++i) {
            const tPosition& p = wholeOrder.gtPosition[static_cast<std::size_t>(i)];
            if (p.vDateOut == D(1985, 3, 22)) offset.push_back(i);
        }
        const std::vector<int> longs = {7, 11, 12, 13, 17, 18};
        EXPECT_EQ(offset, std::vector<int>(longs.begin(), longs.begin() + std::min(quantity, 6)));
    }
}

TEST_F(LedgerTest, AnOrderRefusedAfterMarketingIsRefusedForEveryContract) {
    MixedLedger(s, shell);
    s.giMarketed = 1;
    shell.messages.clear();
    const Session before = s;
    ExecuteContracts(s, shell, CornTicket(0, SIDE_SELL, TYPE_CALL, 0.15, 2.60), 3);
    ASSERT_EQ(shell.messages.size(), 3u);
    for (const auto& m : shell.messages) EXPECT_EQ(m.text, kAlreadyMarketedMessage);
    ExpectSameLedger(s, before);
}

TEST(ExerciseOver, GrainNineMonthsAndAWeekLivestockAWeek) {
    Session s;
    PrepareSession(s, CORN);
    s.gvDateHarvest = D(1985, 10, 12) + 0.5;  // ready at noon
    struct Case {
        int commodity;
        Date latest;
        bool over;
    } cases[] = {
        {CORN, D(1986, 7, 19), false},  // 12 Oct + 9 months + 7 days is 19 July at noon
        {CORN, D(1986, 7, 21), true},        {WHEAT, D(1986, 7, 21), true},
        {LIVE_HOGS, D(1985, 10, 19), false}, {LIVE_HOGS, D(1985, 10, 21), true},
    };
    for (const auto& c : cases) {
        s.giCommodity = c.commodity;
        s.gvDateLatest = c.latest;
        EXPECT_EQ(IsExerciseOver(s), c.over) << c.commodity << " " << c.latest.Serial();
    }
}

}  // namespace
