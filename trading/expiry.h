#pragma once
// Expiry of futures and options as the latest day moves: the 15- and 5-working-day notices (each
// once per contract and kind), automatic liquidation of futures on their last day, worthless
// expiry of long options, and assignment or worthless expiry of short options.

#include "core/date.h"

struct Session;
class Shell;

// Options stop trading this many calendar days before the contract's last quote (grain 20,
// livestock 10) and expire this many working days before it (grain 20, livestock 15).
int OptionsStopCalendarDays(int commodity);
int OptionsExpireWorkingDays(int commodity);
// The options' last day: the contract's last quote day moved back by the options' working days.
Date OptionsLastDay(const Session& s, int contract);

// Whether the open position gtPosition[index] is past the last day of its market: the futures'
// last quote for futures, the options' last day for puts and calls.
bool IsExpiryOverdue(const Session& s, int index);

// Runs the expiry rules for the open position gtPosition[index]. A position whose expiry day
// passed while no revaluation ran (the displayed contract had no quote that day) is expired or
// liquidated now, at the settlement of its own last day, so it never stays open on a contract
// that no longer trades. May append positions through ExecuteOneContract.
void HandlePositionExpiry(Session& s, Shell& shell, int index);
