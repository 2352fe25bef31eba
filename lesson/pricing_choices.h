#pragma once
// What the farmer could lock in today, before trading: the breakeven price, today's basis, the
// price a short hedge in each contract month would lock in, the floor each put strike would
// guarantee and its cost for the whole crop, and what the open positions have locked in so far.
// Every figure carries the one line of arithmetic behind it, so a student can redo it on paper.

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"

struct Session;

// Opening and later offsetting one contract: the hedge's commission is paid twice.
inline constexpr int kRoundTripCommission = 2 * 30;

struct HedgeChoice {
    int iContract = 0;
    std::string sDescription;
    Currency cFutures;  // the month's settlement on the latest day
    Currency cLocked;   // futures + today's basis - round-trip commission per unit
};

struct PutChoice {
    Currency cStrike;
    Currency cPremium;   // per unit
    Currency cFloor;     // strike - premium - round-trip commission per unit + basis
    Currency cCropCost;  // premiums and commissions of the contracts covering the crop
};

struct PricingChoices {
    Date vDay;  // the latest day reached
    int iContract = 0;
    std::string sDescription;  // the displayed contract month
    long lProduction = 0;      // the whole crop or herd, sold or not
    Currency cBreakeven;       // expected expenses per unit
    Currency cCash;
    Currency cFutures;            // the displayed month's settlement
    Currency cBasis;              // cash - displayed futures
    Currency cCommissionPerUnit;  // round trip, per unit of one contract
    int iContracts = 0;           // contracts that cover the crop
    std::vector<HedgeChoice> futures;
    std::vector<PutChoice> puts;  // empty when the displayed month offers no puts today
    // The open hedges: short futures and long puts, in units.
    long lHedgedUnits = 0;
    double dHedgedShare = 0.0;  // of lProduction
    Currency cLockedSoFar;      // average over the hedged units; 0 with nothing hedged
};

// From the session's own figures on the latest day reached; nothing is changed.
PricingChoices ComputePricingChoices(const Session& s);

// One figure as the window and the runner show it.
struct ChoiceLine {
    std::string sLabel;
    std::string sValue;
    std::string sHow;  // the arithmetic, in one line
};
std::vector<ChoiceLine> PricingChoiceLines(const Session& s, const PricingChoices& c);

inline constexpr const char* kPricingChoicesTitle = "Pricing Choices";
