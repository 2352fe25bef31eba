"""Exchange trading days and the last trading day of each contract under the rules of the era."""

import bisect
import datetime as dt


class TradingCalendar:
    """The days an exchange traded, taken from the days its markets have quotes in the sources."""

    def __init__(self, days):
        self.days = sorted(set(days))
        self.index = {d: i for i, d in enumerate(self.days)}

    def first(self):
        return self.days[0]

    def last(self):
        return self.days[-1]

    def on_or_after(self, day):
        i = bisect.bisect_left(self.days, day)
        return self.days[i] if i < len(self.days) else None

    def on_or_before(self, day):
        i = bisect.bisect_right(self.days, day) - 1
        return self.days[i] if i >= 0 else None

    def between(self, first, last):
        i = bisect.bisect_left(self.days, first)
        j = bisect.bisect_right(self.days, last)
        return self.days[i:j]

    def month_days(self, year, month):
        first = dt.date(year, month, 1)
        nxt = dt.date(year + (month == 12), month % 12 + 1, 1)
        return self.between(first, nxt - dt.timedelta(days=1))


def last_trading_day(commodity, calendar, year, month):
    """Last trading day of a contract month.

    Grain (Chicago Board of Trade, 1980-1998): the seventh business day before the last business day
    of the delivery month, i.e. its eighth-last trading day.
    Live cattle and live hogs (Chicago Mercantile Exchange): to the 1990 contracts, the 20th
    calendar day of the delivery month, or the trading day before it when the exchange is closed
    that day; from the February 1991 contract, the fifth business day before the last business
    day of the month.
    """
    days = calendar.month_days(year, month)
    if commodity.grain:
        return days[-8]
    if year <= 1990:
        return calendar.on_or_before(dt.date(year, month, 20))
    return days[-6]


def listing_day(commodity, calendar, year, month):
    """First trading day the data set gives a contract when no source shows it trading earlier: the
    first trading day of the month `list_months` before the delivery month."""
    m = year * 12 + (month - 1) - commodity.list_months
    first = dt.date(m // 12, m % 12 + 1, 1)
    day = calendar.on_or_after(first)
    return day
