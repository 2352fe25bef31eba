"""When each government figure of the report texts became public, and a record of the figures a
text shows, so that no text gives a figure before it was published.

A report text can be read from its issue date on, a historical summary from the first of January
of its year. The dates are those of the report that first carried a figure; where the sources do
not give a figure's own release the date is a late estimate, so a figure is shown late rather
than early.
"""

import bisect
import datetime as dt

from .schedules import SCHEDULES

_STOCKS_ISSUES = [d for d, _ in SCHEDULES["stocks"]]
_CROP_FINAL = {1900 + int(code[:2]): d for d, code in SCHEDULES["crop"] if code.endswith("F")}


def month_end(year, month):
    return dt.date(year + (month == 12), month % 12 + 1, 1) - dt.timedelta(days=1)


def stocks(year, month):
    """Quarterly stocks in all positions on the first of a month: the first grain stocks report
    after that day (from 1986 the report of that count, before it the report nearest after it,
    whose text shows the figure); None when no report of the schedule follows."""
    i = bisect.bisect_right(_STOCKS_ISSUES, dt.date(year, month, 1))
    return _STOCKS_ISSUES[i] if i < len(_STOCKS_ISSUES) else None


def corn_crop(year):
    """Acreage, yield and production of a corn crop: its final estimate in January of the next
    year (the end of January for the crops before the schedule begins)."""
    return _CROP_FINAL.get(year, dt.date(year + 1, 1, 31))


def wheat_crop(year):
    """Acreage, yield and production of a wheat crop: the small grains summary at the end of
    September of the harvest year."""
    return dt.date(year, 9, 30)


def corn_season_price(year):
    """The farm price of a corn crop averaged over its marketing year (September to August): a
    month after the marketing year ends."""
    return dt.date(year + 1, 9, 30)


def wheat_season_price(year):
    """The same for wheat, whose marketing year runs from June to May."""
    return dt.date(year + 1, 6, 30)


def monthly_price(year, month):
    """A month's farm or cash price: at the end of that month."""
    return month_end(year, month)


def export_price(year, month):
    """A month's average export price of the World Bank: early in the month after."""
    return month_end(year, month) + dt.timedelta(days=5)


class Figures:
    """The figures one text shows, each with the day it was published."""

    def __init__(self):
        self.shown = []

    def use(self, what, published):
        self.shown.append((what, published))
        return published


def early_figures(texts):
    """{name: (first day shown, Figures)} -> lines naming each figure shown before it was
    published."""
    problems = []
    for name, (first_shown, figures) in sorted(texts.items()):
        for what, published in figures.shown:
            if published is None or published > first_shown:
                problems.append("%s (shown from %s): %s, published %s" % (
                    name, first_shown, what, published))
    return problems
