#pragma once
// Actions, Advance To: the player names a day or a number of trading days, and the season moves
// on by Next Day presses, one trading day at a time, so every report, notice, margin call and
// expiry on the way is met on its own day. Here is only the planning: how many presses reach the
// day asked for, or why none may be made.

#include <string>

#include "core/date.h"

struct Session;

// The last day the Next Day button can reach: the first trading day on or after the end of the
// exercise (the forced sale of the inventory comes on it).
Date SeasonLastDay(const Session& s);

// The Next Day presses an advance makes; none, with the reason told to the player, when the
// advance cannot be made as asked.
struct AdvancePlan {
    int days = 0;
    std::string refusal;
};

// To a day: every trading day after the latest one up to and including the day. A day that is
// not a trading day (a weekend) ends the advance on the trading day before it.
AdvancePlan PlanAdvanceTo(const Session& s, Date day);
// By a number of trading days.
AdvancePlan PlanAdvanceBy(const Session& s, int days);
