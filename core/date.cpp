#include "core/date.h"

#include <cmath>
#include <cstdlib>

namespace {
using namespace std::chrono;

long WholeDays(double serial) {
    return static_cast<long>(std::floor(serial));
}
}  // namespace

Date Date::FromYmd(int year, unsigned month, unsigned day) {
    return FromYmd(std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day});
}

Date Date::FromYmd(year_month_day ymd) {
    return Date(static_cast<double>(sys_days{ymd}.time_since_epoch().count()));
}

Date Date::WholeDay() const {
    return Date(std::floor(serial_));
}

year_month_day Date::Ymd() const {
    return year_month_day{sys_days{days{WholeDays(serial_)}}};
}

int Date::Year() const {
    return static_cast<int>(Ymd().year());
}
unsigned Date::Month() const {
    return static_cast<unsigned>(Ymd().month());
}
unsigned Date::Day() const {
    return static_cast<unsigned>(Ymd().day());
}

int Date::Weekday() const {
    return static_cast<int>(weekday{sys_days{days{WholeDays(serial_)}}}.c_encoding()) + 1;
}

Date Date::AddMonths(int months) const {
    const double fraction = serial_ - std::floor(serial_);
    year_month_day ymd = Ymd();
    year_month ym = ymd.year() / ymd.month();
    ym += std::chrono::months{months};
    const auto last = year_month_day_last{ym.year() / ym.month() / std::chrono::last}.day();
    const auto day = ymd.day() > last ? last : ymd.day();
    return Date(FromYmd(ym.year() / ym.month() / day).Serial() + fraction);
}

Date MakeNextMonday(Date d) {
    const int w = d.Weekday();
    if (w == 1) return d + 1;
    if (w == 2) return d;
    return d + (9 - w);
}

Date MakeThisMonday(Date d) {
    const int w = d.Weekday();
    if (w == 1) return d - 6;
    return d - (w - 2);
}

int WeekBoundariesBetween(Date a, Date b) {
    // Weeks start on Sunday: index every day by the Sunday that starts its week.
    auto weekIndex = [](Date x) {
        const long day = WholeDays(x.Serial());
        // 1 January 1970 was a Thursday; day + 4 counts from the Sunday before it.
        const long shifted = day + 4;
        return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
    };
    return static_cast<int>(weekIndex(b) - weekIndex(a));
}

int WorkingDaysBetween(Date a, Date b) {
    const long calendar = std::labs(WholeDays(b.Serial()) - WholeDays(a.Serial()));
    return static_cast<int>(calendar - std::labs(2L * WeekBoundariesBetween(a, b)));
}
