#pragma once
// Interest on the farm's cash and on its loan, accrued one calendar day at a time.

struct Session;

// One day of interest: the general account at the general rate, then the loan at the loan rate,
// each over a 365-day year. A negative general account is charged the same way (its debt grows);
// the margin account earns nothing.
void ApplyDailyInterest(Session& s);
