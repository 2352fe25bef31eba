"""The five markets of the program: contract months, seasons, units and exchange rules."""

MONTH_CODES = "FGHJKMNQUVXZ"
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"]


class Commodity:
    def __init__(self, **kw):
        self.__dict__.update(kw)

    @property
    def grain(self):
        return self.key in ("C", "S", "W")

    def file_prefix(self):
        return (self.symbol + "_____")[:5]

    def contract_file(self, year, month):
        return "%s%02d%s.PRN" % (self.file_prefix(), year % 100, MONTH_CODES[month - 1])

    def season_months(self, season):
        """(year, month) of every contract month a season starting in `season` catalogues."""
        out = []
        y, m = season, self.start_month
        while y <= season + self.catalogue_years:
            if MONTH_CODES[m - 1] in self.months:
                out.append((y, m))
            m += 1
            if m > 12:
                m, y = 1, y + 1
        return out

    def needed_contracts(self):
        need = set()
        for season in self.seasons:
            need.update(self.season_months(season))
        return sorted(need)

    def fmt(self, units):
        return ("%." + str(self.decimals) + "f") % (units / self.scale)


# Prices are held as integers: grain in hundredths of a cent per bushel, livestock in thousandths of
# a dollar per hundredweight (`scale` units to the file's unit, written with `decimals` places).
# `tick` is the minimum price move and `daily_limit` the exchange's normal daily price limit of the
# 1980s and early 1990s, both in those units: a modelled day never moves more than the limit.
# `pst` and `quantiacs` name the source files, `qcycle` the months the front-month source rolls
# through and `qfirst` the contract it holds on its first day. A contract is listed `list_months`
# before its delivery month unless a source shows it earlier; `spread_vol` is the daily step of a
# modelled contract's own spread; `wb` the World Bank column of the commodity.
_GRAIN = dict(exchange="CBOT", scale=100, decimals=2, tick=25, qdivisor=50, qfirst=(1990, 3),
              list_months=12, seasons=range(1980, 1996))
_LIVESTOCK = dict(exchange="CME", scale=1000, decimals=3, tick=25, daily_limit=1500, qdivisor=400,
                  qfirst=(1990, 2), list_months=11, start_month=2, catalogue_years=1,
                  seasons=range(1980, 1997), wb=None)

COMMODITIES = [
    Commodity(key="C", name="Corn", symbol="C", months="HKNUZ", start_month=3, catalogue_years=1,
              daily_limit=1000, pst="CORN", quantiacs="C", qcycle="HKNUZ", spread_vol=0.0022,
              wb="MAIZE", **_GRAIN),
    Commodity(key="S", name="Soybeans", symbol="S", months="FHKNQUX", start_month=3,
              catalogue_years=1, daily_limit=3000, pst="SOYBEAN", quantiacs="S", qcycle="FHKNQX",
              spread_vol=0.0022, wb="SOYBEANS", **_GRAIN),
    Commodity(key="W", name="Wheat", symbol="W", months="HKNUZ", start_month=9, catalogue_years=2,
              daily_limit=2000, pst="WHEAT", quantiacs="W", qcycle="HKNUZ", spread_vol=0.0025,
              wb="WHEAT_US_SRW", **_GRAIN),
    Commodity(key="LC", name="Live Cattle", symbol="LC", months="GJMQVZ", pst="LIVECOW",
              quantiacs="LC", qcycle="GJMQVZ", spread_vol=0.0030, **_LIVESTOCK),
    Commodity(key="LH", name="Live Hogs", symbol="LH", months="GJMNQVZ", pst="LEANHOG",
              quantiacs="LN", qcycle="GJMNQVZ", spread_vol=0.0035, **_LIVESTOCK),
]

BY_KEY = {c.key: c for c in COMMODITIES}

# Live hog futures gave way to lean hog futures (carcass basis) with the February 1997 contract. The
# data set keeps live-hog levels: lean-hog contracts lend only their daily moves.
FIRST_LEAN_HOG_CONTRACT = (1997, 2)
