"""Texts of the market reports the program shows: grain stocks, crop production, cattle on feed,
hogs and pigs, and one historical summary a year for each commodity.

A text gives a government figure only where the USDA Economic Research Service tables have it, and
says when that figure is the later revised estimate; a figure they lack reads "Not available in
this edition.", as a printed summary would put it. No text shows a figure before the day it was
published: a report is read from its issue date, a historical summary from the first of January. Each text adds what this data set itself shows around the issue: the
settlements of the nearby futures the trading day before and the day of the issue.
"""

import datetime as dt
import textwrap

from . import published
from .commodities import BY_KEY, MONTH_NAMES
from .schedules import (CROP_PREFIX, DEFAULT_CODE, HISTORY_PREFIX, HISTORY_YEARS,
                        LIVESTOCK_PREFIX, SCHEDULES, STOCKS_PREFIX)

WIDTH = 72
MON = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


# --- text helpers ------------------------------------------------------------------------------
def long_date(day):
    return "%s, %s %d, %d" % (day.strftime("%A"), MONTH_NAMES[day.month - 1], day.day, day.year)


def short_date(day):
    return "%s %d, %d" % (MONTH_NAMES[day.month - 1], day.day, day.year)


def centre(text):
    return text.center(WIDTH).rstrip()


def para(text, indent=""):
    return textwrap.fill(" ".join(text.split()), WIDTH, initial_indent=indent,
                         subsequent_indent=indent)


def rule():
    return "-" * WIDTH


def quarters(cents):
    """Whole cents and the quarter-cent fraction as written on the trading floor."""
    whole = int(cents)
    frac = {0: "", 25: " 1/4", 50: " 1/2", 75: " 3/4"}.get(int(round((cents - whole) * 100)), "")
    return whole, frac


def price_text(com, units):
    if com.grain:
        whole, frac = quarters(units / 100.0)
        return "$%d.%02d%s" % (whole // 100, whole % 100, frac)
    value = units / 1000.0
    text = "%.3f" % value
    if text.endswith("0"):
        text = text[:-1]
    return "$" + text


def change_text(com, units):
    if units == 0:
        return "unchanged"
    word = "up" if units > 0 else "down"
    units = abs(units)
    if com.grain:
        whole, frac = quarters(units / 100.0)
        amount = "%d%s cent%s" % (whole, frac, "" if (whole == 1 and not frac) else "s")
        if whole == 0:
            amount = frac.strip() + " cent"
        return "%s %s" % (word, amount)
    return "%s $%.2f" % (word, units / 1000.0)


def unit_word(com):
    return "bushel" if com.grain else "cwt"


def contract_words(key):
    return "%s %d" % (MONTH_NAMES[key[1] - 1], key[0])


def fmt_number(value, decimals=0):
    if value is None:
        return "n.a."
    return ("{:,.%df}" % decimals).format(value)


# --- facts from the data set ---------------------------------------------------------------------
class MarketFacts:
    def __init__(self, market):
        self.market = market
        self.com = market.com
        self.by_expiry = sorted(market.contracts.values(), key=lambda c: c.expiry)
        self.index = {c.key: {d: i for i, d in enumerate(c.days)} for c in self.by_expiry}
        self.cal = market.cal

    def nearby(self, day):
        for c in self.by_expiry:
            if c.expiry > day and day in self.index[c.key] and not (
                    c.year == day.year and c.month == day.month):
                return c
        return None

    def contract(self, key):
        return self.market.contracts.get(key)

    def quote(self, c, day):
        i = self.index[c.key].get(day)
        if i is None:
            return None
        return c.settle[i], c.real[i], c.cash[i]

    def around(self, day):
        """Last trading day before `day` and the first on or after it."""
        before = self.cal.on_or_before(day - dt.timedelta(days=1))
        on = self.cal.on_or_after(day)
        return before, on

    def monthly(self, year):
        """Per month of a year: nearby futures average, high and low settlement, average cash, and
        the share of those settlements that come from a source."""
        out = {}
        for month in range(1, 13):
            values, cash, real = [], [], 0
            for day in self.cal.month_days(year, month):
                c = self.nearby(day)
                if c is None:
                    continue
                s, r, cs = self.quote(c, day)
                values.append(s)
                cash.append(cs)
                real += r
            if values:
                out[month] = (sum(values) / len(values), max(values), min(values),
                              sum(cash) / len(cash), real / float(len(values)))
        return out


def market_lines(facts, day, keys=()):
    """Settlements of the nearby futures (and of further contracts) the trading day before and
    the day of the issue."""
    com = facts.com
    before, on = facts.around(day)
    lines = []
    shown = []
    near = facts.nearby(on) if on else None
    if near is not None:
        shown.append(near)
    for key in keys:
        c = facts.contract(key)
        if c is not None and c not in shown:
            shown.append(c)
    if not shown or on is None:
        lines.append(para("This data set holds no futures settlements around this date."))
        return lines
    modelled = False
    for c in shown:
        label = "nearby futures" if c is near else "futures"
        lines.append("  %s %s (%s):" % (contract_words(c.key), label, c.name))
        prev = facts.quote(c, before) if before else None
        cur = facts.quote(c, on)
        if prev:
            lines.append("    %-34s %s" % (long_date(before), price_text(com, prev[0])))
            modelled |= not prev[1]
        if cur:
            text = price_text(com, cur[0])
            if prev:
                text += "  (%s)" % change_text(com, cur[0] - prev[0])
            lines.append("    %-34s %s" % (long_date(on), text))
            modelled |= not cur[1]
        else:
            lines.append("    %-34s no settlement" % long_date(on))
    cur = facts.quote(shown[0], on)
    if cur:
        lines.append("  Cash price:")
        lines.append("    %-34s %s per %s" % (long_date(on), price_text(com, cur[2]),
                                             unit_word(com)))
    lines.append("")
    if on != day:
        lines.append(para("The report came out on a day the exchange was closed; the settlements "
                          "shown are those of the trading days around it."))
    note = ("Settlements from the exchange record." if not modelled else
            "Some of these settlements are modelled in this data set (see its README).")
    lines.append(para(note + " Cash prices in this data set are the nearby futures plus a "
                      "seasonal basis."))
    return lines


def header(title, subtitle):
    return [rule(), centre(title), centre(subtitle), rule(), ""]


def footer():
    return ["", rule(),
            para("Prepared for FarmRisk from public sources: USDA Economic Research Service "
                 "yearbook tables, the World Bank commodity price data and daily futures "
                 "settlements. It is a summary, not the text of the report itself."), ""]


# --- grain stocks ---------------------------------------------------------------------------
STOCKS_MONTH = {"M": 3, "J": 6, "S": 9, "D": 12}
QUARTER_NAMES = {12: "December 1", 3: "March 1", 6: "June 1", 9: "September 1"}


def stocks_reference(code, issued):
    """The day the stocks of an issue were counted, when the code says it: from 1986 on the code's
    letter is the month of the count; the 1980-1985 codes carry the month of issue instead."""
    mark = code[2:]
    year = 1900 + int(code[:2])
    if year >= 1986 and mark in STOCKS_MONTH:
        return dt.date(year, STOCKS_MONTH[mark], 1)
    return None


def stocks_table(com, src):
    if com.key == "C":
        return src.corn_stocks
    if com.key == "W":
        return src.wheat["stocks"]
    return None


NOT_IN_EDITION = "Not available in this edition."


def figure_line(label, text):
    return "  %-38s %s" % (label, text)


def not_in_edition(label):
    return figure_line(label, NOT_IN_EDITION)


def stock_lines(table, key, figs):
    """Stocks on the first of a month, a year earlier and the change."""
    day = dt.date(key[0], key[1], 1)
    year_ago = (key[0] - 1, key[1])
    figs.use("stocks on %s" % day, published.stocks(*key))
    lines = [figure_line(short_date(day) + ":", "%s million bushels" % fmt_number(table[key]))]
    if year_ago in table:
        figs.use("stocks on %s" % dt.date(year_ago[0], key[1], 1), published.stocks(*year_ago))
        lines.append(figure_line("A year earlier, %s:" % short_date(dt.date(year_ago[0], key[1], 1)),
                                 "%s million bushels" % fmt_number(table[year_ago])))
        lines.append(figure_line("Change from a year earlier:",
                                 "%+.1f%%" % (100.0 * (table[key] / table[year_ago] - 1))))
    return lines


def grain_stocks_text(com, src, facts, issued, code, figs):
    name = com.name.upper()
    lines = header("GRAIN STOCKS: %s" % name, "Quarterly stocks report, issued %s" %
                   short_date(issued))
    lines.append("Report code %s." % code)
    ref = stocks_reference(code, issued)
    table = stocks_table(com, src)
    if ref:
        lines.append("Stocks of %s in all positions on %s." % (com.name.lower(), short_date(ref)))
    else:
        lines.append(para("The quarterly count of %s stocks in all positions (on farms and in "
                          "elevators, warehouses and processing plants)." % com.name.lower()))
    lines.append("")
    lines.append("THE FIGURES")
    what = "Stocks in all positions"
    revised = ("Estimates as later revised (USDA Economic Research Service); the figures first "
               "published may differ.")
    if table is None:
        lines.append(not_in_edition(what + ":"))
    elif ref:
        if (ref.year, ref.month) not in table:
            lines.append(not_in_edition(what + ":"))
        else:
            lines.extend(stock_lines(table, (ref.year, ref.month), figs))
            lines.append("")
            lines.append(para(revised))
    else:
        lines.append(not_in_edition(what + ", this report:"))
        known = sorted(k for k in table if dt.date(k[0], k[1], 1) < issued)
        if known:
            lines.append("")
            lines.append("  The latest quarterly estimate, for comparison:")
            lines.extend(stock_lines(table, known[-1], figs))
            lines.append("")
            lines.append(para(revised))
    lines.append("")
    lines.append("THE MARKET AROUND THE ISSUE")
    lines.extend(market_lines(facts, issued))
    lines.append("")
    lines.append("READING THE REPORT")
    lines.append(para("Stocks tell how much grain is left to meet demand until the next harvest. "
                      "Stocks larger than the trade expected usually weigh on prices, smaller "
                      "stocks support them; the futures move on the surprise, not on the figure "
                      "itself. Compare the change from a year earlier with how prices moved "
                      "on the day of the issue."))
    lines.extend(footer())
    return lines


# --- crop production -------------------------------------------------------------------------
CROP_MONTHS = {"A": "August", "S": "September", "O": "October", "N": "November"}


def crop_lines(row, year, figs, planted=False):
    planted_acres, harvested, prod, yld, price, loan = row
    figs.use("the %d corn crop" % year, published.corn_crop(year))
    lines = []
    if planted:
        lines.append(figure_line("Planted:", "%s million acres" % fmt_number(planted_acres, 1)))
    lines.append(figure_line("Harvested for grain:", "%s million acres" % fmt_number(harvested, 1)))
    lines.append(figure_line("Yield:", "%s bushels an acre" % fmt_number(yld, 1)))
    lines.append(figure_line("Production:", "%s million bushels" % fmt_number(prod)))
    return lines


def crop_text(com, src, facts, issued, code, figs):
    crop_year = 1900 + int(code[:2])
    mark = code[2:]
    name = com.name.upper()
    if mark == "F":
        sub = "Final estimate of the %d crop, issued %s" % (crop_year, short_date(issued))
    else:
        sub = "%s forecast of the %d crop, issued %s" % (CROP_MONTHS[mark], crop_year,
                                                         short_date(issued))
    lines = header("CROP PRODUCTION: %s" % name, sub)
    lines.append("Report code %s." % code)
    lines.append("")
    lines.append("THE FIGURES")
    table = src.corn_annual if com.key == "C" else None
    if mark == "F":
        what = "Final estimate of the %d crop:" % crop_year
    else:
        what = "%s forecast of the %d crop:" % (CROP_MONTHS[mark], crop_year)
    if table is None:
        lines.append(not_in_edition(what))
    elif mark == "F" and crop_year in table:
        lines.append(para("The %d corn crop (marketing year %d/%02d):" % (
            crop_year, crop_year, (crop_year + 1) % 100)))
        lines.extend(crop_lines(table[crop_year], crop_year, figs, planted=True))
        lines.append("")
        lines.append(para("Estimates as later revised (USDA Economic Research Service); the "
                          "figures first published in this report may differ."))
    else:
        lines.append(not_in_edition(what))
        if crop_year - 1 in table:
            lines.append("")
            lines.append("  The %d crop, final estimate, for comparison:" % (crop_year - 1))
            lines.extend(crop_lines(table[crop_year - 1], crop_year - 1, figs))
            lines.append("")
            lines.append(para("Estimates as later revised (USDA Economic Research Service)."))
    lines.append("")
    lines.append("THE MARKET AROUND THE ISSUE")
    new_crop = (crop_year, 12 if com.key == "C" else 11)
    if mark == "F":
        new_crop = None
    lines.extend(market_lines(facts, issued, [new_crop] if new_crop else []))
    lines.append("")
    lines.append("READING THE REPORT")
    lines.append(para("From August to November the government forecasts the size of the crop "
                      "in the fields from farm surveys and field counts; the January report "
                      "gives the final estimate. A crop smaller than the trade expected lifts "
                      "the new-crop futures, a larger one presses them. A grower who has not yet "
                      "priced the crop carries that risk until the crop is sold or hedged."))
    lines.extend(footer())
    return lines


# --- livestock ---------------------------------------------------------------------------------
def livestock_text(com, facts, issued, code, family):
    year = 1900 + int(code[:2])
    quarter = int(code[3])
    if family == "cattle":
        title = "CATTLE ON FEED"
        what = ("the number of cattle in feedlots being fattened for slaughter, the cattle placed "
                "on feed and the fed cattle marketed during the quarter")
        reading = ("More cattle on feed, or heavier placements, mean more fed cattle for sale in "
                   "the months ahead and weigh on the deferred futures; fewer cattle on feed "
                   "support them. The market moves on the surprise against what the trade "
                   "expected.")
    else:
        title = "HOGS AND PIGS"
        what = ("the inventory of hogs and pigs on farms, the hogs kept for breeding and those "
                "kept for market by weight group, and the pig crop of the quarter")
        reading = ("A larger inventory of market hogs, or more sows farrowing, means more hogs "
                   "for slaughter in the coming months and weighs on the deferred futures; a "
                   "smaller one supports them. The market moves on the surprise against what "
                   "the trade expected.")
    lines = header(title, "Quarterly report for quarter %d of %d, issued %s" % (
        quarter, year, short_date(issued)))
    lines.append("Report code %s." % code)
    lines.append("")
    lines.append(para("The report counts %s." % what))
    lines.append("")
    lines.append("THE FIGURES")
    lines.append(not_in_edition("%s, quarter %d of %d:" % (title.capitalize(), quarter, year)))
    lines.append("")
    lines.append("THE MARKET AROUND THE ISSUE")
    lines.extend(market_lines(facts, issued))
    lines.append("")
    lines.append("READING THE REPORT")
    lines.append(para(reading))
    lines.extend(footer())
    return lines


def not_yet_text(com, title, first_issue, what):
    lines = header(title, "No report issued yet")
    lines.append(para("No %s report has been issued yet in this season. The first one in the "
                      "program's history comes out on %s; from then on each new issue is "
                      "announced when it comes out." % (what, short_date(first_issue))))
    lines.extend(footer())
    return lines


# --- historical summaries ------------------------------------------------------------------
def history_text(com, src, facts, yy, figs):
    """What was known about the market at the start of the year 19yy: the crops and prices of the
    years before, and the previous year month by month. A figure is shown only when it had been
    published by the first of January."""
    year = 1900 + yy
    prev = year - 1
    known = dt.date(year, 1, 1)
    lines = header("%s: THE MARKET TO THE START OF %d" % (com.name.upper(), year),
                   "Historical summary for the seasons of %d" % year)
    lines.append(para("This summary gives what was known at the start of %d: the years before "
                      "it and the past year month by month. It shows nothing of %d itself, which "
                      "the season will reveal day by day." % (year, year)))
    lines.append("")
    if com.key == "C":
        lines.extend(corn_history(src, year, known, figs))
    elif com.key == "W":
        lines.extend(wheat_history(src, year, known, figs))
    elif com.key == "S":
        lines.extend(soy_history(src, year, known, figs))
    else:
        lines.extend(livestock_history(com, src, year, known, figs))
    lines.append("")
    lines.append("FUTURES IN %d, MONTH BY MONTH (this data set)" % prev)
    lines.extend(futures_table(facts, prev))
    lines.extend(footer())
    return lines


def futures_table(facts, year):
    com = facts.com
    monthly = facts.monthly(year)
    if not monthly:
        return [para("This data set begins on January 2, 1980 and holds no futures for %d." % year)]
    unit = "cents/bu" if com.grain else "$/cwt"
    lines = ["  Nearby futures settlement and cash price, %s:" % unit,
             "",
             "  Month     Average     High      Low     Cash  From a source",
             ]
    div = 100.0 if com.grain else 1000.0
    for m in range(1, 13):
        if m not in monthly:
            continue
        avg, hi, lo, cash, share = monthly[m]
        lines.append("  %-5s  %9.2f %8.2f %8.2f %8.2f     %3.0f%%" % (
            MON[m - 1], avg / div, hi / div, lo / div, cash / div, 100 * share))
    lines.append("")
    lines.append(para("The nearby contract is the first one not yet in its delivery month. "
                      "'From a source' is the share of those settlements taken from the "
                      "exchange record; the rest are modelled (see the data set's README). The "
                      "cash price is the nearby futures plus a seasonal basis%s." % (
                          ", anchored for corn on the monthly central Illinois cash price"
                          if com.key == "C" else "")))
    return lines


def crops_table(rows, figs, known, crop_published, price_published):
    """One line a crop: (year, planted, harvested, yield, production, season price, loan rate or
    None); a crop whose estimate was not yet out is left out, a season price not yet known shows
    a dash. Returns the lines and the crops left out."""
    lines, later = [], []
    for y, planted, harvested, yld, prod, price, loan in rows:
        if crop_published(y) > known:
            later.append(y)
            continue
        figs.use("the %d crop" % y, crop_published(y))
        price_text = "-"
        if price_published(y) <= known:
            figs.use("the %d season price" % y, price_published(y))
            price_text = fmt_number(price, 2)
        line = "  %4d %8s %10s %7s %11s %12s" % (
            y, fmt_number(planted, 1), fmt_number(harvested, 1), fmt_number(yld, 1),
            fmt_number(prod), price_text)
        if loan is not None:
            line += " %11s" % fmt_number(loan, 2)
        lines.append(line)
    return lines, later


def stocks_history(table, known, figs, title):
    lines = [title]
    keys = sorted(k for k in table if published.stocks(*k) and published.stocks(*k) <= known)
    for k in keys[-4:]:
        figs.use("stocks on %s" % dt.date(k[0], k[1], 1), published.stocks(*k))
        lines.append("  %-22s %8s" % (short_date(dt.date(k[0], k[1], 1)), fmt_number(table[k])))
    return lines


def monthly_rows(year, known, figs, columns, published_on):
    """Month lines of a year's prices, each column a {(year, month): value}, for the months
    published by `known`."""
    out = []
    for m in range(1, 13):
        if published_on(year, m) > known:
            continue
        values = [col.get((year, m)) for col in columns]
        if all(v is None for v in values):
            continue
        figs.use("prices of %s %d" % (MON[m - 1], year), published_on(year, m))
        out.append((m, values))
    return out


def corn_history(src, year, known, figs):
    lines = ["THE CORN CROPS BEFORE %d" % year,
             "",
             "  Crop  Planted  Harvested   Yield  Production   Farm price   Loan rate",
             "        mil. ac    mil. ac   bu/ac     mil. bu       $/bu        $/bu"]
    rows = []
    for y in range(year - 8, year):
        if y in src.corn_annual:
            planted, harvested, prod, yld, price, loan = src.corn_annual[y]
            rows.append((y, planted, harvested, yld, prod, price, loan))
    table, later = crops_table(rows, figs, known, published.corn_crop, published.corn_season_price)
    lines.extend(table)
    lines.append("")
    text = ("Marketing years run from September to August; the farm price is the average of the "
            "whole marketing year.")
    for y in later:
        text += (" The %d crop: the final estimate comes out in the crop production report of "
                 "January %d." % (y, y + 1))
    lines.append(para(text))
    lines.append("")
    lines.extend(stocks_history(src.corn_stocks, known, figs, "CORN STOCKS, MILLION BUSHELS"))
    lines.append("")
    lines.append("CORN PRICES IN %d, $/BU" % (year - 1))
    lines.append("")
    lines.append("  Month   Received by farmers   Cash, central Illinois")
    for m, (farm, cash) in monthly_rows(year - 1, known, figs, [src.corn_farm, src.corn_cash],
                                        published.monthly_price):
        lines.append("  %-5s %15s %24s" % (MON[m - 1], fmt_number(farm, 2), fmt_number(cash, 2)))
    lines.append("")
    lines.append(para("Source: USDA Economic Research Service, Feed Grains Yearbook, tables 1, 4, "
                      "9 and 12 (2019), estimates as later revised; n.a. where the table has no "
                      "figure."))
    return lines


def wheat_history(src, year, known, figs):
    w = src.wheat
    lines = ["THE WHEAT CROPS BEFORE %d (all wheat)" % year,
             "",
             "  Crop  Planted  Harvested   Yield  Production   Farm price",
             "        mil. ac    mil. ac   bu/ac     mil. bu       $/bu"]
    rows = []
    for y in range(year - 8, year):
        a = w["annual"].get(y)
        if a:
            rows.append((y, a.get("Planted acreage"), a.get("Harvested acreage"), a.get("Yield"),
                         a.get("Production"), a.get("Weighted-average farm price"), None))
    table, later = crops_table(rows, figs, known, published.wheat_crop,
                               published.wheat_season_price)
    lines.extend(table)
    lines.append("")
    lines.append(para("Marketing years run from June to May; the farm price is the average of "
                      "the whole marketing year, so that of the %d crop is not yet known." % (
                          year - 1)))
    lines.append("")
    lines.extend(stocks_history(w["stocks"], known, figs, "WHEAT STOCKS, MILLION BUSHELS"))
    lines.append("")
    lines.append("WHEAT PRICES IN %d, $/BU" % (year - 1))
    lines.append("")
    lines.append("  Month   Received by farmers    No. 2 soft red winter cash")
    lines.append("          (all wheat)            Toledo, OH    St. Louis, MO")
    columns = [w["farm"], w["srw"].get("Toledo, OH", {}), w["srw"].get("St. Louis, MO", {})]
    for m, (farm, toledo, stl) in monthly_rows(year - 1, known, figs, columns,
                                               published.monthly_price):
        lines.append("  %-5s %15s %17s %14s" % (MON[m - 1], fmt_number(farm, 2),
                                                fmt_number(toledo, 2), fmt_number(stl, 2)))
    lines.append("")
    lines.append(para("Source: USDA Economic Research Service, Wheat Data tables 1, 5-11 and "
                      "18-20, estimates as later revised; n.a. where the table has no figure. "
                      "The futures below are Chicago soft red winter wheat."))
    return lines


def soy_history(src, year, known, figs):
    lines = ["SOYBEAN PRICES IN %d" % (year - 1),
             ""]
    rows = monthly_rows(year - 1, known, figs, [src.worldbank.get("SOYBEANS", {})],
                        published.export_price)
    if rows:
        lines.append("  Month   World Bank export price")
        lines.append("          $/metric ton      $/bu")
        for m, (v,) in rows:
            lines.append("  %-5s %12s %10s" % (MON[m - 1], fmt_number(v, 0),
                                               fmt_number(v * 0.0272155, 2)))
        lines.append("")
        lines.append(para("Source: World Bank, Commodity Price Data (the Pink Sheet), monthly "
                          "average export price of US soybeans, which stands above Chicago "
                          "futures and interior cash prices by the cost of getting the beans to "
                          "the export market. The December average comes out in January."))
    else:
        lines.append(para("Monthly export prices: %s" % NOT_IN_EDITION.lower()))
    lines.append("")
    lines.append(not_in_edition("Soybean acreage, production, stocks:"))
    if year - 1 < 1986:
        lines.append("")
        lines.append(para("The daily soybean futures of this data set are modelled up to "
                          "September 19, 1985: they follow the World Bank's monthly prices with "
                          "the day-to-day volatility of the market, but are not the exchange's "
                          "settlements."))
    return lines


def livestock_history(com, src, year, known, figs):
    animals = "Cattle" if com.key == "LC" else "Hog"
    lines = [not_in_edition("%s numbers, slaughter, cash prices:" % animals)]
    if com.key == "LC":
        rows = monthly_rows(year - 1, known, figs, [src.worldbank.get("BEEF", {})],
                            published.export_price)
        if rows:
            values = [v for _, (v,) in rows]
            lines.append("")
            lines.append(para("For a wider view, the World Bank's price of Australian and New "
                              "Zealand beef imported into the United States averaged $%.2f a "
                              "kilogram from %s to %s %d (World Bank, Commodity Price Data). It "
                              "is a price of frozen boneless beef, not of US fed cattle." % (
                                  sum(values) / len(values), MONTH_NAMES[rows[0][0] - 1],
                                  MONTH_NAMES[rows[-1][0] - 1], year - 1)))
    return lines


# --- all report files ------------------------------------------------------------------------
def report_files(src, markets):
    """{file name: text} of every report and summary. Raises when a text shows a figure before
    it was published."""
    files, shown = {}, {}

    def add(name, first_shown, make):
        figs = published.Figures()
        files[name] = join(make(figs))
        shown[name] = (first_shown, figs)

    stocks = SCHEDULES["stocks"]
    for key, prefix in STOCKS_PREFIX.items():
        com = BY_KEY[key]
        facts = MarketFacts(markets[key])
        for issued, code in stocks:
            add(prefix + code + ".prn", issued,
                lambda figs: grain_stocks_text(com, src, facts, issued, code, figs))
        assert DEFAULT_CODE in {code for _, code in stocks}
    crop = SCHEDULES["crop"]
    for key, prefix in CROP_PREFIX.items():
        com = BY_KEY[key]
        facts = MarketFacts(markets[key])
        for issued, code in crop:
            add(prefix + code + ".prn", issued,
                lambda figs: crop_text(com, src, facts, issued, code, figs))
        files[prefix + DEFAULT_CODE + ".prn"] = join(not_yet_text(
            com, "CROP PRODUCTION: %s" % com.name.upper(), crop[0][0], "crop production"))
    for key, (prefix, family) in LIVESTOCK_PREFIX.items():
        com = BY_KEY[key]
        facts = MarketFacts(markets[key])
        schedule = SCHEDULES[family]
        title = "CATTLE ON FEED" if family == "cattle" else "HOGS AND PIGS"
        for issued, code in schedule:
            files[prefix + code + ".prn"] = join(livestock_text(com, facts, issued, code, family))
        files[prefix + DEFAULT_CODE + ".prn"] = join(not_yet_text(
            com, title, schedule[0][0], title.lower()))
    for key, prefix in HISTORY_PREFIX.items():
        com = BY_KEY[key]
        facts = MarketFacts(markets[key])
        for yy in HISTORY_YEARS:
            add("%s%d.prn" % (prefix, yy), dt.date(1900 + yy, 1, 1),
                lambda figs: history_text(com, src, facts, yy, figs))
    problems = published.early_figures(shown)
    if problems:
        raise AssertionError("figures shown before they were published:\n" +
                             "\n".join(problems[:40]))
    for name, text in files.items():
        for line in text.splitlines():
            assert len(line) <= WIDTH, (name, line)
    return files


def join(lines):
    return "\n".join(line.rstrip() for line in lines).rstrip() + "\n"
