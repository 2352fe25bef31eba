"""The five markets of the program: contract months, seasons, units and the exchange rules of the era."""

MONTH_CODES = "FGHJKMNQUVXZ"
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"]


def month_of(code):
    return MONTH_CODES.index(code) + 1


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

    def to_units(self, value):
        """A quote in the file's unit (cents per bushel, dollars per cwt) as integer price units."""
        return int(round(value * self.scale))

    def fmt(self, units):
        return ("%." + str(self.decimals) + "f") % (units / self.scale)


# Prices are held as integers: grain in hundredths of a cent per bushel, livestock in thousandths of a
# dollar per hundredweight. `tick` is the minimum price move in those units; `daily_limit` the
# exchange's normal daily price limit of the 1980s and early 1990s and `limit` the expanded limit,
# in the same units: a modelled day never moves more than the normal limit.
COMMODITIES = [
    Commodity(key="C", name="Corn", symbol="C", exchange="CBOT", months="HKNUZ", start_month=3,
              catalogue_years=1, seasons=range(1980, 1996), scale=100, decimals=2, tick=25,
              daily_limit=1000, limit=1500, unit="cents per bushel", pst="CORN", quantiacs="C", qcycle="HKNUZ",
              qdivisor=50, qfirst=(1990, 3), list_months=12, spread_vol=0.0022, wb="MAIZE"),
    Commodity(key="S", name="Soybeans", symbol="S", exchange="CBOT", months="FHKNQUX", start_month=3,
              catalogue_years=1, seasons=range(1980, 1996), scale=100, decimals=2, tick=25,
              daily_limit=3000, limit=4500, unit="cents per bushel", pst="SOYBEAN", quantiacs="S", qcycle="FHKNQX",
              qdivisor=50, qfirst=(1990, 3), list_months=12, spread_vol=0.0022, wb="SOYBEANS"),
    Commodity(key="W", name="Wheat", symbol="W", exchange="CBOT", months="HKNUZ", start_month=9,
              catalogue_years=2, seasons=range(1980, 1996), scale=100, decimals=2, tick=25,
              daily_limit=2000, limit=3000, unit="cents per bushel", pst="WHEAT", quantiacs="W", qcycle="HKNUZ",
              qdivisor=50, qfirst=(1990, 3), list_months=12, spread_vol=0.0025, wb="WHEAT_US_SRW"),
    Commodity(key="LC", name="Live Cattle", symbol="LC", exchange="CME", months="GJMQVZ",
              start_month=2, catalogue_years=1, seasons=range(1980, 1997), scale=1000, decimals=3,
              tick=25, daily_limit=1500, limit=2250, unit="dollars per cwt", pst="LIVECOW", quantiacs="LC",
              qcycle="GJMQVZ", qdivisor=400, qfirst=(1990, 2), list_months=11, spread_vol=0.0030,
              wb=None),
    Commodity(key="LH", name="Live Hogs", symbol="LH", exchange="CME", months="GJMNQVZ",
              start_month=2, catalogue_years=1, seasons=range(1980, 1997), scale=1000, decimals=3,
              tick=25, daily_limit=1500, limit=2250, unit="dollars per cwt", pst="LEANHOG", quantiacs="LN",
              qcycle="GJMNQVZ", qdivisor=400, qfirst=(1990, 2), list_months=11, spread_vol=0.0035,
              wb=None),
]

BY_KEY = {c.key: c for c in COMMODITIES}

# Live hog futures gave way to lean hog futures (carcass basis) with the February 1997 contract. The
# data set keeps live-hog levels: lean-hog contracts lend only their daily moves.
FIRST_LEAN_HOG_CONTRACT = (1997, 2)
