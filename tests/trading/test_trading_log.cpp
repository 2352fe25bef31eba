// The trading log model: the cells of each row, the four filters, the row selection with its
// buttons, and liquidation and exercise with their questions.

#include <gtest/gtest.h>

#include "core/format.h"
#include "trading/ledger.h"
#include "trading/positions.h"
#include "trading/quotes.h"
#include "trading/trading_log.h"
#include "trading_fixture.h"

namespace {
using namespace trading_test;

class TradingLogTest : public TradingTest {
  protected:
    void SetUp() override {
        PrepareSession(s, CORN);
        jul = AddContract(s, "Jul 85", D(1985, 1, 7), D(1985, 7, 19),
                          [](int k) { return 2.50 + (k % 2 == 0 ? 0.02 : 0.0); });
        s.giContract = jul;
        MoveTo(s, D(1985, 3, 4));
        s.gcMarginCash = s.gcMarginAccount = Currency(10000);
    }
    void Trade(int side, int type, double price, double strike = 0) {
        ExecuteOneContract(s, shell, CornTicket(jul, side, type, price, strike));
    }
    const tPosition& Pos(int i) const { return s.gtPosition[static_cast<std::size_t>(i)]; }
    int jul = 0;
    TradingLog log;
};

TEST_F(TradingLogTest, RowCellsOfOpenAndClosedPositions) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.5025);     // 1: closed below
    Trade(SIDE_SELL, TYPE_CALL, 0.125, 2.60);  // 2: open short call
    MoveTo(s, D(1985, 3, 6));
    Trade(SIDE_SELL, TYPE_FUTURES, 2.5625);
    log = LoadTradingLog(s);
    ASSERT_EQ(log.listedRows, 2);
    const TradingLogRow closed = {" Long",      " Closed",   " Jul 85",   " ",
                                  " Futures",   " 03/04/85", " 03/06/85", "2.50\u00BC",
                                  "2.56\u00BC", "$240.00"};  // 0.06 x 5000 - 60
    const TradingLogRow open = {" Short",    " Short", " Jul 85", " 2.60",      " Call",
                                " 03/04/85", " ",      "",        "0.12\u00BD", "-$30.00"};
    EXPECT_EQ(log.rows[0], closed);
    EXPECT_EQ(log.rows[1], open);
    EXPECT_EQ(TradingLogCells(s, Pos(2)), open);
    Trade(SIDE_BUY, TYPE_FUTURES, 2.56);
    EXPECT_EQ(TradingLogCells(s, Pos(3))[7], "2.56  ");  // a whole cent keeps the pad
    const auto& layout = TradingLogColumnLayout();
    EXPECT_STREQ(layout[0].header, "Initial");
    EXPECT_STREQ(layout[9].header, "Gain/Loss");
    EXPECT_TRUE(layout[7].rightAligned);
    EXPECT_FALSE(layout[6].rightAligned);
}

TEST_F(TradingLogTest, FiltersChooseTheListedRows) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);  // 1: closed by the sale below
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);  // 2: open futures
    Trade(SIDE_SELL, TYPE_FUTURES, 2.52);
    Trade(SIDE_BUY, TYPE_PUT, 0.10, 2.40);  // 3: open put
    tPosition expired = Pos(3);
    expired.iStatus = STATUS_EXPIRED;
    s.gtPosition.push_back(expired);  // 4 expired option
    ++s.giPositions;
    struct Case {
        bool futures, options, open, closed;
        std::vector<int> positions;
    } cases[] = {
        {true, true, true, true, {1, 2, 3, 4}}, {true, false, true, true, {1, 2}},
        {false, true, true, true, {3, 4}},      {true, true, true, false, {2, 3}},
        {true, true, false, true, {1, 4}},      {false, true, false, true, {4}},
        {false, false, true, true, {}},         {false, false, false, false, {}},
    };
    for (const auto& c : cases) {
        log.showFutures = c.futures;
        log.showOptions = c.options;
        log.showOpen = c.open;
        log.showClosed = c.closed;
        FillTradingLog(s, log);
        EXPECT_EQ(std::vector<int>(log.rowPosition.begin(), log.rowPosition.end()), c.positions);
        EXPECT_EQ(log.listedRows, static_cast<int>(c.positions.size()));
        ASSERT_EQ(log.rows.size(), 8u);  // never fewer than eight rows below the header
        for (std::size_t r = c.positions.size(); r < 8; ++r) {
            EXPECT_EQ(log.rows[r], TradingLogRow{}) << "row " << r + 1 << " is blank";
        }
    }
}

TEST_F(TradingLogTest, MoreThanEightPositionsGiveMoreRows) {
    for (int i = 0; i < 11; ++i) Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    FillTradingLog(s, log);
    EXPECT_EQ(log.listedRows, 11);
    EXPECT_EQ(log.rows.size(), 11u);
}

TEST_F(TradingLogTest, ClickingARowSelectsOnlyOpenPositions) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);     // row 1: open futures
    Trade(SIDE_BUY, TYPE_CALL, 0.10, 2.60);  // row 2: long call
    Trade(SIDE_SELL, TYPE_PUT, 0.10, 2.40);  // row 3: short put
    Trade(SIDE_BUY, TYPE_PUT, 0.10, 2.30);
    Trade(SIDE_SELL, TYPE_PUT, 0.12, 2.30);  // row 4: that put, closed
    FillTradingLog(s, log);
    struct Case {
        int row;
        bool selected, liquidate, exercise;
    } cases[] = {
        {0, false, false, false},  // header
        {1, true, true, false},   {2, true, true, true},
        {3, true, true, false},   {4, false, false, false},  // closed
        {6, false, false, false},                            // blank
    };
    for (const auto& c : cases) {
        log.selectedRow = 0;
        ClickTradingLogRow(s, log, c.row);
        EXPECT_EQ(log.selectedRow, c.selected ? c.row : 0) << c.row;
        EXPECT_EQ(log.highlight, c.selected) << c.row;
        EXPECT_EQ(log.liquidateEnabled, c.liquidate) << c.row;
        EXPECT_EQ(log.exerciseEnabled, c.exercise) << c.row;
    }
    // Refilling clears the buttons and the highlight.
    ClickTradingLogRow(s, log, 2);
    FillTradingLog(s, log);
    EXPECT_FALSE(log.liquidateEnabled || log.exerciseEnabled || log.highlight);
}

TEST_F(TradingLogTest, LiquidateAsksThenClosesAtTheMarket) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    MoveTo(s, D(1985, 3, 7));
    FillTradingLog(s, log);
    ClickTradingLogRow(s, log, 2);
    shell.answers = {MsgAnswer::No};
    LiquidateSelectedPosition(s, shell, log);
    ASSERT_EQ(shell.messages.size(), 1u);
    // Sold at Thursday's 2.52: (2.52 - 2.50) x 5000 - 2 x 30.
    EXPECT_EQ(shell.messages[0].text,
              std::string(kLiquidateQuestion) +
                  "\r\n\r\nThis sells your long Jul 85 futures at 2.52, which realizes a gain of "
                  "$40.00 on the position, both commissions included.");
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(shell.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Pos(2).iStatus, STATUS_LONG);
    shell.answers = {MsgAnswer::Yes};
    LiquidateSelectedPosition(s, shell, log);
    // The first identical open position in the list is the one closed.
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cSoldAt, LastPrice(s, jul));
    EXPECT_EQ(Pos(2).iStatus, STATUS_LONG);
    EXPECT_EQ(log.selectedRow, 0);
    EXPECT_FALSE(log.highlight);
    EXPECT_EQ(log.rows[0][1], " Closed");
    EXPECT_EQ(s.gcMarginRequired, Currency(800));
}

TEST_F(TradingLogTest, LiquidatingAnOptionSellsAtItsPremium) {
    Trade(SIDE_BUY, TYPE_CALL, 0.10, 2.50);
    MoveTo(s, D(1985, 3, 29));
    FillTradingLog(s, log);
    ClickTradingLogRow(s, log, 1);
    shell.answers = {MsgAnswer::Yes};
    const Currency premium = OptionPremium(s, jul, LastPrice(s, jul), TYPE_CALL, C(2.50));
    LiquidateSelectedPosition(s, shell, log);
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cSoldAt, premium);
    EXPECT_EQ(Pos(1).cGain, 5000L * (premium - C(0.10)) - Currency(60));
    // The question told the premium and the gain the log now shows.
    const Currency gain = Pos(1).cGain;
    EXPECT_EQ(shell.messages[0].text,
              std::string(kLiquidateQuestion) +
                  "\r\n\r\nThis sells your long Jul 85 2.50 call at " + "a premium of " +
                  FormatPrice(s, premium, false) + ", which realizes a " +
                  (gain < Currency() ? "loss of " : "gain of ") +
                  FormatNumber(gain < Currency() ? -gain : gain, "$#,##0.00") +
                  " on the position, both commissions included.");
}

TEST_F(TradingLogTest, TheLiquidationQuestionNamesTheGainOrLossItRealizes) {
    // Settlements on Monday 4 March: Jul 85 2.50, Sep 85 2.55.
    const int sep =
        AddContract(s, "Sep 85", D(1985, 1, 7), D(1985, 9, 20), [](int) { return 2.55; });
    Trade(SIDE_BUY, TYPE_FUTURES, 2.40);  // 1: long Jul
    Trade(SIDE_BUY, TYPE_FUTURES, 2.48);  // 2: long Jul, after an identical one
    ExecuteOneContract(s, shell, CornTicket(sep, SIDE_SELL, TYPE_FUTURES, 2.46));  // 3: short Sep
    FillTradingLog(s, log);
    const struct {
        int row;
        const char* details;
    } cases[] = {
        // (2.50 - 2.40) x 5000 - 60.
        {1, "This sells your long Jul 85 futures at 2.50, which realizes a gain of $440.00"},
        // Row 2 closes the first identical long, row 1's, bought at 2.40.
        {2, "This sells your long Jul 85 futures at 2.50, which realizes a gain of $440.00"},
        // (2.46 - 2.55) x 5000 - 60.
        {3, "This buys back your short Sep 85 futures at 2.55, which realizes a loss of $510.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LiquidationQuestion(s, Pos(c.row)),
                  std::string(kLiquidateQuestion) + "\r\n\r\n" + c.details +
                      " on the position, both commissions included.")
            << "row " << c.row;
    }
    // The log then shows what the question said.
    shell.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    for (int row : {3, 2}) {
        ClickTradingLogRow(s, log, row);
        LiquidateSelectedPosition(s, shell, log);
    }
    EXPECT_EQ(Pos(1).cGain, Currency(440));
    EXPECT_EQ(Pos(2).iStatus, STATUS_LONG);
    EXPECT_EQ(Pos(3).cGain, Currency(-510));
}

TEST_F(TradingLogTest, ExercisingALongCallBuysFuturesAtTheStrike) {
    Trade(SIDE_BUY, TYPE_CALL, 0.10, 2.40);  // in the money: futures at 2.50
    FillTradingLog(s, log);
    ClickTradingLogRow(s, log, 1);
    ASSERT_TRUE(log.exerciseEnabled);
    const Currency cash = s.gcMarginCash;
    shell.answers = {MsgAnswer::Yes};
    ExerciseSelectedOption(s, shell, log);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, kExerciseQuestion);
    EXPECT_EQ(shell.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(Pos(1).iStatus, STATUS_EXERCISED);
    EXPECT_EQ(Pos(1).cGain, Currency(-500 - 30));
    EXPECT_EQ(Pos(1).vDateOut, D(1985, 3, 4));
    ASSERT_EQ(s.giPositions, 2);
    EXPECT_EQ(Pos(2).iType, TYPE_FUTURES);
    EXPECT_EQ(Pos(2).iStatus, STATUS_LONG);
    EXPECT_EQ(Pos(2).cBoughtAt, C(2.40));
    EXPECT_EQ(Pos(2).cMargin, Currency(800));
    EXPECT_EQ(s.gcMarginCash, cash - Currency(30));
    EXPECT_EQ(log.rows[1][4], " Futures");
}

TEST_F(TradingLogTest, ExercisingALongPutOffsetsOpenLongFutures) {
    Trade(SIDE_BUY, TYPE_FUTURES, 2.50);
    Trade(SIDE_BUY, TYPE_PUT, 0.10, 2.60);
    FillTradingLog(s, log);
    ClickTradingLogRow(s, log, 2);
    shell.answers = {MsgAnswer::Yes};
    ExerciseSelectedOption(s, shell, log);
    EXPECT_EQ(s.giPositions, 2);
    EXPECT_EQ(Pos(1).iStatus, STATUS_CLOSED);
    EXPECT_EQ(Pos(1).cSoldAt, C(2.60));
    EXPECT_EQ(Pos(2).iStatus, STATUS_EXERCISED);
}

TEST_F(TradingLogTest, AnOptionOutOfTheMoneyIsAskedAboutAgain) {
    // Settlement on Monday 4 March: 2.50; a contract is 5000 bushels.
    const struct {
        int type;
        double strike;
        const char* warning;
    } cases[] = {
        // (2.60 - 2.50) x 5000 = 500, and the commission.
        {TYPE_CALL, 2.60,
         "This call is out of the money: its strike of 2.60 is above the Jul 85 futures price of "
         "2.50.  Exercising it buys futures at 2.60 and loses $530.00 against letting it lapse: "
         "$500.00 on the price and the $30.00 commission."},
        // (2.50 - 2.45) x 5000 = 250, and the commission.
        {TYPE_PUT, 2.45,
         "This put is out of the money: its strike of 2.45 is below the Jul 85 futures price of "
         "2.50.  Exercising it sells futures at 2.45 and loses $280.00 against letting it lapse: "
         "$250.00 on the price and the $30.00 commission."},
    };
    for (const auto& c : cases) {
        SetUp();  // a season of its own: no futures of the other case to offset
        Trade(SIDE_BUY, c.type, 0.05, c.strike);
        const int option = s.giPositions;
        FillTradingLog(s, log);
        ClickTradingLogRow(s, log, log.listedRows);
        const Currency cash = s.gcMarginCash;
        shell.messages.clear();
        shell.answers = {MsgAnswer::Yes, MsgAnswer::No};
        ExerciseSelectedOption(s, shell, log);
        ASSERT_EQ(shell.messages.size(), 2u);
        EXPECT_EQ(shell.messages[0].text, kExerciseQuestion);
        const RecordedMessage& again = shell.messages[1];
        EXPECT_EQ(again.text, std::string(c.warning) + "\r\n\r\n" + kExerciseAgainQuestion);
        EXPECT_EQ(again.icon, MsgIcon::Exclamation);
        EXPECT_EQ(again.buttons, MsgButtons::YesNo);
        EXPECT_EQ(again.defaultButton, MsgAnswer::No);
        // No: the option stays as it was.
        EXPECT_EQ(Pos(option).iStatus, STATUS_LONG);
        EXPECT_EQ(s.giPositions, option);
        EXPECT_EQ(s.gcMarginCash, cash);
        // Yes twice: exercised into futures at the strike all the same.
        ClickTradingLogRow(s, log, log.listedRows);
        shell.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        ExerciseSelectedOption(s, shell, log);
        EXPECT_EQ(Pos(option).iStatus, STATUS_EXERCISED);
        ASSERT_EQ(s.giPositions, option + 1);
        EXPECT_EQ(Pos(option + 1).iStatus, c.type == TYPE_CALL ? STATUS_LONG : STATUS_SHORT);
        EXPECT_EQ(c.type == TYPE_CALL ? Pos(option + 1).cBoughtAt : Pos(option + 1).cSoldAt,
                  C(c.strike));
    }
}

TEST_F(TradingLogTest, OnlyAnOptionOutOfTheMoneyLosesByExercise) {
    // Settlement 2.50; the loss against lapsing, price and commission.
    const struct {
        int type;
        double strike;
        long loss;
    } cases[] = {
        {TYPE_CALL, 2.60, 530}, {TYPE_CALL, 2.50, 0}, {TYPE_CALL, 2.40, 0},
        {TYPE_PUT, 2.45, 280},  {TYPE_PUT, 2.50, 0},  {TYPE_PUT, 2.60, 0},
    };
    for (const auto& c : cases) {
        Trade(SIDE_BUY, c.type, 0.05, c.strike);
        const tPosition& p = Pos(s.giPositions);
        EXPECT_EQ(ExerciseLossAgainstLapsing(s, p), Currency(c.loss)) << c.strike;
        EXPECT_EQ(ExerciseOutOfTheMoneyWarning(s, p).empty(), c.loss == 0) << c.strike;
    }
}

TEST_F(TradingLogTest, RefusedAfterTheEndOfTheExerciseOrWhenDeclined) {
    Trade(SIDE_BUY, TYPE_CALL, 0.10, 2.60);
    FillTradingLog(s, log);
    ClickTradingLogRow(s, log, 1);
    shell.answers = {MsgAnswer::No};
    ExerciseSelectedOption(s, shell, log);
    EXPECT_EQ(Pos(1).iStatus, STATUS_LONG);
    s.gvDateHarvest = D(1984, 5, 1);  // + 9 months + 7 days is long past
    shell.messages.clear();
    ExerciseSelectedOption(s, shell, log);
    LiquidateSelectedPosition(s, shell, log);
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0].text, kExerciseOverMessage);
    EXPECT_EQ(shell.messages[1].text, kExerciseOverMessage);
    EXPECT_EQ(Pos(1).iStatus, STATUS_LONG);
    EXPECT_EQ(s.giPositions, 1);
}

}  // namespace
