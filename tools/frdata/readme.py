"""data/README.md: what the data set holds, where every series comes from, what is modelled."""

import math

from .assemble import TYPICAL_BASIS
from .calendar_rules import last_trading_day
from .commodities import COMMODITIES, MONTH_CODES, MONTH_NAMES
from .schedules import SCHEDULES
from .verify import real_shares
from . import volume
from .reports import stocks_reference

PERIODS = [(1980, 1984), (1985, 1989), (1990, 1994), (1995, 1997)]


def pct(a, b):
    return "%.0f%%" % (100.0 * a / b) if b else "-"


def share_table(markets):
    lines = ["| Commodity | Quotes | " + " | ".join("%d-%d" % p for p in PERIODS) +
             " | All years | Full quote from a source |",
             "|---|---:|" + "---:|" * len(PERIODS) + "---:|---:|"]
    for com in COMMODITIES:
        counts, total = real_shares(com, markets[com.key])
        cells = [pct(counts[p][1], counts[p][0]) for p in PERIODS]
        lines.append("| %s | %d | %s | %s | %s |" % (com.name, total[0], " | ".join(cells),
                                                    pct(total[1], total[0]),
                                                    pct(total[2], total[0])))
    return lines


def month_table(com, market):
    cells = []
    for code in com.months:
        m = MONTH_CODES.index(code) + 1
        n = r = 0
        for c in market.contracts.values():
            if c.month == m:
                n += len(c.days)
                r += sum(c.real)
        cells.append("%s %s" % (code, pct(r, n)))
    return ", ".join(cells)


def expiry_examples(com, market):
    out = []
    for key in [(1985, MONTH_CODES.index(com.months[-1]) + 1),
                (1993, MONTH_CODES.index(com.months[0]) + 1)]:
        day = last_trading_day(com, market.cal, *key)
        out.append("%s %d: %s" % (MONTH_NAMES[key[1] - 1], key[0], day.isoformat()))
    return "; ".join(out)


def move_sizes(market):
    groups = ([], [], [])
    for c in market.contracts.values():
        for i in range(1, len(c.days)):
            r = abs(math.log(c.settle[i] / c.settle[i - 1]))
            both_real, both_model = c.real[i] and c.real[i - 1], not (c.real[i] or c.real[i - 1])
            groups[0 if both_real else 1 if both_model else 2].append(r)
    out = []
    for g in groups:
        g.sort()
        out.append("%.2f / %.2f (%d)" % (100 * g[len(g) // 2], 100 * g[int(len(g) * 0.99)],
                                         len(g)) if g else "-")
    return out


def volume_section(markets):
    """How deferred-month volume is modelled, with the calibration and what it gives."""
    lines = ["### Volume by contract month", ""]
    add = lines.append
    add("The front-month source gives the volume of one contract a day, the front month; every "
        "other contract's volume is modelled, and so is the front month's before 1990. The "
        "front month of a day is the contract that source holds, or before it begins the one "
        "it would hold: the source rolls out of a contract a fixed number of trading days "
        "before its delivery month (the median over its contracts, below).")
    add("")
    add("- A modelled front month trades its open interest times the median ratio of volume to "
        "open interest of the source's front months, more on days of big moves.")
    add("- Every other month trades in proportion to the front month's volume of the day, real "
        "or modelled: its open interest against the front month's, times a share that falls "
        "with distance, exp(-d / %d), d being the trading days from the front month's last "
        "trading day to its own. A contract the market has rolled out of, running off into "
        "delivery, trades %.1f times the front month's share. All other months of a day "
        "together trade at most %.1f times the front month's volume, so the front month "
        "carries more than half of each day's total; the builder checks this on every day." % (
            volume.DECAY_DAYS, volume.RUN_OFF_SHARE, volume.MOST_BESIDE_FRONT))
    add("- Calibration: the front month's ratio of volume to open interest is measured in the "
        "front-month source (quantiacs, 1990-1998). The source has no deferred-month volume, so "
        "the fall with distance is a modelling choice: a decay length of %d trading days "
        "(about two months), so a month's share halves with every %d trading days of distance, "
        "in line with the finding of Hu, "
        "Mallory, Serra and Garcia (Agricultural Economics 51(6), 2020, pp. 825-840) that in "
        "corn and live cattle futures the nearby contract carries most of the volume and its "
        "share drops below half only in its last weeks (2-3 weeks before expiry in corn, 5-6 "
        "in cattle), and, in the grain markets, with the source itself, whose front months trade "
        "a smaller share of their open interest the further they are from expiry." % (
            volume.DECAY_DAYS, round(volume.DECAY_DAYS * math.log(2))))
    add("")
    add("What the data set then holds (medians over all trading days; months ranked by delivery "
        "from the front month):")
    add("")
    add("| Commodity | Roll, trading days before delivery month | Front: volume / OI, share of "
        "day | 2nd month | 3rd month | 4th month | Days held to the limit |")
    add("|---|---:|---:|---:|---:|---:|---:|")
    for com in COMMODITIES:
        m = markets[com.key]
        ratios, shares, held = volume.by_rank(m, m.front)
        cells = ["%.2f, %.0f%%" % (ratios[r], 100 * shares[r]) for r in range(4)]
        add("| %s | %d | %s | %.0f%% |" % (com.name, m.notes["volume"][0], " | ".join(cells),
                                           100 * held))
    add("")
    add("The last column is the share of days on which the other months were held to %.1f "
        "times the front month's volume; soybeans, whose seven contract months lie close "
        "together, reach it most often." % volume.MOST_BESIDE_FRONT)
    return lines


def readme(src, markets, count):
    contracts = sum(len(m.contracts) for m in markets.values())
    lines = []
    add = lines.append
    add("# FarmRisk market data set")
    add("")
    add("This directory is the data the program runs on: %d files. It is written by" % count)
    add("`tools/build_data.py` from public sources and should not be edited by hand.")
    add("")
    add("| Files | Count | What they hold |")
    add("|---|---:|---|")
    add("| `C____85N.PRN`, `LC___85Q.PRN`, ... | %d | one per futures contract month: daily "
        "quotes and the cash price |" % contracts)
    add("| `CSTK87M.prn`, `SBSTK...`, `WSTK...` | %d | grain stocks reports, one per issue |" %
        (3 * len({c for _, c in SCHEDULES["stocks"]})))
    add("| `CPE88A.prn`, `SBCR...` | %d | crop production reports (corn, soybeans) and the "
        "`801` text for the time before the first issue |" %
        (2 * (len({c for _, c in SCHEDULES["crop"]}) + 1)))
    add("| `COF88Q2.prn` | %d | cattle on feed reports and `COF801.prn` |" %
        (len({c for _, c in SCHEDULES["cattle"]}) + 1))
    add("| `H&P88Q2.prn` | %d | hogs and pigs reports and `H&P801.prn` |" %
        (len({c for _, c in SCHEDULES["hogs"]}) + 1))
    add("| `CPP88.prn`, `SBPP..`, `WPP..`, `CPCI..`, `HCPI..` | 85 | historical summaries, one "
        "per commodity and year 1980-1996 |")
    add("| `frhelp5.ans` | 1 | the student guide shown by Help, Contents |")
    add("| `README.md` | 1 | this file |")
    add("")
    add("The program's installation check expects all %d files (`INSTALLED_FILE_COUNT` in "
        "`core/installed_count.h`, which the builder keeps equal to the count)." % count)
    add("")
    add("## Contract files")
    add("")
    add("Name: the commodity symbol padded with `_` to five characters, the two-digit year and the "
        "month letter (F G H J K M N Q U V X Z for January to December), then `.PRN`. The first "
        "line is `DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI`; each further line is one trading day: "
        "`yymmdd,open,high,low,settlement,cash,volume,open interest`, in ascending order, ending "
        "on the contract's last trading day, never more than 900 lines. Grain prices are in cents "
        "per bushel, livestock prices in dollars per hundredweight. Every price is on its "
        "market's tick, a quarter cent a bushel for grain and 2.5 cents a hundredweight for "
        "livestock: the exact settlement where a source has it (the front-month source gives "
        "livestock settlements to three decimals where the daily settlement source gives two), "
        "a source value given to fewer decimals or between ticks at the nearest tick, and the "
        "modelled prices drawn on the tick; the builder refuses to write a price off its tick. "
        "Lines end in LF. Volume and open interest are those of the contract itself.")
    add("")
    add("Contract months and seasons covered:")
    add("")
    add("| Commodity | Months | Seasons | Files | Catalogue of a season |")
    add("|---|---|---|---:|---|")
    for com in COMMODITIES:
        first, last = com.seasons[0], com.seasons[-1]
        span = "start month to December of the next year" if com.catalogue_years == 1 else \
            "start month to December two years on"
        add("| %s | %s | %d-%d (start in %s) | %d | %s |" % (
            com.name, " ".join(com.months), first, last, MONTH_NAMES[com.start_month - 1],
            len(markets[com.key].contracts), span))
    add("")
    add("The random draw of the program picks grain seasons 1982-1995 and livestock seasons "
        "1982-1996; the teacher's code words can also choose 1980 and 1981, so those seasons are "
        "covered too. Every season catalogues at least three contracts, and on every trading day "
        "from its first Monday to the latest day its inventory can be forced onto the market "
        "some catalogued contract is trading and trades again the next day; the builder checks "
        "this and so do the data tests.")
    add("")
    add("### Trading days")
    add("")
    add("The trading days of each exchange are the days on which any of its markets has a quote "
        "in the sources, from 2 January 1980 (the first day of the sources) to 31 December 1998. "
        "So besides the usual holidays the Chicago Board of Trade is closed on 7-8 January 1980 "
        "(the grain embargo), on the election days of 1980 and 1982, on 13-14 April 1992 (the "
        "Chicago flood) and on 27 April 1994 (the national day of mourning); the Chicago "
        "Mercantile Exchange trades on some days the Board of Trade does not (31 December 1982 "
        "and 1993) and has no quotes on 25 November 1983.")
    add("")
    add("### Last trading day")
    add("")
    add("- Corn, soybeans, wheat (Chicago Board of Trade): the seventh business day before the "
        "last business day of the delivery month (the eighth-last trading day of the month). "
        "The September corn and wheat contracts end on exactly this day in the daily settlements "
        "of every year 1980-1998. Examples: %s." % expiry_examples(COMMODITIES[0], markets["C"]))
    add("- Live cattle and live hogs (Chicago Mercantile Exchange): up to the 1990 contracts, the "
        "20th calendar day of the delivery month, or the trading day before it when the exchange "
        "is closed that day; from the February 1991 contract on, the fifth business day before "
        "the last business day of the month. The August and October cattle and the July hog "
        "contracts of the sources end on exactly these days. Examples (cattle): %s." %
        expiry_examples(COMMODITIES[3], markets["LC"]))
    add("")
    add("### First trading day")
    add("")
    add("A contract's file starts on the first trading day of the month 12 months (grain) or 11 "
        "months (livestock) before its delivery month, or earlier when a source shows it trading "
        "earlier, but not before 2 January 1980. The 1980 contracts therefore have short files.")
    add("")
    add("## Sources and licences")
    add("")
    add("The builder reads `../shared/market-sources/` (relative to the repository root); none of "
        "those files is part of the repository. `PROVENANCE.md` there describes each file.")
    add("")
    add("| Source | What the data set takes from it | Licence |")
    add("|---|---|---|")
    add("| pysystemtrade (robcarver17), `multiple_prices_csv`: CORN, SOYBEAN, WHEAT, LIVECOW, "
        "LEANHOG, 1980-1998 | daily settlements of two contracts a year and often the next "
        "year's: corn and wheat September and December, soybeans September and November (from 20 "
        "September 1985), live cattle August and October, hogs June and July | the repository "
        "declares GNU GPL v3; the values are exchange settlement prices |")
    add("| quantiacs-python (Quantiacs), `tickerData` F_C, F_S, F_W, F_LC, F_LN, 1990-1998 | daily "
        "open, high, low, settlement, volume and open interest of the front contract | MIT "
        "licence, Copyright (c) 2016 Quantiacs |")
    add("| USDA Economic Research Service, Feed Grains Yearbook tables 1, 4, 9, 12 and Wheat "
        "Data tables 1, 5-11, 17, 18-20 | monthly central Illinois corn cash prices (the corn "
        "basis); the figures of the report texts | US government work, public domain |")
    add("| World Bank Commodity Price Data (Pink Sheet), monthly 1980-1998 | the soybean price "
        "level before the daily source begins; prices in the historical summaries | CC BY 4.0, "
        "credit: World Bank, Commodity Price Data |")
    add("")
    add("## What is real and what is modelled")
    add("")
    add("A settlement is *real* when a source has that contract on that day; the table gives the "
        "share of all quotes of each commodity (by the year of the quote) whose settlement is "
        "real, and the share with the whole quote (open, high, low, volume, open interest) from "
        "the front-month source. Everything else is modelled as described below.")
    add("")
    lines.extend(share_table(markets))
    add("")
    add("Share of real settlements by contract month (all years):")
    add("")
    for com in COMMODITIES:
        add("- %s: %s." % (com.name, month_table(com, markets[com.key])))
    add("")
    add("Per commodity:")
    add("")
    add("- **Corn**: September and December contracts are real from 1980 (December until about "
        "the 18th of October before its expiry, September to its last day); from 1990 every "
        "contract is also real for the two or three months it is the front contract (about "
        "three weeks before its delivery month back to the roll from the contract before). "
        "March, May and July contracts before 1990 are modelled throughout.")
    add("- **Soybeans**: no daily source before 20 September 1985: every soybean quote before "
        "that day is modelled from the World Bank's monthly export price (below). From then on "
        "September and November are real, and from 1990 each contract in its front months "
        "except September.")
    add("- **Wheat**: as corn (September and December from 1980, front months from 1990). The "
        "futures are Chicago soft red winter wheat.")
    add("- **Live cattle**: August and October contracts real from 1980, and from 1990 every "
        "contract in its front months. February, April, June and December before 1990 are "
        "modelled.")
    add("- **Live hogs**: June and July contracts real from 1980 (June until about the 20th of "
        "May), from 1990 every contract in its front months up to the December 1996 contract. "
        "The exchange replaced live hogs by lean hogs (priced on a carcass basis, about a third "
        "higher) with the February 1997 contract. The data set keeps live-hog levels "
        "throughout: the 1997 contracts are modelled at live-hog levels and take from the "
        "lean-hog quotes only their daily moves; no lean-hog price is written into any file.")
    add("")
    add("### How the modelled settlements are made")
    add("")
    add("- On a day a contract has no source, its settlement moves by the day's move (in percent) "
        "of the real contracts nearest to it in delivery date: the two that bracket it, weighted "
        "by nearness, or the nearest one. Days of the front-month source on which it rolls from "
        "one contract to the next are left out, as that source marks some rolls wrongly (the "
        "builder follows the contract cycle instead; corrections made: %s)." %
        "; ".join("%s %s" % (com.name, ", ".join(d.isoformat()
                                                  for d, _, _ in src.corrections[com.key]))
                  for com in COMMODITIES if src.corrections[com.key]))
    add("- Where a contract has real settlements its path is pinned to them; between two real "
        "stretches the difference between the modelled path and the next real settlement is "
        "spread evenly over the gap; before the first and after the last real settlement the "
        "path runs on from the real value. So the modelled stretches join the real ones without "
        "a jump.")
    add("- A contract no source ever shows takes its level on one day from the real contracts "
        "around it, with the typical spread between delivery months. The typical spreads are "
        "fitted to all pairs of real settlements on the same day: a seasonal level per delivery "
        "month and a carry per year:")
    for com in COMMODITIES:
        m = markets[com.key]
        months = [MONTH_CODES.index(c) + 1 for c in com.months]
        add("  - %s: %s; carry %+.1f%% a year." % (
            com.name, ", ".join("%s %+.1f%%" % (MONTH_CODES[k - 1], 100 * m.sigma[k])
                                for k in months), 100 * m.kappa))
    add("- Each modelled contract adds its own small spread: a mean-reverting wander (daily step "
        "0.22-0.35%, fading out within 15 trading days of a real quote).")
    add("- A modelled day never moves more than the exchange's normal daily limit (corn 10 "
        "cents, soybeans 30, wheat 20, cattle and hogs $1.50); real days keep their real moves, "
        "including the expanded-limit days of 1988 and 1996.")
    ratio, months, first = markets["S"].notes["wb_ratio"]
    add("- Soybeans before %s: a daily nearby level runs through the mid-month values of the "
        "World Bank's monthly soybean export price (US soybeans), converted at 27.2155 kg a "
        "bushel and scaled by %.3f, the median ratio of the nearby futures to that price over "
        "the %d months both exist; between those points it wanders with a daily volatility of "
        "1.4%%, and it ends on the first real settlements. All contracts of those years follow "
        "it, with the typical spreads." % (first.isoformat(), ratio, months))
    add("- Open, high and low: from the front-month source where it has the contract and day "
        "(widened where needed so that they bracket the settlement). Otherwise the open lies "
        "between the previous settlement and the new one with a random gap, and high and low "
        "extend beyond open and settlement by random amounts, so that the day's range is on "
        "average the same multiple of the contract's recent day-to-day volatility as on the "
        "real days:")
    add("  " + ", ".join("%s %.2f" % (com.name, markets[com.key].notes["activity"][2])
                         for com in COMMODITIES) + ".")
    add("- Open interest: from the front-month source where it has it. Otherwise it follows a "
        "life cycle, small when the contract is listed, largest in the months before delivery "
        "and falling away in the last weeks, scaled to the median peak of that delivery month "
        "in the front-month source, with a slow random wander, and joined smoothly to the real "
        "values next to the real front months. Before 1990 the same scales are used.")
    add("")
    add("Size of the day-to-day moves of the settlement (percent, median and 99th percentile) on "
        "days whose settlement and the day before's are both real, both modelled, and where a "
        "modelled stretch meets a real one:")
    add("")
    add("| Commodity | Real to real | Modelled | Joins |")
    add("|---|---:|---:|---:|")
    for com in COMMODITIES:
        add("| %s | %s |" % (com.name, " | ".join(move_sizes(markets[com.key]))))
    add("")
    lines.extend(volume_section(markets))
    add("")
    add("### Cash prices")
    add("")
    add("Every contract file of a commodity carries the same cash price on the same day. The "
        "cash price moves each day with the nearby futures (the first contract that is not yet "
        "in its delivery month) and is drawn a fifth of the way towards the nearby futures plus "
        "the month's basis, interpolated between mid-months, so that it has no jump when the "
        "nearby contract changes.")
    add("")
    add("- Corn: the basis of each month is the ERS monthly cash price of No. 2 yellow corn in "
        "central Illinois (Feed Grains Yearbook table 12) less the month's average nearby "
        "futures of this data set, so the data set's monthly average cash price is close to "
        "the ERS figure.")
    add("- Soybeans, wheat, live cattle, live hogs: a typical seasonal basis, the same every "
        "year. These are rounded textbook values for an interior market, not measurements: "
        "soybeans and wheat at a central Illinois country elevator, slaughter steers in the "
        "Nebraska/Kansas direct trade, barrows and gilts at Iowa/southern Minnesota plants.")
    add("")
    add("| Basis, Jan to Dec | " + " | ".join(m[:3] for m in MONTH_NAMES) + " |")
    add("|---|" + "---:|" * 12)
    for key, unit in (("S", "cents"), ("W", "cents"), ("LC", "$/cwt"), ("LH", "$/cwt")):
        com = next(c for c in COMMODITIES if c.key == key)
        add("| %s (%s) | %s |" % (com.name, unit, " | ".join(
            ("%+d" % v) if unit == "cents" else ("%+.1f" % v) for v in TYPICAL_BASIS[key])))
    add("")
    add("## Report texts")
    add("")
    add("One file per issue of each report schedule the program replays, named prefix + code + "
        "`.prn`, plain text lines of at most 72 characters. Each text names the report, the "
        "issue date and the period it covers, and gives the headline figures where the USDA "
        "Economic Research Service tables of the sources have them, marked as the later "
        "revised estimates. A figure they lack is written as a printed summary would put it, "
        "\"Not available in this edition.\", with the figures that are known beside it:")
    add("")
    add("- corn stocks on 1 March, 1 June, 1 September and 1 December (ERS Feed Grains Yearbook "
        "table 4), wheat stocks on the same dates (ERS Wheat Data, supply and disappearance), "
        "with the figure a year earlier. The issues of 1980-1985 counted stocks on other days, "
        "which the sources do not give: their own figure is not available, and they show the "
        "latest of the quarterly figures before the issue with its year-earlier figure "
        "(%d texts);" % (2 * len([c for d, c in SCHEDULES["stocks"]
                                  if stocks_reference(c, d) is None])))
    add("- the corn crop's planted and harvested area, yield and production in the January final "
        "estimate (ERS table 1); the August to November forecasts are not in the sources, so "
        "those texts show the previous crop's final estimate instead;")
    add("- soybean stocks and crops, cattle on feed and hogs and pigs: no source of the data set "
        "has these figures, so every such text shows the market around the issue only.")
    add("")
    add("Every issue also shows how the nearby futures (and, for crop production, the new-crop "
        "contract) settled in this data set the trading day before and the day of the issue, "
        "and the cash price, noting when those settlements are modelled. The `801` files stand "
        "for the time before the first issue of a schedule (for grain stocks `801` is also the "
        "code of the January 1980 issue).")
    add("")
    add("The historical summaries (`CPP80` to `CPP96` and likewise for each commodity) show what "
        "was known at the start of that year: the crops and farm prices of the years before "
        "(ERS), the latest quarterly stocks, the previous year's monthly prices (ERS farm and "
        "cash prices, World Bank export prices) and the previous year's nearby futures of this "
        "data set month by month with their share of real settlements. A summary can be opened "
        "from the first of January of its year, so it shows only figures published by then:")
    add("")
    add("- a corn crop's final estimate from its January crop production report (so the "
        "summary of 1988 ends with the 1987 crop left to the report of January 11, 1988); a "
        "wheat crop from the small grains summary at the end of September of its harvest year;")
    add("- a crop's season-average farm price a month after its marketing year ends (September "
        "for corn, June for wheat), so the latest wheat crop shows no price yet;")
    add("- quarterly stocks from the grain stocks report that first carried them (the December 1 "
        "stocks come out in January, so the summary of a year shows those of September 1 "
        "before it);")
    add("- monthly farm and cash prices at the end of their month; World Bank monthly averages "
        "early in the month after, so December's is not in the summary of the next year.")
    add("")
    add("The builder records every figure a text shows with its publication date and stops if "
        "any text could show one before that date. Nothing of the summary's year itself is "
        "shown, so opening one never reveals the season ahead.")
    add("")
    add("## Rebuilding")
    add("")
    add("    python3 tools/build_data.py [--sources DIR] [--out DIR]")
    add("")
    add("Python 3 standard library only. The builder is deterministic: every random draw comes "
        "from a generator seeded with the contract's file name, everything is written in sorted "
        "order with fixed number formats, so the same sources give byte-identical files (the "
        "data tests rebuild into a temporary directory and compare). It checks its own output "
        "before writing it, removes files of an earlier build that it no longer makes, and, when "
        "writing into the repository's `data/`, updates `core/installed_count.h`. The checks: "
        "price relations and every price on the tick, last trading days, limits of modelled "
        "moves, the front month carrying more than half of every day's volume, the season "
        "paths, and no figure in a text shown before it was published. "
        "`tools/plot_contract.py` draws contract files as pictures to look at them.")
    add("")
    return "\n".join(lines)
