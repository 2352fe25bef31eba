// The financial position: the fourteen values, their texts and the window's rows.

#include <gtest/gtest.h>

#include <string>

#include "accounts/statement.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"

namespace {

// 97920 bushels of corn, expected expenses of 2.00 a bushel, the displayed contract at 2.25.
struct Statements : ::testing::Test {
    Session s = NewSession(CORN);

    void SetUp() override {
        s.gcGeneralRate = C(0.1151);
        s.gcLoanRate = C(0.125);
        AddContract(s, "Jul 85", D(1985, 3, 4), {2.10, 2.25, 2.40});
        MoveToQuote(s, 0, 2);
        s.glProduction = s.glProductionStart = 97920;
        s.gcExpectedExpense = C(2.00);
    }

    // The window as it looks once created and activated.
    FinancialPositionModel Window() const {
        FinancialPositionModel w = LoadFinancialPosition(s);
        ActivateFinancialPosition(s, w);
        return w;
    }
};

struct Row {
    const char* label;
    const char* perUnit;
    const char* total;
};

void ExpectRows(const FinancialPositionModel& w, const Row (&rows)[STATEMENT_LINES + 1]) {
    for (int i = 0; i <= STATEMENT_LINES; ++i) {
        EXPECT_EQ(w.rows[i].sLabel, rows[i].label) << "line " << i;
        EXPECT_EQ(w.rows[i].sPerUnit, rows[i].perUnit) << "line " << i;
        EXPECT_EQ(w.rows[i].sTotal, rows[i].total) << "line " << i;
    }
}

TEST_F(Statements, BeforeAnyTradeOrSale) {
    const Statement v = ComputeStatement(s);
    EXPECT_EQ(v[2], Currency(220320));
    EXPECT_EQ(v[4], v[2]);
    EXPECT_EQ(v[11], v[4]);
    EXPECT_EQ(v[12], Currency(195840));
    EXPECT_EQ(v[13], Currency(24480));
    EXPECT_EQ(v[14], C(0.125));

    const Row rows[] = {
        {"", "per bu.", "Total"},
        {" Cash Value", "", ""},
        {"   expectation", "$2.25", "$220,320.00"},
        {"   sold", "$0.00", "$0.00"},
        {"   effective cash price", "$2.25", "$220,320.00"},
        {" Futures Gain/Loss", "", ""},
        {"   realized", "", "$0.00"},
        {"   unrealized", "", "$0.00"},
        {" Options Gain/Loss", "", ""},
        {"   realized", "", "$0.00"},
        {"   unrealized", "", "$0.00"},
        {" Effective Price", "$2.25", "$220,320.00"},
        {" Expected Expenses", "$2.00", "$195,840.00"},
        {" Net Profit", "$0.25", "$24,480.00"},
        {" Rate of Return", "", "12.5%"},
    };
    const FinancialPositionModel w = Window();
    ExpectRows(w, rows);
    EXPECT_EQ(w.sProductionAmount, "Production Amount: 97920");
}

// Sold at 2.25 after a hedge: the per-unit figures are still divided by the whole crop. The gain
// lines are the sums of the last revaluation, taken as they stand.
TEST_F(Statements, AfterTheSale) {
    s.glSold = s.glProduction;
    s.glProduction = 0;
    s.gcSales = Currency(220320);
    s.gcRealizedGain = Currency(-1060);
    s.gcOptionsRealizedGain = Currency(4865);
    s.gcFuturesOpenGain = Currency(0);
    s.gcOptionsOpenValue = Currency(0);

    const Row rows[] = {
        {"", "per bu.", "Total"},
        {" Cash Value", "", ""},
        {"   expectation", "$0.00", "$0.00"},
        {"   sold", "$2.25", "$220,320.00"},
        {"   effective cash price", "$2.25", "$220,320.00"},
        {" Futures Gain/Loss", "", ""},
        {"   realized", "", "-$1,060.00"},
        {"   unrealized", "", "$0.00"},
        {" Options Gain/Loss", "", ""},
        {"   realized", "", "$4,865.00"},
        {"   unrealized", "", "$0.00"},
        {" Effective Price", "$2.29", "$224,125.00"},
        {" Expected Expenses", "$2.00", "$195,840.00"},
        {" Net Profit", "$0.29", "$28,285.00"},
        {" Rate of Return", "", "14.4%"},
    };
    const FinancialPositionModel w = Window();
    ExpectRows(w, rows);
    EXPECT_EQ(w.sProductionAmount, "Production Amount: 0");
}

// Every sum enters the effective price, and a loss gives a negative rate.
TEST_F(Statements, GainsAndLossesAddUpToTheRateOfReturn) {
    struct Case {
        double realized, futuresOpen, optionsRealized, optionsOpen;
        const char* net;
        const char* rate;
    } cases[] = {
        {0, 0, 0, 0, "$24,480.00", "12.5%"},
        {-30, 500, -125, 40, "$24,865.00", "12.7%"},
        // Net loss of a fifth of the expenses: 220320 - 63648 - 195840 = -39168 = -0.2 x 195840.
        {-30, -63618, 0, 0, "-$39,168.00", "-20.0%"},
        {0, 0, 0, -220320, "-$195,840.00", "-100.0%"},
    };
    for (const auto& c : cases) {
        s.gcRealizedGain = C(c.realized);
        s.gcFuturesOpenGain = C(c.futuresOpen);
        s.gcOptionsRealizedGain = C(c.optionsRealized);
        s.gcOptionsOpenValue = C(c.optionsOpen);
        const Statement v = ComputeStatement(s);
        EXPECT_EQ(v[11], v[4] + v[6] + v[7] + v[9] + v[10]);
        EXPECT_EQ(StatementTotalText(v, 13), c.net) << c.futuresOpen;
        EXPECT_EQ(StatementTotalText(v, 14), c.rate) << c.futuresOpen;
    }
}

// The rate is held to four decimals of the fraction before it is shown: a net of 246.992 on
// expenses of 2000 is 0.123496, held as 0.1235 and so shown as 12.4% (not 12.3%).
TEST_F(Statements, RateOfReturnIsHeldToFourDecimals) {
    s.glProduction = 1000;  // 2250 of inventory at 2.25, 2000 of expenses at 2.00
    s.gcRealizedGain = C(-3.008);
    const Statement v = ComputeStatement(s);
    EXPECT_EQ(v[13], C(246.992));
    EXPECT_EQ(v[14], C(0.1235));
    EXPECT_EQ(StatementTotalText(v, 14), "12.4%");
}

// The inventory is valued at the displayed contract's price, so displaying another contract
// changes line 2; one whose quotes ended before the latest day is valued at its final close.
TEST_F(Statements, ExpectationFollowsTheDisplayedContract) {
    AddContract(s, "Sep 85", D(1985, 3, 4), {2.60, 0.0, 2.80});  // no close on day 2
    AddContract(s, "Mar 85", D(1985, 2, 25), {2.05, 1.95});      // ended 2/26
    struct Case {
        int contract;
        Currency expectation;
    } cases[] = {
        {0, Currency(220320)},  // 2.25
        {1, C(97920 * 2.60)},   // the last positive close on or before the latest day
        {2, C(97920 * 1.95)},   // past its last quote: its final close, never the "no price" -1
    };
    for (const auto& c : cases) {
        s.giContract = c.contract;
        EXPECT_EQ(ComputeStatement(s)[2], c.expectation) << c.contract;
    }
}

// Without production or expenses the divisions have no meaning; the window says so instead of
// dividing by zero.
TEST_F(Statements, NoProductionOrExpensesShowNotApplicable) {
    s.glProduction = 0;
    s.gcExpectedExpense = Currency();
    const Statement v = ComputeStatement(s);
    EXPECT_EQ(v[14], Currency());
    const FinancialPositionModel w = Window();
    for (int line : {2, 3, 4, 11, 12, 13}) EXPECT_EQ(w.rows[line].sPerUnit, "n/a") << line;
    EXPECT_EQ(w.rows[12].sTotal, "$0.00");
    EXPECT_EQ(w.rows[14].sTotal, "n/a");
}

TEST_F(Statements, HeaderNamesTheCommodityUnit) {
    EXPECT_EQ(LoadFinancialPosition(s).rows[0].sPerUnit, "per bu.");
    s.giCommodity = LIVE_HOGS;
    EXPECT_EQ(LoadFinancialPosition(s).rows[0].sPerUnit, "per cwt.");
    EXPECT_EQ(LoadFinancialPosition(s).rows[0].sTotal, "Total");
}

// The printed statement drops one leading blank from every label: headings start at the margin,
// sub-lines two blanks in.
TEST_F(Statements, PrintedLabelsAreTheWindowLabelsOneBlankLess) {
    for (int i = 1; i <= STATEMENT_LINES; ++i) {
        const std::string window = StatementWindowLabel(i);
        const std::string printed = StatementPrintedLabel(i);
        ASSERT_FALSE(window.empty()) << i;
        EXPECT_EQ(window, " " + printed) << i;
        const bool subLine = (i >= 2 && i <= 4) || i == 6 || i == 7 || i == 9 || i == 10;
        EXPECT_EQ(printed.rfind("  ", 0) == 0, subLine) << i;
        EXPECT_NE(printed[subLine ? 2 : 0], ' ') << i;
    }
    EXPECT_STREQ(StatementPrintedLabel(0), "");
    EXPECT_STREQ(StatementWindowLabel(15), "");
}

// Opening the window shows it; neither opening nor activating revalues the positions.
TEST_F(Statements, OpeningTheWindowDoesNotRevalue) {
    ScriptedShell shell;
    int shown = 0;
    shell.onFinancialPosition = [&] {
        ++shown;
        EXPECT_EQ(Window().rows[7].sTotal, "$123.00");
    };
    s.gcFuturesOpenGain = Currency(123);
    ShowFinancialPosition(s, shell);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(s.gcFuturesOpenGain, Currency(123));
}

}  // namespace
