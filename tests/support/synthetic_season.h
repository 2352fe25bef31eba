#pragma once
// A small, regular market for tests of whole seasons: every catalogued contract month quoted on
// every weekday of its last 14 months, up to the business day before the 15th of its month.
// Prices follow a gentle wave so a test can predict them; the cash price sits 10 cents under.

#include <string>

#include "core/date.h"

struct SyntheticMarket {
    double level = 2.50;       // settlement level, dollars per unit
    double wave = 0.02;        // amplitude of the daily wave
    double cashBasis = -0.10;  // cash minus settlement
    double trend = 0.0;        // change of the level per calendar day after 1 March 1985
};

// Writes the contract files of the season of `commodity` starting in `year` into dir.
void WriteSyntheticSeason(const std::string& dir, int commodity, int year,
                          const SyntheticMarket& market = {});

// The settlement the synthetic market gives a contract on a day.
double SyntheticClose(const SyntheticMarket& market, Date day);
