"""From the source files to finished contracts: settlements, open, high, low, volume, open
interest and cash prices."""

import bisect
import datetime as dt
import math
from decimal import ROUND_HALF_EVEN, Decimal

from . import sources, volume
from .calendar_rules import TradingCalendar
from .commodities import COMMODITIES, MONTH_CODES
from .prices import Market, RealSeries, is_lean_hog, seeded

FIRST_DAY = dt.date(1980, 1, 2)
LAST_DAY = dt.date(1998, 12, 31)

# Typical seasonal basis (cash minus nearby futures) by calendar month, in the file's unit, for the
# markets without a bundled monthly cash series. They are rounded textbook values for an interior
# market, not measurements: soybeans and wheat at a central Illinois country elevator, slaughter
# steers in the Nebraska/Kansas direct trade, barrows and gilts at Iowa/southern Minnesota plants.
TYPICAL_BASIS = {
    "S": [-25, -22, -20, -18, -15, -12, -10, -15, -30, -40, -35, -28],
    "W": [-20, -18, -15, -15, -20, -35, -40, -35, -28, -25, -22, -20],
    "LC": [0.5, 0.5, 1.0, 1.0, 0.5, -0.5, -1.0, -1.0, -0.5, 0.0, 0.5, 0.5],
    "LH": [-1.0, -0.5, -1.0, -1.5, -1.0, 0.5, 1.0, 0.5, -1.0, -2.0, -2.5, -1.5],
}

# Kilograms in a bushel, to turn the World Bank's dollars per metric ton into dollars per bushel.
KG_PER_BUSHEL = {"C": 25.4012, "S": 27.2155, "W": 27.2155}


class Sources:
    """Everything read from market-sources/."""

    def __init__(self, folder, log=print):
        self.folder = folder
        self.log = log
        self.pst, self.quantiacs, self.corrections, self.rows = {}, {}, {}, {}
        self.exchange_days = {"CBOT": set(), "CME": set()}
        for com in COMMODITIES:
            pst, n = sources.read_pysystemtrade(folder, com.pst)
            q, corr, qn, qdays = sources.read_quantiacs(folder, com.quantiacs, com.qcycle,
                                                        com.qfirst, com.qdivisor)
            self.pst[com.key], self.quantiacs[com.key] = pst, q
            self.corrections[com.key] = corr
            self.rows[com.key] = (n, qn)
            self.exchange_days[com.exchange].update(pst.days())
            self.exchange_days[com.exchange].update(qdays)
        self.worldbank = sources.read_worldbank(folder)
        self.corn_cash, _ = sources.read_ers_monthly_table(
            folder, "FGYearbookTable12-Full-Table 1.csv", "No. 2 yellow, Central IL")
        self.corn_farm, self.corn_farm_avg = sources.read_ers_monthly_table(
            folder, "FGYearbookTable09-Full-Table 1.csv", "Corn")
        self.corn_annual = sources.read_ers_corn_table1(folder)
        self.corn_stocks = sources.read_ers_corn_stocks(folder)
        self.wheat = sources.read_ers_wheat(folder)

    def calendar(self, exchange):
        days = [d for d in self.exchange_days[exchange] if FIRST_DAY <= d <= LAST_DAY]
        return TradingCalendar(days)


def decimal_units(com, value):
    return int((Decimal(value) * com.scale).to_integral_value())


def on_tick(com, value):
    """A source price in price units, on the market's tick: the nearest multiple of the tick. The
    daily settlement source gives livestock to two decimals, so 74.27 stands for the settlement
    74.275; the front-month source's prices in dollars a contract can fall between ticks."""
    ticks = (Decimal(value) * com.scale / com.tick).to_integral_value(rounding=ROUND_HALF_EVEN)
    return int(ticks) * com.tick


def exact_units(com, value):
    """A source price in price units when it lies on the tick, else None."""
    units = Decimal(value) * com.scale
    if units != units.to_integral_value() or int(units) % com.tick:
        return None
    return int(units)


def real_series(com, src, log):
    """{(year, month): RealSeries} of one commodity, both sources merged.

    Every price is put on the tick. Where the daily settlement source has only a rounded value
    and the front-month source the exact settlement of the same day, the exact one is kept."""
    out = {}
    rounded = {}
    for key, series in src.pst[com.key].by_contract.items():
        rs = out.setdefault(key, RealSeries(key))
        rs.level_ok = not is_lean_hog(com, key)
        for day, value in series.items():
            if FIRST_DAY <= day <= LAST_DAY:
                rs.settle[day] = on_tick(com, value)
                rounded[(key, day)] = exact_units(com, value) is None
    checked = mismatched = exact = 0
    for key, days in sorted(src.quantiacs[com.key].items()):
        rs = out.setdefault(key, RealSeries(key))
        rs.level_ok = not is_lean_hog(com, key)
        agree = disagree = 0
        for day, q in days.items():
            if day in rs.settle:
                if abs(decimal_units(com, q.close) - rs.settle[day]) <= 2 * com.tick:
                    agree += 1
                else:
                    disagree += 1
        checked += agree + disagree
        mismatched += disagree
        if disagree > max(3, 0.2 * (agree + disagree)):
            log("  %s: front-month quotes of %s disagree with the settlements on %d of %d days;"
                " left out" % (com.name, com.contract_file(*key), disagree, agree + disagree))
            continue
        for day, q in sorted(days.items()):
            o, h, l, c = (on_tick(com, x) for x in (q.open, q.high, q.low, q.close))
            if rounded.get((key, day)):
                close = exact_units(com, q.close)
                if close is not None and abs(close - rs.settle[day]) < com.tick:
                    rs.settle[day] = close
                    exact += 1
            settle = rs.settle.setdefault(day, c)
            if min(o, h, l, c) <= 0:
                continue
            h = max(h, o, settle)
            l = min(l, o, settle)
            rs.front[day] = (o, h, l, settle, q.volume, q.oi)
    log("  %s: front-month closes checked against settlements on %d days, %d differ by more than"
        " two ticks; %d rounded settlements replaced by the exact ones" % (
            com.name, checked, mismatched, exact))
    return out


def nearby_level(com, real, market, day):
    """Settlement of the real contract nearest to delivery (outside its last ten days) on a day."""
    best = None
    for key, series in real.items():
        if not series.level_ok or day not in series.settle:
            continue
        exp = market.expiry_of(key)
        if (exp - day).days < 10:
            continue
        if best is None or exp < best[0]:
            best = (exp, series.settle[day])
    return best[1] if best else None


def synthetic_nearby(com, src, cal, real, market, log):
    """A daily nearby level for the years before the first daily source: monthly World Bank export
    prices, scaled to the futures by their median ratio over the years both exist, joined by a
    random path with the market's usual daily volatility, and ending on the first real day."""
    first_real = min(d for s in real.values() if s.level_ok for d in s.settle)
    if first_real <= cal.first():
        return None
    wb = src.worldbank[com.wb]
    per_bu = KG_PER_BUSHEL[com.key] / 1000.0 * 100 * com.scale   # $/mt -> price units
    monthly = {}
    for day in cal.days:
        if day < first_real:
            continue
        v = nearby_level(com, real, market, day)
        if v:
            monthly.setdefault((day.year, day.month), []).append(v)
    ratios = sorted((sum(v) / len(v)) / (wb[k] * per_bu) for k, v in monthly.items() if k in wb)
    ratio = ratios[len(ratios) // 2]
    market.notes["wb_ratio"] = (ratio, len(ratios), first_real)
    log("  %s: futures / World Bank export price, median over %d months: %.3f" % (
        com.name, len(ratios), ratio))
    nodes = []
    y, m = cal.first().year, cal.first().month
    while dt.date(y, m, 15) < first_real - dt.timedelta(days=20):
        day = cal.on_or_after(dt.date(y, m, 15))
        nodes.append((cal.index[day], math.log(wb[(y, m)] * per_bu * ratio)))
        m += 1
        if m > 12:
            y, m = y + 1, 1
    # The last node: the first real settlements, brought to a delivery 45 days out.
    keys = [k for k, s in real.items() if s.level_ok and first_real in s.settle]
    key = min(keys, key=lambda k: market.expiry_of(k))
    virtual = first_real + dt.timedelta(days=45)
    last = math.log(real[key].settle[first_real]) + market.structural_spread(
        key, market.expiry_of(key), (virtual.year, virtual.month), virtual)
    nodes.append((cal.index[first_real], last))
    rng = seeded(com.key, "nearby")
    vol = 0.014
    logs = {}
    i0, v0 = nodes[0]
    walk = v0
    logs[i0] = v0
    for i in range(i0 - 1, -1, -1):
        walk -= rng.gauss(0.0, vol)
        logs[i] = walk
    for (ia, va), (ib, vb) in zip(nodes, nodes[1:]):
        n = ib - ia
        steps = [rng.gauss(0.0, vol) for _ in range(n)]
        total = sum(steps)
        w = 0.0
        for k in range(1, n + 1):
            w += steps[k - 1]
            bridge = w - total * k / n
            logs[ia + k] = va + (vb - va) * k / n + bridge
    return {cal.days[i]: v for i, v in logs.items()}


def finish_quotes(com, market, contracts, log):
    """Open, high, low, volume and open interest around the settlements."""
    real = market.real
    # Open interest at its peak by delivery month, and trading volume as a share of open interest,
    # measured on the real front-month days.
    peak, turn = {}, []
    for key, series in real.items():
        if not series.level_ok or not series.front:
            continue
        exp = market.expiry_of(key)
        for day, (o, h, l, c, v, oi) in series.front.items():
            tau = len(market.cal.between(day, exp)) - 1
            f = volume.life_curve(com, tau)
            if f > 0.3 and oi > 0:
                peak.setdefault(key[1], []).append(oi / f)
            if oi > 0:
                turn.append(v / oi)
    peaks = {m: volume.median(v) for m, v in peak.items()}
    low_peak = min(peaks.values())
    turnover = volume.median(turn)
    log("  %s: open interest at its peak by month %s; volume %.2f of open interest" % (
        com.name, " ".join("%s %d" % (MONTH_CODES[m - 1], peaks[m]) for m in sorted(peaks)),
        turnover))
    # How wide a day's range is against the day-to-day volatility, on the real days.
    ratios = []
    for key, series in real.items():
        if not series.level_ok:
            continue
        days = sorted(series.settle)
        var = None
        for a, b in zip(days, days[1:]):
            r = math.log(series.settle[b] / series.settle[a])
            var = r * r if var is None else 0.94 * var + 0.06 * r * r
            if b in series.front and var > 0:
                o, h, l, c, v, oi = series.front[b]
                ratios.append((h - l) / (c * math.sqrt(var)))
    range_per_sigma = volume.median(ratios)
    market.notes["activity"] = (peaks, turnover, range_per_sigma)
    log("  %s: daily range %.2f times the daily volatility" % (com.name, range_per_sigma))
    for c in contracts.values():
        model_ohlc(com, c, real.get(c.key), range_per_sigma)
        volume.model_open_interest(com, c, real.get(c.key), peaks.get(c.month, 0.6 * low_peak))
    lead = volume.roll_lead(market)
    market.front = volume.front_months(market, lead)
    volume.model_volume(com, market, turnover, market.front)
    shares = sorted(volume.front_shares(market, market.front).values())
    market.notes["volume"] = (lead, shares)
    log("  %s: the front month rolls %d trading days before its delivery month and carries"
        " %.0f%% of a day's volume (median; lowest %.0f%%)" % (
            com.name, lead, 100 * volume.median(shares), 100 * shares[0]))


def model_ohlc(com, c, series, range_per_sigma):
    rng = seeded(c.name, "range")
    tick = com.tick
    var = (0.012 if com.grain else 0.010) ** 2
    prev = None
    for i, day in enumerate(c.days):
        close = c.settle[i]
        if prev is not None:
            r = math.log(close / prev)
            var = 0.94 * var + 0.06 * r * r
        front = series.front.get(day) if series and series.level_ok else None
        if front:
            c.open[i], c.high[i], c.low[i] = front[0], front[1], front[2]
            c.real_front[i] = True
            prev = close
            continue
        sigma = math.sqrt(var) * close
        base = prev if prev is not None else close
        move = close - base
        o = base + move * rng.uniform(-0.25, 0.5) + rng.gauss(0.0, 0.3 * sigma)
        o = max(tick, int(round(o / tick)) * tick)
        spread = max(0.15 * sigma, (range_per_sigma * sigma - abs(close - o)) / 1.6)
        hi = max(o, close) + abs(rng.gauss(0.0, spread))
        lo = min(o, close) - abs(rng.gauss(0.0, spread))
        c.open[i] = o
        c.high[i] = int(math.ceil(hi / tick - 1e-9)) * tick
        c.low[i] = max(tick, int(math.floor(lo / tick + 1e-9)) * tick)
        c.low[i] = min(c.low[i], o, close)
        prev = close


def cash_prices(com, src, cal, contracts, log):
    """One cash price per trading day, written into every contract file of that day.

    The cash price moves with the nearby futures (the first contract not yet in its delivery month)
    and is drawn each day a fifth of the way towards nearby futures plus the month's basis, so it
    carries no jump when the nearby contract changes. For corn the basis of each month is the
    monthly Central Illinois cash price of the ERS yearbook less the month's average nearby
    futures; for the other markets it is the typical basis above."""
    by_exp = sorted(contracts.values(), key=lambda c: c.expiry)
    quotes = {c.key: dict(zip(c.days, c.settle)) for c in by_exp}
    first = min(c.days[0] for c in by_exp)
    last = max(c.days[-1] for c in by_exp)
    days = cal.between(first, last)
    expiries = [c.expiry for c in by_exp]

    def nearby(day):
        i = bisect.bisect_right(expiries, day)
        for c in by_exp[i:]:
            if day in quotes[c.key] and not (c.year == day.year and c.month == day.month):
                return c
        for c in by_exp[bisect.bisect_left(expiries, day):]:
            if day in quotes[c.key]:
                return c
        return None

    near = [nearby(d) for d in days]
    level = [quotes[c.key][d] for c, d in zip(near, days)]
    monthly = {}
    for d, v in zip(days, level):
        monthly.setdefault((d.year, d.month), []).append(v)
    basis = {}
    for (y, m), values in monthly.items():
        if com.key == "C" and (y, m) in src.corn_cash:
            basis[(y, m)] = src.corn_cash[(y, m)] * 100 * com.scale - sum(values) / len(values)
        else:
            typical = TYPICAL_BASIS.get(com.key)
            if typical is None:
                typical = [-15] * 12
            basis[(y, m)] = typical[m - 1] * com.scale
    months = sorted(basis)
    mids = [dt.date(y, m, 15).toordinal() for y, m in months]

    def basis_on(day):
        o = day.toordinal()
        j = bisect.bisect_right(mids, o)
        if j == 0:
            return basis[months[0]]
        if j == len(mids):
            return basis[months[-1]]
        w = (o - mids[j - 1]) / float(mids[j] - mids[j - 1])
        return (1 - w) * basis[months[j - 1]] + w * basis[months[j]]

    cash = {}
    value = None
    for i, day in enumerate(days):
        target = level[i] + basis_on(day)
        if value is None:
            value = target
        else:
            c = near[i]
            prev_day = days[i - 1]
            move = quotes[c.key][day] - quotes[c.key][prev_day] if prev_day in quotes[c.key] else 0
            value = value + move + 0.2 * (target - value - move)
        cash[day] = max(com.tick, int(round(value / com.tick)) * com.tick)
    for c in contracts.values():
        c.cash = [cash[d] for d in c.days]
    return cash, basis


def build_commodity(com, src, log=print):
    cal = src.calendar(com.exchange)
    real = real_series(com, src, log)
    market = Market(com, cal, real, log=log)
    market.estimate_spreads()
    if com.key == "S":
        market.synthetic = synthetic_nearby(com, src, cal, real, market, log)
    keys = com.needed_contracts()
    for key in keys:
        market.contracts[key] = market.build_contract(key)
    finish_quotes(com, market, market.contracts, log)
    cash, basis = cash_prices(com, src, cal, market.contracts, log)
    market.cash = cash
    market.basis = basis
    return market
