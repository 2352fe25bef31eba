#pragma once
// Small hand-made seasons for the trading tests: the commodity table, a few contracts with a
// quote every weekday, and helpers to move the latest day the way the day advance does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/session_state.h"
#include "season/startup.h"
#include "support/scripted_shell.h"

namespace trading_test {

inline Date D(int y, unsigned m, unsigned d) {
    return Date::FromYmd(y, m, d);
}
inline Currency C(double value) {
    return Currency::FromDouble(value);
}

// Adds a contract quoted every weekday from firstQuote to lastQuote; close(k) gives the k-th
// quote's close in dollars. Returns its catalogue index.
inline int AddContract(Session& s, const std::string& description, Date firstQuote, Date lastQuote,
                       const std::function<double(int)>& close) {
    const int c = s.giContracts++;
    auto& quotes = s.gtPrice[static_cast<std::size_t>(c)];
    int n = 0;
    for (Date d = firstQuote; d <= lastQuote; d = d + 1) {
        if (!d.IsWeekday()) continue;
        ++n;
        tPrice& q = quotes[static_cast<std::size_t>(n)];
        q.vDate = d;
        q.cClose = C(close(n));
        q.cOpen = q.cHigh = q.cLow = q.cCash = q.cClose;
    }
    s.giContractDays[static_cast<std::size_t>(c)] = n;
    s.gvContractFirst[static_cast<std::size_t>(c)] = MakeThisMonday(firstQuote);
    s.gvContractLast[static_cast<std::size_t>(c)] = quotes[static_cast<std::size_t>(n)].vDate;
    s.gtContract[static_cast<std::size_t>(c)].sDescription = description;
    return c;
}

inline int DayIndex(const Session& s, int contract, Date day) {
    const auto c = static_cast<std::size_t>(contract);
    for (int d = 1; d <= s.giContractDays[c]; ++d) {
        if (s.gtPrice[c][static_cast<std::size_t>(d)].vDate == day) return d;
    }
    return 0;
}

// Closes the exchange on the day, as on a holiday: its quote leaves every contract (a day inside
// each contract's record, not its last).
inline void CloseExchangeOn(Session& s, Date day) {
    for (int c = 0; c < s.giContracts; ++c) {
        const int d = DayIndex(s, c, day);
        if (d == 0) continue;
        const auto ci = static_cast<std::size_t>(c);
        auto& quotes = s.gtPrice[ci];
        const int days = s.giContractDays[ci]--;
        ASSERT_LT(d, days) << "a contract's last day cannot be a holiday";
        for (int k = d; k < days; ++k)
            quotes[static_cast<std::size_t>(k)] = quotes[static_cast<std::size_t>(k + 1)];
    }
}

inline tPrice& QuoteOn(Session& s, int contract, Date day) {
    const int d = DayIndex(s, contract, day);
    EXPECT_GT(d, 0) << "no quote on " << day.Serial();
    return s.gtPrice[static_cast<std::size_t>(contract)][static_cast<std::size_t>(d)];
}

// Makes day the latest day and shows it, as the day advance does; the day indexes are those of
// the displayed contract (0 when it has no quote that day).
inline void MoveTo(Session& s, Date day) {
    s.gvDateLatest = s.gvDateCurrent = day;
    s.giDayLatest = s.giDayCurrent = DayIndex(s, s.giContract, day);
}

inline Date NextWeekday(Date d) {
    do {
        d = d + 1;
    } while (!d.IsWeekday());
    return d;
}

// A session of the commodity with its tables filled, a loan rate of 10 % and a ready instant far
// enough ahead that the exercise is not over.
inline void PrepareSession(Session& s, int commodity) {
    InitializeStructures(s);
    s.giCommodity = commodity;
    s.gcLoanRate = C(0.10);
    s.gvDateHarvest = D(1990, 10, 1);
}

class TradingTest : public ::testing::Test {
  protected:
    Session s;
    ScriptedShell shell;
};

}  // namespace trading_test
