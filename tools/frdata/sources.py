"""Readers for the public source files in market-sources/ (see PROVENANCE.md there)."""

import csv
import datetime as dt
import os
from decimal import Decimal


def _date_iso(text):
    return dt.date(int(text[0:4]), int(text[5:7]), int(text[8:10]))


def _date_compact(text):
    return dt.date(int(text[0:4]), int(text[4:6]), int(text[6:8]))


def contract_key(yyyymm):
    """(year, month) of a contract written yyyymm00 or yyyymm."""
    text = str(yyyymm).strip()
    return int(text[0:4]), int(text[4:6])


class Settlements:
    """Daily settlements of single contracts: {(year, month): {date: Decimal}}, source units."""

    def __init__(self):
        self.by_contract = {}

    def add(self, contract, day, value):
        self.by_contract.setdefault(contract, {}).setdefault(day, value)

    def days(self):
        out = set()
        for series in self.by_contract.values():
            out.update(series)
        return out


def read_pysystemtrade(folder, name):
    """DATETIME,CARRY,CARRY_CONTRACT,PRICE,PRICE_CONTRACT,FORWARD,FORWARD_CONTRACT."""
    path = os.path.join(folder, "pysystemtrade", "%s_1980_1998.csv" % name)
    out = Settlements()
    rows = 0
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            day = _date_iso(row["DATETIME"])
            rows += 1
            for col in ("PRICE", "CARRY", "FORWARD"):
                if row[col].strip():
                    out.add(contract_key(row[col + "_CONTRACT"]), day, Decimal(row[col].strip()))
    return out, rows


class FrontQuote:
    __slots__ = ("open", "high", "low", "close", "volume", "oi")

    def __init__(self, o, h, l, c, v, oi):
        self.open, self.high, self.low, self.close, self.volume, self.oi = o, h, l, c, v, oi


def read_quantiacs(folder, name, cycle, first_contract, divisor):
    """Front-contract OHLC, volume and open interest, 1990-1998.

    The file holds the contract of the moment and marks each roll in P/R. The held contract is
    followed through the exchange's cycle from `first_contract` on, which corrects the mislabelled
    rolls listed in PROVENANCE.md; each correction is returned for the record. A roll day itself is
    left out: on most rolls it still quotes the old contract, on the mislabelled November livestock
    rolls already the new one.
    Returns ({(year, month): {date: FrontQuote}}, [corrections], rows, every date of the file).
    """
    path = os.path.join(folder, "quantiacs", "F_%s_1990_1998.txt" % name)
    months = [("FGHJKMNQUVXZ".index(c) + 1) for c in cycle]
    held = first_contract
    out, corrections = {}, []
    rows = 0
    all_days = set()
    with open(path) as f:
        next(f)
        for line in f:
            fields = [x.strip() for x in line.split(",")]
            if len(fields) < 10:
                continue
            rows += 1
            day = _date_compact(fields[0])
            all_days.add(day)
            o, h, l, c = (Decimal(x) / divisor for x in fields[1:5])
            vol, oi = int(Decimal(fields[5])), int(Decimal(fields[6]))
            roll = int(Decimal(fields[7]))
            if roll:
                y, m = held
                i = months.index(m)
                expected = (y + (i + 1 == len(months)), months[(i + 1) % len(months)])
                label = contract_key(roll)
                if label != expected:
                    corrections.append((day, label, expected))
                held = expected
                continue
            out.setdefault(held, {})[day] = FrontQuote(o, h, l, c, vol, oi)
    return out, corrections, rows, all_days


def read_worldbank(folder):
    """{column: {(year, month): float}} from the monthly Pink Sheet extract ($/mt, beef $/kg)."""
    path = os.path.join(folder, "worldbank", "pink_sheet_monthly_1980_1998.csv")
    out = {}
    with open(path, newline="") as f:
        reader = csv.reader(f)
        header = next(reader)
        for row in reader:
            if not row or "M" not in row[0]:
                continue
            y, m = row[0].split("M")
            for col, value in zip(header[1:], row[1:]):
                if value.strip():
                    out.setdefault(col, {})[(int(y), int(m))] = float(value)
    return out


def _num(text):
    text = text.strip().replace(",", "")
    try:
        return float(text)
    except ValueError:
        return None


MY_MONTHS = ["Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug"]


def _my_start(text):
    """1975/76 -> 1975."""
    text = text.strip()
    if len(text) >= 7 and text[4] == "/" and text[:4].isdigit():
        return int(text[:4])
    return None


def read_ers_monthly_table(folder, filename, series_prefix):
    """A Feed Grains Yearbook table of monthly values by Sep-Aug marketing year.

    Returns {(year, month): value} for the series whose block starts with `series_prefix`, and
    {marketing year: average}."""
    path = os.path.join(folder, "ers", filename)
    monthly, average = {}, {}
    in_block = False
    with open(path, newline="", encoding="latin-1") as f:
        for row in csv.reader(f):
            if not row:
                continue
            label = row[0].replace("\n", " ").strip()
            if label:
                in_block = label.startswith(series_prefix)
            if not in_block or len(row) < 15:
                continue
            start = _my_start(row[1])
            if start is None:
                continue
            for i, mon in enumerate(MY_MONTHS):
                v = _num(row[2 + i])
                if v is None:
                    continue
                cal_month = (9 + i - 1) % 12 + 1
                cal_year = start if cal_month >= 9 else start + 1
                monthly[(cal_year, cal_month)] = v
            avg = _num(row[14])
            if avg is not None:
                average[start] = avg
    return monthly, average


def read_ers_corn_table1(folder):
    """{marketing year: (planted, harvested, production, yield, farm price, loan rate)} for corn."""
    path = os.path.join(folder, "ers", "FGYearbookTable01-Full-Table 1.csv")
    out = {}
    block = None
    with open(path, newline="", encoding="latin-1") as f:
        for row in csv.reader(f):
            if not row or len(row) < 7:
                continue
            if row[0].strip():
                block = row[0].strip()
            if block != "Corn":
                continue
            start = _my_start(row[1])
            if start is None:
                continue
            out[start] = tuple(_num(x) for x in row[2:8])
    return out


def read_ers_corn_stocks(folder):
    """Corn stocks (million bushels) on 1 Sep, 1 Dec, 1 Mar and 1 Jun: {(year, month): value}.

    Table 4 gives the beginning stocks of each quarter of the Sep-Aug marketing year."""
    path = os.path.join(folder, "ers", "FGYearbookTable04-Full-Table 1.csv")
    out = {}
    year = None
    quarter_month = {"Q1 Sep-Nov": 9, "Q2 Dec-Feb": 12, "Q3 Mar-May": 3, "Q4 Jun-Aug": 6}
    with open(path, newline="", encoding="latin-1") as f:
        for row in csv.reader(f):
            if len(row) < 3:
                continue
            start = _my_start(row[0])
            if start is not None:
                year = start
            q = row[1].strip()
            if year is None or q not in quarter_month:
                continue
            v = _num(row[2])
            if v is None:
                continue
            m = quarter_month[q]
            out[(year if m >= 9 else year + 1, m)] = v
    return out


def _long_rows(folder, filename):
    path = os.path.join(folder, "ers", filename)
    with open(path, newline="", encoding="latin-1") as f:
        for row in csv.DictReader(f):
            yield {k.strip(): (v.strip() if isinstance(v, str) else v) for k, v in row.items()}


def read_ers_wheat(folder):
    """Wheat: annual crops by Jun-May marketing year, quarterly stocks, monthly prices.

    Returns a dict with 'annual' {year: {attribute: value}}, 'stocks' {(year, month): value} for
    1 Jun, 1 Sep, 1 Dec and 1 Mar, 'farm' {(year, month): $/bu, all wheat} and 'srw'
    {market: {(year, month): $/bu}}.
    """
    annual = {}
    for r in _long_rows(folder, "01_Wheat_US_Acreage_Production_Yield_and_Farm_Price.csv"):
        if r["Commodity_Desc2"] != "All wheat":
            continue
        start = _my_start(r["Marketing_Year"])
        v = _num(r["Amount"])
        if start is None or v is None:
            continue
        annual.setdefault(start, {})[r["Attribute_Desc2"]] = v
    stocks = {}
    qmonth = {"Q1 Jun-Aug": 6, "Q2 Sep-Nov": 9, "Q3 Dec-Feb": 12, "Q4 Mar-May": 3}
    for r in _long_rows(folder, "05_11_US_Supply_And_Disappearance.csv"):
        if r["Commodity_Desc2"] != "All wheat" or r["Attribute_Desc"] != "Beginning stocks":
            continue
        q = r["Timeperiod_Desc"]
        start = _my_start(r["Marketing_Year"])
        v = _num(r["Amount"])
        if q not in qmonth or start is None or v is None:
            continue
        m = qmonth[q]
        stocks[(start if m >= 6 else start + 1, m)] = v
    farm, srw = {}, {}
    months = {n: i + 1 for i, n in enumerate(["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                                "Aug", "Sep", "Oct", "Nov", "Dec"])}
    for r in _long_rows(folder, "18_20_Domestic_and_international_prices.csv"):
        per = r["Timeperiod_Desc"]
        if per not in months:
            continue
        start = _my_start(r["Marketing_Year"])
        v = _num(r["Amount"])
        if start is None or v is None:
            continue
        m = months[per]
        key = (start if m >= 6 else start + 1, m)
        if r["Commodity_Desc"] == "All wheat" and "farmers" in r["Attribute_Desc"]:
            farm[key] = v
        elif (r["Commodity_Desc"] == "No. 2 soft red winter"
              and r["Unit_Desc"] == "Dollars per bushel"):
            srw.setdefault(r["Geography_Desc"], {})[key] = v
    return {"annual": annual, "stocks": stocks, "farm": farm, "srw": srw}
