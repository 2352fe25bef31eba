"""Writes the data set: contract files, report texts, help text, README, and the file count."""

import os

from .assemble import Sources, build_commodity
from . import verify
from .commodities import COMMODITIES

HEADER = "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\n"


def contract_text(com, c):
    lines = [HEADER]
    f = com.fmt
    for i, d in enumerate(c.days):
        lines.append("%02d%02d%02d,%s,%s,%s,%s,%s,%d,%d\n" % (
            d.year % 100, d.month, d.day, f(c.open[i]), f(c.high[i]), f(c.low[i]),
            f(c.settle[i]), f(c.cash[i]), c.volume[i], c.oi[i]))
    return "".join(lines)


def write_file(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def build(source_folder, out, log=print):
    os.makedirs(out, exist_ok=True)
    src = Sources(source_folder, log)
    files = {}
    markets = {}
    for com in COMMODITIES:
        log(com.name)
        market = build_commodity(com, src, log)
        verify.check_market(com, market)
        counts, total = verify.real_shares(com, market)
        log("  %s: %d quotes, settlement from a source on %.1f%%, full quote on %.1f%%" % (
            com.name, total[0], 100.0 * total[1] / total[0], 100.0 * total[2] / total[0]))
        markets[com.key] = market
        for key, c in sorted(market.contracts.items()):
            files[c.name] = contract_text(com, c)
    from . import reports, helptext, readme
    files.update(reports.report_files(src, markets))
    files["frhelp5.ans"] = helptext.help_text()
    files["README.md"] = readme.readme(src, markets, len(files) + 1)
    # Remove files of an earlier build that this build does not make.
    for name in os.listdir(out):
        path = os.path.join(out, name)
        if os.path.isfile(path) and name not in files:
            os.remove(path)
    for name in sorted(files):
        write_file(out, name, files[name])
    return len(files)


def write_count_header(path, count):
    text = ("#pragma once\n"
            "// Number of files in the data directory when the market data set is fully\n"
            "// installed: every contract file, every report text, the help text and the README.\n"
            "// Written by tools/build_data.py; the data tests check it against data/.\n"
            "\n"
            "constexpr int INSTALLED_FILE_COUNT = %d;\n" % count)
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        with open(path, "w", newline="\n") as f:
            f.write(text)
