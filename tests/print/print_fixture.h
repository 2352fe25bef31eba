#pragma once
// A corn season of 1985 made by hand for the printout tests: three contracts quoted every weekday
// from the season's first Monday, a player with a middle initial and a few positions.

#include <gtest/gtest.h>

#include "core/print_device.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "support/scripted_shell.h"

namespace print_test {

inline Date D(int y, unsigned m, unsigned d) {
    return Date::FromYmd(y, m, d);
}
inline Currency C(double v) {
    return Currency::FromDouble(v);
}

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
inline void QuoteContract(Session& s, int c, const char* description, double base, int days) {
    auto& q = s.gtPrice[static_cast<std::size_t>(c)];
    Date d = s.gvDateBegin;
    for (int k = 1; k <= days; ++k, d = d + 1) {
        while (!d.IsWeekday()) d = d + 1;
        tPrice& p = q[static_cast<std::size_t>(k)];
        p.vDate = d;
        p.cClose = C(base + 0.01 * k);
        p.cOpen = C(base + 0.01 * k - 0.005);
        p.cHigh = C(base + 0.01 * k + 0.01);
        p.cLow = C(base + 0.01 * k - 0.01);
        p.cCash = C(base + 0.01 * k - 0.10);
        p.lVolume = 1000L * k;
        p.lOpenInterest = 20000;
    }
    s.giContractDays[static_cast<std::size_t>(c)] = days;
    s.gvContractFirst[static_cast<std::size_t>(c)] = s.gvDateBegin;
    s.gvContractLast[static_cast<std::size_t>(c)] = q[static_cast<std::size_t>(days)].vDate;
    s.gtContract[static_cast<std::size_t>(c)].sDescription = description;
    s.giContracts = std::max(s.giContracts, c + 1);
}

inline tPosition Futures(int contract, int side, Date in, double price) {
    tPosition p;
    p.iContract = contract;
    p.iType = TYPE_FUTURES;
    p.iSide = p.iStatus = side;
    p.vDateIn = in;
    (side == STATUS_LONG ? p.cBoughtAt : p.cSoldAt) = C(price);
    p.cGain = Currency(-COMMISSION_PER_CONTRACT);
    return p;
}

inline void AddPosition(Session& s, const tPosition& p) {
    s.gtPosition.push_back(p);
    ++s.giPositions;
}

// Monday 4 March 1985 to Friday 29 March 1985: 20 working days.
inline Session CornSession(int days = 40) {
    Session s;
    InitializeStructures(s);
    s.giCommodity = CORN;
    s.gsFirstName = "Ann";
    s.gsMiddleInitial = "B";
    s.gsLastName = "Carter";
    s.gvDateBegin = D(1985, 3, 4);
    s.gvDateLatest = s.gvDateCurrent = D(1985, 3, 29);
    s.glProduction = s.glProductionStart = 1000;
    s.gcExpectedExpense = C(2.00);
    QuoteContract(s, kDec85, "Dec 85", 2.50, days);
    QuoteContract(s, kMar86, "Mar 86", 2.60, days);
    QuoteContract(s, kMay86, "May 86", 2.70, days);
    return s;
}

}  // namespace print_test
