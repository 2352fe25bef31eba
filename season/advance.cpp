#include "season/advance.h"

#include "core/format.h"
#include "core/session_state.h"
#include "core/trading_days.h"
#include "trading/ledger.h"

namespace {

std::string Day(Date d) {
    return FormatDate(d, "ddd m/d/yy");
}

// The end of the exercise, as IsExerciseOver reckons it from the ready instant.
Date ExerciseEnd(const Session& s) {
    return s.IsGrain() ? s.gvDateHarvest.AddMonths(9) + 7 : s.gvDateHarvest + 7;
}

// Why no day may be played at all; empty when one may.
std::string CannotAdvance(const Session& s) {
    if (s.giMarketed == 1) return kAlreadyMarketedMessage;
    if (IsExerciseOver(s)) return kExerciseOverMessage;
    return {};
}

// The trading days after the latest day, up to and including `last`.
int TradingDaysThrough(const Session& s, Date last) {
    int days = 0;
    for (Date d = TradingDayOnOrAfter(s, s.gvDateLatest.WholeDay() + 1); d <= last;
         d = TradingDayOnOrAfter(s, d + 1))
        ++days;
    return days;
}

}  // namespace

Date SeasonLastDay(const Session& s) {
    // Next Day moves on while the exercise is not over, so the last press lands on the first
    // trading day whose whole day is on or after the end (the end may fall inside a day).
    const Date end = ExerciseEnd(s);
    Date day = TradingDayOnOrAfter(s, end);
    if (day < end) day = TradingDayOnOrAfter(s, day + 1);
    return day;
}

AdvancePlan PlanAdvanceTo(const Session& s, Date day) {
    if (std::string why = CannotAdvance(s); !why.empty()) return {0, why};
    day = day.WholeDay();
    const Date latest = s.gvDateLatest.WholeDay();
    if (day <= latest)
        return {0,
                "The season is already at " + Day(latest) + ".  Choose a later day to advance to."};
    const Date last = SeasonLastDay(s);
    if (day > last) return {0, "The season ends on " + Day(last) + ".  Choose a day up to then."};
    const int days = TradingDaysThrough(s, day);
    if (days == 0)
        return {0, "There is no trading day after " + Day(latest) + " up to " + Day(day) + "."};
    return {days, ""};
}

AdvancePlan PlanAdvanceBy(const Session& s, int days) {
    if (std::string why = CannotAdvance(s); !why.empty()) return {0, why};
    if (days < 1) return {0, "Advance by one trading day or more."};
    const Date last = SeasonLastDay(s);
    const int left = TradingDaysThrough(s, last);
    if (days > left)
        return {0, "Only " + std::to_string(left) +
                       (left == 1 ? " trading day is" : " trading days are") +
                       " left in the season, up to " + Day(last) + "."};
    return {days, ""};
}
