#pragma once
// The trading days of the Chicago Board of Trade (grain) and the Chicago Mercantile Exchange
// (livestock) from 1980 to 1998, and the last trading day of a contract month under the exchange
// rules of that era, written out independently of the data builder so the tests can check the
// data set against them.

#include <algorithm>
#include <array>
#include <vector>

#include "core/date.h"

namespace exchange {

enum class Exchange { Cbot, Cme };

inline Date EasterSunday(int y) {
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
    const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return Date::FromYmd(y, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

// n-th given weekday (Sunday = 1) of a month; n = 0 means the last one.
inline Date NthWeekday(int y, unsigned month, int weekday, int n) {
    if (n == 0) {
        Date d = Date::FromYmd(y, month, 1).AddMonths(1) - 1;
        while (d.Weekday() != weekday) d = d - 1;
        return d;
    }
    Date d = Date::FromYmd(y, month, 1);
    while (d.Weekday() != weekday) d = d + 1;
    return d + 7.0 * (n - 1);
}

// A fixed-date holiday falling on a Saturday is kept on the Friday before, on a Sunday on the
// Monday after.
inline Date Observed(Date d) {
    if (d.Weekday() == 7) return d - 1;
    if (d.Weekday() == 1) return d + 1;
    return d;
}

struct Ymd {
    int y;
    unsigned m, d;
};
// Closures beyond the regular holidays, and the days one exchange traded although the other
// kept the New Year holiday on the last day of December.
inline constexpr std::array<Ymd, 9> kCbotClosed{{{1980, 1, 7},
                                                 {1980, 1, 8},
                                                 {1980, 11, 4},
                                                 {1980, 12, 26},
                                                 {1982, 11, 2},
                                                 {1992, 4, 13},
                                                 {1992, 4, 14},
                                                 {1994, 4, 27},
                                                 {1998, 1, 19}}};
inline constexpr std::array<Ymd, 5> kCmeClosed{
    {{1980, 11, 4}, {1980, 12, 26}, {1983, 11, 25}, {1994, 4, 27}, {1998, 1, 19}}};
inline constexpr std::array<Ymd, 2> kCmeOpen{{{1982, 12, 31}, {1993, 12, 31}}};

inline bool Matches(Date day, const Ymd& x) {
    return day == Date::FromYmd(x.y, x.m, x.d);
}

inline bool IsTradingDay(Exchange ex, Date day) {
    if (!day.IsWeekday()) return false;
    const int y = day.Year();
    if (ex == Exchange::Cme && std::any_of(kCmeOpen.begin(), kCmeOpen.end(),
                                           [&](const Ymd& x) { return Matches(day, x); }))
        return true;
    const Date holidays[] = {
        Observed(Date::FromYmd(y, 1, 1)),
        Observed(Date::FromYmd(y + 1, 1, 1)),
        NthWeekday(y, 2, 2, 3),
        EasterSunday(y) - 2,
        NthWeekday(y, 5, 2, 0),
        Observed(Date::FromYmd(y, 7, 4)),
        NthWeekday(y, 9, 2, 1),
        NthWeekday(y, 11, 5, 4),
        Observed(Date::FromYmd(y, 12, 25)),
    };
    for (const Date& h : holidays)
        if (day == h) return false;
    if (ex == Exchange::Cbot)
        return std::none_of(kCbotClosed.begin(), kCbotClosed.end(),
                            [&](const Ymd& x) { return Matches(day, x); });
    return std::none_of(kCmeClosed.begin(), kCmeClosed.end(),
                        [&](const Ymd& x) { return Matches(day, x); });
}

inline std::vector<Date> TradingDaysOfMonth(Exchange ex, int y, unsigned month) {
    std::vector<Date> days;
    for (Date d = Date::FromYmd(y, month, 1); d.Month() == month; d = d + 1)
        if (IsTradingDay(ex, d)) days.push_back(d);
    return days;
}

// Grain: seven business days before the last business day of the delivery month. Livestock: the
// 20th calendar day (or the trading day before it) up to the 1990 contracts, then the fifth
// business day before the last business day.
inline Date LastTradingDay(bool grain, int y, unsigned month) {
    const Exchange ex = grain ? Exchange::Cbot : Exchange::Cme;
    const auto days = TradingDaysOfMonth(ex, y, month);
    if (grain) return days[days.size() - 8];
    if (y <= 1990) {
        Date d = Date::FromYmd(y, month, 20);
        while (!IsTradingDay(ex, d)) d = d - 1;
        return d;
    }
    return days[days.size() - 6];
}

}  // namespace exchange
