#include "core/trading_days.h"

#include <algorithm>
#include <cstddef>

#include "core/session_state.h"

namespace {

enum class Quoted { Yes, No, OutsideItsSpan };

// The quotes of a contract are in date order (the loader refuses any other), so a binary search
// finds the day.
Quoted ContractQuotes(const Session& s, int contract, Date day) {
    const auto c = static_cast<std::size_t>(contract);
    const auto& quotes = s.gtPrice[c];
    const int days = std::clamp(s.giContractDays[c], 0, static_cast<int>(quotes.size()) - 1);
    if (days < 1 || day < quotes[1].vDate || day > quotes[static_cast<std::size_t>(days)].vDate)
        return Quoted::OutsideItsSpan;
    const auto first = quotes.begin() + 1;
    const auto last = quotes.begin() + 1 + days;
    const auto it =
        std::lower_bound(first, last, day, [](const tPrice& q, Date d) { return q.vDate < d; });
    return it != last && it->vDate == day ? Quoted::Yes : Quoted::No;
}

}  // namespace

bool IsTradingDay(const Session& s, Date day) {
    day = day.WholeDay();
    if (!day.IsWeekday()) return false;
    bool insideSomeSpan = false;
    const int contracts = std::clamp(s.giContracts, 0, MAX_CONTRACTS);
    for (int c = 0; c < contracts; ++c) {
        const Quoted q = ContractQuotes(s, c, day);
        if (q == Quoted::Yes) return true;
        if (q == Quoted::No) insideSomeSpan = true;
    }
    return !insideSomeSpan;
}

Date TradingDayOnOrAfter(const Session& s, Date day) {
    day = day.WholeDay();
    // Every day past the catalogue's last quote is a trading day, so the walk ends there at the
    // latest.
    while (!IsTradingDay(s, day)) day = day + 1;
    return day;
}

Date WorkingDaysBefore(Date day, int n) {
    day = day.WholeDay();
    // From a weekday, every five working days back is one calendar week back.
    if (day.IsWeekday()) {
        day = day - 7.0 * (n / 5);
        n %= 5;
    }
    while (n > 0) {
        day = day - 1;
        if (day.IsWeekday()) --n;
    }
    return day;
}
