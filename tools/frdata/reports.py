"""Texts of the market reports the program shows: grain stocks, crop production, cattle on feed,
hogs and pigs, and one historical summary a year for each commodity.

A text gives a government figure only where a bundled source has it (the USDA Economic Research
Service tables), and says when that figure is the later revised estimate. Where no source has the
figure the text says so. Each text adds what this data set itself shows around the issue: the
settlements of the nearby futures the trading day before and the day of the issue. Nothing in a
text lies after its issue date, so reading a report never shows the player the future.
"""

import datetime as dt
import textwrap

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


def grain_stocks_text(com, src, facts, issued, code):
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
    if table is None:
        lines.append(para("No figure is available: the sources bundled with this program hold no "
                          "soybean stocks. Read the market's reaction below instead."))
    elif ref:
        now = table.get((ref.year, ref.month))
        year_ago = table.get((ref.year - 1, ref.month))
        if now is None:
            lines.append(para("No figure for this date is available in the bundled sources."))
        else:
            lines.append("  %-40s %s million bushels" % (short_date(ref) + ":", fmt_number(now)))
            if year_ago is not None:
                lines.append("  %-40s %s million bushels" % (
                    "A year earlier, " + short_date(dt.date(ref.year - 1, ref.month, 1)) + ":",
                    fmt_number(year_ago)))
                lines.append("  %-40s %+.1f%%" % ("Change from a year earlier:",
                                                  100.0 * (now / year_ago - 1)))
            lines.append("")
            lines.append(para("Source: USDA Economic Research Service, %s (tables of 2019). These "
                              "are the estimates as later revised, which may differ from the "
                              "figures first published in this report." % (
                                  "Feed Grains Yearbook, table 4" if com.key == "C" else
                                  "Wheat Data, supply and disappearance")))
    else:
        known = sorted(k for k in table if dt.date(k[0], k[1], 1) < issued)
        lines.append(para("The figure of this report is not known from the bundled sources, "
                          "which give stocks only for the first day of March, June, September "
                          "and December. The latest of those before this issue, for "
                          "orientation:"))
        if known:
            k = known[-1]
            lines.append("")
            lines.append("  %-40s %s million bushels" % (
                short_date(dt.date(k[0], k[1], 1)) + ":", fmt_number(table[k])))
            lines.append("")
            lines.append(para("Source: USDA Economic Research Service yearbook tables (2019), "
                              "estimate as later revised. The sources do not give the counting "
                              "date of this report, so its own figure may differ."))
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


def crop_text(com, src, facts, issued, code):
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
    if table is None:
        lines.append(para("No figure is available: the sources bundled with this program hold no "
                          "soybean acreage, yield or production. Read the market's reaction "
                          "below instead."))
    else:
        if mark == "F" and crop_year in table:
            planted, harvested, prod, yld, price, loan = table[crop_year]
            lines.append(para("The %d corn crop (marketing year %d/%02d):" % (
                crop_year, crop_year, (crop_year + 1) % 100)))
            lines.append("  %-40s %s million acres" % ("Planted:", fmt_number(planted, 1)))
            lines.append("  %-40s %s million acres" % ("Harvested for grain:",
                                                       fmt_number(harvested, 1)))
            lines.append("  %-40s %s bushels an acre" % ("Yield:", fmt_number(yld, 1)))
            lines.append("  %-40s %s million bushels" % ("Production:", fmt_number(prod)))
            lines.append("")
            lines.append(para("Source: USDA Economic Research Service, Feed Grains Yearbook, "
                              "table 1 (2019). These are the estimates as later revised; the "
                              "figures first published in this report may differ."))
        else:
            lines.append(para("The forecast of this report is not in the bundled sources: they "
                              "hold only each crop's final estimate, which was not known when "
                              "this report came out. For comparison, the crop before it:"))
            prev = table.get(crop_year - 1)
            if prev:
                planted, harvested, prod, yld, price, loan = prev
                lines.append("")
                lines.append("  The %d crop:" % (crop_year - 1))
                lines.append("  %-40s %s million acres" % ("Harvested for grain:",
                                                           fmt_number(harvested, 1)))
                lines.append("  %-40s %s bushels an acre" % ("Yield:", fmt_number(yld, 1)))
                lines.append("  %-40s %s million bushels" % ("Production:", fmt_number(prod)))
                lines.append("")
                lines.append(para("Source: USDA Economic Research Service, Feed Grains Yearbook, "
                                  "table 1 (2019), estimates as later revised."))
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
    lines.append(para("No figure is available: the sources bundled with this program hold no "
                      "livestock inventories. Read the market's reaction below instead."))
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
def history_text(com, src, facts, yy):
    """What was known about the market at the start of the year 19yy: the crops and prices of the
    years before, and the previous year month by month."""
    year = 1900 + yy
    prev = year - 1
    lines = header("%s: THE MARKET TO THE START OF %d" % (com.name.upper(), year),
                   "Historical summary for the seasons of %d" % year)
    lines.append(para("This summary gives what was known at the start of %d: the years before "
                      "it and the past year month by month. It shows nothing of %d itself, which "
                      "the season will reveal day by day." % (year, year)))
    lines.append("")
    if com.key == "C":
        lines.extend(corn_history(src, year))
    elif com.key == "W":
        lines.extend(wheat_history(src, year))
    elif com.key == "S":
        lines.extend(soy_history(src, year))
    else:
        lines.extend(livestock_history(com, src, year))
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


def corn_history(src, year):
    lines = ["THE CORN CROPS BEFORE %d" % year,
             "",
             "  Crop  Planted  Harvested   Yield  Production   Farm price   Loan rate",
             "        mil. ac    mil. ac   bu/ac     mil. bu       $/bu        $/bu"]
    for y in range(year - 8, year):
        row = src.corn_annual.get(y)
        if not row:
            continue
        planted, harvested, prod, yld, price, loan = row
        price_text = fmt_number(price, 2) if y < year - 1 else "(%s)" % fmt_number(price, 2)
        lines.append("  %4d %8s %10s %7s %11s %12s %11s" % (
            y, fmt_number(planted, 1), fmt_number(harvested, 1), fmt_number(yld, 1),
            fmt_number(prod), price_text, fmt_number(loan, 2)))
    lines.append("")
    lines.append(para("Marketing years run from September to August. The farm price of the "
                      "latest crop, in brackets, is the average of the whole marketing year, "
                      "which was still running at the start of %d." % year))
    lines.append("")
    lines.append("CORN STOCKS, MILLION BUSHELS")
    known = sorted(k for k in src.corn_stocks if dt.date(k[0], k[1], 1) < dt.date(year, 1, 1))
    for k in known[-4:]:
        lines.append("  %-22s %8s" % (short_date(dt.date(k[0], k[1], 1)),
                                       fmt_number(src.corn_stocks[k])))
    lines.append("")
    lines.append("CORN PRICES IN %d, $/BU" % (year - 1))
    lines.append("")
    lines.append("  Month   Received by farmers   Cash, central Illinois")
    for m in range(1, 13):
        farm = src.corn_farm.get((year - 1, m))
        cash = src.corn_cash.get((year - 1, m))
        if farm is None and cash is None:
            continue
        lines.append("  %-5s %15s %24s" % (MON[m - 1], fmt_number(farm, 2), fmt_number(cash, 2)))
    lines.append("")
    lines.append(para("Source: USDA Economic Research Service, Feed Grains Yearbook, tables 1, 4, "
                      "9 and 12 (2019), estimates as later revised; n.a. where the table has no "
                      "figure."))
    return lines


def wheat_history(src, year):
    w = src.wheat
    lines = ["THE WHEAT CROPS BEFORE %d (all wheat)" % year,
             "",
             "  Crop  Planted  Harvested   Yield  Production   Farm price",
             "        mil. ac    mil. ac   bu/ac     mil. bu       $/bu"]
    for y in range(year - 8, year):
        a = w["annual"].get(y)
        if not a:
            continue
        price = a.get("Weighted-average farm price")
        # The crop harvested in the summer of the year before had a marketing year still running.
        price_text = fmt_number(price, 2) if y < year - 1 else "(%s)" % fmt_number(price, 2)
        lines.append("  %4d %8s %10s %7s %11s %12s" % (
            y, fmt_number(a.get("Planted acreage"), 1), fmt_number(a.get("Harvested acreage"), 1),
            fmt_number(a.get("Yield"), 1), fmt_number(a.get("Production")), price_text))
    lines.append("")
    lines.append(para("Marketing years run from June to May. The farm price of the latest crop, "
                      "in brackets, is the average of the whole marketing year, which was still "
                      "running at the start of %d." % year))
    lines.append("")
    lines.append("WHEAT STOCKS, MILLION BUSHELS")
    known = sorted(k for k in w["stocks"] if dt.date(k[0], k[1], 1) < dt.date(year, 1, 1))
    for k in known[-4:]:
        lines.append("  %-22s %8s" % (short_date(dt.date(k[0], k[1], 1)),
                                       fmt_number(w["stocks"][k])))
    lines.append("")
    lines.append("WHEAT PRICES IN %d, $/BU" % (year - 1))
    lines.append("")
    lines.append("  Month   Received by farmers    No. 2 soft red winter cash")
    lines.append("          (all wheat)            Toledo, OH    St. Louis, MO")
    toledo = w["srw"].get("Toledo, OH", {})
    stl = w["srw"].get("St. Louis, MO", {})
    for m in range(1, 13):
        k = (year - 1, m)
        if k not in w["farm"] and k not in toledo and k not in stl:
            continue
        lines.append("  %-5s %15s %17s %14s" % (MON[m - 1], fmt_number(w["farm"].get(k), 2),
                                                fmt_number(toledo.get(k), 2),
                                                fmt_number(stl.get(k), 2)))
    lines.append("")
    lines.append(para("Source: USDA Economic Research Service, Wheat Data tables 1, 5-11 and "
                      "18-20, estimates as later revised; n.a. where the table has no figure. "
                      "The futures below are Chicago soft red winter wheat."))
    return lines


def soy_history(src, year):
    lines = ["SOYBEAN PRICES IN %d" % (year - 1),
             ""]
    wb = src.worldbank.get("SOYBEANS", {})
    rows = [(m, wb.get((year - 1, m))) for m in range(1, 13)]
    if any(v is not None for m, v in rows):
        lines.append("  Month   World Bank export price")
        lines.append("          $/metric ton      $/bu")
        for m, v in rows:
            if v is None:
                continue
            lines.append("  %-5s %12s %10s" % (MON[m - 1], fmt_number(v, 0),
                                               fmt_number(v * 0.0272155, 2)))
        lines.append("")
        lines.append(para("Source: World Bank, Commodity Price Data (the Pink Sheet), monthly "
                          "average export price of US soybeans, which stands above Chicago "
                          "futures and interior cash prices by the cost of getting the beans to "
                          "the export market."))
    else:
        lines.append(para("The bundled World Bank prices begin in January 1980; none is "
                          "available for %d." % (year - 1)))
    lines.append("")
    lines.append(para("No figure for soybean acreage, production or stocks is available: the "
                      "sources bundled with this program hold none."))
    if year - 1 < 1986:
        lines.append("")
        lines.append(para("The daily soybean futures of this data set are modelled up to "
                          "September 19, 1985: they follow the World Bank's monthly prices with "
                          "the day-to-day volatility of the market, but are not the exchange's "
                          "settlements."))
    return lines


def livestock_history(com, src, year):
    lines = []
    lines.append(para("No figure for %s numbers, slaughter or cash prices is available: the "
                      "sources bundled with this program hold none." % (
                          "cattle" if com.key == "LC" else "hog")))
    if com.key == "LC":
        beef = src.worldbank.get("BEEF", {})
        values = [beef[(year - 1, m)] for m in range(1, 13) if (year - 1, m) in beef]
        if values:
            lines.append("")
            lines.append(para("For a wider view, the World Bank's price of Australian and New "
                              "Zealand beef imported into the United States averaged $%.2f a "
                              "kilogram in %d (World Bank, Commodity Price Data). It is a price "
                              "of frozen boneless beef, not of US fed cattle." % (
                                  sum(values) / len(values), year - 1)))
    return lines


# --- all report files ------------------------------------------------------------------------
def report_files(src, markets):
    files = {}
    stocks = SCHEDULES["stocks"]
    for key, prefix in STOCKS_PREFIX.items():
        com = BY_KEY[key]
        facts = MarketFacts(markets[key])
        codes = set()
        for issued, code in stocks:
            codes.add(code)
            files[prefix + code + ".prn"] = join(grain_stocks_text(com, src, facts, issued, code))
        assert DEFAULT_CODE in codes
    crop = SCHEDULES["crop"]
    for key, prefix in CROP_PREFIX.items():
        com = BY_KEY[key]
        facts = MarketFacts(markets[key])
        for issued, code in crop:
            files[prefix + code + ".prn"] = join(crop_text(com, src, facts, issued, code))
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
            files["%s%d.prn" % (prefix, yy)] = join(history_text(com, src, facts, yy))
    for name, text in files.items():
        for line in text.splitlines():
            assert len(line) <= 78, (name, line)
    return files


def join(lines):
    return "\n".join(line.rstrip() for line in lines).rstrip() + "\n"
