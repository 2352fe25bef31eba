#!/usr/bin/env python3
"""Draws contract files of the data set as pictures, to look at them.

    python3 tools/plot_contract.py data/C____88Z.PRN [more files] [--out /tmp] [--sources DIR]
    python3 tools/plot_contract.py --season NAME data/C____88?.PRN data/C____89?.PRN [--out /tmp]

Writes NAME.svg into --out for each file: daily high-low bars with the settlement, the cash price in
red, and below them volume (blue bars) and open interest (purple line). With --sources the days
whose settlement comes from a source are marked with a green dot under the price panel. When
ImageMagick's `convert` is on the PATH a PNG is made from each picture as well.

With --season the files are drawn together in one picture NAME.svg: the volume (top) and the open
interest (bottom) of each contract month day by day, one colour a contract, to see how the
trading moves from one month to the next over a season.
"""

import argparse
import datetime as dt
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

W, H = 1200, 700
LEFT, RIGHT, TOP = 70, 20, 40
PRICE_BOTTOM, VOL_TOP, VOL_BOTTOM = 470, 500, 660


def read_prn(path):
    rows = []
    with open(path) as f:
        next(f)
        for line in f:
            p = line.strip().split(",")
            if len(p) < 8:
                continue
            d = int(p[0])
            day = dt.date(1900 + d // 10000, d // 100 % 100, d % 100)
            rows.append((day,) + tuple(float(x) for x in p[1:6]) + (int(p[6]), int(p[7])))
    return rows


def real_days(name, sources):
    from frdata.assemble import Sources, real_series
    from frdata.commodities import COMMODITIES, MONTH_CODES
    prefix, yy, code = name[:5], int(name[5:7]), name[7]
    com = next(c for c in COMMODITIES if c.file_prefix() == prefix)
    src = Sources(sources, log=lambda *a: None)
    series = real_series(com, src, lambda *a: None).get((1900 + yy, MONTH_CODES.index(code) + 1))
    if not series or not series.level_ok:
        return set(), set()
    return set(series.settle), set(series.front)


def svg(rows, title, real=(set(), set())):
    lo = min(min(r[3], r[5]) for r in rows)
    hi = max(max(r[2], r[5]) for r in rows)
    pad = (hi - lo) * 0.05 or 1
    lo, hi = lo - pad, hi + pad
    vmax = max(max(r[6], r[7]) for r in rows) or 1
    n = len(rows)
    dx = (W - LEFT - RIGHT) / max(1, n)

    def x(i):
        return LEFT + dx * (i + 0.5)

    def y(p):
        return PRICE_BOTTOM - (p - lo) / (hi - lo) * (PRICE_BOTTOM - TOP)

    def yv(v):
        return VOL_BOTTOM - v / vmax * (VOL_BOTTOM - VOL_TOP)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="25" font-family="sans-serif" font-size="16">%s</text>' % (LEFT, title)]
    steps = 8
    for k in range(steps + 1):
        p = lo + (hi - lo) * k / steps
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/>' % (
            LEFT, W - RIGHT, y(p), y(p)))
        out.append('<text x="%d" y="%.1f" font-family="sans-serif" font-size="11" '
                   'text-anchor="end">%.2f</text>' % (LEFT - 4, y(p) + 4, p))
    last_month = None
    for i, r in enumerate(rows):
        if (r[0].year, r[0].month) != last_month:
            last_month = (r[0].year, r[0].month)
            out.append('<line x1="%.1f" x2="%.1f" y1="%d" y2="%d" stroke="#eee"/>' % (
                x(i), x(i), TOP, VOL_BOTTOM))
            if r[0].month in (1, 4, 7, 10) or i == 0:
                out.append('<text x="%.1f" y="%d" font-family="sans-serif" font-size="11">%s</text>'
                           % (x(i), H - 20, r[0].strftime("%b %y")))
    cash = []
    oi = []
    for i, r in enumerate(rows):
        day, o, h, l, c, cs, v, io = r
        out.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="black"/>' % (
            x(i), x(i), y(h), y(l)))
        out.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="black"/>' % (
            x(i), x(i) + max(1.5, dx * 0.4), y(c), y(c)))
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#66f"/>' % (
            x(i) - max(0.5, dx * 0.3), yv(v), max(1, dx * 0.6), VOL_BOTTOM - yv(v)))
        cash.append("%.1f,%.1f" % (x(i), y(cs)))
        oi.append("%.1f,%.1f" % (x(i), yv(io)))
        if day in real[0]:
            colour = "#0a0" if day in real[1] else "#7c7"
            out.append('<circle cx="%.1f" cy="%d" r="1.5" fill="%s"/>' % (
                x(i), PRICE_BOTTOM + 12, colour))
    out.append('<polyline points="%s" fill="none" stroke="red" stroke-width="1"/>' % " ".join(cash))
    out.append('<polyline points="%s" fill="none" stroke="purple" stroke-width="1.2"/>'
               % " ".join(oi))
    out.append('<text x="%d" y="%d" font-family="sans-serif" font-size="11">volume (blue), open '
               'interest (purple), top %d</text>' % (LEFT, VOL_TOP - 5, vmax))
    out.append('</svg>')
    return "\n".join(out)


COLOURS = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2",
           "#7f7f7f", "#bcbd22", "#17becf", "#000000", "#aaaa00"]


def season_svg(contracts, title):
    """contracts: [(name, rows)]: volume and open interest of each contract, one line each."""
    days = sorted({r[0] for _, rows in contracts for r in rows})
    at = {d: i for i, d in enumerate(days)}
    dx = (W - LEFT - RIGHT) / max(1, len(days))
    panels = [(6, "volume", TOP + 20, 330), (7, "open interest", 380, 650)]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="25" font-family="sans-serif" font-size="16">%s</text>' % (LEFT, title)]
    for field, label, top, bottom in panels:
        vmax = max(r[field] for _, rows in contracts for r in rows) or 1
        out.append('<text x="%d" y="%d" font-family="sans-serif" font-size="12">%s by contract '
                   'month, top %d</text>' % (LEFT, top - 4, label, vmax))
        out.append('<line x1="%d" x2="%d" y1="%d" y2="%d" stroke="#999"/>' % (
            LEFT, W - RIGHT, bottom, bottom))
        for k, (name, rows) in enumerate(contracts):
            points = " ".join("%.1f,%.1f" % (LEFT + dx * (at[r[0]] + 0.5),
                                             bottom - r[field] / vmax * (bottom - top))
                              for r in rows)
            out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1"/>' % (
                points, COLOURS[k % len(COLOURS)]))
    last_month = None
    for i, d in enumerate(days):
        if (d.year, d.month) != last_month:
            last_month = (d.year, d.month)
            x = LEFT + dx * (i + 0.5)
            out.append('<line x1="%.1f" x2="%.1f" y1="%d" y2="%d" stroke="#eee"/>' % (
                x, x, TOP + 20, 650))
            if d.month in (1, 4, 7, 10):
                out.append('<text x="%.1f" y="%d" font-family="sans-serif" font-size="11">%s'
                           '</text>' % (x, 665, d.strftime("%b %y")))
    for k, (name, rows) in enumerate(contracts):
        out.append('<text x="%d" y="%d" font-family="sans-serif" font-size="11" fill="%s">%s'
                   '</text>' % (LEFT + 95 * k, H - 12, COLOURS[k % len(COLOURS)], name[:8]))
    out.append('</svg>')
    return "\n".join(out)


def write_picture(target, text):
    with open(target, "w") as f:
        f.write(text)
    if shutil.which("convert"):
        subprocess.run(["convert", target, target[:-4] + ".png"], check=True)
    print(target)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("files", nargs="+")
    ap.add_argument("--out", default="/tmp")
    ap.add_argument("--sources", default=None)
    ap.add_argument("--season", default=None, help="draw the files together into NAME.svg")
    args = ap.parse_args()
    if args.season:
        contracts = [(os.path.basename(p), read_prn(p)) for p in sorted(args.files)]
        write_picture(os.path.join(args.out, args.season + ".svg"),
                      season_svg(contracts, "%s: volume and open interest by contract month" %
                                 args.season))
        return
    for path in args.files:
        name = os.path.basename(path)
        rows = read_prn(path)
        real = real_days(name, args.sources) if args.sources else (set(), set())
        title = "%s  %s to %s, %d days" % (name, rows[0][0], rows[-1][0], len(rows))
        if args.sources:
            share = sum(1 for r in rows if r[0] in real[0]) / len(rows)
            title += ", settlement from a source on %.0f%% (dots)" % (100 * share)
        write_picture(os.path.join(args.out, os.path.splitext(name)[0] + ".svg"),
                      svg(rows, title, real))


if __name__ == "__main__":
    main()
