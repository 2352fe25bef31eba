"""Open interest and trading volume of every contract month.

The front-month source gives volume and open interest of the contract held at the time, so every
other contract of a day is modelled. Open interest follows a life cycle. Volume is concentrated in
the front month: a deferred month trades a share of its open interest that falls with its distance
behind the front month, and a contract the market has rolled out of trades less as it runs off
into delivery. The front month of a day is the one the front-month source holds, or before that
source begins the one it would hold: it rolls out of a contract a fixed number of trading days
before the delivery month, measured from the source.
"""

import bisect
import math

from .prices import seeded

# A deferred month's volume, as a share of its open interest, is the front month's share times
# exp(-distance / DECAY_DAYS), the distance being the trading days from the front month's last
# trading day to its own: the second month trades about a third of the front's share, a month half
# a year out a few percent.
DECAY_DAYS = 40.0
# A contract past its roll, running off into delivery, trades this much of the front's share.
RUN_OFF_SHARE = 0.3
# All other months of a day together trade at most this much of the front month's volume.
MOST_BESIDE_FRONT = 0.8


def median(values):
    s = sorted(values)
    return s[len(s) // 2] if s else 0.0


def life_curve(com, tau):
    """Open interest over a contract's life, 1 at its height: small when listed, largest in the
    months before delivery, falling away in the last weeks of trading."""
    centre, width, fall = (170.0, 40.0, 22.0) if com.grain else (120.0, 30.0, 18.0)
    rise = 1.0 / (1.0 + math.exp((tau - centre) / width))
    return rise * min(1.0, (tau + 2.0) / fall) ** 1.5


def delivery_start(cal, key):
    """Index in the calendar of the first trading day of a contract's delivery month."""
    day = cal.on_or_after(cal.month_days(*key)[0])
    return cal.index[day]


def roll_lead(market):
    """Trading days from a contract's last day as the front month of the front-month source to the
    first trading day of its delivery month (the median over the source's contracts)."""
    cal = market.cal
    leads = []
    for key, series in market.real.items():
        if series.front and key in market.contracts:
            lead = delivery_start(cal, key) - cal.index[max(series.front)]
            if lead > 0:
                leads.append(lead)
    return int(median(leads))


def front_months(market, lead):
    """{day: contract} of the front month on every trading day of the data set."""
    cal = market.cal
    by_expiry = sorted(market.contracts.values(), key=lambda c: c.expiry)
    out = {}
    for c in by_expiry:
        for i, day in enumerate(c.days):
            if c.real_front[i]:
                out[day] = c
    for c in by_expiry:
        last = delivery_start(cal, c.key) - lead
        for day in c.days:
            if day not in out and cal.index[day] <= last:
                out[day] = c
    # Days after the last roll of a contract series: its nearest contract still trading.
    for c in by_expiry:
        for day in c.days:
            out.setdefault(day, c)
    return out


def model_open_interest(com, c, series, peak):
    """Volume and open interest of the contract's real front days; open interest on its modelled
    days: the life curve scaled to the delivery
    month's usual peak with a slow wander, joined smoothly to the real values of its front days."""
    rng = seeded(c.name, "activity")
    n = len(c.days)
    front = [i for i in range(n) if c.real_front[i]]
    model = [0.0] * n
    z = 0.0
    for i in range(n):
        z = 0.98 * z + rng.gauss(0.0, 0.02)
        model[i] = peak * life_curve(com, n - 1 - i) * math.exp(z)
    join = [0.0] * n
    if front:
        s, e = front[0], front[-1]
        before = math.log(max(1, series.front[c.days[s]][5]) / max(1.0, model[s]))
        after = math.log(max(1, series.front[c.days[e]][5]) / max(1.0, model[e]))
        for i in range(n):
            if i < s:
                join[i] = before * math.exp(-(s - i) / 60.0)
            elif i > e:
                join[i] = after
            else:
                j = min(front, key=lambda f: abs(f - i))
                join[i] = math.log(max(1, series.front[c.days[j]][5]) / max(1.0, model[i]))
    for i, day in enumerate(c.days):
        if c.real_front[i]:
            c.volume[i], c.oi[i] = series.front[day][4], series.front[day][5]
        else:
            c.oi[i] = max(1, int(round(model[i] * math.exp(join[i]))))


def model_volume(com, market, turnover, front):
    """Volume of every contract and day. The front month trades its real volume, or where it is
    modelled its open interest times the source's usual share (more on days of big moves); the
    other months trade in proportion to the front month's volume."""
    cal = market.cal
    contracts = sorted(market.contracts.values(), key=lambda c: c.expiry)
    rng = {c.key: seeded(c.name, "volume") for c in contracts}
    index = {c.key: {d: i for i, d in enumerate(c.days)} for c in contracts}
    var = {c.key: (0.012 if com.grain else 0.010) ** 2 for c in contracts}
    for day in cal.days:
        f = front.get(day)
        if f is None:
            continue
        fi = index[f.key][day]
        if not f.real_front[fi]:
            r = math.log(f.settle[fi] / f.settle[fi - 1]) if fi else 0.0
            activity = 0.75 + 0.25 * min(3.0, abs(r) / math.sqrt(var[f.key]))
            var[f.key] = 0.94 * var[f.key] + 0.06 * r * r
            f.volume[fi] = int(round(f.oi[fi] * turnover * activity *
                                     math.exp(rng[f.key].gauss(0.0, 0.25))))
        others = []
        for c in contracts:
            i = index[c.key].get(day)
            if c is f or i is None:
                continue
            distance = cal.index[c.expiry] - cal.index[f.expiry]
            share = math.exp(-distance / DECAY_DAYS) if distance > 0 else RUN_OFF_SHARE
            weight = c.oi[i] / float(max(1, f.oi[fi])) * share
            others.append((c, i, weight * math.exp(rng[c.key].gauss(0.0, 0.25))))
        total = sum(w for _, _, w in others)
        scale = min(1.0, MOST_BESIDE_FRONT / total) if total > 0 else 1.0
        for c, i, w in others:
            c.volume[i] = int(w * scale * f.volume[fi])


def front_shares(market, front):
    """The front month's share of each day's total volume: {day: share}; 0 on a day without
    volume."""
    totals = {}
    for c in market.contracts.values():
        for day, v in zip(c.days, c.volume):
            totals[day] = totals.get(day, 0) + v
    out = {}
    for day, total in totals.items():
        f = front[day]
        out[day] = f.volume[bisect.bisect_left(f.days, day)] / float(total) if total else 0.0
    return out


def by_rank(market, front):
    """Median ratio of volume to open interest and median share of the day's volume of the front
    month (rank 0) and the months behind it (1, 2, ...), with the share of days on which the other
    months were held to MOST_BESIDE_FRONT of the front's volume."""
    contracts = sorted(market.contracts.values(), key=lambda c: c.expiry)
    index = {c.key: {d: i for i, d in enumerate(c.days)} for c in contracts}
    ratios, shares = {}, {}
    held = days = 0
    for day in market.cal.days:
        f = front.get(day)
        if f is None:
            continue
        row = [(c, index[c.key][day]) for c in contracts
               if day in index[c.key] and c.expiry >= f.expiry]
        total = sum(c.volume[i] for c, i in row) + sum(
            c.volume[index[c.key][day]] for c in contracts
            if day in index[c.key] and c.expiry < f.expiry)
        if total <= 0:
            continue
        days += 1
        fv = f.volume[index[f.key][day]]
        held += fv > 0 and (total - fv) >= MOST_BESIDE_FRONT * fv * 0.999
        for rank, (c, i) in enumerate(row[:4]):
            ratios.setdefault(rank, []).append(c.volume[i] / float(c.oi[i]))
            shares.setdefault(rank, []).append(c.volume[i] / float(total))
    return ({r: median(v) for r, v in ratios.items()}, {r: median(v) for r, v in shares.items()},
            held / float(days) if days else 0.0)
