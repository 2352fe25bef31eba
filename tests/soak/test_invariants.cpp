// The invariant checker itself: a sound season passes, through day steps with interest over a
// weekend, trades and banking; and every kind of broken state is named.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "accounts/banking.h"
#include "core/session_state.h"
#include "season/day_advance.h"
#include "season/startup.h"
#include "support/invariants.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/order_entry.h"
#include "trading/positions.h"

namespace {

class InvariantTest : public ::testing::Test {
  protected:
    // Corn 1985: 5,000 in the margin account, a loan of 2,000, a future bought and a put sold,
    // then a week of day steps from Monday to Monday.
    void SetUp() override {
        WriteSyntheticSeason(dir.Path(), CORN, 1985);
        ASSERT_EQ(StartCodeWordSeason(s, shell, dir.Path(), "kernel", "7853", 3), -1);
        ledger.StartSeason(s);
        Bank(BANK_DEPOSIT, "5000");
        ledger.Deposit(Currency(5000));
        Bank(BANK_BORROW, "2000");
        ledger.Borrow(Currency(2000));
        OrderForm form = LoadOrderForm(s);
        ChooseSide(form, SIDE_BUY);
        shell.answers = {MsgAnswer::Yes, MsgAnswer::Yes};  // execute; another order
        ASSERT_TRUE(ExecuteOrder(s, shell, form));
        ChooseSide(form, SIDE_SELL);
        ChooseOption(s, shell, form, TYPE_PUT);
        ASSERT_FALSE(form.strikes.empty());
        form.strikeSelected = 1;
        shell.answers = {MsgAnswer::Yes, MsgAnswer::No};
        ASSERT_FALSE(ExecuteOrder(s, shell, form));
        ASSERT_EQ(s.giPositions, 2);
        for (int i = 0; i < 5; ++i) NextDay(s, shell);
        ASSERT_EQ(s.gvDateLatest.Weekday(), 2);  // Friday to Monday: three days of interest
        ledger.Observe(s);
    }
    void Bank(int kind, const char* amount) {
        AccountWindowModel w = LoadAccountWindow(false);
        BeginOperation(s, w, kind);
        shell.answers = {MsgAnswer::Yes};
        ConfirmAmount(s, shell, w, amount);
    }
    static std::string Joined(const std::vector<std::string>& problems) {
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        return all;
    }

    Session s;
    ScriptedShell shell;
    TempDir dir;
    MoneyLedger ledger;
};

TEST_F(InvariantTest, ASoundSeasonPassesEveryCheck) {
    EXPECT_EQ(Joined(CheckInvariants(s, ledger, Valuation::Fresh)), "");
    EXPECT_GT(ledger.general, Currency(20000 - 5000 + 2000));  // interest was accrued
    EXPECT_EQ(s.gcGeneralAccount, ledger.general);
}

struct Tampering {
    const char* what;
    std::function<void(Session&, MoneyLedger&)> change;
    const char* named;  // a part of the problem the checker must report
    Valuation valuation = Valuation::AsRecorded;
};

tPosition& First(Session& s) {
    return s.gtPosition[1];
}
tPosition& Put(Session& s) {
    return s.gtPosition[2];
}

const Tampering kTamperings[] = {
    {"a cent more in the general account",
     [](Session& s, MoneyLedger&) { s.gcGeneralAccount += Currency::FromTicks(100); },
     "the general account"},
    {"a day of interest the ledger did not see",
     [](Session&, MoneyLedger& l) { l.interestThrough = l.interestThrough - 1; },
     "the general account"},
    {"a dollar off the loan", [](Session& s, MoneyLedger&) { s.gcLoanBalance -= Currency(1); },
     "the loan balance"},
    {"a commission never charged",
     [](Session& s, MoneyLedger&) {
         s.gcMarginCash += Currency(30);
         s.gcMarginAccount += Currency(30);
     },
     "the margin cash"},
    {"the margin account apart from its cash",
     [](Session& s, MoneyLedger&) { s.gcMarginAccount += Currency(1); }, "the margin account"},
    {"an open position with a close date",
     [](Session& s, MoneyLedger&) { First(s).vDateOut = s.gvDateLatest; },
     "open with a close date"},
    {"a closed position still committing margin",
     [](Session& s, MoneyLedger&) {
         First(s).iStatus = STATUS_CLOSED;
         First(s).vDateOut = s.gvDateLatest;
     },
     "still commits a margin"},
    {"an exercised future", [](Session& s, MoneyLedger&) { First(s).iStatus = STATUS_EXERCISED; },
     "a future that is exercised"},
    {"a status out of range", [](Session& s, MoneyLedger&) { First(s).iStatus = 7; }, "status 7"},
    {"a type out of range", [](Session& s, MoneyLedger&) { First(s).iType = 0; }, "type 0"},
    {"a side out of range", [](Session& s, MoneyLedger&) { First(s).iSide = 2; }, "side 2"},
    {"a contract out of range",
     [](Session& s, MoneyLedger&) { First(s).iContract = s.giContracts; }, "contract"},
    {"a trade at a negative price",
     [](Session& s, MoneyLedger&) { First(s).cBoughtAt = Currency(-1); }, "negative price"},
    {"an option's premium not its price",
     [](Session& s, MoneyLedger&) { Put(s).cPremium += Currency(5); }, "premium per contract"},
    {"an open position's gain", [](Session& s, MoneyLedger&) { Put(s).cGain = Currency(); },
     "open with a gain"},
    {"a count of positions off the store", [](Session& s, MoneyLedger&) { s.giPositions = 3; },
     "giPositions"},
    {"a displayed contract out of range",
     [](Session& s, MoneyLedger&) { s.giContract = s.giContracts; }, "giContract"},
    {"a latest day index beyond the quotes",
     [](Session& s, MoneyLedger&) {
         s.giDayLatest = s.giContractDays[static_cast<size_t>(s.giContract)] + 1;
     },
     "giDayLatest"},
    {"a latest day index of another day", [](Session& s, MoneyLedger&) { s.giDayLatest -= 1; },
     "is the quote of"},
    {"a day on display after the latest",
     [](Session& s, MoneyLedger&) {
         s.gvDateCurrent = s.gvDateLatest + 1;
         s.giDayCurrent = 0;
     },
     "after the latest day"},
    {"the closing-out marker left set", [](Session& s, MoneyLedger&) { s.giMarketed = 3; },
     "giMarketed is 3"},
    {"inventory lost", [](Session& s, MoneyLedger&) { s.glProduction -= 1; }, "inventory"},
    {"positions left open after the sale", [](Session& s, MoneyLedger&) { s.giMarketed = 1; },
     "still open after the sale"},
    {"a premium credited ahead",
     [](Session& s, MoneyLedger&) { s.gcMarginAccount += s.gtPosition[2].cPremium; },
     "the margin account"},
    {"an open gain not the settlement's",
     [](Session& s, MoneyLedger&) {
         s.gcFuturesOpenGain += Currency(1);
         s.gcMarginAccount += Currency(1);
     },
     "gcFuturesOpenGain", Valuation::Fresh},
    {"committed margin off", [](Session& s, MoneyLedger&) { s.gcMarginCommitted += Currency(1); },
     "gcMarginCommitted", Valuation::Fresh},
    {"a stale settlement", [](Session& s, MoneyLedger&) { s.gcContractPrice[0] += Currency(1); },
     "settlement recorded", Valuation::Fresh},
    {"a future bought a cent off the day's settlement",
     [](Session& s, MoneyLedger&) { First(s).cBoughtAt += Currency::FromDouble(0.01); },
     "opened at"},
    {"a future sold back at another day's settlement",
     [](Session& s, MoneyLedger&) {
         tPosition& f = First(s);
         f.iStatus = STATUS_CLOSED;
         f.vDateOut = s.gvDateLatest;
         f.cMargin = Currency();
         const auto& quotes = s.gtPrice[static_cast<size_t>(f.iContract)];
         size_t d = 1;
         while (quotes[d].vDate < s.gvDateLatest) ++d;
         f.cSoldAt = quotes[d - 1].cClose;  // the trading day before
         f.cGain = 5000L * (f.cSoldAt - f.cBoughtAt) - Currency(60);
     },
     "closed at"},
};

// The put assigned on the day the future was bought: the future may have been taken at its strike,
// and at nothing else but the day's settlement.
TEST_F(InvariantTest, AFutureTakenOnAnExerciseTradesAtTheStrike) {
    tPosition& put = Put(s);
    put.iStatus = STATUS_EXERCISED;
    put.vDateOut = First(s).vDateIn;
    put.cMargin = Currency();
    put.cGain = put.cPremium - Currency(30);
    First(s).cBoughtAt = put.cStrike;
    EXPECT_EQ(Joined(CheckInvariants(s, ledger)), "");
    First(s).cBoughtAt = put.cStrike + Currency::FromDouble(0.10);
    EXPECT_NE(Joined(CheckInvariants(s, ledger)).find("opened at"), std::string::npos);
}

TEST_F(InvariantTest, EveryBrokenStateIsNamed) {
    for (const Tampering& t : kTamperings) {
        SCOPED_TRACE(t.what);
        Session broken = s;
        MoneyLedger l = ledger;
        t.change(broken, l);
        l.Observe(broken);
        const std::string problems = Joined(CheckInvariants(broken, l, t.valuation));
        EXPECT_NE(problems.find(t.named), std::string::npos) << problems;
    }
}

// A sale of options abandoned at the banking offer leaves one premium in the margin account; the
// ledger accepts exactly that premium, and nothing else, until the next revaluation.
TEST_F(InvariantTest, AProvisionalPremiumIsAcceptedOnlyWhenAnnounced) {
    const Currency premium = s.gtPosition[2].cPremium;
    s.gcMarginAccount += premium;
    EXPECT_NE(Joined(CheckInvariants(s, ledger)), "");
    ledger.provisionalPremium = premium;
    EXPECT_EQ(Joined(CheckInvariants(s, ledger)), "");
    s.gcMarginAccount += Currency(1);
    EXPECT_NE(Joined(CheckInvariants(s, ledger)), "");
    UpdatePositions(s, shell);
    EXPECT_EQ(Joined(CheckInvariants(s, ledger, Valuation::Fresh)), "");
}

}  // namespace
