// Value types: currency rounding, calendar arithmetic and the number and date formats.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/date.h"
#include "core/format.h"
#include "support/session_builder.h"

namespace {

TEST(Currency, RoundsToTenThousandthsHalfToEven) {
    struct Case {
        double in;
        std::int64_t ticks;
    } cases[] = {{2.5025, 25025},     {0.03125, 312},         {0.09375, 938}, {-0.09375, -938},
                 {1.23456789, 12346}, {220320.0, 2203200000}, {-1.5, -15000}};
    for (const auto& c : cases) EXPECT_EQ(Currency::FromDouble(c.in).Ticks(), c.ticks) << c.in;
}

TEST(Currency, OutOfRangeIsDetected) {
    EXPECT_FALSE(Currency::TryFromDouble(1e15).has_value());
    EXPECT_FALSE(Currency::TryFromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Currency::TryFromDouble(HUGE_VAL).has_value());
    EXPECT_TRUE(Currency::TryFromDouble(9.2e14).has_value());
}

TEST(Currency, ASumBeyondTheRangeStopsAtItsLimitInsteadOfTurningRound) {
    const Currency tick = Currency::FromTicks(1), max = Currency::Max(), min = Currency::Min();
    const struct {
        Currency result, expected;
    } rows[] = {
        {max + tick, max},
        {max - -tick, max},
        {min - tick, min},
        {min + -tick, min},
        {-min, max},
        {max + min, -tick},  // inside the range: exact
        {Currency(4'000'000'000'000'000L), max},
        {Currency(-4'000'000'000'000'000L), min},
        {Currency(5).Multiple(4'000'000'000'000'000L), max},
        {Currency(-5).Multiple(4'000'000'000'000'000L), min},
        {Currency::FromDouble(0.1).Multiple(31), Currency::FromDouble(3.1)},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].result.Ticks(), rows[i].expected.Ticks()) << "row " << i;
    Currency account = max - Currency(10);
    account += Currency(25);
    EXPECT_EQ(account, max);
    account -= max;
    EXPECT_EQ(account, Currency());
}

TEST(Currency, QuantityTimesPriceIsExactToTheCent) {
    EXPECT_EQ(97920L * Currency::FromDouble(2.25), Currency(220320));
    EXPECT_EQ(5000L * Currency::FromDouble(0.125), Currency(625));
}

TEST(Dates, WeekdayNumbersStartOnSunday) {
    EXPECT_EQ(D(1985, 3, 3).Weekday(), 1);    // Sunday
    EXPECT_EQ(D(1985, 3, 4).Weekday(), 2);    // Monday
    EXPECT_EQ(D(1985, 3, 1).Weekday(), 6);    // Friday
    EXPECT_EQ(D(1985, 3, 2).Weekday(), 7);    // Saturday
    EXPECT_EQ(D(1969, 12, 28).Weekday(), 1);  // before the day count's origin
}

TEST(Dates, MondayHelpers) {
    struct Case {
        Date in, next, thisMonday;
    } cases[] = {
        {D(1985, 3, 2), D(1985, 3, 4), D(1985, 2, 25)},  // Saturday
        {D(1985, 3, 3), D(1985, 3, 4), D(1985, 2, 25)},  // Sunday
        {D(1985, 3, 4), D(1985, 3, 4), D(1985, 3, 4)},   // Monday
        {D(1985, 3, 6), D(1985, 3, 11), D(1985, 3, 4)},  // Wednesday
        {D(1985, 3, 1), D(1985, 3, 4), D(1985, 2, 25)},  // Friday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeNextMonday(c.in), c.next) << c.in.Serial();
        EXPECT_EQ(MakeThisMonday(c.in), c.thisMonday) << c.in.Serial();
    }
    // A fraction of a day does not change the weekday.
    EXPECT_EQ(MakeThisMonday(D(1985, 3, 6) + 0.75).WholeDay(), D(1985, 3, 4));
}

TEST(Dates, WorkingDaysBetween) {
    struct Case {
        Date a, b;
        int days;
    } cases[] = {
        {D(1985, 3, 4), D(1985, 3, 11), 5},  // Monday to next Monday
        {D(1985, 3, 4), D(1985, 3, 8), 4},   // Monday to Friday
        {D(1985, 3, 8), D(1985, 3, 11), 1},  // Friday to Monday
        {D(1985, 3, 11), D(1985, 3, 4), 5},  // either order
        {D(1985, 3, 4), D(1985, 3, 4), 0},  {D(1984, 12, 24), D(1985, 3, 4), 50},  // ten weeks
    };
    for (const auto& c : cases) EXPECT_EQ(WorkingDaysBetween(c.a, c.b), c.days);
}

TEST(Dates, MonthAdditionClipsToTheMonthEnd) {
    EXPECT_EQ(D(1986, 1, 31).AddMonths(1), D(1986, 2, 28));
    EXPECT_EQ(D(1988, 1, 31).AddMonths(1), D(1988, 2, 29));
    EXPECT_EQ(D(1985, 10, 12).AddMonths(9), D(1986, 7, 12));
    EXPECT_EQ(D(1985, 11, 30).AddMonths(3), D(1986, 2, 28));
    EXPECT_DOUBLE_EQ((D(1985, 10, 12) + 0.5).AddMonths(9).Serial(), D(1986, 7, 12).Serial() + 0.5);
}

TEST(Formats, Numbers) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567.891, "$#,##0.00", "$1,234,567.89"},
        {0, "$#,##0.00", "$0.00"},
        {-30, "$#,##0.00", "-$30.00"},
        {-1234.5, "$#,##0.00", "-$1,234.50"},
        {999.995, "$#,##0.00", "$1,000.00"},
        {800, "$0.00", "$800.00"},
        {-5, "$0.00", "-$5.00"},
        {-5, "0.00", "-5.00"},
        {2.125, "0.00", "2.13"},
        {0.004, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},
        {0.125, "0.0000", "0.1250"},
        {72.0, "0", "72"},
        {-0.2, "0.0%", "-20.0%"},
        {0.12345, "0.0%", "12.3%"},
        {20000, "0,", "20"},
        {2500, "0,", "3"},
        {0, "0,", "0"},
        {1e13, "$#,##0.00", "$10,000,000,000,000.00"},
        {-9e14, "0.00", "-900000000000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
        EXPECT_EQ(FormatNumber(Currency::FromDouble(c.value), c.pattern), c.text)
            << "currency " << c.value << " " << c.pattern;
    }
}

TEST(Formats, Dates) {
    struct Case {
        Date date;
        const char* pattern;
        const char* text;
    } cases[] = {
        {D(1985, 3, 4), "mmmm d, yyyy", "March 4, 1985"},
        {D(1985, 3, 4), "mm/dd/yy", "03/04/85"},
        {D(1996, 10, 7), "ddd m/d/yy", "Mon 10/7/96"},
        {D(1986, 1, 3), "ddd m/d/yy", "Fri 1/3/86"},
        {D(1985, 10, 12), "m/d/yyyy", "10/12/1985"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(c.date, c.pattern), c.text);
    EXPECT_EQ(FormatGeneralDate(D(1985, 10, 20)), "10/20/1985");
    EXPECT_EQ(FormatGeneralDate(D(1985, 10, 20) + 0.5), "10/20/1985 12:00:00 PM");
    EXPECT_EQ(FormatGeneralDate(D(1985, 10, 20) + 0.25), "10/20/1985 6:00:00 AM");
}

TEST(Formats, Prices) {
    struct Case {
        double price;
        bool pad;
        int style;
        const char* text;
    } cases[] = {
        {2.5625, true, 1, "2.56\u00BC"}, {2.565, false, 1, "2.56\u00BD"},
        {2.5675, true, 1, "2.56\u00BE"}, {2.56, true, 1, "2.56  "},
        {2.56, false, 1, "2.56"},        {72.35, false, 2, "72.35"},
        {72.35, true, 2, "72.35  "},     {2.569, true, 1, "2.56"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrice(Currency::FromDouble(c.price), c.pad, c.style), c.text) << c.price;
}

// The quote rows start as zeros that were never written; what is stored is kept, copied and
// extended like any vector's elements.
TEST(QuoteRows, StartAsZerosAndKeepWhatIsStored) {
    Session s;
    ASSERT_EQ(s.gtPrice.size(), static_cast<size_t>(MAX_CONTRACTS));
    for (const QuoteRow& row : s.gtPrice) {
        ASSERT_EQ(row.size(), static_cast<size_t>(MAX_QUOTES + 1));
        for (const tPrice& q : {row.front(), row[450], row.back()}) {
            EXPECT_TRUE(q.vDate.IsEmpty());
            EXPECT_EQ(q.cClose, Currency());
            EXPECT_EQ(q.lVolume, 0);
        }
    }
    s.gtPrice[35][900].cClose = Currency(7);
    s.gtPrice[0][1].vDate = Date::FromYmd(1985, 3, 4);
    Session copy = s;
    s.gtPrice[35][900].cClose = Currency(8);
    EXPECT_EQ(copy.gtPrice[35][900].cClose, Currency(7));
    EXPECT_EQ(copy.gtPrice[0][1].vDate, Date::FromYmd(1985, 3, 4));
    copy.gtPrice[0].resize(2000);
    EXPECT_EQ(copy.gtPrice[0][1].vDate, Date::FromYmd(1985, 3, 4));
    EXPECT_EQ(copy.gtPrice[0][1999].cHigh, Currency());
}

}  // namespace
