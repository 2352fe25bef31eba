// What the order form offers: the contracts trading on the latest day, when puts and calls may be
// chosen, the expired-contract check and the ladder of strikes with their premiums.

#include <gtest/gtest.h>

#include "core/graph.h"
#include "trading/order_entry.h"
#include "trading/order_form.h"
#include "trading/quotes.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

class OrderFormTest : public TradingTest {
  protected:
    void Prepare(int commodity) {
        PrepareSession(s, commodity);
        InitializeGraph(s, shell);
    }
    // A contract whose close is `price` on every day, with some movement before so that the
    // premiums are not just intrinsic values.
    int ContractAt(double price, Date last) {
        return AddContract(s, "Jul 85", D(1985, 1, 7), last,
                           [price](int k) { return price + (k % 2 == 0 ? 0.01 : 0.0); });
    }
};

TEST_F(OrderFormTest, StrikeLaddersAroundTheDisplayedClose) {
    struct Case {
        int commodity;
        double close;
        std::vector<double> strikes;
    } cases[] = {
        {CORN, 2.5625, {2.30, 2.40, 2.50, 2.60, 2.70, 2.80}},
        {LIVE_CATTLE, 72.35, {68, 70, 72, 74, 76, 78}},
        {SOYBEANS, 6.10, {5.50, 5.75, 6.00, 6.25, 6.50, 6.75}},  // Int(24.4) = 24
        {CORN, 0.30, {0.10, 0.20, 0.30, 0.40, 0.50, 0.60}},      // exactly 3 intervals, not 2.999..
        {CORN, 0.25, {0.10, 0.20, 0.30, 0.40, 0.50}},            // no strike of 0
        {LIVE_CATTLE, 101.10, {96, 98, 100, 102, 104, 106}},
    };
    for (const auto& c : cases) {
        Session fresh;
        s = std::move(fresh);
        Prepare(c.commodity);
        s.giContract = ContractAt(c.close, D(1985, 6, 28));
        MoveTo(s, D(1985, 3, 15));
        QuoteOn(s, s.giContract, s.gvDateLatest).cClose = C(c.close);
        for (int kind : {TYPE_PUT, TYPE_CALL}) {
            const std::vector<StrikeLine> lines = FillStrikeList(s, kind);
            ASSERT_EQ(lines.size(), c.strikes.size()) << c.close;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ(lines[i].strike, C(c.strikes[i])) << c.close << " line " << i;
                EXPECT_EQ(lines[i].premium,
                          OptionPremium(s, s.giContract, C(c.close), kind, lines[i].strike));
                EXPECT_EQ(lines[i].text, StrikeLineText(lines[i].strike, lines[i].premium));
            }
        }
    }
}

TEST(StrikeLineText, StrikeFourBlanksPremium) {
    EXPECT_EQ(StrikeLineText(C(2.40), C(0.125)), "2.40    0.1250");
    EXPECT_EQ(StrikeLineText(C(68), C(1.25)), "68.00    1.2500");
    // Livestock strikes of 100 and more are longer than five characters; the line keeps the
    // layout and the order reads the strike from the line's data, not its text.
    EXPECT_EQ(StrikeLineText(C(100), C(0.775)), "100.00    0.7750");
    // A premium that rounds to nothing is marked; the least priced one is not.
    EXPECT_EQ(StrikeLineText(C(3.20), Currency()), "3.20    0.0000  worthless");
    EXPECT_EQ(StrikeLineText(C(3.20), C(0.0001)), "3.20    0.0001");
}

TEST_F(OrderFormTest, NoLadderWithoutAQuoteOnTheLatestDay) {
    Prepare(CORN);
    s.giContract = ContractAt(2.50, D(1985, 6, 28));
    MoveTo(s, D(1985, 3, 16));  // a Saturday: the contract has no quote
    EXPECT_TRUE(FillStrikeList(s, TYPE_CALL).empty());
    MoveTo(s, D(1985, 3, 15));
    QuoteOn(s, s.giContract, s.gvDateLatest).cClose = Currency();
    EXPECT_TRUE(FillStrikeList(s, TYPE_CALL).empty());
}

TEST_F(OrderFormTest, OptionsStopByCalendarDaysAndByWorkingDaysBeforeExpiry) {
    struct Case {
        int commodity;
        int latestDaysBefore;   // calendar days before the last quote (Friday 28 June 1985)
        int currentDaysBefore;  // the day the working-day rule counts from
        bool available;
    } cases[] = {
        // Corn: the calendar stop applies even when the working-day rule would allow options.
        {CORN, 20, 42, true},   // 20 days before is not later than the stop
        {CORN, 19, 42, false},  // one day later: stopped
        {CORN, 29, 29, true},   // 21 working days left: one day before the options expire
        {CORN, 28, 28, false},  // the options' last day: 20 working days left
        {LIVE_CATTLE, 10, 30, true},  {LIVE_CATTLE, 9, 30, false},
        {LIVE_CATTLE, 22, 22, true},   // 16 working days left
        {LIVE_CATTLE, 21, 21, false},  // 15: the options' last day
    };
    for (const auto& c : cases) {
        Session fresh;
        s = std::move(fresh);
        Prepare(c.commodity);
        s.giContract = ContractAt(2.50, D(1985, 6, 28));
        s.gvDateLatest = D(1985, 6, 28) - c.latestDaysBefore;
        s.gvDateCurrent = D(1985, 6, 28) - c.currentDaysBefore;
        EXPECT_EQ(OptionsAvailable(s), c.available)
            << c.commodity << " " << c.latestDaysBefore << " " << c.currentDaysBefore;
    }
}

TEST_F(OrderFormTest, ContractListHoldsTheContractsTradingOnTheLatestDay) {
    Prepare(CORN);
    AddContract(s, "Mar 85", D(1984, 9, 3), D(1985, 3, 15), [](int) { return 2.5; });
    AddContract(s, "May 85", D(1984, 9, 3), D(1985, 5, 17), [](int) { return 2.6; });
    AddContract(s, "Jul 85", D(1984, 9, 3), D(1985, 7, 19), [](int) { return 2.7; });
    AddContract(s, "Dec 85", D(1985, 4, 3), D(1985, 12, 13), [](int) { return 2.8; });
    s.giContract = 2;
    s.gvDateLatest = D(1985, 4, 1);  // the Monday of the Dec 85 first quote's week is April 1
    OrderContractList list = BuildOrderContractList(s);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].text, "May 85");
    EXPECT_EQ(list.entries[0].contract, 1);
    EXPECT_EQ(list.entries[2].text, "Dec 85");
    EXPECT_EQ(list.selected, 1);  // the displayed Jul 85
    s.giContract = 0;             // displayed but no longer trading: the first entry
    EXPECT_EQ(BuildOrderContractList(s).selected, 0);
    s.gvDateLatest = D(1986, 1, 6);
    list = BuildOrderContractList(s);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.selected, -1);
}

TEST_F(OrderFormTest, PutsAndCallsRefusedOnAnExpiredContract) {
    Prepare(CORN);
    AddContract(s, "May 85", D(1985, 1, 7), D(1985, 5, 17), [](int) { return 2.6; });
    AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19), [](int) { return 2.7; });
    OrderForm form;
    form.type = TYPE_FUTURES;
    struct Case {
        int contract;
        const char* message;
    } cases[] = {{0, kContractExpiredChooseMessage}, {1, kContractExpiredCompleteMessage}};
    for (const auto& c : cases) {
        shell.messages.clear();
        s.giContract = c.contract;
        MoveTo(s, s.gvContractLast[static_cast<std::size_t>(c.contract)]);
        ChooseOption(s, shell, form, TYPE_PUT);
        EXPECT_FALSE(form.strikesVisible);
        EXPECT_TRUE(form.strikes.empty());
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, c.message);
        EXPECT_EQ(form.type, TYPE_FUTURES);  // the kind is not changed
    }
    s.giContract = 1;
    MoveTo(s, D(1985, 3, 15));
    ChooseOption(s, shell, form, TYPE_CALL);
    EXPECT_TRUE(form.strikesVisible);
    EXPECT_EQ(form.type, TYPE_CALL);
    EXPECT_EQ(form.strikes.size(), 6u);
}

TEST_F(OrderFormTest, ClickingAContractShowsItAndRefillsTheStrikes) {
    Prepare(CORN);
    AddContract(s, "May 85", D(1985, 1, 7), D(1985, 5, 17), [](int) { return 2.60; });
    AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19), [](int) { return 2.75; });
    s.giContract = 0;
    s.gvDateLatest = s.gvDateCurrent = D(1985, 4, 26);  // May options have expired
    ChangeContract(s, shell, 0);
    OrderContractSelection sel = SelectOrderContract(s, shell, 1, TYPE_PUT);
    EXPECT_EQ(s.giContract, 1);
    EXPECT_EQ(shell.selectorIndex, 1);
    EXPECT_EQ(s.giDayLatest, DayIndex(s, 1, D(1985, 4, 26)));  // the day found in July's quotes
    EXPECT_TRUE(sel.optionsVisible);
    ASSERT_TRUE(sel.strikesRefilled);
    ASSERT_EQ(sel.strikes.size(), 6u);
    EXPECT_EQ(sel.strikes[0].strike, C(2.50));  // around July's 2.75
    // Back to May: more than 10 calendar days before its last quote, but its options expired on
    // 19 April, so they are not offered.
    sel = SelectOrderContract(s, shell, 0, TYPE_PUT);
    EXPECT_FALSE(sel.optionsVisible);
    EXPECT_FALSE(SelectOrderContract(s, shell, 1, TYPE_FUTURES).strikesRefilled);
}

}  // namespace
