// The day advance on a small regular market: interest, expiry stop, margin calls, the marketing
// reminders and the forced sale, browsing.

#include <gtest/gtest.h>

#include "core/session_state.h"
#include "season/day_advance.h"
#include "season/marketing.h"
#include "season/startup.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/session_builder.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "trading/ledger.h"
#include "trading/order_entry.h"
#include "trading/order_form.h"

namespace {

class SeasonTest : public ::testing::Test {
  protected:
    // A code-word season: the ready date is the 20th of the harvest month, no random part.
    void Start(int commodity, const char* firstName, const char* yearWord, int year) {
        WriteSyntheticSeason(dir.Path(), commodity, year, market);
        ASSERT_EQ(StartCodeWordSeason(s, shell, dir.Path(), firstName, yearWord, 11), -1);
        shell.messages.clear();
    }
    void Advance(int days) {
        for (int i = 0; i < days; ++i) NextDay(s, shell);
    }
    // Advances until the latest day is on or after `day`.
    void AdvanceTo(Date day) {
        for (int press = 0; s.gvDateLatest < day; ++press) {
            ASSERT_LT(press, 1000) << "the season should have ended by now";
            const Date before = s.gvDateLatest;
            NextDay(s, shell);
            ASSERT_GT(s.gvDateLatest, before) << "the day did not advance";
        }
    }
    // Shows the first contract quoted from the latest day through `day`.
    void ShowContractThrough(Date day) {
        for (int c = 0; c < s.giContracts; ++c) {
            if (s.gtPrice[c][1].vDate <= s.gvDateLatest && s.gvContractLast[c] >= day) {
                ChangeContractForTest(c);
                return;
            }
        }
        FAIL() << "no contract trades through that day";
    }
    const RecordedMessage* MarginCall() const {
        for (const auto& m : shell.messages)
            if (m.title == "Margin Call") return &m;
        return nullptr;
    }
    void ChangeContractForTest(int c);

    Session s;
    ScriptedShell shell;
    TempDir dir;
    SyntheticMarket market;
};

}  // namespace

#include "core/graph.h"

namespace {

void SeasonTest::ChangeContractForTest(int c) {
    ChangeContract(s, shell, c);
}

TEST_F(SeasonTest, FridayToMondayAccruesThreeDaysOfInterest) {
    Start(CORN, "kernel", "7853", 1985);
    s.gcLoanBalance = Currency(10000);
    Advance(4);  // Monday 4 March to Friday 8 March
    ASSERT_EQ(s.gvDateLatest.Weekday(), 6);
    const Currency general = s.gcGeneralAccount, loan = s.gcLoanBalance;
    NextDay(s, shell);
    EXPECT_EQ(s.gvDateLatest, Date::FromYmd(1985, 3, 11));
    Currency g = general, l = loan;
    for (int i = 0; i < 3; ++i) {
        g = Currency::FromDouble(g.ToDouble() * (1 + s.gcGeneralRate.ToDouble() / 365));
        l = Currency::FromDouble(l.ToDouble() * (1 + s.gcLoanRate.ToDouble() / 365));
    }
    EXPECT_EQ(s.gcGeneralAccount, g);
    EXPECT_EQ(s.gcLoanBalance, l);
    EXPECT_GT(s.giDayLatest, 0);
}

// One short put far out of the money: it requires 800 of margin and is worth nothing.
void AddShortPut(Session& s) {
    AddPosition(s, Position(s.giContract, TYPE_PUT, STATUS_SHORT, 0.0, 0.50));
}

TEST_F(SeasonTest, OnTheDisplayedContractsLastDayTheNearestTradingOneIsOffered) {
    Start(CORN, "kernel", "7853", 1985);
    ChangeContractForTest(0);
    const Date last = s.gvContractLast[0];
    AdvanceTo(last);
    int nearest = -1;
    for (int c = s.giContracts - 1; c >= 0; --c) {
        if (s.gvContractLast[static_cast<size_t>(c)] > last) nearest = c;
    }
    ASSERT_GT(nearest, 0);
    const std::string offer = std::string(kContractExpiredChooseMessage) + "\r\n\r\nDisplay " +
                              s.gtContract[static_cast<size_t>(nearest)].sDescription +
                              ", the nearest contract still trading?";
    // No: nothing changes, the day does not pass. Yes: that contract is on display, still on the
    // same day; the next press goes on.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        shell.messages.clear();
        shell.answers.push_back(answer);
        NextDay(s, shell);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, offer);
        EXPECT_EQ(shell.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(shell.messages[0].defaultButton, MsgAnswer::Yes);
        EXPECT_EQ(s.gvDateLatest, last);
        EXPECT_EQ(s.giContract, answer == MsgAnswer::Yes ? nearest : 0);
    }
    EXPECT_EQ(shell.selectorIndex, nearest);
    NextDay(s, shell);
    EXPECT_GT(s.gvDateLatest, last);
}

TEST_F(SeasonTest, MarginCallBelowThreeQuartersOfTheRequirement) {
    Start(CORN, "kernel", "7853", 1985);
    AddShortPut(s);
    s.gcMarginCash = Currency(592);  // 740 of 1000 scaled to the 800 required
    int visits = 0;
    shell.onAccountWindow = [&](bool liquidate) {
        EXPECT_TRUE(liquidate);
        ++visits;
        s.gcMarginCash += Currency(1000);  // the player deposits
    };
    NextDay(s, shell);
    EXPECT_EQ(visits, 1);
    const RecordedMessage* call = MarginCall();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->icon, MsgIcon::Exclamation);
    EXPECT_EQ(call->text,
              "You have margin calls totaling $208.00.\r\n\r\nYou'll need to do some banking.");
}

TEST_F(SeasonTest, AMarginCallAfterAnOrderThatClosedAPositionStatesTheCallAlone) {
    // The order's commission was paid as it traded; it is no part of a later call.
    Start(CORN, "kernel", "7853", 1985);
    s.gcMarginCash = s.gcMarginAccount = Currency(10000);
    for (int side : {SIDE_BUY, SIDE_SELL}) {
        OrderForm form = LoadOrderForm(s);
        ChooseSide(form, side);
        shell.answers = {MsgAnswer::Yes, MsgAnswer::No};  // execute; no other order
        ExecuteOrder(s, shell, form);
    }
    ASSERT_EQ(s.giPositions, 1);
    ASSERT_EQ(s.gtPosition[1].iStatus, STATUS_CLOSED);
    AddShortPut(s);
    s.gcMarginCash = Currency(592);
    shell.onAccountWindow = [&](bool) { s.gcMarginCash += Currency(1000); };
    NextDay(s, shell);
    const RecordedMessage* call = MarginCall();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->text,
              "You have margin calls totaling $208.00.\r\n\r\nYou'll need to do some banking.");
}

TEST_F(SeasonTest, NoMarginCallAtExactlyThreeQuarters) {
    Start(CORN, "kernel", "7853", 1985);
    AddShortPut(s);
    s.gcMarginCash = Currency(600);  // 750 of 1000
    NextDay(s, shell);
    EXPECT_EQ(shell.accountWindowOpened, 0);
    EXPECT_EQ(MarginCall(), nullptr);
}

TEST_F(SeasonTest, EveryFourthMarginCallAsksWhetherThePlayerIsStuck) {
    Start(CORN, "kernel", "7853", 1985);
    AddPosition(s, Position(s.giContract, TYPE_FUTURES, STATUS_LONG, 2.50));
    int visits = 0;
    shell.onAccountWindow = [&](bool) { ++visits; };  // the player does nothing
    shell.answers = {MsgAnswer::No, MsgAnswer::Yes};
    NextDay(s, shell);
    // Three calls, the question (No) and its call, three more calls, the question again (Yes).
    EXPECT_EQ(visits, 7);
    EXPECT_EQ(shell.mainWindowClosed, 1);
    int questions = 0;
    for (const auto& m : shell.messages) {
        if (m.buttons != MsgButtons::YesNo) continue;
        ++questions;
        EXPECT_EQ(m.defaultButton, MsgAnswer::No) << "Enter must not end the game";
    }
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(s.giStuckCount, 4);
}

TEST_F(SeasonTest, GrainRemindersAndForcedSale) {
    Start(CORN, "kernel", "7853", 1985);
    ShowContractThrough(Date::FromYmd(1985, 11, 1));
    const Date ready = Date::FromYmd(1985, 10, 20);
    EXPECT_EQ(s.gvDateHarvest, ready);
    AdvanceTo(ready);
    ShowContractThrough(Date::FromYmd(1986, 8, 1));
    EXPECT_TRUE(shell.Saw(
        "Your inventory is ready to be sold.  You may store your grain for nine months. "));
    EXPECT_EQ(s.gbReadyNotice, 1);
    shell.messages.clear();
    AdvanceTo(Date::FromYmd(1986, 7, 20));
    EXPECT_TRUE(shell.Saw("Your inventory is ready to be sold. You have one week left to market."));
    EXPECT_EQ(s.giMarketed, 0);
    AdvanceTo(Date::FromYmd(1986, 7, 27));
    EXPECT_TRUE(shell.Saw("You must market your inventory."));
    EXPECT_EQ(s.giMarketed, 1);
    EXPECT_EQ(s.glProduction, 0);
    EXPECT_EQ(s.glSold, 97920);
    EXPECT_EQ(s.gvDateLatest, Date::FromYmd(1986, 7, 28));  // the first weekday on or after
    // The exercise is over: the button refuses, the menu still advances.
    shell.messages.clear();
    NextDayButton(s, shell);
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{kExerciseOverMessage});
}

TEST_F(SeasonTest, LivestockReadyNoticeAndForcedSaleAWeekLater) {
    market.level = 65.0;
    market.wave = 0.5;
    market.cashBasis = -1.0;
    Start(LIVE_CATTLE, "steer", "7853", 1985);
    ShowContractThrough(Date::FromYmd(1985, 8, 1));
    AdvanceTo(Date::FromYmd(1985, 7, 20));
    EXPECT_TRUE(shell.Saw("Your inventory is ready to be sold. You have one week left to market."));
    EXPECT_EQ(s.giMarketed, 0);
    AdvanceTo(Date::FromYmd(1985, 7, 27));
    EXPECT_TRUE(shell.Saw("You must market your inventory."));
    EXPECT_EQ(s.giMarketed, 1);
    EXPECT_EQ(s.glSold, 2510);
}

TEST_F(SeasonTest, SellingTheInventoryCreditsTheCashPrice) {
    Start(CORN, "kernel", "7853", 1985);
    ShowContractThrough(Date::FromYmd(1985, 11, 1));
    AdvanceTo(Date::FromYmd(1985, 10, 21));
    shell.messages.clear();
    s.gtPrice[s.giContract][s.giDayLatest].cCash = Currency::FromDouble(2.25);
    const Currency before = s.gcGeneralAccount;
    shell.answers = {MsgAnswer::Yes};
    MarketInventory(s, shell);
    ASSERT_GE(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0].text,
              "Do you wish to sell your grain inventory at the cash price of $2.25  ?");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(s.gcSales, Currency(220320));
    EXPECT_EQ(s.gcGeneralAccount, before + Currency(220320));
    EXPECT_EQ(s.giMarketed, 1);
    EXPECT_EQ(shell.messages.back().text,
              "Your inventory has been sold and your hedging exercise is over.  You must restart "
              "FarmRisk to continue.");
    shell.messages.clear();
    MarketInventory(s, shell);
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{"You have already marketed your inventory"});
}

TEST_F(SeasonTest, DecliningTheSaleChangesNothing) {
    Start(CORN, "kernel", "7853", 1985);
    ShowContractThrough(Date::FromYmd(1985, 11, 1));
    AdvanceTo(Date::FromYmd(1985, 10, 21));
    const Currency before = s.gcGeneralAccount;
    shell.answers = {MsgAnswer::No};
    MarketInventory(s, shell);
    EXPECT_EQ(s.gcGeneralAccount, before);
    EXPECT_EQ(s.glProduction, 97920);
    EXPECT_EQ(s.giMarketed, 0);
}

TEST_F(SeasonTest, ExitDialogueBeforeAndAfterTheSale) {
    Start(CORN, "kernel", "7853", 1985);
    shell.answers = {MsgAnswer::No};
    EXPECT_EQ(ExitDialogue(s, shell), ExitChoice::Cancel);
    EXPECT_EQ(shell.messages.back().title, "Exit");
    EXPECT_EQ(shell.messages.back().defaultButton, MsgAnswer::No);  // the crop is still unsold
    shell.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_EQ(ExitDialogue(s, shell), ExitChoice::Close);
    EXPECT_EQ(shell.messages.back().title, "Printout");
    EXPECT_EQ(shell.messages.back().defaultButton, MsgAnswer::No);

    s.glSold = s.glProduction;
    s.glProduction = 0;
    shell.messages.clear();
    shell.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_EQ(ExitDialogue(s, shell), ExitChoice::Restart);
    ASSERT_EQ(shell.messages.size(), 2u);  // only the printout and the restart questions
    EXPECT_EQ(shell.messages[1].title, "restart");
    EXPECT_EQ(shell.messages[1].text, "Would you like to restart the session?");
}

}  // namespace

namespace {

TEST_F(SeasonTest, FromFourMonthsAfterTheReadyDayTheSaleIsNotAskedFor) {
    Start(CORN, "kernel", "7853", 1985);
    ShowContractThrough(Date::FromYmd(1985, 11, 1));
    AdvanceTo(Date::FromYmd(1985, 10, 21));
    ShowContractThrough(Date::FromYmd(1986, 3, 1));
    AdvanceTo(Date::FromYmd(1986, 2, 27));  // the 20th of October plus four months and a week
    shell.messages.clear();
    MarketInventory(s, shell);
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0].text.rfind("Your inventory will be sold at the cash price of $", 0),
              0u);
    EXPECT_EQ(shell.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(s.giMarketed, 1);
    EXPECT_EQ(s.glProduction, 0);
}

}  // namespace
