#pragma once
// A corn season of 1985 made by hand for the printout tests: three contracts quoted every weekday
// from the season's first Monday, a player with a middle initial and a few positions.

#include <gtest/gtest.h>

#include <vector>

#include "core/print_device.h"
#include "core/session_state.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"

namespace print_test {

// The recording printer's font measures: line height and average character width of a size.
constexpr double LineOf(double points) {
    return points * kTwipsPerPoint * 1.15;
}
constexpr double CharOf(double points) {
    return points * kTwipsPerPoint * 0.45;
}

inline constexpr int kDec85 = 0, kMar86 = 1, kMay86 = 2;

// Day k (1-based) of a contract: close = base + k cents, high and low a cent either side, cash
// ten cents under, volume 1000 k and open interest 20000.
inline void QuoteContract(Session& s, const char* description, double base, int days) {
    std::vector<double> closes;
    for (int k = 1; k <= days; ++k) closes.push_back(base + 0.01 * k);
    AddContract(s, description, s.gvDateBegin, closes,
                {.cashBasis = -0.10, .range = 0.01, .volumePerDay = 1000, .openInterest = 20000});
}

// Monday 4 March 1985 to Friday 29 March 1985: 20 working days.
inline Session CornSession(int days = 40) {
    Session s = NewSession(CORN);
    s.gsFirstName = "Ann";
    s.gsMiddleInitial = "B";
    s.gsLastName = "Carter";
    s.gvDateBegin = D(1985, 3, 4);
    s.gvDateLatest = s.gvDateCurrent = D(1985, 3, 29);
    s.glProduction = s.glProductionStart = 1000;
    s.gcExpectedExpense = C(2.00);
    QuoteContract(s, "Dec 85", 2.50, days);
    QuoteContract(s, "Mar 86", 2.60, days);
    QuoteContract(s, "May 86", 2.70, days);
    return s;
}

}  // namespace print_test
