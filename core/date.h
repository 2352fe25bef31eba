#pragma once
// A calendar date held as a day count (days since 1 January 1970) that may carry a fraction of a
// day, so an instant such as the day the inventory becomes saleable can fall inside a day.

#include <chrono>
#include <compare>

class Date {
  public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : serial_(serial) {}
    static Date FromYmd(int year, unsigned month, unsigned day);
    static Date FromYmd(std::chrono::year_month_day ymd);

    constexpr double Serial() const { return serial_; }
    constexpr bool IsEmpty() const { return serial_ == 0.0; }
    // The whole day the instant falls in.
    Date WholeDay() const;
    std::chrono::year_month_day Ymd() const;
    int Year() const;
    unsigned Month() const;
    unsigned Day() const;
    // Sunday = 1 .. Saturday = 7.
    int Weekday() const;
    bool IsWeekday() const {
        const int w = Weekday();
        return w >= 2 && w <= 6;
    }

    Date AddDays(double days) const { return Date(serial_ + days); }
    // Calendar month addition: same day number, clipped to the end of the target month; the time
    // of day is kept.
    Date AddMonths(int months) const;

    constexpr auto operator<=>(const Date&) const = default;
    constexpr bool operator==(const Date&) const = default;

  private:
    double serial_ = 0.0;
};

inline Date operator+(Date d, double days) {
    return d.AddDays(days);
}
inline Date operator-(Date d, double days) {
    return d.AddDays(-days);
}
inline double operator-(Date a, Date b) {
    return a.Serial() - b.Serial();
}

// Monday on or after: Sunday +1, Monday unchanged, Tuesday..Saturday forward to the next Monday.
Date MakeNextMonday(Date d);
// Monday on or before: Sunday back 6 days, Tuesday..Saturday back (weekday - 2) days.
Date MakeThisMonday(Date d);
// Calendar days between the two dates minus two for every Sunday-based week boundary crossed.
int WorkingDaysBetween(Date a, Date b);
// Number of calendar week boundaries (weeks beginning on Sunday) from a to b, signed.
int WeekBoundariesBetween(Date a, Date b);
