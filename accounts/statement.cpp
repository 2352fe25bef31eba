#include "accounts/statement.h"

#include <algorithm>

#include "core/format.h"
#include "core/session_state.h"
#include "core/shell.h"
#include "trading/quotes.h"

namespace {

struct LineInfo {
    const char* window;
    const char* printed;
    bool perUnit;
    bool total;
};

constexpr std::array<LineInfo, STATEMENT_LINES + 1> kLines = {{
    {"", "", false, false},
    {" Cash Value", "Cash Value", false, false},
    {"   expectation", "  expectation", true, true},
    {"   sold", "  sold", true, true},
    {"   effective cash price", "  effective cash price", true, true},
    {" Futures Gain/Loss", "Futures Gain/Loss", false, false},
    {"   realized", "  realized", false, true},
    {"   unrealized", "  unrealized", false, true},
    {" Options Gain/Loss", "Options Gain/Loss", false, false},
    {"   realized", "  realized", false, true},
    {"   unrealized", "  unrealized", false, true},
    {" Effective Price", "Effective Price", true, true},
    {" Expected Expenses", "Expected Expenses", true, true},
    {" Net Profit", "Net Profit", true, true},
    {" Rate of Return", "Rate of Return", false, true},
}};

constexpr int kRateOfReturn = 14;
constexpr int kExpenses = 12;

bool ValidLine(int line) {
    return line >= 1 && line <= STATEMENT_LINES;
}

// The displayed contract's last positive close on or before the latest day. When the latest day
// lies beyond the contract's last quote, that is its final positive close; without any, 0.
Currency InventoryPrice(const Session& s) {
    const int c = s.giContract;
    if (c < 0 || c >= s.giContracts) return Currency();
    const Currency price = LastPrice(s, c);
    if (price > Currency()) return price;
    // Only past the contract's last quote; never a close later than the latest day.
    const auto& quotes = s.gtPrice[static_cast<size_t>(c)];
    const int days =
        std::min(s.giContractDays[static_cast<size_t>(c)], static_cast<int>(quotes.size()) - 1);
    if (days < 1 || !(quotes[static_cast<size_t>(days)].vDate < s.gvDateLatest)) return Currency();
    for (int d = days; d >= 1; --d) {
        const Currency close = quotes[static_cast<size_t>(d)].cClose;
        if (close > Currency()) return close;
    }
    return Currency();
}

}  // namespace

long StatementProduction(const Session& s) {
    return s.glProduction + s.glSold;
}

Statement ComputeStatement(const Session& s) {
    Statement v{};
    const Currency price = InventoryPrice(s);
    v[2] = Currency(s.glProduction) * price;
    v[3] = s.gcSales;
    v[4] = v[2] + v[3];
    v[6] = s.gcRealizedGain;
    v[7] = s.gcFuturesOpenGain;
    v[9] = s.gcOptionsRealizedGain;
    v[10] = s.gcOptionsOpenValue;
    v[11] = v[4] + v[6] + v[7] + v[9] + v[10];
    v[12] = s.gcExpectedExpense * Currency(StatementProduction(s));
    v[13] = v[11] - v[12];
    if (v[12] != Currency()) v[14] = Currency::FromDouble(v[13].ToDouble() / v[12].ToDouble());
    return v;
}

const char* StatementWindowLabel(int line) {
    return ValidLine(line) ? kLines[line].window : "";
}

const char* StatementPrintedLabel(int line) {
    return ValidLine(line) ? kLines[line].printed : "";
}

bool StatementShowsPerUnit(int line) {
    return ValidLine(line) && kLines[line].perUnit;
}

bool StatementShowsTotal(int line) {
    return ValidLine(line) && kLines[line].total;
}

std::string StatementPerUnitText(const Statement& v, int line, long q) {
    if (!StatementShowsPerUnit(line)) return "";
    if (q == 0) return kNotApplicable;
    return FormatNumber(v[line].ToDouble() / static_cast<double>(q), "$#,##0.00");
}

std::string StatementTotalText(const Statement& v, int line) {
    if (!StatementShowsTotal(line)) return "";
    if (line != kRateOfReturn) return FormatNumber(v[line], "$#,##0.00");
    if (v[kExpenses] == Currency()) return kNotApplicable;
    return FormatNumber(v[line], "0.0%");
}

FinancialPositionModel LoadFinancialPosition(const Session& s) {
    FinancialPositionModel w;
    w.rows[0] = {"", "per " + s.Commodity().sUnit, "Total"};
    for (int i = 1; i <= STATEMENT_LINES; ++i) w.rows[i].sLabel = StatementWindowLabel(i);
    w.sProductionAmount = "Production Amount: " + std::to_string(s.glProduction);
    return w;
}

void ActivateFinancialPosition(const Session& s, FinancialPositionModel& w) {
    const Statement v = ComputeStatement(s);
    const long q = StatementProduction(s);
    for (int i = 1; i <= STATEMENT_LINES; ++i) {
        if (StatementShowsPerUnit(i)) w.rows[i].sPerUnit = StatementPerUnitText(v, i, q);
        if (StatementShowsTotal(i)) w.rows[i].sTotal = StatementTotalText(v, i);
    }
}

void ShowFinancialPosition(Session&, Shell& shell) {
    shell.ShowFinancialPosition();
}
