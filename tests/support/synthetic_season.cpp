#include "support/synthetic_season.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "core/format.h"
#include "core/loader.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "support/session_builder.h"

double SyntheticClose(const SyntheticMarket& market, Date day) {
    const double phase = std::fmod(day.Serial(), 10.0);
    // The trend starts with the 1985 season, so the earlier quotes stay at the level.
    const double days = std::max(0.0, day.Serial() - Date::FromYmd(1985, 3, 1).Serial());
    return market.level + market.trend * days + market.wave * std::sin(phase);
}

void WriteSyntheticSeason(const std::string& dir, int commodity, int year,
                          const SyntheticMarket& market) {
    Session s = NewSession(commodity);
    s.gvDateBegin = Date::FromYmd(year, static_cast<unsigned>(s.Commodity().iStartMonth), 1);
    const double divisor = s.Commodity().iPriceDivisor;
    // The contract months each exchange lists.
    static const char* const kMonths[] = {"", "HKNUZ", "FHKNQUX", "HKNUZ", "GJMQVZ", "GJMNQVZ"};
    const std::string listed = kMonths[commodity];
    for (const auto& entry : CatalogFileNames(s)) {
        if (listed.find(s.gtMonth[static_cast<size_t>(entry.month)].sCode) == std::string::npos)
            continue;
        Date last = Date::FromYmd(1900 + entry.yy, static_cast<unsigned>(entry.month), 14);
        while (!last.IsWeekday()) last = last - 1;
        std::ofstream out(dir + entry.name, std::ios::binary);
        out << "DATE,OPEN,HIGH,LOW,CLOSE,CASH,VOL,TOTOI\r\n";
        for (Date d = last.AddMonths(-14); d <= last; d = d + 1) {
            if (!d.IsWeekday()) continue;
            const double close = SyntheticClose(market, d);
            char line[160];
            const int yymmdd = (d.Year() % 100) * 10000 + static_cast<int>(d.Month()) * 100 +
                               static_cast<int>(d.Day());
            std::snprintf(line, sizeof line, "%06d,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%d\r\n", yymmdd,
                          (close - 0.005) * divisor, (close + 0.01) * divisor,
                          (close - 0.01) * divisor, close * divisor,
                          (close + market.cashBasis) * divisor, 1000, 20000);
            out << line;
        }
    }
}
