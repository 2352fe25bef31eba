#pragma once
// What can be traded on the latest day and at what price: the order form's contract list, option
// availability, the strike ladder, the option pricing model (Black's model for options on futures
// fed with a 20-day historical volatility and the loan rate) and the price texts.

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/date.h"
#include "trading/normal_cdf.h"

struct Session;
class Shell;

// Settlement used to value positions: the last positive close on or before the latest day.
// -1 when the latest day lies after the contract's last quote.
Currency LastPrice(const Session& s, int contract);
// The same rule for any day: the last positive close on or before `day` (before the contract's
// first quote, its first one). When the contract has no positive close up to then, the first
// positive close after it (the nearest settlement on record); -1 when there is no quote on or
// after `day` or the contract never settled above zero.
Currency LastPriceOn(const Session& s, int contract, Date day);

// Annualised 20-day volatility of the displayed contract up to the latest day. Returns that
// involve a close of zero or less (a day without settlement) are left out; with fewer than 20
// usable returns the ones there are serve, and with fewer than two it is kDefaultVolatility.
double HistoricalVolatility(const Session& s);
inline constexpr double kDefaultVolatility = 0.20;

// NormalCdf(x): the left Riemann sum from -10 in steps of 0.01 times 0.39894228, in constant
// time (trading/normal_cdf.h).
// The same sum computed by repeated addition: the reference NormalCdf must match bit for bit.
double NormalCdfBySummation(double x);

// The inputs of one premium, so a pass over many positions can compute the volatility once.
struct PremiumModel {
    double sigma = 0.0;   // annualised volatility
    double rate = 0.0;    // riskless rate (the loan rate)
    int premiumTick = 1;  // premiums are multiples of premiumTick / 800 dollars
};
PremiumModel MakePremiumModel(const Session& s);
// Years from the latest day to the contract's last quote (calendar days / 365).
double YearsToLastQuote(const Session& s, int contract);

// Black's premium before rounding. Kind 2 put, 3 call, any other kind 0. T = 0 (or less) or a
// negative futures price is priced as T = 1 and F = 1. With no volatility left (sigma * sqrt(T)
// is 0) or a strike of zero or less the premium is the discounted intrinsic value.
double BlackPremium(double forward, double strike, double years, double sigma, double rate,
                    int kind);
// The premium rounded to the tick: round(p * 800 / tick) halves to even, times tick / 800, held
// exactly to four decimals (halves to even); never below zero.
Currency RoundPremiumToTick(double premium, int premiumTick);

// Premium per unit of a put (kind 2) or call (kind 3), rounded to the commodity's premium tick.
Currency OptionPremium(const Session& s, int contract, Currency futuresPrice, int kind,
                       Currency strike);
Currency OptionPremium(const Session& s, const PremiumModel& model, int contract,
                       Currency futuresPrice, int kind, Currency strike);
// The premium before rounding to the tick (for checking the model).
double OptionPremiumUnrounded(const Session& s, int contract, Currency futuresPrice, int kind,
                              Currency strike);

// FormatPrice in the session commodity's price style.
std::string FormatPrice(const Session& s, Currency price, bool pad);
