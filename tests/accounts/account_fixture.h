#pragma once
// A corn session on its latest day with a small hand-made contract, for the banking and statement
// tests: no data files, only the quotes a test needs.

#include <vector>

#include "core/date.h"
#include "core/session_state.h"
#include "season/startup.h"

namespace account_fixture {

inline Session CornSession() {
    Session s;
    InitializeStructures(s);
    s.giCommodity = CORN;
    s.gcGeneralRate = Currency::FromDouble(0.1151);
    s.gcLoanRate = Currency::FromDouble(0.125);
    return s;
}

// Catalogues contract `index` with one quote per weekday from `first` carrying the given closes,
// and puts the latest day (and the display) on quote `latestDay` (0: leave the dates alone).
inline void AddContract(Session& s, int index, Date first, const std::vector<double>& closes,
                        int latestDay = 0) {
    const auto c = static_cast<size_t>(index);
    Date day = first;
    for (size_t d = 1; d <= closes.size(); ++d) {
        while (!day.IsWeekday()) day = day + 1;
        tPrice& q = s.gtPrice[c][d];
        q.vDate = day;
        q.cClose = q.cOpen = q.cHigh = q.cLow = Currency::FromDouble(closes[d - 1]);
        q.cCash = Currency::FromDouble(closes[d - 1] - 0.20);
        day = day + 1;
    }
    s.giContractDays[c] = static_cast<int>(closes.size());
    s.gvContractFirst[c] = MakeThisMonday(first);
    s.gvContractLast[c] = s.gtPrice[c][closes.size()].vDate;
    s.gtContract[c].sDescription = "Test " + std::to_string(index);
    if (s.giContracts <= index) s.giContracts = index + 1;
    if (latestDay > 0) {
        s.giContract = index;
        s.giDayLatest = s.giDayCurrent = latestDay;
        s.gvDateLatest = s.gvDateCurrent = s.gtPrice[c][static_cast<size_t>(latestDay)].vDate;
    }
}

// A position opened on the latest day.
inline void AddPosition(Session& s, tPosition p) {
    p.vDateIn = s.gvDateLatest;
    s.gtPosition.push_back(p);
    s.giPositions = static_cast<int>(s.gtPosition.size()) - 1;
}

}  // namespace account_fixture
