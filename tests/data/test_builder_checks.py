"""The data builder's own checks refuse what a trader would call wrong: a price off the exchange
tick, a day on which the front month does not carry most of the volume, a report figure shown
before it was published. Run with tools/ on the module path."""

import datetime as dt
import unittest
from decimal import Decimal

from frdata import assemble, published, verify
from frdata.calendar_rules import TradingCalendar
from frdata.commodities import BY_KEY, Commodity
from frdata.prices import Contract


def trading_days(first, count):
    days, day = [], first
    while len(days) < count:
        if day.weekday() < 5:
            days.append(day)
        day += dt.timedelta(days=1)
    return days


class Fixture:
    """Two corn contracts over ten trading days, on the tick, the nearer one the front month with
    three times the volume of the other; no seasons to play, so only the quotes are checked."""

    def __init__(self):
        self.com = Commodity(**dict(BY_KEY["C"].__dict__, seasons=[]))
        days = trading_days(dt.date(1990, 2, 1), 10)
        self.cal = TradingCalendar(days)
        self.contracts = {}
        for key, settle in (((1990, 3), 25000), ((1990, 5), 25500)):
            c = Contract(self.com, key[0], key[1], days, days[-1])
            c.settle = [settle] * len(days)
            c.open, c.high, c.low, c.cash = list(c.settle), [settle + 50] * 10, [settle - 50] * 10, \
                [settle - 2000] * 10
            c.volume = [3000 if key == (1990, 3) else 1000] * 10
            c.oi = [10000] * 10
            c.real = [True] * 10
            self.contracts[key] = c
        self.front = {d: self.contracts[(1990, 3)] for d in days}

    def check(self):
        verify.check_market(self.com, self)


class MarketChecks(unittest.TestCase):
    def test_a_sound_market_passes(self):
        Fixture().check()

    def test_every_price_field_off_the_tick_is_refused(self):
        for field in ("open", "high", "low", "settle", "cash"):
            with self.subTest(field=field):
                m = Fixture()
                getattr(m.contracts[(1990, 5)], field)[4] += 10  # a tenth of a cent
                with self.assertRaisesRegex(AssertionError, "C____90K.PRN 1990-02-07: .*off the tick"):
                    m.check()

    def test_the_front_month_must_carry_more_than_half_of_the_day(self):
        for deferred, refused in ((2999, False), (3000, True), (5000, True)):
            with self.subTest(deferred=deferred):
                m = Fixture()
                m.contracts[(1990, 5)].volume[2] = deferred
                if refused:
                    with self.assertRaisesRegex(AssertionError, "1990-02-05: the front month"):
                        m.check()
                else:
                    m.check()

    def test_a_day_without_volume_is_refused(self):
        m = Fixture()
        for c in m.contracts.values():
            c.volume[0] = 0
        with self.assertRaisesRegex(AssertionError, "1990-02-01: the front month"):
            m.check()


class SourcePricesOnTheTick(unittest.TestCase):
    def test_source_values_go_to_the_nearest_tick(self):
        cattle, corn = BY_KEY["LC"], BY_KEY["C"]
        cases = [
            (cattle, "74.27", 74275),     # two decimals of the settlement 74.275
            (cattle, "74.28", 74275),
            (cattle, "74.67", 74675),
            (cattle, "74.30", 74300),
            (cattle, "74.3125", 74300),   # a dollars-a-contract price between ticks
            (corn, "489.40", 48950),
            (corn, "753.60", 75350),
            (corn, "250.25", 25025),
        ]
        for com, text, units in cases:
            with self.subTest(value=text):
                self.assertEqual(assemble.on_tick(com, Decimal(text)), units)

    def test_only_a_value_on_the_tick_counts_as_exact(self):
        cattle = BY_KEY["LC"]
        self.assertEqual(assemble.exact_units(cattle, Decimal("74.275")), 74275)
        self.assertIsNone(assemble.exact_units(cattle, Decimal("74.27")))
        self.assertIsNone(assemble.exact_units(cattle, Decimal("74.2755")))


class PublicationDates(unittest.TestCase):
    def test_figures_shown_before_their_release_are_named(self):
        figs = published.Figures()
        figs.use("stocks on 1987-12-01", published.stocks(1987, 12))   # out January 14, 1988
        figs.use("the 1986 corn crop", published.corn_crop(1986))       # out January 11, 1987
        texts = {"CPP88.prn": (dt.date(1988, 1, 1), figs),
                 "CSTK87D.prn": (dt.date(1988, 1, 14), figs)}
        problems = published.early_figures(texts)
        self.assertEqual(len(problems), 1)
        self.assertIn("CPP88.prn", problems[0])
        self.assertIn("stocks on 1987-12-01, published 1988-01-14", problems[0])

    def test_release_dates_follow_the_report_schedules(self):
        cases = [
            (published.stocks(1987, 12), dt.date(1988, 1, 14)),   # the December count in January
            (published.stocks(1985, 12), dt.date(1986, 3, 31)),   # no January 1986 issue
            (published.stocks(1983, 3), dt.date(1983, 4, 21)),    # early issues: the next one
            (published.corn_crop(1987), dt.date(1988, 1, 11)),
            (published.corn_crop(1978), dt.date(1979, 1, 31)),    # before the schedule: late
            (published.export_price(1987, 12), dt.date(1988, 1, 5)),
        ]
        for got, want in cases:
            with self.subTest(want=want):
                self.assertEqual(got, want)
        self.assertIsNone(published.stocks(1997, 3))


if __name__ == "__main__":
    unittest.main()
