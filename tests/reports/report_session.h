#pragma once
// A season set up for the report tests: the commodity and latest day given, the data directory
// pointing at the small report fixtures.

#include <string>

#include "core/date.h"
#include "core/session_state.h"
#include "season/startup.h"

inline const std::string kReportFixtures = std::string(FARMRISK_FIXTURE_DIR) + "reports/";

inline Session ReportSession(int commodity, Date latest) {
    Session s;
    InitializeStructures(s);
    s.giCommodity = commodity;
    s.gvDateLatest = latest;
    s.gsDataPath = kReportFixtures;
    return s;
}

inline Date D(int y, unsigned m, unsigned d) {
    return Date::FromYmd(y, m, d);
}

inline const std::string kRule = "      -----------------------------------------";
