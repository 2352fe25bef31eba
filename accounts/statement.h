#pragma once
// The financial position: fourteen lines on how the season stands, in total and per unit of
// production. The Financial Position window and the printed income statement both show it.

#include <array>
#include <string>

#include "core/currency.h"

struct Session;
class Shell;

inline constexpr int STATEMENT_LINES = 14;
inline constexpr const char* kFinancialWindowTitle = "Financial Position";

// The statement's values v[1..14]; lines 1, 5 and 8 are headings and hold 0. Line 14 is the rate
// of return as a fraction.
using Statement = std::array<Currency, STATEMENT_LINES + 1>;

// Computed from the balances and the position sums of the last revaluation pass (it does not
// revalue). The unsold inventory is valued at the displayed contract's last positive close on or
// before the latest day reached. With no expected expenses the rate of return is 0.
Statement ComputeStatement(const Session& s);

// Labels of line 1..14 as the window shows them and as they are printed; "" outside 1..14.
const char* StatementWindowLabel(int line);
const char* StatementPrintedLabel(int line);

// Which figures a line shows.
bool StatementShowsPerUnit(int line);
bool StatementShowsTotal(int line);

// The figures as shown, for a production of q units ("" for a line that does not show that
// figure). A per-unit figure without production, and the rate of return without expected
// expenses, have no meaning and show kNotApplicable.
inline constexpr const char* kNotApplicable = "n/a";
std::string StatementPerUnitText(const Statement& v, int line, long q);
std::string StatementTotalText(const Statement& v, int line);

// The production Q every per-unit figure is divided by: unsold plus sold, the whole crop or herd.
long StatementProduction(const Session& s);

struct FinancialRow {
    std::string sLabel;
    std::string sPerUnit;
    std::string sTotal;
};

struct FinancialPositionModel {
    // Row 0 is the header: "per bu." or "per cwt." and "Total"; rows 1..14 the statement.
    std::array<FinancialRow, STATEMENT_LINES + 1> rows{};
    std::string sProductionAmount;
};

// Creating the window: header, labels and the production amount; no figures yet.
FinancialPositionModel LoadFinancialPosition(const Session& s);
// Activating it: recomputes the statement and writes the figures of the lines that show them.
void ActivateFinancialPosition(const Session& s, FinancialPositionModel& w);

// The main window's Status button: the window, opened afresh and modally.
void ShowFinancialPosition(Session& s, Shell& shell);
