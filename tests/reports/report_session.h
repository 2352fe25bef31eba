#pragma once
// A season set up for the report tests: the commodity and latest day given, the data directory
// pointing at the small report fixtures.

#include <string>

#include "core/date.h"
#include "core/session_state.h"
#include "support/session_builder.h"

inline const std::string kReportFixtures = std::string(FARMRISK_FIXTURE_DIR) + "reports/";

inline Session ReportSession(int commodity, Date latest) {
    Session s = NewSession(commodity);
    s.gvDateLatest = latest;
    s.gsDataPath = kReportFixtures;
    return s;
}

inline const std::string kRule = "      -----------------------------------------";
