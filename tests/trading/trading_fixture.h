#pragma once
// Small hand-made seasons for the trading tests: the session builder's contracts with a quote
// every weekday, and helpers to reach a quote and the next weekday.

#include <gtest/gtest.h>

#include "core/session_state.h"
#include "support/scripted_shell.h"
#include "support/session_builder.h"
#include "trading/ledger.h"

namespace trading_test {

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

inline Date NextWeekday(Date d) {
    do {
        d = d + 1;
    } while (!d.IsWeekday());
    return d;
}

// A session of the commodity with its tables filled, a loan rate of 10 % and a ready instant far
// enough ahead that the exercise is not over.
inline void PrepareSession(Session& s, int commodity) {
    s = NewSession(commodity);
    s.gcLoanRate = C(0.10);
    s.gvDateHarvest = D(1990, 10, 1);
}

// One corn contract (5,000 bu.) of a trade at the price (premium per bushel for options); a new
// futures position or sold option commits $800.
inline TradeTicket CornTicket(int contract, int side, int type, double price, double strike = 0) {
    TradeTicket t;
    t.side = side;
    t.type = type;
    t.contract = contract;
    t.price = C(price);
    t.strike = C(strike);
    t.premium = 5000L * t.price;
    t.margin = type == TYPE_FUTURES || side == SIDE_SELL ? Currency(800) : Currency();
    return t;
}

class TradingTest : public ::testing::Test {
  protected:
    Session s;
    ScriptedShell shell;
};

}  // namespace trading_test
