"""Checks the builder makes of its own output before anything is written."""

import datetime as dt

from . import volume


def add_months(day, months):
    m = day.month - 1 + months
    y, m = day.year + m // 12, m % 12 + 1
    last = (dt.date(y + (m == 12), m % 12 + 1, 1) - dt.timedelta(days=1)).day
    return dt.date(y, m, min(day.day, last))


def first_monday(year, month):
    day = dt.date(year, month, 1)
    return day + dt.timedelta(days=(7 - day.weekday()) % 7)


def season_span(com, season):
    """First simulated day and the latest possible forced sale of a season."""
    begin = first_monday(season, com.start_month)
    if com.key in ("C", "S"):
        ready = dt.date(season, 10, 5)
    elif com.key == "W":
        ready = dt.date(season + 1, 7, 5)
    else:
        ready = dt.date(season, 7, 5)
    latest_ready = ready + dt.timedelta(days=20)
    if com.grain:
        end = add_months(latest_ready, 9) + dt.timedelta(days=7)
    else:
        end = latest_ready + dt.timedelta(days=7)
    return begin, end


def check_market(com, market):
    """Raises on a broken invariant; returns a list of notes for the log."""
    problems = []
    cal = market.cal
    for key, c in sorted(market.contracts.items()):
        if len(c.days) > 900:
            problems.append("%s has %d quotes" % (c.name, len(c.days)))
        if c.days[-1] != c.expiry:
            problems.append("%s ends %s, not on its last trading day %s" % (
                c.name, c.days[-1], c.expiry))
        for i in range(len(c.days)):
            o, h, l, s, cash = c.open[i], c.high[i], c.low[i], c.settle[i], c.cash[i]
            if not (0 < l <= min(o, s) and h >= max(o, s) and cash > 0):
                problems.append("%s %s: open %d high %d low %d close %d cash %d" % (
                    c.name, c.days[i], o, h, l, s, cash))
            off = [name for name, v in (("open", o), ("high", h), ("low", l), ("close", s),
                                        ("cash", cash)) if v % com.tick]
            if off:
                problems.append("%s %s: %s off the tick" % (c.name, c.days[i], ", ".join(off)))
            if c.volume[i] < 0 or c.oi[i] < 1:
                problems.append("%s %s: volume or open interest" % (c.name, c.days[i]))
            if i and not (c.real[i] and c.real[i - 1]):
                if abs(s - c.settle[i - 1]) > com.daily_limit:
                    problems.append("%s %s: modelled move of %d" % (
                        c.name, c.days[i], s - c.settle[i - 1]))
    for day, share in sorted(volume.front_shares(market, market.front).items()):
        if share <= 0.5:
            problems.append("%s %s: the front month %s carries %.0f%% of the day's volume" % (
                com.name, day, market.front[day].name, 100 * share))
    for season in com.seasons:
        keys = [k for k in com.season_months(season) if k in market.contracts]
        if len(keys) < 3:
            problems.append("%s season %d catalogues %d contracts" % (com.name, season, len(keys)))
        begin, end = season_span(com, season)
        end_day = cal.on_or_after(end)
        for day in cal.between(begin, end_day):
            ok = False
            for k in keys:
                c = market.contracts[k]
                if c.days[0] <= day <= c.days[-1] and (day < c.days[-1] or day == end_day):
                    ok = True
                    break
            if not ok:
                problems.append("%s season %d: no contract to show on %s" % (
                    com.name, season, day))
                break
    if problems:
        raise AssertionError("\n".join(problems[:40]))


def real_shares(com, market):
    """Share of the data set's quotes whose settlement comes from a source, by period."""
    periods = [(1980, 1984), (1985, 1989), (1990, 1994), (1995, 1997)]
    counts = {p: [0, 0, 0] for p in periods}
    total = [0, 0, 0]
    for c in market.contracts.values():
        for i, d in enumerate(c.days):
            for p in periods:
                if p[0] <= d.year <= p[1]:
                    counts[p][0] += 1
                    counts[p][1] += c.real[i]
                    counts[p][2] += c.real_front[i]
            total[0] += 1
            total[1] += c.real[i]
            total[2] += c.real_front[i]
    return counts, total

