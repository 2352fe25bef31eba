#pragma once
// The exchange's calendar as the catalogue shows it: a weekday on which no catalogued contract has
// a quote was an exchange holiday (Good Friday, Labor Day, a national day of mourning), and the
// season passes over it as it passes over a weekend.

#include "core/date.h"

struct Session;

// A weekday on which some catalogued contract has a quote. Outside the span of every catalogued
// contract's quotes nothing tells an open exchange from a closed one, so every weekday counts.
bool IsTradingDay(const Session& s, Date day);
// The first trading day on or after the day (its whole day).
Date TradingDayOnOrAfter(const Session& s, Date day);
// The working day n working days (weekdays) before the day.
Date WorkingDaysBefore(Date day, int n);
