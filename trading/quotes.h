#pragma once
// What can be traded on the latest day and at what price: the order form's contract list, option
// availability, the strike ladder, the option pricing model (Black's model for options on futures
// fed with a 20-day historical volatility and the loan rate) and the price texts.

#include <string>
#include <vector>

#include "core/currency.h"

struct Session;
class Shell;

// Settlement used to value positions: the last positive close on or before the latest day.
// -1 when the latest day lies after the contract's last quote.
Currency LastPrice(const Session& s, int contract);

// Annualised 20-day volatility of the displayed contract up to the latest day.
double HistoricalVolatility(const Session& s);

// The left Riemann sum from -10 in steps of 0.01 times 0.39894228, in constant time.
double NormalCdf(double x);
// The same sum computed by repeated addition: the reference NormalCdf must match bit for bit.
double NormalCdfBySummation(double x);

// Premium per unit of a put (kind 2) or call (kind 3), rounded to the commodity's premium tick.
Currency OptionPremium(const Session& s, int contract, Currency futuresPrice, int kind,
                       Currency strike);
// The premium before rounding to the tick (for checking the model).
double OptionPremiumUnrounded(const Session& s, int contract, Currency futuresPrice, int kind,
                              Currency strike);

// FormatPrice in the session commodity's price style.
std::string FormatPrice(const Session& s, Currency price, bool pad);
