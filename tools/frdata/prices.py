"""Daily quotes of every contract: real settlements where a source has them, modelled elsewhere.

A contract's settlement on a day without a source follows the real contracts traded that day: its
daily move is the move of the real contracts nearest to it in delivery date (weighted by how near
they are), plus a small mean-reverting spread of its own. Where the contract has real settlements
the path is pinned to them, and a gap between two real stretches is closed by spreading the
difference evenly over the gap, so the modelled stretches join the real ones without a jump.
A contract that no source ever shows gets its level from the real contracts around it on one
day, using the typical spreads between contract months measured in the same sources.

All randomness is drawn from generators seeded from the contract's file name, so the same sources
always give the same files.
"""

import bisect
import datetime as dt
import math
import random
import zlib

from .calendar_rules import last_trading_day, listing_day
from .commodities import FIRST_LEAN_HOG_CONTRACT, MONTH_CODES


def seeded(*parts):
    return random.Random(zlib.crc32("/".join(str(p) for p in parts).encode()))


def ordinal(day):
    return day.toordinal()


class RealSeries:
    """What the sources say about one contract."""

    def __init__(self, contract):
        self.contract = contract
        self.settle = {}       # date -> price units
        self.front = {}        # date -> (open, high, low, close, volume, oi) of the front month
        self.level_ok = True   # False for lean-hog contracts: their moves count, not their levels


class Contract:
    """One contract file of the data set."""

    def __init__(self, com, year, month, days, expiry):
        self.com = com
        self.year, self.month = year, month
        self.key = (year, month)
        self.name = com.contract_file(year, month)
        self.days = days
        self.expiry = expiry
        self.settle = [0] * len(days)
        self.open = [0] * len(days)
        self.high = [0] * len(days)
        self.low = [0] * len(days)
        self.volume = [0] * len(days)
        self.oi = [0] * len(days)
        self.cash = [0] * len(days)
        self.real = [False] * len(days)        # settlement from a source
        self.real_front = [False] * len(days)  # open, high, low, volume and open interest too
        self.level_from = None                 # how a never-real contract got its level


class Market:
    """Builds all contracts of one commodity."""

    def __init__(self, com, calendar, real, synthetic=None, log=print):
        self.com = com
        self.cal = calendar
        self.real = real                # {(y, m): RealSeries}
        self.synthetic = synthetic      # {date: log price} of a modelled nearby, or None
        self.log = log
        self.expiry_cache = {}
        self.contracts = {}
        self._donors = None
        self.sigma = None
        self.kappa = 0.0
        self.notes = {}

    # --- calendar helpers -------------------------------------------------------------------
    def expiry_of(self, key):
        if key not in self.expiry_cache:
            y, m = key
            if self.cal.month_days(y, m) and dt.date(y, m, 28) <= self.cal.last():
                self.expiry_cache[key] = last_trading_day(self.com, self.cal, y, m)
            else:
                self.expiry_cache[key] = dt.date(y, m, 15)
        return self.expiry_cache[key]

    # --- typical spreads between contract months ---------------------------------------------
    def month_sigma(self, month):
        """Seasonal log level of a delivery month, interpolated for months without a contract."""
        if month in self.sigma:
            return self.sigma[month]
        ms = sorted(self.sigma)
        before = [m for m in ms if m < month]
        after = [m for m in ms if m > month]
        prev = before[-1] if before else ms[-1]
        nxt = after[0] if after else ms[0]
        d_prev = (month - prev) % 12
        d_next = (nxt - month) % 12
        w = d_prev / float(d_prev + d_next)
        return self.sigma[prev] + w * (self.sigma[nxt] - self.sigma[prev])

    def structural_spread(self, key_from, exp_from, key_to, exp_to):
        """Typical log spread from one delivery to another: seasonal level plus carry."""
        return (self.month_sigma(key_to[1]) - self.month_sigma(key_from[1]) +
                self.kappa * (ordinal(exp_to) - ordinal(exp_from)) / 365.0)

    def estimate_spreads(self):
        """Fits a seasonal level per delivery month and a carry per year to the real spreads.

        Every day on which two contracts have real settlements gives one spread; spreads are
        averaged by pair of delivery months and distance in months, and the averages are fitted by
        least squares."""
        months = [MONTH_CODES.index(c) + 1 for c in self.com.months]
        by_day = {}
        for key, series in self.real.items():
            if not series.level_ok:
                continue
            for day, units in series.settle.items():
                by_day.setdefault(day, []).append((key, units))
        groups = {}
        for day in sorted(by_day):
            items = sorted(by_day[day])
            for i in range(len(items)):
                for j in range(i + 1, len(items)):
                    (ka, pa), (kb, pb) = items[i], items[j]
                    if ka[1] not in months or kb[1] not in months:
                        continue
                    gap = (kb[0] - ka[0]) * 12 + kb[1] - ka[1]
                    if gap <= 0 or gap > 24:
                        continue
                    g = groups.setdefault((ka[1], kb[1], gap), [0.0, 0])
                    g[0] += math.log(pb / pa)
                    g[1] += 1
        unknowns = months[1:] + ["kappa"]
        n = len(unknowns)
        ata = [[0.0] * n for _ in range(n)]
        atb = [0.0] * n
        for (ma, mb, gap), (total, count) in sorted(groups.items()):
            row = [0.0] * n
            if ma in unknowns:
                row[unknowns.index(ma)] -= 1.0
            if mb in unknowns:
                row[unknowns.index(mb)] += 1.0
            row[-1] = gap / 12.0
            w = math.sqrt(count)
            y = total / count
            for a in range(n):
                atb[a] += w * row[a] * y
                for b in range(n):
                    ata[a][b] += w * row[a] * row[b]
        for a in range(n):
            ata[a][a] += 1e-6
        x = solve(ata, atb)
        self.sigma = {months[0]: 0.0}
        for m, v in zip(months[1:], x[:-1]):
            self.sigma[m] = v
        self.kappa = x[-1]
        self.log("  %s spreads: carry %.3f a year; month levels %s" % (
            self.com.name, self.kappa,
            " ".join("%s %+.3f" % (MONTH_CODES[m - 1], self.sigma[m]) for m in months)))

    # --- real daily moves -----------------------------------------------------------------------
    def donors(self):
        """For each trading day: the real contracts with a settlement that day and the day before,
        as (delivery ordinal, log move, contract), sorted by delivery."""
        if self._donors is None:
            days = self.cal.days
            table = [[] for _ in days]
            for key, series in self.real.items():
                exp = ordinal(self.expiry_of(key))
                for i in range(1, len(days)):
                    a = series.settle.get(days[i - 1])
                    b = series.settle.get(days[i])
                    if a and b:
                        r = math.log(b / a)
                        if abs(r) < 0.12:
                            table[i].append((exp, r, key))
            for row in table:
                row.sort()
            self._donors = table
        return self._donors

    def modelled_move(self, key, exp, day_index):
        """The move of a contract on a day it has no source: the real moves around it."""
        row = self.donors()[day_index]
        lo = hi = None
        for item in row:
            if item[2] == key:
                continue
            if item[0] <= exp:
                lo = item
            elif hi is None:
                hi = item
        if lo and hi:
            w = (hi[0] - exp) / float(hi[0] - lo[0])
            return w * lo[1] + (1 - w) * hi[1]
        if lo or hi:
            return (lo or hi)[1]
        if self.synthetic is not None:
            d0, d1 = self.cal.days[day_index - 1], self.cal.days[day_index]
            if d0 in self.synthetic and d1 in self.synthetic:
                return self.synthetic[d1] - self.synthetic[d0]
        return 0.0

    # --- one contract ---------------------------------------------------------------------------
    def contract_days(self, key):
        y, m = key
        expiry = self.expiry_of(key)
        first = listing_day(self.com, self.cal, y, m) or self.cal.first()
        series = self.real.get(key)
        if series and series.level_ok and series.settle:
            first = min(first, min(series.settle))
        first = max(first, self.cal.first())
        days = self.cal.between(first, expiry)
        if len(days) > 900:
            days = days[-900:]
        return days, expiry

    def build_contract(self, key):
        days, expiry = self.contract_days(key)
        c = Contract(self.com, key[0], key[1], days, expiry)
        exp = ordinal(expiry)
        series = self.real.get(key)
        real = {}
        if series and series.level_ok:
            real = {d: v for d, v in series.settle.items() if days[0] <= d <= days[-1]}
        n = len(days)
        idx = [self.cal.index[d] for d in days]
        moves = [0.0] + [self.modelled_move(key, exp, idx[i]) for i in range(1, n)]
        logp = [None] * n
        pinned = [False] * n
        for i, d in enumerate(days):
            if d in real:
                logp[i] = math.log(real[d])
                pinned[i] = True
                c.real[i] = True
        if not any(pinned):
            anchor, value, how = self.level_for(key, expiry, days)
            logp[anchor] = value
            pinned_points = [anchor]
            c.level_from = how
        else:
            pinned_points = [i for i in range(n) if pinned[i]]
        # Fill between pinned points, then outwards from the first and the last.
        for a, b in zip(pinned_points, pinned_points[1:]):
            if b == a + 1:
                continue
            q = logp[a]
            path = []
            for i in range(a + 1, b + 1):
                q += moves[i]
                path.append(q)
            miss = logp[b] - path[-1]
            for k, i in enumerate(range(a + 1, b)):
                logp[i] = path[k] + miss * (k + 1) / (b - a)
        first, last = pinned_points[0], pinned_points[-1]
        for i in range(first - 1, -1, -1):
            logp[i] = logp[i + 1] - moves[i + 1]
        for i in range(last + 1, n):
            logp[i] = logp[i - 1] + moves[i]
        # The contract's own spread: a mean-reverting wander that fades out next to real quotes.
        rng = seeded(c.name, "spread")
        u = 0.0
        nearest = distance_to_points([i for i in range(n) if c.real[i]], n)
        for i in range(n):
            u = 0.97 * u + rng.gauss(0.0, self.com.spread_vol)
            if not c.real[i]:
                taper = 1.0 if nearest[i] is None else min(1.0, nearest[i] / 15.0)
                logp[i] += u * taper
        tick = self.com.tick
        limit = self.com.daily_limit
        for i, d in enumerate(days):
            if c.real[i]:
                c.settle[i] = real[d]
                continue
            target = max(tick, int(round(math.exp(logp[i]) / tick)) * tick)
            if i > 0:
                # A modelled day moves no more than the exchange allowed; what is left over is
                # made up on the following days.
                prev = c.settle[i - 1]
                target = min(prev + limit, max(prev - limit, target))
            c.settle[i] = max(tick, target)
        return c

    def level_for(self, key, expiry, days):
        """Level of a contract no source shows: on the day it sits closest between real contracts,
        the real settlements around it plus the typical spreads to them."""
        exp = ordinal(expiry)
        by_day = {}
        for k, series in self.real.items():
            if not series.level_ok:
                continue
            e = ordinal(self.expiry_of(k))
            for d, v in series.settle.items():
                by_day.setdefault(d, []).append((e, k, v))
        best = None
        for i, d in enumerate(days):
            row = sorted(by_day.get(d, []))
            lo = hi = None
            for item in row:
                if item[0] <= exp:
                    lo = item
                elif hi is None:
                    hi = item
            if lo and hi:
                score = hi[0] - lo[0]
            elif lo or hi:
                score = 1000 + 2 * abs((lo or hi)[0] - exp)
            else:
                continue
            if best is None or score < best[0]:
                best = (score, i, lo, hi)
        if best is not None:
            score, i, lo, hi = best
            estimates = []
            for item in (lo, hi):
                if item:
                    e, k, v = item
                    s = self.structural_spread(k, dt.date.fromordinal(e), key, expiry)
                    estimates.append((abs(e - exp) or 1, math.log(v) + s, k))
            if len(estimates) == 2:
                (da, va, ka), (db, vb, kb) = estimates
                value = (db * va + da * vb) / (da + db)
                how = "between %s and %s on %s" % (self.com.contract_file(*ka),
                                                   self.com.contract_file(*kb), days[i])
            else:
                value = estimates[0][1]
                how = "from %s on %s" % (self.com.contract_file(*estimates[0][2]), days[i])
            return i, value, how
        # No real contract at all during its life: the contracts of the data set built before it
        # (lean-hog years), or the modelled nearby level (soybeans before their daily source).
        if self.synthetic is None:
            return self.level_from_built(key, expiry, days)
        best = None
        for i, d in enumerate(days):
            if d in self.synthetic:
                gap = abs(exp - (ordinal(d) + 45))
                if best is None or gap < best[0]:
                    best = (gap, i, d)
        _, i, d = best
        virtual = d + dt.timedelta(days=45)
        s = self.structural_spread((virtual.year, virtual.month), virtual, key, expiry)
        return i, self.synthetic[d] + s, "from the modelled nearby level on %s" % d

    def level_from_built(self, key, expiry, days):
        exp = ordinal(expiry)
        best = None
        for i, d in enumerate(days):
            for k, c in self.contracts.items():
                if k == key or not (c.days[0] <= d <= c.days[-1]):
                    continue
                j = bisect.bisect_left(c.days, d)
                if j < len(c.days) and c.days[j] == d:
                    gap = abs(ordinal(c.expiry) - exp)
                    if best is None or gap < best[0]:
                        best = (gap, i, k, c.settle[j], c.expiry)
        if best is None:
            raise RuntimeError("no level for %s" % (key,))
        gap, i, k, units, e = best
        value = math.log(units) + self.structural_spread(k, e, key, expiry)
        return i, value, "from %s on %s" % (self.com.contract_file(*k), days[i])


def distance_to_points(points, n):
    out = [None] * n
    if not points:
        return out
    for i in range(n):
        j = bisect.bisect_left(points, i)
        best = None
        for k in (j - 1, j):
            if 0 <= k < len(points):
                dist = abs(points[k] - i)
                best = dist if best is None else min(best, dist)
        out[i] = best
    return out


def solve(a, b):
    """Gaussian elimination with partial pivoting (small dense systems)."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        m[col], m[piv] = m[piv], m[col]
        p = m[col][col]
        for r in range(n):
            if r != col and m[r][col] != 0.0:
                f = m[r][col] / p
                for k in range(col, n + 1):
                    m[r][k] -= f * m[col][k]
    return [m[i][n] / m[i][i] for i in range(n)]


def is_lean_hog(com, key):
    return com.key == "LH" and key >= FIRST_LEAN_HOG_CONTRACT
