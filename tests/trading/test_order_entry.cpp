// Order entry: the checks, the confirmation texts, the margin check with its banking offer and
// the execution contract by contract.

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/order_entry.h"
#include "trading/positions.h"
#include "trading/quotes.h"

namespace {

class OrderEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSyntheticSeason(dir.Path(), CORN, 1985);
        ASSERT_EQ(StartCodeWordSeason(s, shell, dir.Path(), "kernel", "7853", 5), -1);
        shell.messages.clear();
        s.gcMarginCash = s.gcMarginAccount = Currency(10000);
        form = LoadOrderForm(s);
        close = s.gtPrice[s.giContract][s.giDayLatest].cClose;
    }
    // The confirmation question of the last order.
    std::string Confirmation() const {
        for (const auto& m : shell.messages)
            if (m.text.rfind("You have entered an order", 0) == 0) return m.text;
        return {};
    }
    void Order(int side, const char* quantity) {
        ChooseSide(form, side);
        form.quantityText = quantity;
        ExecuteOrder(s, shell, form);
    }

    Session s;
    ScriptedShell shell;
    TempDir dir;
    OrderForm form;
    Currency close;
};

TEST_F(OrderEntryTest, TheFormOpensOnlyOnTheLatestDay) {
    int opened = 0;
    shell.onOrderForm = [&] { ++opened; };
    OpenOrderForm(s, shell);
    EXPECT_EQ(opened, 1);
    s.giDayLatest = 0;
    OpenOrderForm(s, shell);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "To trade, you must move to the current day.");
    EXPECT_EQ(shell.messages[0].title, "Oops!");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Exclamation);
}

TEST_F(OrderEntryTest, BuyingOneFuturesContract) {
    shell.answers = {MsgAnswer::Yes, MsgAnswer::No};
    Order(SIDE_BUY, "1");
    EXPECT_EQ(Confirmation(),
              "You have entered an order to buy 1 Jul 85 future.\r\n\r\n"
              "The market is trading at $" +
                  FormatPrice(s, close, false) +
                  " per bu.\r\n\r\nA margin of $800.00 will be required.\r\n\r\n"
                  "The commission will be $30.00.\r\n\r\n"
                  "Are you sure you want to execute the order?");
    ASSERT_EQ(s.giPositions, 1);
    const tPosition& p = s.gtPosition[1];
    EXPECT_EQ(p.iStatus, STATUS_LONG);
    EXPECT_EQ(p.cMargin, Currency(800));
    EXPECT_EQ(p.cBoughtAt, close);
    EXPECT_EQ(s.gcMarginCash, Currency(10000 - 30));
    const RecordedMessage& last = shell.messages.back();
    EXPECT_EQ(last.text,
              "Your order has been executed.\r\n\r\nWould you like to enter another order?");
    EXPECT_EQ(last.title, "Complete");
    EXPECT_EQ(last.defaultButton, MsgAnswer::No);
}

TEST_F(OrderEntryTest, SellingMoreThanTheLongPositionHolds) {
    shell.answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::No};
    Order(SIDE_BUY, "2");
    EXPECT_NE(Confirmation().find("buy 2 Jul 85 futures."), std::string::npos);
    shell.messages.clear();
    const int accountVisits = shell.accountWindowOpened;
    Order(SIDE_SELL, "3");
    EXPECT_NE(Confirmation().find("sell 3 Jul 85 futures."), std::string::npos);
    EXPECT_NE(Confirmation().find("\r\n\r\nYou are currently long 2 futures.\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(Confirmation().find("The commission will be $90.00."), std::string::npos);
    EXPECT_EQ(shell.accountWindowOpened, accountVisits);
    ASSERT_EQ(s.giPositions, 3);
    EXPECT_EQ(s.gtPosition[1].iStatus, STATUS_CLOSED);
    EXPECT_EQ(s.gtPosition[2].iStatus, STATUS_CLOSED);
    EXPECT_EQ(s.gtPosition[1].cGain, Currency(-60));  // same price in and out
    EXPECT_EQ(s.gtPosition[3].iStatus, STATUS_SHORT);
}

TEST_F(OrderEntryTest, OptionOrderUsesTheStrikeLine) {
    ChooseOption(s, shell, form, TYPE_PUT);
    ASSERT_TRUE(form.strikesVisible);
    ASSERT_EQ(form.strikes.size(), 6u);
    ChooseSide(form, SIDE_BUY);
    form.quantityText = "2";
    ExecuteOrder(s, shell, form);  // no strike selected yet
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "You must select a strike price.");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Exclamation);

    form.strikeSelected = 2;
    const StrikeLine line = form.strikes[2];
    shell.answers = {MsgAnswer::Yes, MsgAnswer::No};
    ExecuteOrder(s, shell, form);
    const Currency perContract = 5000L * line.premium;
    EXPECT_EQ(Confirmation(), "You have entered an order to buy 2 Jul 85 puts at a strike of " +
                                  FormatNumber(line.strike, "$0.00") + ".\r\n\r\nThe premium is " +
                                  FormatNumber(2L * perContract, "$#,##0.00") +
                                  ".\r\n\r\nThe commission will be $60.00.\r\n\r\n"
                                  "Are you sure you want to execute the order?");
    ASSERT_EQ(s.giPositions, 2);
    EXPECT_EQ(s.gtPosition[1].cPremium, perContract);
    EXPECT_EQ(s.gtPosition[1].cStrike, line.strike);
    EXPECT_EQ(s.gcMarginCash, Currency(10000 - 60) - 2L * perContract);
}

TEST_F(OrderEntryTest, SellingOptionsMentionsTheMargin) {
    ChooseOption(s, shell, form, TYPE_CALL);
    form.strikeSelected = 5;
    shell.answers = {MsgAnswer::No};
    Order(SIDE_SELL, "1");
    const std::string premium = FormatNumber(5000L * form.strikes[5].premium, "$#,##0.00");
    EXPECT_NE(Confirmation().find("You will receive a premium of " + premium +
                                  ".  But you will also need to post a margin of $800.00."),
              std::string::npos);
    EXPECT_EQ(s.giPositions, 0);  // declined
}

TEST_F(OrderEntryTest, ValidationStopsBeforeAnyAmount) {
    struct Case {
        int side;
        const char* quantity;
        const char* message;
    } cases[] = {
        {SIDE_NONE, "1", "You must indicate whether you are buying or selling."},
        {SIDE_BUY, "", kQuantityMessage},
        {SIDE_BUY, "abc", kQuantityMessage},
        {SIDE_BUY, "0", kQuantityMessage},
        {SIDE_BUY, "-2", kQuantityMessage},
        {SIDE_BUY, "1.5", kQuantityMessage},
        {SIDE_BUY, "32768", kQuantityMessage},
        {SIDE_BUY, "1e3", kQuantityMessage},
    };
    for (const auto& c : cases) {
        shell.messages.clear();
        Order(c.side, c.quantity);
        ASSERT_EQ(shell.messages.size(), 1u) << c.quantity;
        EXPECT_EQ(shell.messages[0].text, c.message);
        EXPECT_EQ(shell.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(s.giPositions, 0);
        EXPECT_EQ(s.gcMarginCash, Currency(10000));
    }
}

TEST_F(OrderEntryTest, BankingLoopAsksForTheRestOfTheShortfall) {
    s.gcMarginCash = s.gcMarginAccount = Currency(300);  // 800 needed: 500 short
    std::vector<std::string> asked;
    int visits = 0;
    shell.onAccountWindow = [&](bool liquidate) {
        EXPECT_TRUE(liquidate);
        if (++visits == 1) {
            s.gcMarginAccount += Currency(200);
            s.gcMarginCash += Currency(200);
        }
    };
    shell.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    Order(SIDE_BUY, "1");
    for (const auto& m : shell.messages)
        if (m.text.rfind("You do not have enough money", 0) == 0) asked.push_back(m.text);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              "You do not have enough money in your margin account to cover this "
              "transaction.\r\n\r\nYou'll need to deposit at least $530.00.\r\n\r\n"
              "Do you want to do some banking?");
    EXPECT_NE(asked[1].find("at least $330.00."), std::string::npos);
    EXPECT_EQ(s.giPositions, 0);  // the player gave up
}

TEST_F(OrderEntryTest, SpinButtonStopsAtOneAndAHundred) {
    form.quantityText = "99";
    SpinQuantityUp(form);
    EXPECT_EQ(form.quantityText, "100");
    SpinQuantityUp(form);
    EXPECT_EQ(form.quantityText, "100");
    form.quantityText = "2";
    SpinQuantityDown(form);
    SpinQuantityDown(form);
    EXPECT_EQ(form.quantityText, "1");
    EXPECT_EQ(ParseOrderQuantity("250"), 250);
}

TEST_F(OrderEntryTest, CancellingAskedOnlyOnceASideIsChosen) {
    EXPECT_TRUE(CloseOrderForm(form, shell));
    EXPECT_TRUE(shell.messages.empty());
    ChooseSide(form, SIDE_SELL);
    shell.answers = {MsgAnswer::No};
    EXPECT_FALSE(CloseOrderForm(form, shell));
    EXPECT_EQ(shell.messages.back().title, "Cancel Trade");
}

}  // namespace
